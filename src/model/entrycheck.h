#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace model {

// The check every entry box and grid cell runs before a value reaches a
// table: a character the table's code page has no byte for, or a text longer
// than a character field, is refused with an Italian message naming the
// character (or the limit) and the field. nullopt when the value fits.
std::optional<QString> checkEntry(const dbf::Table& table, int field, const QVariant& value);
std::optional<QString> checkEntry(const dbf::Table& table, QStringView field, const QVariant& value);

// The name under which the user knows a field (the grid header or box label);
// the field name itself for the fields that have none.
QString fieldLabel(QStringView field);

// The sex signs collectors write, which no table can hold: whether a text has
// one, and the text with m for ♂ and f for ♀.
bool hasSexSigns(QStringView text);
QString sexSignsAsLetters(QString text);

} // namespace model
