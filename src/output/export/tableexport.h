#pragma once
#include "platform/dbf/table.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace output {

enum class ExportFormat { Xls, Csv };

// Which rows an export takes (deleted rows never).
using ExportFilter = std::function<bool(const dbf::RecordView&)>;

// The table as an Excel 5.0 workbook or as comma-separated text: a first row
// of field names, then every row not deleted that the filter keeps, with every
// field but the memo fields in the table's order. Text is in Windows-1252;
// in the workbook numbers are numbers, dates dates and logical fields
// booleans; in the text, text values are quoted with their quotes doubled,
// dates are day/month/year and lines end in CR LF. A table of more rows than
// an Excel 5.0 sheet holds continues on further sheets, each with its header.
QByteArray exportBytes(const dbf::Table& table, ExportFormat format, const ExportFilter& keep = {});

// Writes exportBytes to path, replacing the file there in one step; throws
// platform::AtomicWriteError when it cannot.
void exportTable(const dbf::Table& table, const QString& path, ExportFormat format, const ExportFilter& keep = {});

// The extension of a format as the export files carry it ("xls", "csv").
QString extensionOf(ExportFormat format);

// A name (a family) made safe as a file name on every system: folder
// separators, reserved characters and control characters become "_", leading
// and trailing dots and blanks go, and a reserved device name gets a "_"
// before its extension ("CON" gives "CON_", "nul.x" gives "nul_.x").
QString safeFileName(const QString& name);

} // namespace output
