#include "data/shipped/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtDebug>

namespace data::shipped {

namespace {

// Written through QSaveFile so that each table reaches the disk before the
// folder is renamed into place; the copy is also writable, unlike its source.
bool copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (target.write(bytes) != bytes.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator entries(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyTree(entry.filePath(), target))
                return false;
            continue;
        }
        if (!copyFile(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

DataFolderResult ensureDataFolder(const QString& appDir, const QString& embeddedData)
{
    const QString data = QDir(appDir).filePath(QStringLiteral("Data"));
    if (QFileInfo::exists(data))
        return DataFolderResult::Existing;

    const QDir source(embeddedData);
    if (!source.exists() || source.isEmpty(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        qWarning().noquote() << "Copia incorporata della cartella Data non trovata:" << embeddedData;
        return DataFolderResult::Failed;
    }

    // A folder of its own for each attempt: a copy cut short stays out of the
    // way, and of two first starts at once only one rename succeeds.
    QTemporaryDir partial(QDir(appDir).filePath(QStringLiteral("Data.partial-XXXXXX")));
    if (partial.isValid() && copyTree(source.path(), partial.path()) && QDir().rename(partial.path(), data))
        return DataFolderResult::Created;
    if (QFileInfo::exists(data))
        return DataFolderResult::Existing;
    qWarning().noquote() << "Impossibile creare la cartella" << data;
    return DataFolderResult::Failed;
}

} // namespace data::shipped
