/*
 * Reads the chosen file into memory in one go and picks the reader from its content: a zip archive
 * is tried first, then an .xls workbook, and whatever is left is read as delimited text. A file
 * that cannot be opened, is too large or fails while being read ends in a SheetRefusal before any
 * of those readers runs.
 */
#include "importfile.h"

#include "darwincoresheet.h"
#include "workbooks.h"

#include "platform/zip/zipfile.h"

#include <QFile>
#include <QFileInfo>

namespace collection {

namespace {

// In bytes: 512 × 1,048,576 = 536,870,912. A file of exactly this size is still read.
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
    // readAll reports no failure of its own and may return only part of the data, so without this
    // test a cut-off file would be imported as if whole.
    if (file.error() != QFileDevice::NoError)
        throw SheetRefusal{QStringLiteral("Il file %1 non si può leggere.").arg(name)};
    if (platform::looksLikeZip(bytes))
        return readZippedSheet(bytes);
    if (looksLikeXls(bytes))
        return readXlsWorkbook(path);
    return readDelimitedText(bytes);
}

ImportSheet readZippedSheet(const QByteArray& bytes)
{
    // The workbook and archive readers run inside the try as well, so a ZipError they raise later
    // also becomes a SheetRefusal. A SheetRefusal passes through the catch unchanged.
    try {
        const platform::ZipReader archive(bytes);
        const QStringList names = archive.names();
        if (names.contains(QStringLiteral("meta.xml")))
            return readDarwinCoreArchive(archive);
        if (names.contains(QStringLiteral("xl/workbook.xml")))
            return readXlsxWorkbook(archive);
        if (names.contains(QStringLiteral("content.xml")))
            return readOdsWorkbook(archive);
        throw SheetRefusal{QStringLiteral("L'archivio zip non contiene un archivio Darwin Core né un foglio di calcolo.")};
    } catch (const platform::ZipError& error) {
        throw SheetRefusal{error.message};
    }
}

QString importFileFilters()
{
    return QStringLiteral("Dati di raccolta (*.csv *.tsv *.txt *.tab *.xlsx *.xls *.ods *.zip);;Tutti i file (*)");
}

} // namespace collection
