#include "table_io.h"

#include "faults.h"

#include "platform/parallel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>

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

static HANDLE handleOf(int fd) { return HANDLE(_get_osfhandle(fd)); }

// The engine reports failures through errno on every system.
static bool failedWithLastError()
{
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
    return false;
}

int openFile(const QString& path, Access access)
{
    // Shared for deletion too, so that a structural change can rename over an open table.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD disposition = access == Access::CreateNew ? CREATE_NEW : OPEN_EXISTING;
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), rights, share, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failedWithLastError();
        return -1;
    }
    const int fd = _open_osfhandle(intptr_t(handle), access == Access::Read ? _O_RDONLY : _O_RDWR);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

void closeFile(int fd)
{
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
        at.Offset = DWORD(position & 0xFFFFFFFF);
        at.OffsetHigh = DWORD(position >> 32);
        DWORD got = 0;
        const DWORD want = DWORD(qMin<qint64>(length - done, 1 << 30));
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
        if (!WriteFile(handleOf(fd), data + done, want, &put, &at) || put == 0)
            return failedWithLastError();
        done += put;
    }
    return true;
}

static bool truncateTo(int fd, qint64 length)
{
    const errno_t error = _chsize_s(fd, length);
    if (error != 0)
        errno = error;
    return error == 0;
}
static bool syncDataOf(int fd) { return FlushFileBuffers(handleOf(fd)) || failedWithLastError(); }
static bool syncAllOf(int fd) { return syncDataOf(fd); }
static bool syncFolderAt(const QString&) { return true; } // NTFS journals renames itself

static bool renameOver(const QString& from, const QString& to)
{
    return MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                       reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           || failedWithLastError();
}

bool sameFile(int, const QString&) { return true; } // an open file cannot be replaced there

#else

int openFile(const QString& path, Access access)
{
    const QByteArray name = QFile::encodeName(path);
    int flags = O_CLOEXEC;
    switch (access) {
    case Access::Read:
        flags |= O_RDONLY;
        break;
    case Access::ReadWrite:
        flags |= O_RDWR;
        break;
    case Access::CreateNew:
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    }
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
            if (errno == EINTR)
                continue;
            return -1;
        }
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
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += put;
    }
    return true;
}

static bool truncateTo(int fd, qint64 length) { return ::ftruncate(fd, off_t(length)) == 0; }
static bool syncDataOf(int fd) { return ::fdatasync(fd) == 0; }
static bool syncAllOf(int fd) { return ::fsync(fd) == 0; }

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
    if (::fstat(fd, &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

#endif

// Every change to a file passes here, where a test can make it fail.

bool writeAt(int fd, const char* data, qint64 length, qint64 offset)
{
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
    constexpr qint64 kPiece = qint64(16) << 20;
    if (length < 2 * kPiece)
        return readAt(fd, buffer, length, offset) == length;
    // The system's error is per thread: a piece that fails is read again on
    // this one, which then tells why.
    std::atomic<bool> failed{false};
    const int pieces = int(std::min<qint64>(platform::parallelThreads(), length / kPiece));
    std::vector<std::function<void()>> reads;
    for (int p = 0; p < pieces; ++p) {
        const qint64 begin = length * p / pieces, end = length * (p + 1) / pieces;
        reads.push_back([=, &failed] {
            if (readAt(fd, buffer + begin, end - begin, offset + begin) != end - begin)
                failed = true;
        });
    }
    platform::runTogether(reads);
    return !failed || readAt(fd, buffer, length, offset) == length;
}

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
    return !file.exists() || file.remove();
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

QString companion(const QString& dbfPath, const QString& extension)
{
    const QFileInfo info(dbfPath);
    const QDir folder = info.dir();
    const QString base = info.completeBaseName();
    for (const QString& candidate : {base + u'.' + extension.toLower(), base + u'.' + extension.toUpper()}) {
        const QString path = folder.filePath(candidate);
        if (QFileInfo::exists(path))
            return path;
    }
    // Any other mixture of case (Carabidae.Fpt); names are compared case-blind.
    const QStringList all = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QString wanted = base + u'.' + extension;
    for (const QString& name : all)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return QString();
}

QString existingSpelling(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QStringList all = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : all)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    return path;
}

QString withExtension(const QString& dbfPath, const QString& extension)
{
    const QFileInfo info(dbfPath);
    const bool upper = !info.suffix().isEmpty() && info.suffix() == info.suffix().toUpper()
                       && info.suffix() != info.suffix().toLower();
    return info.dir().filePath(info.completeBaseName() + u'.'
                               + (upper ? extension.toUpper() : extension.toLower()));
}

} // namespace dbf::io
