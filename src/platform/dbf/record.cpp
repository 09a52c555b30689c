/*
 * Converts between the fixed-width bytes of a table record and QVariant values, in both
 * directions. Decoding goes through RecordView, which finds a field by its offset in the schema,
 * looks at the null flags, fetches memo data from the memo store and leaves the other types to
 * decodeValue. Encoding goes through encodeValue, which blanks the field for a null and otherwise
 * calls the encoder of the field's type. Unreadable dates and numbers decode to a null of the
 * column's type, while values that cannot be stored throw a TableError. Callers supply buffers at
 * least as wide as the field.
 */
#include "record.h"

#include "errors.h"
#include "memo.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace dbf {

namespace {

constexpr qint64 julianDayOfEpoch = 2440588; // 1970-01-01

// Gives a QVariant that is null but still valid and typed, so a caller can tell an empty column
// from an unknown one, which yields an invalid QVariant. encodeValue turns both into a blank
// field.
template <typename T>
QVariant nullOf()
{
    return QVariant(QMetaType::fromType<T>());
}

// The types must match what decodeValue returns for the same field, so that a column keeps one
// type whether or not a row is null. Currency is a double here for that reason.
QVariant nullOfType(FieldType type)
{
    switch (type) {
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Currency:
        return nullOf<double>();
    case FieldType::Integer:
        return nullOf<int>();
    case FieldType::Logical:
        return nullOf<bool>();
    case FieldType::Date:
        return nullOf<QDate>();
    case FieldType::DateTime:
        return nullOf<QDateTime>();
    case FieldType::Char:
    case FieldType::Varchar:
    case FieldType::Memo:
        return nullOf<QString>();
    default:
        return nullOf<QByteArray>();
    }
}

bool isBlank(const char* bytes, int width)
{
    for (int i = 0; i < width; ++i)
        if (bytes[i] != ' ' && bytes[i] != '\0')
            return false;
    return true;
}

// Trimming runs twice because NUL bytes may follow the blanks: "12 " followed by two NULs loses
// the NULs first and the blank after that. Text starting with an asterisk, the usual dBase filling
// for a number that did not fit, counts as null.
QVariant decodeNumber(const char* bytes, int width)
{
    QByteArrayView text = QByteArrayView(bytes, width).trimmed();
    while (!text.isEmpty() && text.back() == '\0')
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty() || text.front() == '*')
        return nullOf<double>();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        // Some writers put a comma as decimal point.
        QByteArray copy = text.toByteArray();
        // The comma is tried only after the plain reading failed, so "12,5" becomes 12.5.
        // "1.234,5" turns into "1.234.5", fails again and gives null.
        copy.replace(',', '.');
        const double again = copy.toDouble(&ok);
        return ok ? QVariant(again) : nullOf<double>();
    }
    return value;
}

// Expects 8 digits as year, month and day: "20240229" gives 2024, 2 and 29. Any other character,
// or a day that does not exist such as "20230229", gives null instead of an error, so one bad date
// does not stop the reading of a row.
QVariant decodeDate(const char* bytes)
{
    if (isBlank(bytes, 8))
        return nullOf<QDate>();
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9')
            return nullOf<QDate>();
        digits[i] = bytes[i] - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    const QDate date(year, month, day);
    return date.isValid() ? QVariant(date) : nullOf<QDate>();
}

// Never returns, so the encoders can go on after a failed check without an else branch.
[[noreturn]] void refuse(ErrorCode code, const QString& table, const QString& message)
{
    throw TableError(code, table, message);
}

QString shown(const QVariant& value)
{
    return value.toString();
}

