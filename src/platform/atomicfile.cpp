#include "atomicfile.h"

#include "dbf/table_io.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

namespace platform {
namespace {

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
    // A new name only, so a stray file is never overwritten.
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The form removeInterruptedWrites() looks for.
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        temp = QDir(folder).filePath(name);
        fd = dbf::io::openFile(temp, dbf::io::Access::CreateNew);
        if (fd < 0 && errno != EEXIST)
            break; // a real failure, not a name clash
    }
    if (fd < 0)
        fail(path, dbf::io::lastError());

    const bool written = dbf::io::writeAt(fd, data.data(), data.size(), 0) && dbf::io::syncFile(fd);
    const QString writeError = dbf::io::lastError();
    dbf::io::closeFile(fd);
    if (!written) {
        dbf::io::removeFile(temp);
        fail(path, writeError);
    }

    // Replaces an existing target in one step on every system.
    if (!dbf::io::renameFile(temp, target.absoluteFilePath())) {
        const QString renameError = dbf::io::lastError();
        dbf::io::removeFile(temp);
        fail(path, renameError);
    }
    // The rename is only durable once the folder entry is on disk too; the new content
    // is in place already, so a failure here is not one of this write.
    dbf::io::syncFolder(folder);
}

void removeInterruptedWrites(const QString& folder)
{
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch())
            dbf::io::removeFile(dir.filePath(name));
}

} // namespace platform
