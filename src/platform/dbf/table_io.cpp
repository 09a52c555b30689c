/*
 * Gives the engine positioned reads and writes, syncs, renames and name lookup on descriptors,
 * with one set of primitives for Windows and one for the other systems. The public calls that
 * write, truncate, sync or rename first ask faults::strike for an error to simulate, and reach the
 * system only when it gives none. Each read and write carries its own offset, so several threads
 * can read one descriptor at once. A failed change leaves its reason in errno, which a caller must
 * save before its clean-up makes other calls. The last functions find a table's companion files by
 * the spelling their folder holds.
 */
#include "table_io.h"

#include "faults.h"

#include "platform/parallel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dbf::io {

#ifdef Q_OS_WIN

// The descriptor keeps owning the handle, which must not be closed on its own.
static HANDLE handleOf(int fd) { return HANDLE(_get_osfhandle(fd)); }
static std::wstring wideName(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The engine reports failures through errno on every system.
static bool failedWithLastError()
{
    // The thread's last error is overwritten by later system calls, so this has to run straight
    // after the one that failed.
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    case ERROR_SHARING_VIOLATION: // another program holds the file open without sharing it
    case ERROR_LOCK_VIOLATION:
        errno = EBUSY;
        break;
    case ERROR_WRITE_PROTECT:
        errno = EROFS;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    default:
        errno = EIO;
    }
    // The constant false lets a caller set errno and report the failure in a single return, also
    // after ||.
    return false;
}

