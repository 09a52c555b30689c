#pragma once
#include "importsheet.h"

#include "platform/zip/zipfile.h"

namespace collection {

// The core of a Darwin Core archive (meta.xml read: its file, delimiter,
// quotes, encoding and header lines), each column headed by its term's
// name ("decimalLatitude"), so that the automatic mapping finds it. A
// column meta.xml does not map keeps the header line's name. Throws
// SheetRefusal when the archive has no readable core.
ImportSheet readDarwinCoreArchive(const platform::ZipReader& archive);

} // namespace collection
