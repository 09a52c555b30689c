#pragma once
#include "importsheet.h"

#include <QString>

namespace collection {

// The sheet of a file the user chose, whatever its kind (found from its
// bytes, not its name). Throws SheetRefusal with the message for the user
// when the file cannot be read or holds nothing to import; the file itself
// is only read.
ImportSheet readImportFile(const QString& path);

// The sheet of a zip archive: a Darwin Core archive, an .xlsx or an .ods workbook.
ImportSheet readZippedSheet(const QByteArray& bytes);

// What the file chooser offers.
QString importFileFilters();

} // namespace collection