// Fills the whole field, padding with blanks on the right. The width is checked in UTF-16 units
// but the copy is in bytes, so it depends on a code page that gives at most one byte per unit;
// with more, the padding length would go below zero.
void encodeChar(const Field& field, const QVariant& value, const CodePage& codePage,
                const QString& tableName, char* out)
{
    QString text = value.toString();
    // Trailing blanks beyond the width are padding, not content: dropping them loses nothing.
    if (text.size() > field.width) {
        qsizetype end = text.size();
        while (end > field.width && text[end - 1] == u' ')
            --end;
        // The scan stopped at the width or at a character that is not a blank. For width 5, "Roma"
        // with three blanks comes down to 5 and is cut, while "Napoli" stays at 6 and is refused,
        // since cutting it would lose a letter.
        if (end > field.width)
            refuse(ErrorCode::BadValue, tableName,
                   QStringLiteral("Il testo «%1» è troppo lungo per il campo %2 della tabella %3 "
                                  "(al massimo %4 caratteri).")
                       .arg(text.trimmed(), field.name, tableName)
                       .arg(field.width));
        text.truncate(field.width);
    }
    const QByteArray bytes = encodeText(text, codePage, field.name, tableName);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    std::memset(out + bytes.size(), ' ', size_t(field.width - bytes.size()));
}

// Has three outcomes: a number, nothing with blank set for empty text, and nothing with blank
// clear for a value that is no number. Callers must test blank first, because only the last case
// is an error. Text may use a comma as the decimal point.
std::optional<double> numberOf(const QVariant& value, bool& blank)
{
    blank = false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            blank = true;
            return std::nullopt;
        }
        text.replace(u',', u'.');
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return number;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

void encodeNumeric(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    bool blank = false;
    const std::optional<double> number = numberOf(value, blank);
    if (blank) {
        std::memset(out, ' ', size_t(field.width));
        return;
    }
    // Text such as "inf" or "nan" converts to a double without an error, so being finite needs a
    // test of its own.
    if (!number || !std::isfinite(*number))
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il valore «%1» non è un numero valido per il campo %2 della tabella %3.")
                   .arg(shown(value), field.name, tableName));
    // Fixed notation rounds to the field's decimals and never yields an exponent.
    QByteArray text = QByteArray::number(*number, 'f', field.decimals);
    // True when all that follows the minus is zeros and the point: -0.004 with 2 decimals gives
    // "-0.00", where 3 zeros and 1 point equal 5 - 1. This has to precede the width check, or a
    // field of width 4 would refuse a zero.
    if (text.startsWith("-") && text.count('0') + text.count('.') == text.size() - 1)
        text.remove(0, 1); // no "-0.00"
    if (text.size() > field.width)
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il numero %1 non entra nel campo %2 della tabella %3 "
                              "(%4 caratteri, %5 decimali).")
                   .arg(QString::fromLatin1(text), field.name, tableName)
                   .arg(field.width)
                   .arg(field.decimals));
    // Numbers are right-aligned: "12.50" in a field of width 8 gets 3 blanks in front. The width
    // check above keeps the padding from being negative.
    const int pad = field.width - int(text.size());
    std::memset(out, ' ', size_t(pad));
    std::memcpy(out + pad, text.constData(), size_t(text.size()));
}

// Writes one byte. Dots are removed from text, so ".T." and "t" both count as true, and the
// accepted spellings are all stored as T or F, the letters decodeValue reads back. Empty text is
// stored as a blank, which reads back as null; other types go by their conversion to bool.
void encodeLogical(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toUpper().remove(u'.');
        if (text.isEmpty()) {
            *out = ' ';
            return;
        }
        if (text == u"T" || text == u"Y" || text == u"S" || text == u"1" || text == u"TRUE") {
            *out = 'T';
            return;
        }
        if (text == u"F" || text == u"N" || text == u"0" || text == u"FALSE") {
            *out = 'F';
            return;
        }
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il valore «%1» non è un valore logico valido per il campo %2 della tabella %3.")
                   .arg(shown(value), field.name, tableName));
    }
    *out = value.toBool() ? 'T' : 'F';
}

