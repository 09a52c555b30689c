/*
 * On Windows, flushes text already buffered, then switches stdout to binary; does nothing
 * elsewhere.
 */
#include "standardoutput.h"

#include <QtGlobal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

void useBinaryStandardOutput()
{
#ifdef Q_OS_WIN
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

} // namespace platform
