/*
 * Fills the demo tables from CSV files. Each record becomes a map from field name to text;
 * checklists then get their composed names and a control row in front, and the text is converted
 * to typed values only when the rows are appended. The CSV is read and checked before the table is
 * created, so a bad header or a ragged record stops the build earlier than a value that can't be
 * converted. Errors leave as BuildFailure with the file or the table row in the message.
 */
#include "checklists.h"
#include "csv.h"
#include "failure.h"
#include "tables.h"

#include "data/layouts.h"
#include "data/rules.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace builddata {

namespace {

using TextRow = QHash<QString, QString>; // field name -> text as read

struct DemoTable {
    QString name;
    // True adds the control row and the composed names; false stores the rows as they were read.
    bool checklist;
};

// Checks the header against the layout, then keys each record's text by field name. The values are
// kept untrimmed.
std::vector<TextRow> readRows(const QString& csvPath, const std::vector<dbf::Field>& layout)
{
    QFile file(csvPath);
    // A missing file means no rows, while one that exists but can't be opened stops the build.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw BuildFailure(QStringLiteral("%1: impossibile leggere il file").arg(csvPath));
    const std::vector<QStringList> records = parseCsv(file.readAll(), csvPath);
    if (records.empty())
        return {};

    QStringList header;
    for (const QString& name : records.front()) {
        // " Genere " in the header is taken as "genere". The layout is compared exactly, so only
        // its lower-case field names can match.
        const QString field = name.trimmed().toLower();
        const bool known = std::any_of(layout.begin(), layout.end(),
                                       [&](const dbf::Field& f) { return f.name == field; });
        if (!known)
            throw BuildFailure(QStringLiteral("%1: il campo \"%2\" non esiste nella tabella").arg(csvPath, name));
        // Rows are hashes, so a repeated column would silently replace the value of the earlier
        // one.
        if (header.contains(field))
            throw BuildFailure(QStringLiteral("%1: il campo \"%2\" è ripetuto").arg(csvPath, name));
        header << field;
    }

    std::vector<TextRow> rows;
    for (size_t r = 1; r < records.size(); ++r) {
        // The number counts records after the header, not file lines: blank lines are dropped by
        // parseCsv and a quoted field may span several lines.
        if (records[r].size() != header.size())
            throw BuildFailure(QStringLiteral("%1, record %2: %3 campi invece di %4")
                                   .arg(csvPath).arg(r).arg(records[r].size()).arg(header.size()));
        TextRow row;
        for (qsizetype c = 0; c < header.size(); ++c)
            row.insert(header[c], records[r][c]);
        rows.push_back(row);
    }
    return rows;
}

// An absent column reads as empty text, so a row lacking both fields counts as a control row too.
bool isControlRow(const TextRow& row)
{
    return row.value(QStringLiteral("genere")).trimmed().isEmpty()
        && row.value(QStringLiteral("specie")).trimmed().isEmpty();
}

// The control row carries no names; its other fields tell the application
// about the whole table (the update log, the duplicate elimination done).
void makeControlRow(TextRow& row, const QString& table)
{
    // A removed field is skipped by toValues, so no value is passed on for it.
    for (const char* name : {"genere", "subgen", "specie", "subsp", "taxa", "taxon", "autgen", "autsubg",
                             "autspec", "autsubsp", "autore"})
        row.remove(QString::fromLatin1(name));
    if (table == u"carabidae") {
        row.insert(QStringLiteral("ordine"), QStringLiteral("Coleoptera"));
    } else {
        // The mark replaces whatever the CSV had in tribu.
        row.remove(QStringLiteral("famiglia"));
        row.insert(QStringLiteral("tribu"), QStringLiteral("NODUPL"));
    }
}

// Overwrites any taxa and taxon read from the CSV, so they always agree with the name parts in the
// same row.
void composeNames(TextRow& row, const QString& table)
{
    const auto text = [&](const char* name) { return row.value(QString::fromLatin1(name)); };
    row.insert(QStringLiteral("taxa"), data::composeTaxa(text("genere"), text("subgen")));
    row.insert(QStringLiteral("taxon"),
               table == u"carabidae"
                   ? data::composeItalianTaxon(text("specie"), text("autspec"), text("subsp"), text("autsubsp"))
                   : data::composeWorldTaxon(text("specie"), text("subsp"), text("autore")));
}

// Text made only of blanks counts as missing; anything else is kept.
void fillBlank(TextRow& row, const QString& field, const QString& value)
{
    if (row.value(field).trimmed().isEmpty())
        row.insert(field, value);
}

// Gives only the fields that have a value; absent and null ones are left out. A conversion error
// is thrown again with the row's position in front.
dbf::RowValues toValues(const TextRow& row, const std::vector<dbf::Field>& layout, const QString& where)
{
    dbf::RowValues values;
    for (const dbf::Field& field : layout) {
        const auto text = row.constFind(field.name);
        if (text == row.constEnd() || field.isAutoIncrement())
            continue; // keys are the table's to give
        try {
            const QVariant value = valueFromText(field, *text);
            if (!value.isNull())
                values.emplace_back(field.name, value);
        } catch (const BuildFailure& failure) {
            throw BuildFailure(QStringLiteral("%1: %2").arg(where, QString::fromStdString(failure.what())));
        }
    }
    return values;
}

void buildDemoTable(const QString& dataDir, const QString& demoDir, const DemoTable& demo)
{
    const std::vector<dbf::Field> layout = data::layoutOf(demo.name);
    const QString csvPath = QDir(demoDir).filePath(demo.name + QStringLiteral(".csv"));
    std::vector<TextRow> rows = readRows(csvPath, layout);

    if (demo.checklist) {
        const auto control = std::find_if(rows.begin(), rows.end(), isControlRow);
        // Copied before the erase, which invalidates the iterator. Without a control row in the
        // CSV it starts empty.
        TextRow controlRow = control == rows.end() ? TextRow{} : *control;
        if (control != rows.end())
            rows.erase(control);
        // The first control row is already out, so any match here is a second one.
        if (std::any_of(rows.begin(), rows.end(), isControlRow))
            throw BuildFailure(QStringLiteral("%1: più di una riga senza genere e specie").arg(csvPath));
        for (TextRow& row : rows)
            composeNames(row, demo.name);
        makeControlRow(controlRow, demo.name);
        // Placed first so that it becomes the first record appended to the table.
        rows.insert(rows.begin(), controlRow);
        if (demo.name == u"carabidae") {
            // Runs after the control row is back in, so that row gets phylum and classe as well.
            for (TextRow& row : rows) {
                fillBlank(row, QStringLiteral("phylum"), QStringLiteral("Arthropoda"));
                fillBlank(row, QStringLiteral("classe"), QStringLiteral("Insecta"));
            }
        }
    }

    auto table = createShippedTable(dataDir, demo.name);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Counts table rows from 1 with the control row included: in a checklist whose CSV has
        // none, the first CSV record is "riga 2".
        const QString where = QStringLiteral("%1, riga %2").arg(demo.name).arg(r + 1);
        appendRow(*table, toValues(rows[r], layout, where), where);
    }
}

} // namespace

void buildDemoTables(const QString& dataDir, const QString& demoDir)
{
    // The tables are built in turn, and a failure in one leaves the later ones unbuilt.
    for (const DemoTable& demo : {DemoTable{QStringLiteral("carabidae"), true},
                                  DemoTable{QStringLiteral("wcarabidae"), true},
                                  DemoTable{QStringLiteral("collez"), false}})
        buildDemoTable(dataDir, demoDir, demo);
}

} // namespace builddata
