/*
 * Turns the records of a table into an Excel workbook or comma-separated text, both in
 * Windows-1252. Either way the fields are chosen once, the rows are walked by the same loop, and
 * each value is converted according to its field's type. The whole output is built in memory
 * before it goes to the atomic writer, so an error while building it leaves the target file
 * untouched.
 */
#include "tableexport.h"

#include "biffworkbook.h"

#include "platform/atomicfile.h"
#include "platform/dbf/codepage.h"
#include "platform/filenames.h"

#include <vector>

namespace output {
namespace {

// Returns schema positions, not output columns: column c of the output is field fields[c], for
// headings and values alike. Skipping a field therefore leaves no empty column.
std::vector<int> exportedFields(const dbf::Table& table)
{
    std::vector<int> fields;
    const dbf::Schema& schema = table.schema();
    for (int i = 0; i < schema.count(); ++i) {
        const dbf::Field& field = schema.field(i);
        if (!field.isMemo() && !field.isHidden())
            fields.push_back(i);
    }
    return fields;
}

// The types csvValue puts in quotes. A text type missing here would reach its default case and be
// printed as a number.
bool isText(dbf::FieldType type)
{
    return type == dbf::FieldType::Char || type == dbf::FieldType::Varchar || type == dbf::FieldType::Varbinary;
}

// Drops only trailing spaces; leading ones are kept as part of the value.
QString rightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// Deleted rows are skipped before the filter is asked, so keep never sees one. An empty filter
// lets every other row through.
template <typename Visit>
void forEachRow(const dbf::Table& table, const ExportFilter& keep, Visit visit)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isDeleted(row))
            continue;
        const dbf::RecordView record = table.row(row);
        if (!keep || keep(record))
            visit(record);
    }
}

void writeCell(BiffWorkbook& book, int row, int column, const dbf::Field& field, const QVariant& value)
{
    // A null value writes no cell at all; since the column is passed in, the cells after it do not
    // shift.
    if (value.isNull() || !value.isValid())
        return;
    switch (field.type) {
    case dbf::FieldType::Logical:
        book.logical(row, column, value.toBool());
        return;
    case dbf::FieldType::Date:
        book.date(row, column, value.toDate());
        return;
    case dbf::FieldType::DateTime:
        book.dateTime(row, column, value.toDateTime());
        return;
    case dbf::FieldType::Numeric:
    case dbf::FieldType::Float:
    case dbf::FieldType::Integer:
    case dbf::FieldType::Double:
    case dbf::FieldType::Currency:
        book.number(row, column, value.toDouble());
        return;
    // Text that is blank once trimmed also leaves its cell out.
    default: {
        const QString text = rightTrimmed(value.toString());
        if (!text.isEmpty())
            book.text(row, column, text);
    }
    }
}

QByteArray workbook(const dbf::Table& table, const ExportFilter& keep)
{
    const std::vector<int> fields = exportedFields(table);
    const dbf::Schema& schema = table.schema();
    BiffWorkbook book;
    int sheets = 0;
    int row = BiffWorkbook::kRowsPerSheet;
    // Row 0 of each sheet holds the headings, so records start at row 1 and a sheet takes 16383 of
    // them.
    const auto startSheet = [&] {
        ++sheets;
        book.addSheet(sheets == 1 ? table.name() : QStringLiteral("%1 (%2)").arg(table.name()).arg(sheets));
        for (size_t c = 0; c < fields.size(); ++c)
            book.text(0, int(c), schema.field(fields[c]).name);
        row = 1;
    };
    // Opened before the loop so that an export without records still has a sheet with its
    // headings.
    startSheet();
    forEachRow(table, keep, [&](const dbf::RecordView& record) {
        // Checked when a record arrives, not after one is written: 16383 records fill one sheet,
        // and only the next opens "name (2)". Without it, BiffWorkbook would throw at row 16384.
        if (row == BiffWorkbook::kRowsPerSheet)
            startSheet();
        for (size_t c = 0; c < fields.size(); ++c)
            writeCell(book, row, int(c), schema.field(fields[c]), record.value(fields[c]));
        ++row;
    });
    return book.fileBytes();
}

