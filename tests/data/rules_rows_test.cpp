/*
 * Runs the row rules of the checklists on real dBase tables, created from the shipped layouts in a
 * temporary directory and filled by appending a few rows. The rules get a whole table (finding the
 * control row, deleting a taxon), a pair of rows (comparing an Italian taxon with a world one) or
 * single field values inside a selection. Results come back mostly as row numbers, which follow
 * the order of appending and start at 0. Deleted rows keep their number but drop out of
 * selections, so the expected lists depend on both the order of the rows and their deletion marks.
 */
#include "data/layouts.h"
#include "data/rules.h"

#include "testkit/tempdir.h"

#include "platform/dbf/table.h"

#include <gtest/gtest.h>

namespace {

// The columns the control-row, query and deletion tests depend on; the other fields of the layout
// are not given to append.
struct NameRow {
    const char* genere;
    const char* specie;
    const char* taxa;
    const char* taxon;
};

// The first row of the list becomes row 0, the next row 1 and so on, which is what the expected
// numbers in the tests refer to. The file takes the name of its layout, so tables of different
// layouts can share one directory.
std::unique_ptr<dbf::Table> checklist(const testkit::TempDir& dir, const char* layout,
                                      std::initializer_list<NameRow> rows)
{
    auto table = data::createTable(layout, dir.file(QString(layout) + ".dbf"));
    for (const NameRow& row : rows)
        table->append({{"genere", row.genere}, {"specie", row.specie}, {"taxa", row.taxa}, {"taxon", row.taxon}});
    return table;
}

TEST(ControlRow, FirstLiveRowWithEmptyComposedNames)
{
    testkit::TempDir dir;
    for (const char* layout : {"carabidae", "wcarabidae"}) {
        const auto table = checklist(dir, layout,
                                     {
                                         {"Carabus", "auratus", "Carabus", "auratus L."},
                                         {"", "", "", ""},          // deleted below: never found
                                         {"Carabus", "", "", "   "}, // empty composed names, genus left
                                         {"", "", "", ""},          // the strict control row
                                     });
        // Row 1 is blank in all four columns and would be the first hit of both searches below;
        // the deletion mark takes it out.
        table->setDeleted(1, true);
        // The loose search asks for empty composed names only, so row 2 answers although its genus
        // is Carabus and its taxon holds blanks. The strict search passes over that row because of
        // the genus and goes on to row 3.
        EXPECT_EQ(data::controlRow(*table), 2) << layout;
        EXPECT_EQ(data::controlRow(*table, true), 3) << layout;
        // With row 3 deleted too, row 2 is still a loose match, yet the strict search must report
        // nothing rather than fall back on it.
        table->setDeleted(3, true);
        EXPECT_EQ(data::controlRow(*table, true), std::nullopt) << layout;
    }
}

TEST(ControlRow, NoneInATableOfTaxa)
{
    testkit::TempDir dir;
    const auto table = checklist(dir, "carabidae", {{"Abax", "ater", "Abax", "ater Villers"}});
    EXPECT_EQ(data::controlRow(*table), std::nullopt);
}

TEST(QueryMatchOnRows, ChoiceOfGenusOverStoredTextAndStoredBytes)
{
    testkit::TempDir dir;
    const auto table = checklist(dir, "carabidae",
                                 {
                                     {"Carabus", "auratus", "Carabus", "auratus L."},
                                     {"Carabussi", "ater", "Carabussi", "ater X."},
                                     {"Calosoma", "sycophanta", "Calosoma", "sycophanta L."},
                                     {"", "", "", ""}, // control row
                                 });
    // The field number is looked up once, since both selections below read the genus by number for
    // each row.
    const int genus = table->fieldIndex(u"genere");
    // Expected rows for a choice. Row 3 has an empty genus and turns up in every list, even for
    // Abax, which no stored genus begins with.
    const struct {
        const char* choice;
        std::vector<int> rows;
    } cases[] = {
        {"", {0, 1, 2, 3}},     // a blank choice keeps every row, the empty genus too
        {"   ", {0, 1, 2, 3}},
        {"Carabus", {0, 1, 3}}, // genera beginning with the choice, and the empty genus
        {"Ca", {0, 1, 2, 3}},
        {"Calosoma ", {2, 3}},
        {"Abax", {3}},
    };
    for (const auto& c : cases) {
        // The choice is trimmed before matching, as the stored genus is: "Calosoma " becomes
        // "Calosoma" and finds row 2, plus row 3 with its empty genus. Three blanks become an
        // empty choice, which keeps all four rows.
        const QString choice = QString(c.choice).trimmed();
        // Encoded in the code page of the table, so that the choice can be compared with stored
        // bytes without decoding each row. The array must outlive the selection below, because
        // QByteArrayView only points into it.
        const QByteArray choiceBytes = *data::encodeForComparison(choice, table->codePage());
        const auto byText = table->select([&](const dbf::RecordView& row) {
            return data::queryMatch(row.trimmed(genus), choice);
        });
        const auto byBytes = table->select([&](const dbf::RecordView& row) {
            return data::queryMatch(data::trimmedBytes(row.raw(genus)), QByteArrayView(choiceBytes));
        });
        // Both routes must give the same rows; a difference would mean that the byte comparison no
        // longer follows the text comparison.
        EXPECT_EQ(byText, c.rows) << '"' << c.choice << '"';
        EXPECT_EQ(byBytes, c.rows) << '"' << c.choice << '"';
    }
}

// The two names are not interchangeable: an empty Italian subspecies accepts whatever the world
// row has, while an empty world subspecies does not match a filled Italian one.
struct SameTaxonCase {
    const char* italianGenus;
    const char* italianSpecies;
    const char* italianSubspecies;
    const char* worldGenus;
    const char* worldSpecies;
    const char* worldSubspecies;
    bool same;
};

TEST(SameTaxon, GenusSpeciesAndSubspeciesWhenTheItalianRowHasOne)
{
    const SameTaxonCase cases[] = {
        {"Carabus", "auratus", "", "Carabus", "auratus", "", true},
        {"Carabus", "auratus", "", "Carabus", "auratus", "honnoratii", true}, // no Italian subspecies: any
        {"Carabus", "auratus", "honnoratii", "Carabus", "auratus", "honnoratii", true},
        {"Carabus", "auratus", "honnoratii", "Carabus", "auratus", "", false},
        {"Carabus", "auratus", "honnoratii", "Carabus", "auratus", "auratus", false},
        {"Carabus", "auratus", "honnor", "Carabus", "auratus", "honnoratii", false}, // exact, not begins-with
        {"Carabus", "aurat", "", "Carabus", "auratus", "", false},
        {"Carabu", "auratus", "", "Carabus", "auratus", "", false},
        {"Carabus", "Auratus", "", "Carabus", "auratus", "", false}, // case counts
        {"Abax", "ater", "", "Carabus", "ater", "", false},
    };
    testkit::TempDir dir;
    const auto italian = data::createTable("carabidae", dir.file("carabidae.dbf"));
    const auto world = data::createTable("wcarabidae", dir.file("wcarabidae.dbf"));
    for (const SameTaxonCase& c : cases) {
        // Both tables keep growing over the cases, so the numbers returned by append are needed to
        // compare the two rows just added and not those of an earlier case.
        const int i = italian->append(
            {{"genere", c.italianGenus}, {"specie", c.italianSpecies}, {"subsp", c.italianSubspecies}});
        const int w = world->append({{"genere", c.worldGenus}, {"specie", c.worldSpecies}, {"subsp", c.worldSubspecies}});
        EXPECT_EQ(data::sameTaxon(italian->row(i), world->row(w)), c.same)
            << c.italianGenus << " " << c.italianSpecies << " " << c.italianSubspecies << " / " << c.worldGenus
            << " " << c.worldSpecies << " " << c.worldSubspecies;
    }
}

TEST(SameTaxon, WorksOnWorkingListRows)
{
    testkit::TempDir dir;
    const auto italian = data::createTable("carabidae", dir.file("carabidae.dbf"));
    const auto world = data::createTable("wcarabidae", dir.file("wcarabidae.dbf"));
    italian->append({{"genere", "Carabus"}, {"specie", "auratus"}, {"subsp", "honnoratii"}});
    world->append({{"genere", "Carabus"}, {"specie", "auratus"}, {"subsp", "honnoratii"}});
    // A RowSet is built from a table and a list of fields and gets its rows from fill(), which
    // therefore comes before row(0). The comparison has to find genus, species and subspecies in
    // such rows as it does in rows of the table itself.
    dbf::RowSet elenco(*italian, data::elencoFields());
    dbf::RowSet welenco(*world, data::welencoFields());
    elenco.fill();
    welenco.fill();
    EXPECT_TRUE(data::sameTaxon(elenco.row(0), welenco.row(0)));
}

TEST(DeleteTaxonRow, MarksTheRowAndHidesItFromSelections)
{
    testkit::TempDir dir;
    const QString path = dir.file("carabidae.dbf");
    {
        // The inner block ends the life of the table before the same path is opened again, so the
        // checks after it read what was stored in the file.
        const auto table = checklist(dir, "carabidae",
                                     {
                                         {"Carabus", "auratus", "Carabus", "auratus Linnaeus, 1761"},
                                         {"Carabus", "auronitens", "Carabus", "auronitens Fabricius, 1792"},
                                     });
        data::deleteTaxonRow(*table, 0);
        // The predicate accepts any row, so it is the selection itself that leaves out the deleted
        // one. Row 1 keeps its number.
        EXPECT_EQ(table->select([](const dbf::RecordView&) { return true; }), std::vector<int>{1});
        EXPECT_TRUE(table->isDeleted(0));
    }
    const auto reopened = dbf::Table::open(path);
    EXPECT_EQ(reopened->select([](const dbf::RecordView&) { return true; }), std::vector<int>{1});
    // A deleted row can still be read by number. Its species and composed taxon have been
    // overwritten with XXXX, while the genus stays as it was.
    const dbf::RecordView row = reopened->row(0);
    EXPECT_TRUE(row.isDeleted());
    EXPECT_EQ(row.trimmed(reopened->fieldIndex(u"specie")), QString("XXXX"));
    EXPECT_EQ(row.trimmed(reopened->fieldIndex(u"taxon")), QString("XXXX"));
    EXPECT_EQ(row.trimmed(reopened->fieldIndex(u"genere")), QString("Carabus")); // the rest is kept
}

} // namespace
