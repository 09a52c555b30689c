// Tables written by our engine read by python3-dbfread and python3-dbf with
// the values we wrote: freshly created, after row edits and memo rewrites,
// after pack and after structural changes.
#include "compat/compat_support.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QDate>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <map>

namespace {

using compat::runProcess;

// What the test wrote into the table, row by row; fields not named are blank.
struct WrittenRow {
    bool deleted = false;
    // Keys must be in lower case, because expectedDump looks them up by the lowered field name;
    // under another spelling the field would count as blank.
    std::map<QString, QVariant> values;
};

// Builds the dump the table should give, taking the values from rows and not from the table. The
// order of rows must be that of the table, since differences compares by position.
QJsonObject expectedDump(const dbf::Table& table, const std::vector<WrittenRow>& rows)
{
    QJsonArray active, deleted;
    for (const WrittenRow& row : rows) {
        QJsonObject values;
        for (const dbf::Field& field : table.schema().fields()) {
            if (field.isHidden())
                continue;
            // The schema leads the lookup, so a value whose field has been dropped is ignored and
            // a field added later is expected blank.
            const auto it = row.values.find(field.name.toLower());
            values.insert(field.name.toLower(),
                          compat::normalised(field, it == row.values.end() ? QVariant() : it->second));
        }
        (row.deleted ? deleted : active).append(values);
    }
    // The field list is the engine's own reading of its schema; it becomes a real check only when
    // compared with the dump of another reader.
    return {{QStringLiteral("fields"), compat::dumpTable(table)[u"fields"]},
            {QStringLiteral("active"), active},
            {QStringLiteral("deleted"), deleted}};
}

void expectPythonReadersAgree(dbf::Table& table, const std::vector<WrittenRow>& rows)
{
    // The readers are separate processes that open the file by its path, so changes still held in
    // memory have to be written first.
    table.flush();
    const QJsonObject expected = expectedDump(table, rows);
    for (const QString& reader : {QStringLiteral("dbfread"), QStringLiteral("dbf")}) {
        SCOPED_TRACE(qPrintable(reader));
        const auto dumped = runProcess(compat::python,
                                       {compat::scriptPath(QStringLiteral("dump_table.py")), reader, table.path()});
        // A failed ASSERT leaves only this function: the second reader is then skipped, but the
        // test goes on to its next stage.
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err.constData();
        QJsonParseError parseError;
        const QJsonObject actual = QJsonDocument::fromJson(dumped.out, &parseError).object();
        ASSERT_EQ(parseError.error, QJsonParseError::NoError) << dumped.out.constData();
        const QStringList diffs = compat::differences(expected, actual);
        EXPECT_TRUE(diffs.isEmpty()) << qPrintable(diffs.join(u'\n'));
    }
}

std::vector<dbf::Field> collectionFields()
{
    return {dbf::Field::autoKey(QStringLiteral("idcarab"), 1),
            dbf::Field::character(QStringLiteral("genere"), 20),
            dbf::Field::character(QStringLiteral("taxon"), 65),
            dbf::Field::logical(QStringLiteral("endem")),
            dbf::Field::character(QStringLiteral("numero"), 3),
            dbf::Field::numeric(QStringLiteral("coordlat"), 10, 6),
            dbf::Field::numeric(QStringLiteral("pezzi"), 5),
            dbf::Field::date(QStringLiteral("data")),
            dbf::Field::integer(QStringLiteral("conta")),
            dbf::Field::memo(QStringLiteral("collnote"))};
}

// The map gives the pairs in alphabetical order, not in field order, so the values are matched by
// name. Fields not in the map are not passed at all.
dbf::RowValues toRowValues(const std::map<QString, QVariant>& values)
{
    dbf::RowValues result;
    for (const auto& [name, value] : values)
        result.emplace_back(name, value);
    return result;
}

TEST(EngineTablesInPython, ReadWithTheWrittenValuesThroughEdits)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    if (const auto missing = compat::pythonMissing())
        GTEST_SKIP() << qPrintable(*missing);
    testkit::TempDir dir;
    // 708 characters. The accents and the euro sign are outside ASCII, so they come back right
    // only if the text is encoded and decoded with the same code page; the carriage returns test
    // line breaks within a memo.
    const QString longNote = QStringLiteral("Sotto corteccia di faggio, città di Forlì; àèéìòù € 12,50.\r").repeated(12);
    // The rows cover the limits of the fields: -9999 fills all five characters of pezzi, and conta
    // takes both ends of the 32-bit range (-2147483647 - 1, because 2147483648 does not fit an
    // int). A written false or 0 in endem or pezzi must stay distinct from a blank, which is null
    // in the dump. The third row sets nothing, so it shows the blank of each type.
    std::vector<WrittenRow> rows = {
        {false, {{"genere", QStringLiteral("Carabus")}, {"taxon", QStringLiteral("rossii Germar, 1824")},
                 {"endem", true}, {"numero", QStringLiteral("+")}, {"coordlat", 44.223456},
                 {"pezzi", 3}, {"data", QDate(2024, 6, 15)}, {"conta", -2147483647 - 1},
                 {"collnote", QStringLiteral("Raccolto a Forlì\rsotto \"corteccia\"; città")}}},
        {false, {{"genere", QStringLiteral("Nebria")}, {"taxon", QStringLiteral("fontinalis K. & J. Daniel, 1890")},
                 {"endem", false}, {"numero", QStringLiteral("12")}, {"coordlat", -0.5}, {"pezzi", 0},
                 {"data", QDate(1999, 12, 31)}, {"conta", 2147483647}, {"collnote", longNote}}},
        {false, {}},
        {false, {{"genere", QStringLiteral("Cychrus")}, {"taxon", QStringLiteral("italicus Bonelli, 1810")},
                 {"coordlat", 99.999999}, {"pezzi", -9999}, {"data", QDate(1900, 1, 1)}}},
        {false, {{"genere", QStringLiteral("Perché")}, {"collnote", QString()}, {"numero", QStringLiteral("++")}}},
    };

