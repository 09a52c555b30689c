#pragma once
#include <QByteArray>
#include <QString>

namespace output {

// A compound document (the container of Excel 5.0 workbooks) holding one
// stream under the root storage. The stream is padded to 4096 bytes so that
// it never lives in the short-sector stream, which spreadsheet readers of the
// time expected for a workbook.
QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream);

} // namespace output
