/*
 * Builds field descriptions and lays them out in a record. The static makers return a Field
 * without offset or bits; the Schema constructor fills these in from the order and widths of the
 * fields, and finds the hidden flags field. Lookups by name rely on the lower case that make() and
 * the constructor both enforce.
 */
#include "field.h"

namespace dbf {

int fixedWidth(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return 4;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Double:
    case FieldType::Currency:
        return 8;
    case FieldType::Logical:
        return 1;
    default:
        return 0;
    }
}


namespace {

Field make(const QString& name, FieldType type, int width, int decimals = 0)
{
    Field f;
    f.name = name.toLower();
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

} // namespace

Field Field::character(const QString& name, int width) { return make(name, FieldType::Char, width); }
Field Field::numeric(const QString& name, int width, int decimals)
{
    return make(name, FieldType::Numeric, width, decimals);
}
Field Field::logical(const QString& name) { return make(name, FieldType::Logical, 1); }
Field Field::date(const QString& name) { return make(name, FieldType::Date, 8); }
Field Field::integer(const QString& name) { return make(name, FieldType::Integer, 4); }
Field Field::memo(const QString& name) { return make(name, FieldType::Memo, 4); }

Field Field::autoKey(const QString& name, qint32 firstValue, quint8 step)
{
    Field f = make(name, FieldType::Integer, 4);
    f.flags = FlagAutoIncrement;
    f.autoNext = firstValue;
    // A step of zero would hand out the same key again and again.
    f.autoStep = step == 0 ? 1 : step;
    return f;
}

Schema::Schema(std::vector<Field> fields) : fields_(std::move(fields))
{
    // Starts past the deletion byte: widths 4 and 10 give offsets 1 and 5 and a record length of
    // 15.
    int offset = 1;
    int bit = 0;
    for (Field& f : fields_) {
        f.name = f.name.toLower();
        f.offset = offset;
        offset += f.width;
        // Bits of _NullFlags, in field order: a varlength bit for V/Q, then a null bit
        // for a nullable field.
        f.varLengthBit = -1;
        f.nullBit = -1;
        // The flags field takes up bytes in the record but no bit of its own.
        if (f.type == FieldType::NullFlags)
            continue;
        // A nullable Varchar followed by a nullable Char: the Varchar gets bits 0 (length) and 1
        // (null), the Char bit 2.
        if (f.type == FieldType::Varchar || f.type == FieldType::Varbinary)
            f.varLengthBit = bit++;
        if (f.flags & FlagNullable)
            f.nullBit = bit++;
    }
    recordLength_ = offset;
    nullFlagsField_ = -1;
    for (int i = 0; i < count(); ++i)
        if (fields_[size_t(i)].type == FieldType::NullFlags)
            nullFlagsField_ = i;
}

int Schema::indexOf(QStringView name) const
{
    // Only the wanted name is trimmed; among fields of the same name the first wins.
    const QStringView wanted = name.trimmed();
    // Names are held in lower case, and callers mostly spell them so: try that first.
    for (int i = 0; i < count(); ++i)
        if (wanted == fields_[size_t(i)].name)
            return i;
    for (int i = 0; i < count(); ++i)
        if (wanted.compare(fields_[size_t(i)].name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Schema::hasMemo() const
{
    for (const Field& f : fields_)
        if (f.isMemo())
            return true;
    return false;
}

bool Schema::hasAutoIncrement() const
{
    for (const Field& f : fields_)
        if (f.isAutoIncrement())
            return true;
    return false;
}

} // namespace dbf
