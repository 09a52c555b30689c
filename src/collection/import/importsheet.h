#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A table of text read from a file the user brings in: a header line and
// its rows, whatever program wrote it.
namespace collection {

struct ImportSheet {
    QStringList headers;
    std::vector<QStringList> rows; // each as long as the headers (short rows padded with blanks)
    QStringList warnings;          // what was read but may not be what the file meant
};

// Why a file gives no rows to import, as the message box tells it.
struct SheetRefusal {
    QString message;
};

// The longest line a sheet may have: a longer one means the file is no table.
inline constexpr qsizetype kLongestSheetLine = 1 << 20;

// Text bytes in UTF-8 (with or without its mark) or, when they are not valid
// UTF-8, in Windows-1252.
QString decodeSheetText(const QByteArray& bytes);

// A delimited text (CSV or TSV): the delimiter found among tab, semicolon and
// comma by how evenly it splits the first lines; fields may be enclosed in
// double quotes (doubled inside), line breaks within them kept. Blank lines
// are skipped. Throws SheetRefusal for an empty file, a file of headers only,
// binary bytes or a line longer than kLongestSheetLine.
ImportSheet readDelimitedText(const QByteArray& bytes);
ImportSheet readDelimitedText(const QString& text, QChar delimiter);

// The delimiter readDelimitedText chooses for the text.
QChar detectDelimiter(const QString& text);

// A sheet from rows of cells, the first the headers, refused as above when
// there is nothing to import; shared by every kind of file.
ImportSheet sheetFromRows(std::vector<QStringList> rows, QStringList warnings = {});

} // namespace collection
