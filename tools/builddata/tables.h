#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace builddata {

// A new, empty table Data/<name>.dbf in the application's layout for that name.
std::unique_ptr<dbf::Table> createShippedTable(const QString& dataDir, const QString& name);

// Appends a row; a value the field cannot hold stops the build, naming where it came from.
void appendRow(dbf::Table& table, const dbf::RowValues& values, const QString& where);

// The value of a field from its text in a source file: C and M as they are,
// L from T/F (also .T., Y/N, S/N, 1/0, true/false), numbers in C-locale notation,
// dates as dd/mm/yyyy or yyyymmdd. Blank text gives a null value (a blank field).
QVariant valueFromText(const dbf::Field& field, const QString& text);

} // namespace builddata
