#pragma once
#include "importsheet.h"

#include "platform/zip/zipfile.h"

#include <QString>

// The first worksheet of a spreadsheet file as a sheet: formulas give their
// cached values, dates their ISO day, a merged range its top-left value in
// every cell it covers (with a warning). Each throws SheetRefusal when the
// workbook cannot be read.
namespace collection {

// Whether the bytes begin as an old Excel workbook (a compound file) does.
bool looksLikeXls(const QByteArray& bytes);

// .xls through FreeXL.
ImportSheet readXlsWorkbook(const QString& path);
// .xlsx: its zipped XML.
ImportSheet readXlsxWorkbook(const platform::ZipReader& archive);
// .ods: its zipped content.xml.
ImportSheet readOdsWorkbook(const platform::ZipReader& archive);

} // namespace collection
