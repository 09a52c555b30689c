#pragma once
#include "platform/dbf/record.h"

#include <QString>

namespace distribution {

// A field of a record (a row of carabidae or a copy with its fields),
// trimmed; empty when the record has no such field.
QString trimmedText(const dbf::RecordView& row, const char* field);

// Whether the row holds a taxon, and the text of the map's tooltip for it.
bool hasTaxon(const dbf::RecordView& row);
QString distributionTooltip(const dbf::RecordView& row);

} // namespace distribution