QString csvValue(const dbf::Field& field, const QVariant& value)
{
    // Text is handled before the null check, so a null text gives a pair of quotes while a null
    // number or date gives nothing between its commas.
    if (isText(field.type)) {
        QString text = value.isNull() ? QString() : rightTrimmed(value.toString());
        // Inner quotes are doubled and the value is enclosed, so a comma or line break inside it
        // does not split the record: a "b" becomes "a ""b""".
        text.replace(u'"', QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case dbf::FieldType::Logical:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case dbf::FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case dbf::FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case dbf::FieldType::Numeric:
    case dbf::FieldType::Float:
        // Keeps the field's own number of decimals, so 3.5 with two decimals is written 3.50, with
        // a point whatever the system locale.
        return QString::number(value.toDouble(), 'f', field.decimals);
    case dbf::FieldType::Integer:
        return QString::number(value.toLongLong());
    case dbf::FieldType::Currency:
        return QString::number(value.toDouble(), 'f', 4);
    default:
        // Seventeen significant digits are enough to read back exactly the same double.
        return QString::number(value.toDouble(), 'g', 17);
    }
}

QByteArray commaSeparated(const dbf::Table& table, const ExportFilter& keep)
{
    const std::vector<int> fields = exportedFields(table);
    const dbf::Schema& schema = table.schema();
    const dbf::CodePage& page = dbf::CodePage::forNumber(1252);
    QByteArray out;
    const auto addLine = [&](const QString& line) {
        // The line is encoded in one go when possible; if that fails, it is redone character by
        // character, so only those without a Windows-1252 byte become "?".
        if (std::optional<QByteArray> bytes = page.encode(line))
            out.append(*bytes);
        else
            for (QChar c : line)
                out.append(page.encode(QStringView(&c, 1)).value_or(QByteArray("?")));
        out.append("\r\n");
    };
    QStringList names;
    for (int f : fields)
        names << schema.field(f).name;
    addLine(names.join(u','));
    QString line;
    forEachRow(table, keep, [&](const dbf::RecordView& record) {
        line.clear();
        for (size_t c = 0; c < fields.size(); ++c) {
            if (c > 0)
                line += u',';
            line += csvValue(schema.field(fields[c]), record.value(fields[c]));
        }
        addLine(line);
    });
    return out;
}

} // namespace

QByteArray exportBytes(const dbf::Table& table, ExportFormat format, const ExportFilter& keep)
{
    return format == ExportFormat::Xls ? workbook(table, keep) : commaSeparated(table, keep);
}

void exportTable(const dbf::Table& table, const QString& path, ExportFormat format, const ExportFilter& keep)
{
    platform::writeFileAtomically(path, exportBytes(table, format, keep));
}

QString extensionOf(ExportFormat format)
{
    return format == ExportFormat::Xls ? QStringLiteral("xls") : QStringLiteral("csv");
}

// The order matters: characters are replaced first, then dots and spaces are trimmed from both
// ends, and the device name is looked for in the trimmed result, where " CON" has become "CON".
// For example, "a/b?." gives "a_b_".
QString safeFileName(const QString& name)
{
    QString safe;
    for (QChar c : name)
        safe += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? u'_' : c;
    while (!safe.isEmpty() && (safe.front() == u'.' || safe.front().isSpace()))
        safe.remove(0, 1);
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back().isSpace()))
        safe.chop(1);
    // "CON.x" names the device as "CON" does: the name before the extension changes.
    if (const qsizetype end = platform::deviceNameEnd(safe); end >= 0)
        safe.insert(end, u'_');
    // A name made only of dots and spaces is empty by now and becomes "_".
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

} // namespace output
