/*
 * Turns the bytes of a text file into a checked table. The bytes are refused if binary, decoded,
 * searched for their delimiter and split by a character loop that respects quotes; the raw rows
 * then go through sheetFromRows, which trims the headers, drops blank rows and makes every
 * remaining row as wide as the headers. Each step relies on the one before it, and a file with
 * nothing to import leaves by way of SheetRefusal.
 */
#include "importsheet.h"

#include <QStringDecoder>
#include <algorithm>

namespace collection {

namespace {

SheetRefusal refusal(const QString& message) { return SheetRefusal{message}; }

// The fields of a line split on the delimiter, quotes respected; for
// detection only, so a quoted line break simply ends the sample line.
int fieldCount(QStringView line, QChar delimiter)
{
    int count = 1;
    bool quoted = false;
    for (QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == delimiter && !quoted)
            ++count;
    }
    return count;
}

} // namespace

QString decodeSheetText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // With the mark present the text is taken as UTF-8 without a test: a bad byte becomes a
    // replacement character and does not lead to Windows-1252.
    if (view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view.sliced(3));
    // Stateless makes a sequence cut off at the end count as an error. The decoding happens when
    // the result is assigned to the QString, so hasError means something only after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(view);
    // Reached when this Qt has no Windows-1252 codec. Latin-1 gives a character for every byte, so
    // it cannot fail; it differs only in 0x80–0x9F.
    return QString::fromLatin1(bytes);
}

QChar detectDelimiter(const QString& text)
{
    QList<QStringView> lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line;
        if (lines.size() == 20)
            break;
    }
    QChar best = u',';
    int bestScore = 0;
    for (QChar delimiter : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (lines.isEmpty())
            break;
        // The first non-blank line sets the number of columns the others are compared with; a
        // delimiter that does not split it is out.
        const int columns = fieldCount(lines.first(), delimiter);
        if (columns < 2)
            continue;
        int even = 0;
        for (QStringView line : lines)
            even += fieldCount(line, delimiter) == columns ? 1 : 0;
        // Lines that split alike count first, then the number of columns.
        const int score = even * 10000 + columns;
        // With 20 lines, a semicolon giving 5 columns in all of them scores 200005, a comma giving
        // 8 columns in only 3 scores 30008. On a tie the earlier one stays: tab, then semicolon,
        // then comma.
        if (score > bestScore) {
            bestScore = score;
            best = delimiter;
        }
    }
    return best;
}

ImportSheet sheetFromRows(std::vector<QStringList> rows, QStringList warnings)
{
    while (!rows.empty() && rows.back().join(QString()).trimmed().isEmpty())
        rows.pop_back();
    if (rows.empty())
        throw refusal(QStringLiteral("Il file è vuoto: non c'è nulla da importare."));
    ImportSheet sheet;
    sheet.headers = rows.front();
    for (QString& header : sheet.headers)
        header = header.trimmed();
    // Only blank headers at the end go. One in the middle stays, since removing it would shift the
    // cells under the headers after it.
    while (!sheet.headers.isEmpty() && sheet.headers.back().isEmpty())
        sheet.headers.removeLast();
    if (sheet.headers.isEmpty())
        throw refusal(QStringLiteral("La prima riga del file non ha intestazioni di colonna."));
    const qsizetype width = sheet.headers.size();
    for (size_t i = 1; i < rows.size(); ++i) {
        QStringList& row = rows[i];
        if (row.join(QString()).trimmed().isEmpty())
            continue;
        // Cells beyond the last header are dropped without a warning.
        if (row.size() > width)
            row.resize(width);
        while (row.size() < width)
            row << QString();
        sheet.rows.push_back(std::move(row));
    }
    if (sheet.rows.empty())
        throw refusal(QStringLiteral("Il file contiene solo la riga delle intestazioni: non ci sono dati da importare."));
    sheet.warnings = std::move(warnings);
    return sheet;
}

ImportSheet readDelimitedText(const QString& text, QChar delimiter)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    qsizetype lineStart = 0;
    const auto endField = [&] {
        // Blanks inside quotes belong to the value; around an unquoted one they are trimmed.
        row << (wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else
                    quoted = false;
            } else
                field += c;
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            // A quote opens a quoted field only when nothing but blanks came before it, and those
            // blanks are dropped. Later in a field, as in 5" long, it is an ordinary character.
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == delimiter)
            endField();
        else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one line end, a CR alone as one too.
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            endField();
            rows.push_back(std::move(row));
            // The row has just been moved from, so it is cleared to start the next one from a
            // known state.
            row.clear();
            lineStart = i + 1;
            continue;
        } else
            field += c;
        // lineStart moves only when a row ends, so line breaks inside quotes do not restart the
        // count, and a quote left open is stopped here once the row passes the limit.
        if (i - lineStart > kLongestSheetLine)
            throw refusal(QStringLiteral("La riga %1 del file è lunga più di 1 MB: il file non sembra una tabella di dati.")
                              .arg(rows.size() + 1));
    }
    // The last line may lack a line end. wasQuoted is needed for a line that is just "", which
    // leaves both field and row empty.
    if (!field.isEmpty() || !row.isEmpty() || wasQuoted) {
        endField();
        rows.push_back(std::move(row));
    }
    return sheetFromRows(std::move(rows));
}

ImportSheet readDelimitedText(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        throw refusal(QStringLiteral("Il file è vuoto: non c'è nulla da importare."));
    // Text holds no control bytes but tabs and line ends (UTF-16 files aside, which no spreadsheet writes as CSV).
    const bool binary = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        // char may be signed: without the cast, bytes from 0x80 up would be negative, fall below
        // 0x20 and get accented text refused as binary.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
    });
    if (binary)
        throw refusal(QStringLiteral("Il file non è un testo di dati separati (CSV o TSV) né un foglio di calcolo leggibile."));
    const QString text = decodeSheetText(bytes);
    // The delimiter is looked for in the beginning only: the first line may be a long one.
    return readDelimitedText(text, detectDelimiter(text.left(kLongestSheetLine)));
}

} // namespace collection
