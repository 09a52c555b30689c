/*
 * Splits CSV text into records in one pass over the characters, looking one ahead for doubled
 * quotes and CR LF pairs. Two flags hold the state: inside quotes, separators and line breaks are
 * content; after a closing quote only a separator, a line break or the end may follow. Malformed
 * quoting throws BuildFailure with the origin and the current line.
 */
#include "csv.h"
#include "failure.h"

namespace builddata {

std::vector<QStringList> parseCsv(const QByteArray& bytes, const QString& origin)
{
    QString text = QString::fromUtf8(bytes);
    // Left in, the byte order mark would become part of the first header name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted (only a separator may follow)
    int line = 1;
    const auto fail = [&](const QString& why) {
        throw BuildFailure(QStringLiteral("%1, riga %2: %3").arg(origin).arg(line).arg(why));
    };
    const auto endField = [&] {
        record << field;
        field.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line arrives as one empty field. A line holding just "," has two and is kept.
        if (!(record.size() == 1 && record.front().isEmpty()))
            records.push_back(record); // blank lines carry no record
        record.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote stands for one: "a""b" in the file gives a"b.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
                // Any line break inside quotes, CR LF included, is stored as a single CR.
                field += u'\r';
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
            ++line;
        } else if (wasQuoted) {
            fail(QStringLiteral("testo dopo le virgolette di chiusura"));
        } else if (c == u'"') {
            // Even a blank before the opening quote counts as text and is refused.
            if (!field.isEmpty())
                fail(QStringLiteral("virgolette dentro un campo senza virgolette"));
            quoted = true;
        } else {
            field += c;
        }
    }
    // The line reported is the last one reached, not the one where the quote opened.
    if (quoted)
        fail(QStringLiteral("virgolette non chiuse"));
    // Closes a last line without a line break; after "a," the record is not empty, so its empty
    // second field is still added.
    if (!field.isEmpty() || !record.isEmpty() || wasQuoted)
        endRecord();
    return records;
}

} // namespace builddata
