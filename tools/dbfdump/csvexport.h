#pragma once
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace dbf {
class RecordView;
class Table;
}

namespace vdbf {

// One field value as CSV text: C/V without trailing blanks, L as T/F, D as
// YYYY-MM-DD, N/F as the stored number text, memo text whole; blank values
// and binary fields give an empty text.
QString csvText(const dbf::RecordView& record, int field);

// Quotes a value when RFC 4180 requires it (comma, quote, CR or LF).
QString csvQuoted(const QString& value);

// Header line of the visible field names, then one line per row (rows marked
// deleted only when includeDeleted), CRLF line ends, UTF-8.
void writeCsv(const dbf::Table& table, QIODevice& out, bool includeDeleted);

} // namespace vdbf