// An invalid date with ok set means an empty value, which is stored as blanks; ok is cleared only
// for text that fits none of the formats. The day comes before the month, so "3/4/2024" is 3
// April.
QDate dateOf(const QVariant& value, bool& ok)
{
    ok = true;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    for (const char* format : {"d/M/yyyy", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    ok = false;
    return {};
}

void encodeDate(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    bool ok = false;
    const QDate date = dateOf(value, ok);
    if (!ok)
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il valore «%1» non è una data valida per il campo %2 della tabella %3.")
                   .arg(shown(value), field.name, tableName));
    if (!date.isValid()) {
        std::memset(out, ' ', 8);
        return;
    }
    // The field has room for exactly four year digits. Within this range the formatted text is 8
    // characters long, which the fixed copy below relies on; year 1 is written as "0001".
    if (date.year() < 1 || date.year() > 9999)
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("La data %1 non si può scrivere nel campo %2 della tabella %3.")
                   .arg(date.toString(QStringLiteral("dd/MM/yyyy")), field.name, tableName));
    const QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    std::memcpy(out, text.constData(), 8);
}

// The type has no blank of its own, so empty text is stored as 0 and reads back as 0. A number
// with a fraction is refused, not rounded: 3.0 passes, 3.5 does not. The range test must precede
// the cast, as converting a double that does not fit is undefined; NaN fails the comparison with
// its truncated value.
void encodeInteger(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    bool blank = false;
    const std::optional<double> number = numberOf(value, blank);
    if (blank) {
        std::memset(out, 0, 4);
        return;
    }
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<qint32>::min()
        || *number > std::numeric_limits<qint32>::max())
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il valore «%1» non è un numero intero valido per il campo %2 della tabella %3.")
                   .arg(shown(value), field.name, tableName));
    qToLittleEndian<qint32>(qint32(*number), out);
}

// Stores two little-endian 32-bit numbers, the Julian day and the milliseconds since midnight.
// Noon on 2024-01-01 becomes 2460311 and 43200000. A plain date counts as the start of its day,
// text must be in ISO form, and an empty or invalid moment is written as 8 zero bytes, which
// decodeDateTime reads as no value.
void encodeDateTime(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    QDateTime moment;
    if (value.typeId() == QMetaType::QDateTime)
        moment = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        moment = value.toDate().startOfDay();
    else if (!value.toString().trimmed().isEmpty()) {
        moment = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
        if (!moment.isValid())
            refuse(ErrorCode::BadValue, tableName,
                   QStringLiteral("Il valore «%1» non è una data e ora valida per il campo %2 della tabella %3.")
                       .arg(shown(value), field.name, tableName));
    }
    if (!moment.isValid()) {
        std::memset(out, 0, 8);
        return;
    }
    qToLittleEndian<qint32>(qint32(moment.date().toJulianDay()), out);
    qToLittleEndian<qint32>(qint32(moment.time().msecsSinceStartOfDay()), out + 4);
}

void encodeFloating(const Field& field, const QVariant& value, const QString& tableName, char* out)
{
    bool blank = false;
    const std::optional<double> number = numberOf(value, blank);
    if (blank) {
        std::memset(out, 0, 8);
        return;
    }
    if (!number || !std::isfinite(*number))
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il valore «%1» non è un numero valido per il campo %2 della tabella %3.")
                   .arg(shown(value), field.name, tableName));
    if (field.type == FieldType::Double) {
        qToLittleEndian<double>(*number, out);
        return;
    }
    // Currency is a 64-bit integer counting ten-thousandths: 12.34 is stored as 123400, and
    // 1.23456 is rounded to 12346, which reads back as 1.2346.
    const double scaled = std::round(*number * 10000.0);
    // The limit lies just under the largest qint64, about 9.22e18, so the cast below cannot
    // overflow.
    if (std::fabs(scaled) > 9.2e18)
        refuse(ErrorCode::BadValue, tableName,
               QStringLiteral("Il numero %1 non entra nel campo %2 della tabella %3.")
                   .arg(*number)
                   .arg(field.name, tableName));
    qToLittleEndian<qint64>(qint64(scaled), out);
}

} // namespace

