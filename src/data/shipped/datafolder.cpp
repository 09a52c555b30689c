#include "data/shipped/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace data::shipped {

namespace {

const QString kDataName = QStringLiteral("Data");
const QString kPartialName = QStringLiteral("Data.partial");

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
    const QDir app(appDir);
    if (QFileInfo::exists(app.filePath(kDataName)))
        return DataFolderResult::Existing;

    const QDir source(embeddedData);
    if (!source.exists() || source.isEmpty(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        qWarning().noquote() << "Copia incorporata della cartella Data non trovata:" << embeddedData;
        return DataFolderResult::Failed;
    }

    // Left over by a first start that was cut short.
    QDir partial(app.filePath(kPartialName));
    if (partial.exists() && !partial.removeRecursively()) {
        qWarning().noquote() << "Impossibile rimuovere" << partial.path();
        return DataFolderResult::Failed;
    }
    if (!copyTree(source.path(), partial.path()) || !QDir(appDir).rename(kPartialName, kDataName)) {
        qWarning().noquote() << "Impossibile creare la cartella" << app.filePath(kDataName);
        partial.removeRecursively();
        return DataFolderResult::Failed;
    }
    return DataFolderResult::Created;
}

} // namespace data::shipped
