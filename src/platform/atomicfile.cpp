#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The rename itself is only durable once the folder entry is on disk too.
void syncFolder(const QString& folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw AtomicWriteError(
        QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(QDir::toNativeSeparators(path), reason)
            .toStdString());
}

} // namespace

void writeFileAtomically(const QString& path, QByteArrayView data)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // NewOnly refuses a name that exists, so a stray file is never overwritten.
    QFile temp;
    for (int attempt = 0; attempt < 16 && !temp.isOpen(); ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        temp.setFileName(QDir(folder).filePath(name));
        if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !temp.exists())
            break; // a real failure, not a name clash
    }
    if (!temp.isOpen())
        fail(path, temp.errorString());

    const bool written = temp.write(data.data(), data.size()) == data.size() && syncToDisk(temp);
    const QString writeError = temp.errorString();
    temp.close();
    if (!written) {
        temp.remove();
        fail(path, writeError);
    }

    // std::filesystem::rename replaces an existing target in one step on every
    // platform (MoveFileEx with replace on Windows), unlike QFile::rename.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temp.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), error);
    if (error) {
        temp.remove();
        fail(path, QString::fromLocal8Bit(error.message()));
    }
    syncFolder(folder);
}

} // namespace platform