    auto table = dbf::Table::create(dir.file(QStringLiteral("carabidae.dbf")), collectionFields());
    // idcarab is left out of the append and entered in rows only afterwards, so the check also
    // proves the keys the table gave.
    for (size_t i = 0; i < rows.size(); ++i) {
        table->append(toRowValues(rows[i].values));
        rows[i].values["idcarab"] = int(i + 1); // keys come from the table: 1, 2, ...
    }
    {
        // The label lasts as long as its block, so each stage's failures carry only their own
        // name.
        SCOPED_TRACE("created");
        expectPythonReadersAgree(*table, rows);
    }

    // A longer memo moves to new blocks; the old ones are left behind.
    rows[0].values["collnote"] = longNote + QStringLiteral("fine");
    // From here each edit is made twice, in rows and in the table. Doing only one of them would
    // show up as a difference at the next check.
    table->setValue(0, QStringLiteral("collnote"), rows[0].values["collnote"]);
    rows[1].values["genere"] = QStringLiteral("Leistus");
    table->setValue(1, QStringLiteral("genere"), rows[1].values["genere"]);
    // The row is only marked: it keeps its place and its key 4, and is now expected in the deleted
    // list.
    rows[3].deleted = true;
    table->setDeleted(3, true);
    rows.push_back({false, {{"genere", QStringLiteral("Zabrus")}, {"collnote", QStringLiteral("ultimo")}}});
    table->append(toRowValues(rows.back().values));
    // Five rows were appended before this one, and the deleted row does not free its key.
    rows.back().values["idcarab"] = 6;
    {
        SCOPED_TRACE("edited");
        expectPythonReadersAgree(*table, rows);
    }

    table->pack();
    // rows must lose the same row as the table and keep the order of the others, which leaves the
    // keys 1, 2, 3, 5 and 6.
    std::erase_if(rows, [](const WrittenRow& row) { return row.deleted; });
    {
        SCOPED_TRACE("packed");
        expectPythonReadersAgree(*table, rows);
    }

    // rows needs no change here: tribu is expected blank, numero is no longer looked up, and the
    // wider genere only adds padding that normalised trims.
    table->addField(dbf::Field::character(QStringLiteral("tribu"), 18));
    table->widenField(QStringLiteral("genere"), 30);
    table->dropField(QStringLiteral("numero"));
    {
        SCOPED_TRACE("restructured");
        expectPythonReadersAgree(*table, rows);
    }
    table->close();

    // And after reopening, our own reading agrees with what was written.
    table = dbf::Table::open(dir.file(QStringLiteral("carabidae.dbf")), dbf::OpenMode::ReadOnly);
    // Both field lists come from this same table, so this check is about the row values only.
    const QStringList diffs = compat::differences(expectedDump(*table, rows), compat::dumpTable(*table));
    EXPECT_TRUE(diffs.isEmpty()) << qPrintable(diffs.join(u'\n'));
}

} // namespace