// Either the whole text is encoded or an exception names the character that could not be, so no
// text is stored with silent replacements.
QByteArray encodeText(QStringView text, const CodePage& codePage, const QString& fieldName,
                      const QString& tableName)
{
    QChar bad;
    std::optional<QByteArray> bytes = codePage.encode(text, &bad);
    if (bytes)
        return *bytes;
    QString character(bad);
    // A character outside the basic plane takes two UTF-16 units, and the first alone cannot be
    // displayed, so the message takes both from the text.
    if (bad.isHighSurrogate()) {
        const qsizetype at = text.indexOf(bad);
        if (at >= 0 && at + 1 < text.size())
            character = text.mid(at, 2).toString();
    }
    throw TableError(ErrorCode::Unencodable, tableName,
                     QStringLiteral("Il carattere «%1» non può essere scritto nel campo %2 della tabella %3.")
                         .arg(character, fieldName, tableName));
}

// Eight zero bytes are the stored form of an empty value. An invalid date gives an invalid result,
// but a time out of range, such as 86400000 ms, only falls back to midnight so that the date is
// kept.
QDateTime decodeDateTime(const char* bytes)
{
    const qint32 day = qFromLittleEndian<qint32>(bytes);
    const qint32 ms = qFromLittleEndian<qint32>(bytes + 4);
    if (day == 0 && ms == 0)
        return {};
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(ms);
    if (!date.isValid())
        return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// A field of width 4 holds the block as a little-endian binary number, other widths hold it as
// decimal digits padded with blanks. A stray character gives 0, the number that stands for no
// memo.
quint32 memoBlock(const Field& field, const char* bytes)
{
    if (field.width == 4)
        return qFromLittleEndian<quint32>(bytes);
    quint64 block = 0;
    for (int i = 0; i < field.width; ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9')
            block = block * 10 + quint64(c - '0');
        else if (c != ' ' && c != '\0')
            return 0;
        // Tested after every digit, so block is at most 32 bits wide before the next
        // multiplication and the 64-bit sum cannot wrap, however wide the field is.
        if (block > 0xFFFFFFFFu)
            return 0;
    }
    return quint32(block);
}

// The counterpart of memoBlock: block 0 becomes four zero bytes in a binary field and blanks in a
// text field. Digits are right-aligned, so 42 in a field of width 10 follows 8 blanks. A quint32
// has at most ten digits, so that width takes any block.
void setMemoBlock(const Field& field, quint32 block, char* out)
{
    if (field.width == 4) {
        qToLittleEndian<quint32>(block, out);
        return;
    }
    std::memset(out, ' ', size_t(field.width));
    if (block == 0)
        return;
    const QByteArray digits = QByteArray::number(block);
    if (digits.size() <= field.width)
        std::memcpy(out + field.width - digits.size(), digits.constData(), size_t(digits.size()));
}

// Binary types are zeroed because blanks would read back as a number: four blanks in an integer
// field are 0x20202020. Memo fields go through setMemoBlock, since their empty form depends on the
// width. The null flags of the record are not touched here.
void blankValue(const Field& field, char* out)
{
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::DateTime:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::NullFlags:
    case FieldType::Varbinary:
        std::memset(out, 0, size_t(field.width));
        break;
    case FieldType::Memo:
    case FieldType::General:
    case FieldType::Picture:
        setMemoBlock(field, 0, out);
        break;
    default:
        std::memset(out, ' ', size_t(field.width));
    }
}

