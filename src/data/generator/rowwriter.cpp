/*
 * Gathers the values of one row, fitted to the type and width of their fields, until append()
 * hands them to the table.
 */
#include "rowwriter.h"

namespace data::generator {

RowWriter& RowWriter::set(const char* name, const QVariant& value)
{
    const QString fieldName = QString::fromLatin1(name);
    const int index = table_.fieldIndex(fieldName);
    // A null value is left out of the row, just like a field the table lacks.
    if (index < 0 || value.isNull())
        return *this;
    const dbf::Field& field = table_.schema().field(index);
    QVariant stored = value;
    if (field.type == dbf::FieldType::Char) {
        QString text = value.toString();
        if (text.size() > field.width)
            text.truncate(field.width);
        stored = text;
    } else if (field.type == dbf::FieldType::Numeric && value.typeId() == QMetaType::QString) {
        // Text such as "12" becomes the number 12; text that is no number becomes 0.
        stored = value.toString().toDouble();
    }
    values_.emplace_back(fieldName, stored);
    return *this;
}

int RowWriter::append()
{
    const int row = table_.append(values_);
    // Without this the next row would start with the values of this one.
    values_.clear();
    return row;
}

} // namespace data::generator