int openFile(const QString& path, Access access)
{
    // Shared for deletion too, so that an open table can be renamed aside (renameOver).
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // CREATE_NEW fails when the file is there, which becomes EEXIST. OPEN_ALWAYS makes a missing
    // file but keeps the content of an existing one.
    const DWORD disposition = access == Access::CreateNew      ? CREATE_NEW
                              : access == Access::CreateOrOpen ? OPEN_ALWAYS
                                                               : OPEN_EXISTING;
    HANDLE handle = CreateFileW(wideName(path).c_str(), rights, share, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failedWithLastError();
        return -1;
    }
    // From here the descriptor owns the handle and closeFile releases both. Only when no
    // descriptor could be made does the handle have to be closed by hand.
    const int fd = _open_osfhandle(intptr_t(handle), access == Access::Read ? _O_RDONLY : _O_RDWR);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

void closeFile(int fd)
{
    // A negative descriptor is accepted, so error paths can pass on the -1 of an open that failed.
    if (fd >= 0)
        _close(fd);
}

qint64 fileSize(int fd)
{
    struct _stat64 st;
    return _fstat64(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

qint64 readAt(int fd, char* buffer, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        OVERLAPPED at {};
        const qint64 position = offset + done;
        // The 64-bit position is split in two halves: 5 GiB is 0x140000000, so Offset gets
        // 0x40000000 and OffsetHigh gets 1.
        at.Offset = DWORD(position & 0xFFFFFFFF);
        at.OffsetHigh = DWORD(position >> 32);
        DWORD got = 0;
        // A DWORD cannot hold every qint64 length, so one call asks for 1 GiB at most: 2.5 GiB
        // take three rounds.
        const DWORD want = DWORD(qMin<qint64>(length - done, 1 << 30));
        // With an explicit offset, a read that starts at the end of the file fails with
        // ERROR_HANDLE_EOF. That counts as a short read, not as an error.
        if (!ReadFile(handleOf(fd), buffer + done, want, &got, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? done : -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

static bool writeAllAt(int fd, const char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        OVERLAPPED at {};
        const qint64 position = offset + done;
        at.Offset = DWORD(position & 0xFFFFFFFF);
        at.OffsetHigh = DWORD(position >> 32);
        DWORD put = 0;
        const DWORD want = DWORD(qMin<qint64>(length - done, 1 << 30));
        // A write that succeeds but stores nothing is taken as a failure, or the loop would never
        // end.
        if (!WriteFile(handleOf(fd), data + done, want, &put, &at) || put == 0)
            return failedWithLastError();
        done += put;
    }
    return true;
}

static bool truncateTo(int fd, qint64 length)
{
    // _chsize_s returns the error code itself, so it is copied to errno for callers that look only
    // there.
    const errno_t error = _chsize_s(fd, length);
    if (error != 0)
        errno = error;
    return error == 0;
}
static bool syncDataOf(int fd) { return FlushFileBuffers(handleOf(fd)) || failedWithLastError(); }
// FlushFileBuffers writes out the file's data and its metadata, so there is no lighter variant to
// tell apart here.
static bool syncAllOf(int fd) { return syncDataOf(fd); }
static bool syncFolderAt(const QString&) { return true; } // NTFS journals renames itself

// Returns only once the move has reached the disk. It leaves the reason of a failure in
// GetLastError, which renameOver needs to choose its next step.
static bool moveFile(const QString& from, const QString& to, DWORD flags)
{
    return MoveFileExW(wideName(from).c_str(), wideName(to).c_str(), flags | MOVEFILE_WRITE_THROUGH);
}

// Windows will not replace a file that is still open, even one shared for
// deletion (the table being rebuilt is open here). It lets the open file be
// renamed, though: the old file steps aside to "<name>.old.tmp", the new one takes
// its name, and the old one is deleted, which the system completes when its
// last handle closes. A kill in between leaves the name free and the ".old.tmp"
// beside it; the journal finishes its steps and clears that file with the
// table's other leftovers.
static bool renameOver(const QString& from, const QString& to)
{
    if (moveFile(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    // Kept now, because the attribute query and the second move can replace it, and the first
    // refusal is the one to report.
    const DWORD refused = GetLastError();
    const DWORD target = GetFileAttributesW(wideName(to).c_str());
    // Stepping aside is tried only when access was refused and the target is an existing file. A
    // missing target, a folder or any other error goes back to the caller as it came.
    const bool openFileInTheWay = (refused == ERROR_ACCESS_DENIED || refused == ERROR_SHARING_VIOLATION)
                                  && target != INVALID_FILE_ATTRIBUTES && !(target & FILE_ATTRIBUTE_DIRECTORY);
    const QString aside = to + QStringLiteral(".old.tmp");
    if (!openFileInTheWay || !moveFile(to, aside, MOVEFILE_REPLACE_EXISTING)) {
        SetLastError(refused);
        return failedWithLastError();
    }
    // No replace flag: the name has just been freed, and a file that took it meanwhile must not be
    // overwritten. On failure the old file is moved back to its name, and the error of this move
    // is the one reported.
    if (!moveFile(from, to, 0)) {
        const DWORD failed = GetLastError();
        moveFile(aside, to, 0);
        SetLastError(failed);
        return failedWithLastError();
    }
    DeleteFileW(wideName(aside).c_str());
    return true;
}

bool sameFile(int fd, const QString& path)
{
    BY_HANDLE_FILE_INFORMATION open {};
    BY_HANDLE_FILE_INFORMATION named {};
    if (!GetFileInformationByHandle(handleOf(fd), &open))
        return false;
    // Access 0 asks for the attributes alone, and the full sharing flags leave other users of the
    // file undisturbed.
    HANDLE handle = CreateFileW(wideName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(handle, &named);
    CloseHandle(handle);
    // Volume serial number and the two halves of the file index together identify a file. A path
    // that cannot be opened also gives false, so a vanished file counts as a different one.
    return known && open.dwVolumeSerialNumber == named.dwVolumeSerialNumber
           && open.nFileIndexHigh == named.nFileIndexHigh && open.nFileIndexLow == named.nFileIndexLow;
}

#else

int openFile(const QString& path, Access access)
{
    const QByteArray name = QFile::encodeName(path);
    // Close-on-exec keeps the descriptor, and the file it holds open, from passing to programs
    // this process starts.
    int flags = O_CLOEXEC;
    switch (access) {
    case Access::Read:
        flags |= O_RDONLY;
        break;
    case Access::ReadWrite:
        flags |= O_RDWR;
        break;
    case Access::CreateNew:
        // O_EXCL makes the call fail with EEXIST instead of opening a file that is already there.
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    case Access::CreateOrOpen:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    // An open interrupted by a signal is simply tried again. The mode 0644 counts only when the
    // file is created, and the process umask still narrows it.
    int fd;
    do
        fd = ::open(name.constData(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void closeFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

qint64 fileSize(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

qint64 readAt(int fd, char* buffer, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (got < 0) {
            // Interrupted before any byte was moved: the same piece is asked for again.
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero bytes mean the end of the file, so the caller gets a count shorter than length.
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

static bool writeAllAt(int fd, const char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t put = ::pwrite(fd, data + done, size_t(length - done), off_t(offset + done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // pwrite sets no errno when it stores nothing, so EIO supplies a reason and the loop ends.
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

static bool truncateTo(int fd, qint64 length) { return ::ftruncate(fd, off_t(length)) == 0; }
// fdatasync covers the content and what is needed to read it back, such as a new length, but may
// leave out the timestamps. fsync below covers those too.
static bool syncDataOf(int fd) { return ::fdatasync(fd) == 0; }
static bool syncAllOf(int fd) { return ::fsync(fd) == 0; }

// A new or renamed entry belongs to the folder, so it is sure to survive a power cut only after
// the folder itself has been synced.
static bool syncFolderAt(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

static bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool sameFile(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    // Device and inode number together identify a file. The path is followed through symbolic
    // links, and a path that is gone gives false.
    if (::fstat(fd, &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

#endif

// Every change to a file passes here, where a test can make it fail.

bool writeAt(int fd, const char* data, qint64 length, qint64 offset)
{
    // A simulated failure still writes the first half, 50 bytes of 100, so that a test meets a
    // torn write. errno is set afterwards because the real write may change it.
    if (const int error = faults::strike(faults::Operation::Write)) {
        writeAllAt(fd, data, length / 2, offset);
        errno = error;
        return false;
    }
    return writeAllAt(fd, data, length, offset);
}

static bool refused(faults::Operation operation)
{
    const int error = faults::strike(operation);
    if (error)
        errno = error;
    return error != 0;
}

bool readWholeAt(int fd, char* buffer, qint64 length, qint64 offset)
{
    // Pieces are at least 16 MiB, so anything below 32 MiB would not fill two and is read
    // directly.
    constexpr qint64 kPiece = qint64(16) << 20;
    if (length < 2 * kPiece)
        return readAt(fd, buffer, length, offset) == length;
    // The system's error is per thread: a piece that fails is read again on
    // this one, which then tells why.
    std::atomic<bool> failed{false};
    // For example 100 MiB with 8 threads give min(8, 6) = 6 pieces.
    const int pieces = int(std::min<qint64>(platform::parallelThreads(), length / kPiece));
    std::vector<std::function<void()>> reads;
    for (int p = 0; p < pieces; ++p) {
        // Each piece ends where the next begins and the last ends at length, so rounding leaves no
        // gap and no two threads write the same bytes of buffer.
        const qint64 begin = length * p / pieces, end = length * (p + 1) / pieces;
        reads.push_back([=, &failed] {
            if (readAt(fd, buffer + begin, end - begin, offset + begin) != end - begin)
                failed = true;
        });
    }
    platform::runTogether(reads);
    // After a failed piece the whole block is read once more here. If that succeeds the call
    // succeeds, and if not, errno is this thread's own.
    return !failed || readAt(fd, buffer, length, offset) == length;
}

// In these wrappers a simulated error stops the call before the system is asked, so the file stays
// untouched.
bool truncateFile(int fd, qint64 length) { return !refused(faults::Operation::Truncate) && truncateTo(fd, length); }
bool syncData(int fd) { return !refused(faults::Operation::Sync) && syncDataOf(fd); }
bool syncFile(int fd) { return !refused(faults::Operation::Sync) && syncAllOf(fd); }
bool syncFolder(const QString& folder) { return !refused(faults::Operation::Sync) && syncFolderAt(folder); }
bool renameFile(const QString& from, const QString& to)
{
    return !refused(faults::Operation::Rename) && renameOver(from, to);
}

QString errorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("spazio su disco esaurito");
#ifdef EDQUOT
    // Guarded because not every system defines EDQUOT.
    case EDQUOT:
        return QStringLiteral("spazio concesso sul disco esaurito");
#endif
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case EROFS:
        return QStringLiteral("il disco si può solo leggere");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case ENOENT:
        return QStringLiteral("il file non esiste");
    case EEXIST:
        return QStringLiteral("il file esiste già");
    case EFBIG:
        return QStringLiteral("il file è troppo grande");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    case ENAMETOOLONG:
        return QStringLiteral("il nome del file è troppo lungo");
    case EBUSY:
        return QStringLiteral("il file è in uso");
    default:
        return QStringLiteral("errore di sistema n. %1").arg(error);
    }
}

QString lastError() { return errorText(errno); }

bool removeFile(const QString& path)
{
    QFile file(path);
    // A file that is already absent counts as removed, so clean-up code can call this without
    // checking first.
    return !file.exists() || file.remove();
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

int folderRefusesWrites(const QString& folder)
{
#ifdef Q_OS_WIN
    const QString probe = QDir(folder).filePath(QStringLiteral(".vardelio-prova-scrittura.tmp"));
    removeFile(probe); // left by a start cut off a moment after making it
    const int fd = openFile(probe, Access::CreateNew);
    // openFile has translated the Windows error to errno, so both systems return values that
    // errorText understands.
    if (fd < 0)
        return errno;
    closeFile(fd);
    removeFile(probe);
    return 0;
#else
    // Making an entry in a folder takes both the right to write it and the right to search it.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 ? 0 : errno;
#endif
}

// The name in folder of the file called name in any letter case, as the folder
// spells it; empty when there is none. Windows finds a file in any case, so
// that only the folder tells how it is spelt: a rebuild that took the asked
// spelling would rename the user's file.
static QString storedName(const QDir& folder, const QString& name)
{
    const QStringList all = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The exact spelling wins, since a case-sensitive folder can hold several names that differ
    // only in case.
    if (all.contains(name))
        return name;
    for (const QString& stored : all)
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    return QString();
}

QString companion(const QString& dbfPath, const QString& extension)
{
    const QFileInfo info(dbfPath);
    const QDir folder = info.dir();
    // Only the last suffix is cut: a.b.dbf gives a.b, and its companion is a.b.fpt.
    const QString base = info.completeBaseName();
#ifndef Q_OS_WIN
    // The usual spellings first: they spare the folder listing.
    for (const QString& candidate : {base + u'.' + extension.toLower(), base + u'.' + extension.toUpper()}) {
        const QString path = folder.filePath(candidate);
        if (QFileInfo::exists(path))
            return path;
    }
#endif
    const QString stored = storedName(folder, base + u'.' + extension);
    return stored.isEmpty() ? QString() : folder.filePath(stored);
}

QString existingSpelling(const QString& path)
{
    const QFileInfo info(path);
#ifndef Q_OS_WIN
    // Where names are case-sensitive, existence already proves the spelling and saves listing the
    // folder.
    if (info.exists())
        return path;
#endif
    const QString stored = storedName(info.dir(), info.fileName());
    return stored.isEmpty() || stored == info.fileName() ? path : info.dir().filePath(stored);
}

QString withExtension(const QString& dbfPath, const QString& extension)
{
    const QFileInfo info(dbfPath);
    // Upper case is kept only when the suffix has a letter to show it: DBF gives FPT, while Dbf, a
    // suffix of digits and no suffix at all give fpt.
    const bool upper = !info.suffix().isEmpty() && info.suffix() == info.suffix().toUpper()
                       && info.suffix() != info.suffix().toLower();
    return info.dir().filePath(info.completeBaseName() + u'.'
                               + (upper ? extension.toUpper() : extension.toLower()));
}

} // namespace dbf::io