// Decodes from the field's bytes alone, without the null flags or the memo store. Memo types
// therefore give their block number, not their content; RecordView::value handles them before it
// gets here.
QVariant decodeValue(const Field& field, const char* bytes, const CodePage& codePage)
{
    // A descriptor narrower than its binary type is read as raw bytes.
    if (field.width < fixedWidth(field.type))
        return QByteArray(bytes, field.width);
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Varchar:
        return codePage.decode(bytes, field.width);
    case FieldType::Numeric:
    case FieldType::Float:
        return decodeNumber(bytes, field.width);
    case FieldType::Logical:
        switch (bytes[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        // A blank, a question mark or any other byte means the value was never set, which is kept
        // apart from false.
        default:
            return nullOf<bool>();
        }
    case FieldType::Date:
        return decodeDate(bytes);
    case FieldType::Integer:
        return int(qFromLittleEndian<qint32>(bytes));
    case FieldType::DateTime: {
        const QDateTime moment = decodeDateTime(bytes);
        return moment.isValid() ? QVariant(moment) : nullOf<QDateTime>();
    }
    case FieldType::Double:
        return qFromLittleEndian<double>(bytes);
    case FieldType::Currency:
        // Undoes the scaling of encodeFloating: 123400 is returned as 12.34.
        return double(qFromLittleEndian<qint64>(bytes)) / 10000.0;
    case FieldType::Memo:
    case FieldType::General:
    case FieldType::Picture:
        return uint(memoBlock(field, bytes));
    default:
        return QByteArray(bytes, field.width);
    }
}

void encodeValue(const Field& field, const QVariant& value, const CodePage& codePage,
                 const QString& tableName, char* out)
{
    // Nulls are handled before the type is looked at, so a field type that has no encoder below
    // can still be blanked, although a real value for it is refused.
    if (!value.isValid() || value.isNull()) {
        blankValue(field, out);
        return;
    }
    switch (field.type) {
    case FieldType::Char:
        encodeChar(field, value, codePage, tableName, out);
        return;
    case FieldType::Numeric:
    case FieldType::Float:
        encodeNumeric(field, value, tableName, out);
        return;
    case FieldType::Logical:
        encodeLogical(field, value, tableName, out);
        return;
    case FieldType::Date:
        encodeDate(field, value, tableName, out);
        return;
    case FieldType::Integer:
        encodeInteger(field, value, tableName, out);
        return;
    case FieldType::DateTime:
        encodeDateTime(field, value, tableName, out);
        return;
    case FieldType::Double:
    case FieldType::Currency:
        encodeFloating(field, value, tableName, out);
        return;
    case FieldType::Memo:
    case FieldType::General:
    case FieldType::Picture: {
        // Only a block number can be written here; memo text goes through the memo store.
        bool ok = false;
        const qulonglong block = value.toULongLong(&ok);
        // Text is refused even when it consists of digits: a memo text "12" would otherwise be
        // stored as a pointer to block 12.
        if (ok && value.typeId() != QMetaType::QString && block <= 0xFFFFFFFFu) {
            setMemoBlock(field, quint32(block), out);
            return;
        }
        break;
    }
    default:
        break;
    }
    refuse(ErrorCode::BadValue, tableName,
           QStringLiteral("Il campo %1 della tabella %2 è di un tipo che non si può scrivere.")
               .arg(field.name, tableName));
}

// --- RecordView ---

QByteArrayView RecordView::raw(int field) const
{
    // The view points into the record's own bytes and copies nothing, so it must not outlive that
    // buffer.
    const Field& f = schema_->field(field);
    return QByteArrayView(bytes_ + f.offset, f.width);
}

namespace {

// Bits count from the lowest bit of the first byte of the flags field: bit 10 is bit 2 of byte 1.
// A field without a bit, a table without a flags field and a bit beyond the field's width all
// count as not set.
bool bitSet(const Schema& schema, const char* record, int bit)
{
    const int flags = schema.nullFlagsField();
    if (bit < 0 || flags < 0)
        return false;
    const Field& f = schema.field(flags);
    if (bit / 8 >= f.width)
        return false;
    return (quint8(record[f.offset + bit / 8]) >> (bit % 8)) & 1;
}

} // namespace

