#pragma once
#include "platform/dbf/table.h"
#include "taxonomy/rules/names.h"

namespace taxonomy::acts {

// A name field of a row as the taxonomy windows compare it: without its outer blanks.
inline QString rowText(const dbf::Table& table, int row, QStringView field)
{
    return rules::trimBlanks(table.row(row).trimmed(table.requireField(field)));
}

} // namespace taxonomy::acts
