/*
 * Turns table records into CSV text. writeCsv picks the visible columns once, then passes each
 * cell through csvText for its text and csvQuoted for its quoting, and joins the cells into lines.
 * csvText works from the stored bytes where a conversion could alter a number, and from the
 * decoded value for the other printable types.
 */
#include "csvexport.h"

#include "platform/dbf/table.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cstring>

namespace vdbf {
namespace {

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

// Currency is a scaled integer: print it exactly rather than through a double.
QString currencyText(QByteArrayView raw)
{
    qint64 scaled = 0;
    std::memcpy(&scaled, raw.data(), sizeof scaled);
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit a qint64. The sign is printed apart because the whole part can be zero: -50
    // gives -0.0050, and 12345 gives 1.2345.
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace

QString csvText(const dbf::RecordView& record, int field)
{
    using dbf::FieldType;
    const dbf::Field& f = record.schema().field(field);
    // This first switch settles the types that need the raw bytes or have no text; the rest go on
    // to the decoded value.
    switch (f.type) {
    case FieldType::Numeric:
    case FieldType::Float:
        // Keeps the digits as stored, so 12.50 does not become 12.5; a blank field gives an empty
        // text.
        return QString::fromLatin1(record.raw(field)).trimmed();
    case FieldType::Currency:
        return record.value(field).isNull() ? QString() : currencyText(record.raw(field));
    case FieldType::General:
    case FieldType::Picture:
    case FieldType::Varbinary:
    case FieldType::NullFlags:
        return {};
    default:
        break;
    }
    const QVariant value = record.value(field);
    if (value.isNull())
        return {};
    switch (f.type) {
    case FieldType::Char:
    case FieldType::Varchar:
        return withoutTrailingBlanks(value.toString());
    case FieldType::Logical:
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Double:
        // The shortest form that reads back as the same double.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

QString csvQuoted(const QString& value)
{
    const bool needsQuotes = value.contains(u',') || value.contains(u'"') || value.contains(u'\r')
                             || value.contains(u'\n');
    if (!needsQuotes)
        return value;
    QString quoted = value;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void writeCsv(const dbf::Table& table, QIODevice& out, bool includeDeleted)
{
    const dbf::Schema& schema = table.schema();
    // Header and rows use the same indexes, which keeps their columns aligned.
    std::vector<int> visible;
    for (int i = 0; i < schema.count(); ++i) {
        if (!schema.field(i).isHidden())
            visible.push_back(i);
    }
    auto writeLine = [&out](const QStringList& cells) {
        out.write(cells.join(u',').toUtf8());
        out.write("\r\n");
    };

    QStringList cells;
    for (int i : visible)
        cells << csvQuoted(schema.field(i).name);
    writeLine(cells);

    for (int row = 0; row < table.rowCount(); ++row) {
        const dbf::RecordView record = table.row(row);
        if (record.isDeleted() && !includeDeleted)
            continue;
        cells.clear();
        for (int i : visible)
            cells << csvQuoted(csvText(record, i));
        writeLine(cells);
    }
}

} // namespace vdbf
