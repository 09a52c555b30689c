#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

namespace dbf {

// Field types as the type letter of the field descriptor.
enum class FieldType : char {
    Char = 'C',
    Numeric = 'N',
    Float = 'F',
    Logical = 'L',
    Date = 'D',
    Integer = 'I',
    Memo = 'M',
    DateTime = 'T',
    Double = 'B',
    Currency = 'Y',
    Varchar = 'V',
    Varbinary = 'Q',
    General = 'G',
    Picture = 'P',
    NullFlags = '0', // hidden _NullFlags field of Visual FoxPro
};

// Descriptor flag bits (byte 18).
enum FieldFlag : quint8 {
    FlagSystem = 0x01,
    FlagNullable = 0x02,
    FlagBinary = 0x04,
    FlagAutoIncrement = 0x0C,
};

// Bytes a binary type always takes (I 4; D, T, B, Y 8; L 1); 0 for the others.
int fixedWidth(FieldType type);

struct Field {
    QString name; // lower case; names compare case-insensitively, stored upper case
    FieldType type = FieldType::Char;
    int width = 0;
    int decimals = 0;
    quint8 flags = 0;
    qint32 autoNext = 0; // next automatic key (autoincrement fields only)
    quint8 autoStep = 0;
    int offset = 0; // byte offset inside the record; the deletion byte is at 0
    // Bits of this field in the hidden _NullFlags field (-1 none); set by Schema.
    int nullBit = -1;
    int varLengthBit = -1;

    bool isAutoIncrement() const { return (flags & FlagAutoIncrement) == FlagAutoIncrement; }
    bool isHidden() const { return type == FieldType::NullFlags || (flags & FlagSystem); }
    bool isMemo() const
    {
        return type == FieldType::Memo || type == FieldType::General || type == FieldType::Picture;
    }

    static Field character(const QString& name, int width);
    static Field numeric(const QString& name, int width, int decimals = 0);
    static Field logical(const QString& name);
    static Field date(const QString& name);
    static Field integer(const QString& name);
    static Field autoKey(const QString& name, qint32 firstValue, quint8 step = 1);
    static Field memo(const QString& name);
};

// The ordered fields of a table or list, with offsets computed from widths.
class Schema {
public:
    Schema() = default;
    explicit Schema(std::vector<Field> fields); // recomputes offsets and the record length

    const std::vector<Field>& fields() const { return fields_; }
    const Field& field(int index) const { return fields_[size_t(index)]; }
    int count() const { return int(fields_.size()); }
    int recordLength() const { return recordLength_; } // deletion byte included
    int indexOf(QStringView name) const;               // -1 when absent
    bool has(QStringView name) const { return indexOf(name) >= 0; }
    bool hasMemo() const;
    bool hasAutoIncrement() const;
    int nullFlagsField() const { return nullFlagsField_; } // index of _NullFlags, -1 when absent
    void setAutoNext(int index, qint32 next) { fields_[size_t(index)].autoNext = next; }

private:
    std::vector<Field> fields_;
    int recordLength_ = 1;
    int nullFlagsField_ = -1;
};

} // namespace dbf
