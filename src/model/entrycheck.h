#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace model {

// The check every entry box and grid cell runs before a value reaches a
// table: a character the table's code page has no byte for, a text longer
// than a character field, or a value that is no number (date, yes or no) for
// a field of that type, is refused with an Italian message naming the
// character (or the limit) and the field as the user knows it: label, when
// given (the caption of the box typed in), else the field's label below.
// nullopt when the value fits.
std::optional<QString> checkEntry(const dbf::Table& table, int field, const QVariant& value,
                                  const QString& label = {});
std::optional<QString> checkEntry(const dbf::Table& table, QStringView field, const QVariant& value,
                                  const QString& label = {});

// The name under which the user knows a field of the table (its grid header);
// the field name itself for the fields that have none.
QString fieldLabel(QStringView table, QStringView field);

// The sex signs collectors write, which no table can hold: whether a text has
// one, and the text with m for ♂ and f for ♀.
bool hasSexSigns(QStringView text);
QString sexSignsAsLetters(QString text);

} // namespace model
