#include "importfile.h"

#include "darwincoresheet.h"

#include "platform/zip/zipfile.h"

#include <QFile>
#include <QFileInfo>

namespace collection {

namespace {

constexpr qint64 kLargestFile = qint64(512) << 20;

} // namespace

ImportSheet readImportFile(const QString& path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw SheetRefusal{QStringLiteral("Il file %1 non si può aprire.").arg(name)};
    if (file.size() > kLargestFile)
        throw SheetRefusal{QStringLiteral("Il file %1 è più grande di 512 MB: non è un foglio di dati di raccolta.").arg(name)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw SheetRefusal{QStringLiteral("Il file %1 non si può leggere.").arg(name)};
    if (platform::looksLikeZip(bytes))
        return readZippedSheet(bytes);
    return readDelimitedText(bytes);
}

ImportSheet readZippedSheet(const QByteArray& bytes)
{
    try {
        const platform::ZipReader archive(bytes);
        if (archive.names().contains(QStringLiteral("meta.xml")))
            return readDarwinCoreArchive(archive);
        throw SheetRefusal{QStringLiteral("L'archivio zip non contiene un archivio Darwin Core né un foglio di calcolo.")};
    } catch (const platform::ZipError& error) {
        throw SheetRefusal{error.message};
    }
}

QString importFileFilters()
{
    return QStringLiteral("Dati di raccolta (*.csv *.tsv *.txt *.tab *.zip);;Tutti i file (*)");
}

} // namespace collection
