#pragma once
// Checks that measure text. Qt's offscreen platform on Windows finds no font
// (it looks for them in a folder beside Qt's libraries) and measures every
// letter as a box: there these checks are skipped and run once more on the
// windows platform, on an X display made for them (the test
// WindowsPlatform.ChecksThatMeasureText of tests/CMakeLists.txt names them).
#include <QGuiApplication>
#include <gtest/gtest.h>

#ifdef _WIN32
#define VARDELIO_NEEDS_DESKTOP_FONTS()                                                                           \
    do {                                                                                                       \
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))                                    \
            GTEST_SKIP() << "Qt's offscreen platform on Windows has no fonts and measures every letter as a "  \
                            "box; the run on the windows platform (WindowsPlatform.ChecksThatMeasureText) "    \
                            "makes this check";                                                              \
    } while (false)
#else
#define VARDELIO_NEEDS_DESKTOP_FONTS() static_cast<void>(0)
#endif
