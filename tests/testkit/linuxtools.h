#pragma once
// Checks that read what the program wrote with Debian's own programs (the
// python table readers, poppler's PDF tools, LibreOffice): a Windows build cannot start
// them, and the Linux suite runs the same checks on the same code.
#include <gtest/gtest.h>

#ifdef _WIN32
#define VARDELIO_NEEDS_LINUX_TOOLS()                                                                    \
    GTEST_SKIP() << "reads the file with Linux programs (python readers, poppler, LibreOffice), which "  \
                    "a Windows build cannot start; the Linux suite runs this check"
#else
#define VARDELIO_NEEDS_LINUX_TOOLS() static_cast<void>(0)
#endif

namespace testkit {

// For a test that checks more than the file: where the Linux programs cannot
// run, it checks the rest and leaves reading the file to the Linux suite.
#ifdef _WIN32
inline constexpr bool kLinuxToolsRun = false;
#else
inline constexpr bool kLinuxToolsRun = true;
#endif

} // namespace testkit
