#pragma once
// Checks that read what the program wrote with Debian's own programs (the
// python table readers, poppler's PDF tools): a Windows build cannot start
// them, and the Linux suite runs the same checks on the same code.
#include <gtest/gtest.h>

#ifdef _WIN32
#define VARDELIO_NEEDS_LINUX_TOOLS()                                                                    \
    GTEST_SKIP() << "reads the file with Linux programs (python readers, poppler), which a Windows "  \
                    "build cannot start; the Linux suite runs this check"
#else
#define VARDELIO_NEEDS_LINUX_TOOLS() static_cast<void>(0)
#endif
