#include "lock.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <sys/file.h>
#endif

namespace dbf::lock {

#ifdef Q_OS_WIN

// LockFileEx locks a byte range; the whole possible range stands for the file.
bool tryLock(int fd, Kind kind)
{
    HANDLE handle = HANDLE(_get_osfhandle(fd));
    OVERLAPPED at {};
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &at);
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == Kind::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    return LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &at);
}

void unlock(int fd)
{
    OVERLAPPED at {};
    UnlockFileEx(HANDLE(_get_osfhandle(fd)), 0, MAXDWORD, MAXDWORD, &at);
}

#else

bool tryLock(int fd, Kind kind)
{
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

void unlock(int fd) { ::flock(fd, LOCK_UN); }

#endif

} // namespace dbf::lock
