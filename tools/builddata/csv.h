#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace builddata {

// Records of a UTF-8 comma-separated text (RFC 4180: double quotes around a
// field that holds commas, quotes or line breaks, "" for a quote inside it).
// Line ends may be CRLF or LF; a byte-order mark is skipped; a line break
// inside quotes is kept as a carriage return, as memo fields store it.
// Throws BuildFailure naming origin and line on an unterminated or stray quote.
std::vector<QStringList> parseCsv(const QByteArray& bytes, const QString& origin);

} // namespace builddata