QVariant RecordView::value(int field) const
{
    const Field& f = schema_->field(field);
    // The flag must be tested first, because a null field still has bytes that would decode to an
    // ordinary value.
    if (bitSet(*schema_, bytes_, f.nullBit))
        return nullOfType(f.type);
    const char* at = bytes_ + f.offset;
    if (f.isMemo()) {
        const quint32 block = memoBlock(f, at);
        // Without a block, or without a memo store to read from, the result is an empty value and
        // not a null, so a missing memo looks like an empty one. A damaged block still throws from
        // the store.
        if (block == 0 || !memo_)
            return f.type == FieldType::Memo ? QVariant(QString()) : QVariant(QByteArray());
        const QByteArray data = memo_->read(block);
        if (f.type != FieldType::Memo)
            return data;
        return codePage_->decode(data);
    }
    // A set bit means the content is shorter than the field and the last byte holds its length;
    // with the bit clear the full width is content and decodeValue takes it. The width test
    // protects the access to that last byte.
    if ((f.type == FieldType::Varchar || f.type == FieldType::Varbinary) && f.width > 0
        && bitSet(*schema_, bytes_, f.varLengthBit)) {
        // Read as unsigned, so that lengths above 127 do not turn negative, and limited to the
        // bytes before the length byte: in a field of width 10 a stored 200 becomes 9.
        const int length = qMin(int(quint8(at[f.width - 1])), f.width - 1);
        if (f.type == FieldType::Varbinary)
            return QByteArray(at, length);
        return codePage_->decode(at, length);
    }
    return decodeValue(f, at, *codePage_);
}

QVariant RecordView::value(QStringView name) const
{
    const int index = schema_->indexOf(name);
    // An unknown name gives an invalid QVariant, unlike the typed null of an empty field.
    return index < 0 ? QVariant() : value(index);
}

QString RecordView::text(int field) const
{
    const Field& f = schema_->field(field);
    if (f.type == FieldType::Char)
        return codePage_->decode(bytes_ + f.offset, f.width);
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return QString();
    switch (f.type) {
    case FieldType::Numeric:
    case FieldType::Float:
        // Takes the stored digits instead of formatting the double again, so "12.50" keeps its
        // last zero. Decoding the value first still matters: it filters out blanks and asterisks,
        // which give an empty string above.
        return QString::fromLatin1(raw(field).trimmed().toByteArray());
    case FieldType::Logical:
        return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case FieldType::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Currency:
        return QString::number(v.toDouble(), 'f', 4);
    default:
        return v.toString();
    }
}

// Removes blanks and NULs at the end only; leading ones stay, as they may be content.
QString RecordView::trimmed(int field) const
{
    const Field& f = schema_->field(field);
    if (f.type == FieldType::Char) {
        // Trimmed on the stored bytes, so that blank fields cost no text at all.
        const char* at = bytes_ + f.offset;
        int end = f.width;
        static constexpr char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        // Steps back 8 bytes at a time while they are all blanks, then leaves the rest to the loop
        // over single bytes. A blank field of width 30 goes to 22, 14 and 6 here, and to 0 there.
        while (end >= 8 && std::memcmp(at + end - 8, blanks, 8) == 0)
            end -= 8;
        while (end > 0 && (at[end - 1] == ' ' || at[end - 1] == '\0'))
            --end;
        return end == 0 ? QString() : codePage_->decode(at, end);
    }
    QString t = text(field);
    qsizetype end = t.size();
    while (end > 0 && (t[end - 1] == u' ' || t[end - 1] == u'\0'))
        --end;
    t.truncate(end);
    return t;
}

// Reads the byte directly when the field is a logical one and not null, which avoids building a
// QVariant. The letters must stay the same as those decodeValue takes as true. Everything else
// goes through value(), where a null counts as false.
bool RecordView::logical(int field) const
{
    const Field& f = schema_->field(field);
    if (f.type == FieldType::Logical && f.width >= 1 && !bitSet(*schema_, bytes_, f.nullBit)) {
        const char c = bytes_[f.offset];
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    const QVariant v = value(field);
    return v.isValid() && !v.isNull() && v.toBool();
}

} // namespace dbf
