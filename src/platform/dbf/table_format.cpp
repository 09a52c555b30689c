#include "table_format.h"

#include "errors.h"

#include <QtEndian>
#include <cstring>

namespace dbf::format {

void damaged(const QString& table, const QString& what)
{
    throw TableError(ErrorCode::Damaged, table,
                     QStringLiteral("La tabella %1 è danneggiata: %2.").arg(table, what));
}

namespace {

bool isKnownType(char type)
{
    switch (FieldType(type)) {
    case FieldType::Char:
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::Integer:
    case FieldType::Memo:
    case FieldType::DateTime:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Varchar:
    case FieldType::Varbinary:
    case FieldType::General:
    case FieldType::Picture:
    case FieldType::NullFlags:
        return true;
    default:
        return type == 'W'; // blob, read as raw bytes
    }
}

} // namespace

bool isKnownVersion(quint8 version)
{
    switch (version) {
    case 0x03:
    case 0x83:
    case 0xF5:
    case 0x30:
    case 0x31:
    case 0x32:
        return true;
    default:
        return false;
    }
}

Header parseFixed(const char* bytes, const QString& table)
{
    Header h;
    h.version = quint8(bytes[0]);
    if (!isKnownVersion(h.version))
        throw TableError(ErrorCode::NotATable, table,
                         QStringLiteral("Il file della tabella %1 non è una tabella di un formato conosciuto.")
                             .arg(table));
    h.count = qFromLittleEndian<quint32>(bytes + 4);
    h.headerLength = qFromLittleEndian<quint16>(bytes + 8);
    h.recordLength = qFromLittleEndian<quint16>(bytes + 10);
    h.flags = quint8(bytes[28]);
    h.codePageMark = quint8(bytes[29]);
    if (h.headerLength < fixedHeaderSize + descriptorSize)
        damaged(table, QStringLiteral("l'intestazione è troppo corta"));
    if (h.recordLength < 2)
        damaged(table, QStringLiteral("la lunghezza dei record non è valida"));
    return h;
}

void parseFields(Header& h, const char* bytes, int available, const QString& table)
{
    const int end = qMin(available, h.headerLength);
    int offset = 1;
    for (int at = fixedHeaderSize; at < end; at += descriptorSize) {
        if (bytes[at] == 0x0D || bytes[at] == 0x00)
            break;
        // Fields that fill the record already: what follows is not a descriptor,
        // even when the terminator is missing.
        if (!h.fields.empty() && offset == h.recordLength)
            break;
        if (at + descriptorSize > end) {
            if (available < h.headerLength)
                damaged(table, QStringLiteral("l'intestazione è troncata"));
            break; // no terminator before the end of the header: the descriptors read so far
        }
        const char* d = bytes + at;
        Field f;
        f.name = QString::fromLatin1(d, qsizetype(qstrnlen(d, 11))).trimmed().toLower();
        f.type = FieldType(d[11]);
        f.width = quint8(d[16]);
        f.decimals = quint8(d[17]);
        f.flags = quint8(d[18]);
        f.autoNext = qFromLittleEndian<qint32>(d + 19);
        f.autoStep = quint8(d[23]);
        // Unknown but plausible types are kept and read as raw bytes.
        if (!isKnownType(d[11]) && (d[11] < 'A' || d[11] > 'Z'))
            damaged(table, QStringLiteral("il campo %1 è di un tipo sconosciuto").arg(f.name));
        // Binary types read a fixed number of bytes; a narrower descriptor cannot be right.
        if (f.width < fixedWidth(f.type))
            damaged(table, QStringLiteral("il campo %1 è più stretto del suo tipo").arg(f.name));
        // Fields are found by name and a rebuild writes the names back, so a
        // nameless or repeated name would send values to the wrong field.
        if (f.name.isEmpty())
            damaged(table, QStringLiteral("un campo non ha nome"));
        for (const Field& earlier : h.fields)
            if (earlier.name == f.name)
                damaged(table, QStringLiteral("il campo %1 compare due volte").arg(f.name));
        if (f.isMemo() && f.width < 4)
            damaged(table, QStringLiteral("il campo %1 è più stretto del suo tipo").arg(f.name));
        if (f.isAutoIncrement() && f.type != FieldType::Integer)
            f.flags &= quint8(~0x08);
        f.offset = offset;
        offset += f.width;
        h.fields.push_back(f);
    }
    if (h.fields.empty())
        damaged(table, QStringLiteral("non ha campi"));
    // Lengths that disagree with the fields put every record off by the difference:
    // read that way, each value would be a piece of two.
    if (offset != h.recordLength)
        damaged(table, QStringLiteral("la lunghezza dei record indicata nell'intestazione (%1 byte) non "
                                      "corrisponde ai campi (%2 byte)")
                           .arg(h.recordLength)
                           .arg(offset));
    // The header ends with the terminator, with or without the 263-byte backlink
    // (other programs write it for FoxPro 2 tables too, or leave it out of Visual
    // FoxPro ones), or, in dBase III files of some programs, right after the last
    // descriptor. Any other length puts the records off by the difference.
    const int descriptorsEnd = descriptorOffset(int(h.fields.size()));
    const bool fits = h.headerLength == descriptorsEnd + 1 || h.headerLength == descriptorsEnd + 1 + backlinkSize
                      || (h.headerLength == descriptorsEnd && !isVisualFoxPro(h.version));
    if (!fits)
        damaged(table, QStringLiteral("la lunghezza dell'intestazione (%1 byte) non corrisponde ai campi (%2 byte)")
                           .arg(h.headerLength)
                           .arg(descriptorsEnd + 1 + (isVisualFoxPro(h.version) ? backlinkSize : 0)));
}

QByteArray build(quint8 version, const Schema& schema, quint8 codePageMark, quint8 flags, quint32 count,
                 QByteArrayView backlink)
{
    const int n = schema.count();
    const int length = fixedHeaderSize + descriptorSize * n + 1 + backlinkSize;
    QByteArray bytes(length, '\0');
    char* h = bytes.data();
    h[0] = char(version);
    setUpdated(h, QDate::currentDate());
    setCount(h, count);
    qToLittleEndian<quint16>(quint16(length), h + 8);
    qToLittleEndian<quint16>(quint16(schema.recordLength()), h + 10);
    h[28] = char(flags);
    h[29] = char(codePageMark);
    for (int i = 0; i < n; ++i) {
        const Field& f = schema.field(i);
        char* d = h + descriptorOffset(i);
        const QByteArray name = f.name.toUpper().toLatin1().left(10);
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = char(f.type);
        qToLittleEndian<quint32>(quint32(f.offset), d + 12);
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        if (f.isAutoIncrement()) {
            qToLittleEndian<qint32>(f.autoNext, d + 19);
            d[23] = char(f.autoStep);
        }
    }
    h[descriptorOffset(n)] = 0x0D;
    if (backlink.size() == backlinkSize)
        std::memcpy(h + descriptorOffset(n) + 1, backlink.data(), backlinkSize);
    return bytes;
}

void setCount(char* header, quint32 count) { qToLittleEndian<quint32>(count, header + 4); }

void setUpdated(char* header, QDate date)
{
    header[1] = char(date.year() % 100);
    header[2] = char(date.month());
    header[3] = char(date.day());
}

void setAutoNext(char* descriptor, qint32 next) { qToLittleEndian<qint32>(next, descriptor + 19); }

quint8 versionFor(const Schema& schema)
{
    for (const Field& f : schema.fields())
        if (f.type == FieldType::Varchar || f.type == FieldType::Varbinary)
            return 0x32;
    return schema.hasAutoIncrement() ? 0x31 : 0x30;
}

} // namespace dbf::format
