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

// Windows byte-range locks are mandatory, even against other handles of this
// process (the backup reads an open table through its own handle), so the lock
// is one byte far beyond any data: openers that lock still exclude each other
// as with flock, and reading the data stays possible.
namespace {
OVERLAPPED lockedByte()
{
    OVERLAPPED at {};
    at.Offset = 0;
    at.OffsetHigh = 0x7FFFFFFF;
    return at;
}
} // namespace

bool tryLock(int fd, Kind kind)
{
    HANDLE handle = HANDLE(_get_osfhandle(fd));
    OVERLAPPED at = lockedByte();
    UnlockFileEx(handle, 0, 1, 0, &at);
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == Kind::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    at = lockedByte();
    return LockFileEx(handle, flags, 0, 1, 0, &at);
}

void unlock(int fd)
{
    OVERLAPPED at = lockedByte();
    UnlockFileEx(HANDLE(_get_osfhandle(fd)), 0, 1, 0, &at);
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
