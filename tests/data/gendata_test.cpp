/*
 * Generates whole data folders with the generator and checks the tables it writes, reading them
 * back from disk. Most tests start from a small fixed set of options, change a switch or a row
 * count, generate into a temporary folder and compare the result with the layouts and naming rules
 * of the program. The requested row counts include the control row of the two checklists, so loops
 * over taxa start at row 1, while the lots have no such row and are read from 0. The switches for
 * old layouts, duplicates, many families and deleted rows are tried both for what they change and
 * for what has to stay the same.
 */
#include "data/generator/generator.h"
#include "data/layouts.h"
#include "data/rules.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <functional>
#include <QUuid>
#include <gtest/gtest.h>

using data::generator::Options;

namespace {

// The seed is fixed, so a failing count can be repeated. The switches keep the defaults of
// Options, and a test sets its own on the returned copy.
Options smallSet(quint64 seed = 7)
{
    Options options;
    options.worldRows = 3000;
    options.italianRows = 900;
    options.lots = 400;
    options.seed = seed;
    return options;
}

// Reads the files directly in the folder, without subfolders. The map is sorted by name, so the
// keys of two folders can be compared as lists.
QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        files[name] = file.readAll();
    }
    return files;
}

// The name comes without its extension. The caller owns the table, and the file is closed when the
// pointer goes.
std::unique_ptr<dbf::Table> openTable(const QString& folder, const char* name)
{
    return dbf::Table::open(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".dbf")),
                            dbf::OpenMode::ReadOnly);
}

// Character fields are padded with blanks to their width, so the right end is trimmed before
// comparing. Blanks at the start are kept and would show up as a difference.
QString text(const dbf::Table& table, int row, const char* field)
{
    return data::trimRight(table.value(row, QString::fromLatin1(field)).toString());
}

bool flag(const dbf::Table& table, int row, const char* field)
{
    return table.value(row, QString::fromLatin1(field)).toBool();
}

// Compares the fields by position, so their order counts as well as name, type and width. The
// count is asserted first because the loop indexes the expected list with the positions of the
// table; a failed ASSERT leaves only this function and the test goes on.
void expectLayout(const dbf::Table& table, const std::vector<dbf::Field>& expected)
{
    ASSERT_EQ(table.schema().count(), int(expected.size())) << qPrintable(table.name());
    for (int i = 0; i < table.schema().count(); ++i) {
        const dbf::Field& field = table.schema().field(i);
        EXPECT_EQ(field.name, expected[size_t(i)].name);
        EXPECT_EQ(field.type, expected[size_t(i)].type) << qPrintable(field.name);
        EXPECT_EQ(field.width, expected[size_t(i)].width) << qPrintable(field.name);
    }
}

// Gives null for a field the table does not have, which is how the old layouts are recognised. The
// pointer goes into the schema of the table and is good only as long as the table lives; with a
// table opened in the same expression, that is until the end of that expression.
const dbf::Field* fieldOf(const dbf::Table& table, const char* name)
{
    const int index = table.fieldIndex(QString::fromLatin1(name));
    return index < 0 ? nullptr : &table.schema().field(index);
}

} // namespace

TEST(Gendata, SameSeedGivesSameBytesAndAnotherSeedOtherTables)
{
    testkit::TempDir first, second, third;
    // The first two folders share seed 7 and the third has seed 8, so the only input that differs
    // is the seed.
    data::generator::generate(first.path(), smallSet());
    data::generator::generate(second.path(), smallSet());
    data::generator::generate(third.path(), smallSet(8));

    const auto a = folderBytes(first.path());
    const auto b = folderBytes(second.path());
    EXPECT_TRUE(a.contains("wcarabidae.dbf") && a.contains("carabidae.dbf") && a.contains("collez.dbf"));
    // Equal names come first: the loop below goes over the files of the first folder only and
    // would miss one that the second has in addition.
    EXPECT_EQ(a.keys(), b.keys());
    for (const QString& name : a.keys())
        EXPECT_TRUE(a[name] == b[name]) << qPrintable(name) << " differs between two runs";
    EXPECT_NE(a["wcarabidae.dbf"], folderBytes(third.path())["wcarabidae.dbf"]);
}

TEST(Gendata, TablesHaveRequestedRowsLayoutsAndComposedNames)
{
    testkit::TempDir dir;
    const auto summary = data::generator::generate(dir.path(), smallSet());
    EXPECT_EQ(summary.worldRows, 3000);
    EXPECT_EQ(summary.italianRows, 900);
    EXPECT_EQ(summary.lots, 400);

    auto world = openTable(dir.path(), "wcarabidae");
    auto italian = openTable(dir.path(), "carabidae");
    auto lots = openTable(dir.path(), "collez");
    ASSERT_EQ(world->rowCount(), 3000);
    ASSERT_EQ(italian->rowCount(), 900);
    ASSERT_EQ(lots->rowCount(), 400);
    expectLayout(*world, data::wcarabidaeLayout());
    expectLayout(*italian, data::carabidaeLayout());
    expectLayout(*lots, data::collezLayout());
    // Every lot has its own identifier, as the program gives one.
    QSet<QString> uuids;
    // Text that is no identifier parses to the null one, so several bad values collapse into a
    // single entry and the size falls below 400. A single bad value would still leave 400
    // different entries, which is why the null identifier is looked for as well.
    for (int r = 0; r < lots->rowCount(); ++r)
        uuids.insert(QUuid::fromString(text(*lots, r, "uuid")).toString(QUuid::WithoutBraces));
    EXPECT_EQ(uuids.size(), 400);
    EXPECT_FALSE(uuids.contains(QUuid().toString(QUuid::WithoutBraces)));

    // The control row comes first and is the only one without names.
    EXPECT_EQ(data::controlRow(*world, true), std::optional<int>(0));
    EXPECT_EQ(data::controlRow(*italian, true), std::optional<int>(0));
    // The generated world list already carries the mark that lets the data update run; the test of
    // the duplicates switch expects it to be empty.
    EXPECT_EQ(text(*world, 0, "tribu"), "NODUPL");
    EXPECT_EQ(text(*italian, 0, "ordine"), "Coleoptera");

    const QSet<QString> areas{"I", "E", "M", "IE", "IM"};
    QSet<QString> seenAreas;
    int subspecies = 0, nominal = 0, held = 0, withSubgenus = 0;
    // Starts after the control row, which has no names and would fail the checks on genus and
    // species.
    for (int r = 1; r < world->rowCount(); ++r) {
        const QString genus = text(*world, r, "genere"), subgenus = text(*world, r, "subgen");
        const QString species = text(*world, r, "specie"), subsp = text(*world, r, "subsp");
        ASSERT_FALSE(genus.isEmpty() || species.isEmpty()) << r;
        // The stored names are composed again from their parts with the rules of the program, so
        // the generator cannot drift away from them unnoticed.
        EXPECT_EQ(text(*world, r, "taxa"), data::composeTaxa(genus, subgenus)) << r;
        EXPECT_EQ(text(*world, r, "taxon"), data::composeWorldTaxon(species, subsp, text(*world, r, "autore"))) << r;
        EXPECT_TRUE(areas.contains(text(*world, r, "area"))) << r;
        seenAreas.insert(text(*world, r, "area"));
        subspecies += !subsp.isEmpty();
        // A subspecies named like its species is the nominotypical one. The species was asserted
        // not to be empty, so two empty fields cannot be counted here.
        nominal += subsp == species;
        held += flag(*world, r, "in_coll");
        withSubgenus += !subgenus.isEmpty();
        // Each identifier is larger than the one before, which also makes them all different. The
        // first comparison is with the control row, so that row takes part in the numbering.
        EXPECT_GT(world->value(r, u"idwcarab").toInt(), world->value(r - 1, u"idwcarab").toInt());
    }
    // The loop allows only the five areas; this asks that each of them really occurs.
    EXPECT_EQ(seenAreas, areas);
    // These are lower bounds and not exact counts: they only ask for enough rows of each kind in
    // the 2999 taxa for other tests to meet them.
    EXPECT_GT(subspecies, 100);
    EXPECT_GT(nominal, 30);
    EXPECT_GT(held, 20);
    EXPECT_GT(withSubgenus, 100);

    QSet<QString> collectionNames;
    // Remembers the row of each name so that a lot, which knows its taxon only by name, can be
    // traced back to the Italian list.
    QMap<QString, int> rowOfName;
    int docum = 0;
    for (int r = 1; r < italian->rowCount(); ++r) {
        const QString genus = text(*italian, r, "genere"), species = text(*italian, r, "specie");
        const QString subsp = text(*italian, r, "subsp");
        EXPECT_EQ(text(*italian, r, "taxa"), data::composeTaxa(genus, text(*italian, r, "subgen")));
        // The Italian taxon is composed with two authors, one for the species and one for the
        // subspecies, where the world list has a single one.
        EXPECT_EQ(text(*italian, r, "taxon"),
                  data::composeItalianTaxon(species, text(*italian, r, "autspec"), subsp, text(*italian, r, "autsubsp")));
        EXPECT_TRUE(text(*italian, r, "area") == "I" || text(*italian, r, "area") == "IE");
        // Only four of the regions are sampled. A region is empty, "1" or "?", and another value
        // would fail with its row and name.
        for (const char* region : {"valdao", "lazio", "sic", "sar"}) {
            const QString value = text(*italian, r, region);
            EXPECT_TRUE(value.isEmpty() || value == "1" || value == "?") << r << region;
        }
        const QString name = data::collectionName(genus, species, subsp);
        collectionNames.insert(name);
        rowOfName[name] = r;
        docum += !text(*italian, r, "docum").isEmpty();
    }
    EXPECT_GT(docum, 0);

    int newForRegion = 0;
    for (int r = 0; r < lots->rowCount(); ++r) {
        const QString name = text(*lots, r, "taxon");
        // Must stop the test: looking up an unknown name with [] would add it with row 0, and the
        // next check would read the control row instead of a taxon.
        ASSERT_TRUE(collectionNames.contains(name)) << qPrintable(name);
        // A taxon with a lot has to be flagged as held in the Italian list, so the two tables tell
        // the same story.
        EXPECT_TRUE(flag(*italian, rowOfName[name], "in_coll"));
        EXPECT_EQ(text(*lots, r, "ordine"), "Coleoptera");
        EXPECT_EQ(text(*lots, r, "data").size() >= 7, true);
        newForRegion += text(*lots, r, "notyet") == "!";
    }
    EXPECT_GT(newForRegion, 0);

    // One allegati row per distinct path, one pivot row per taxon with a path.
    auto allegati = openTable(dir.path(), "allegati");
    auto pivot = openTable(dir.path(), "pivot");
    // Taxa may share a path, so the two counts can differ: three taxa with two distinct paths give
    // 2 rows in allegati and 3 in pivot. Both tables are compared with the exact number, as they
    // have no control row.
    QSet<QString> paths;
    for (int r = 1; r < italian->rowCount(); ++r)
        if (!text(*italian, r, "docum").isEmpty())
            paths.insert(text(*italian, r, "docum"));
    EXPECT_EQ(allegati->rowCount(), paths.size());
    EXPECT_EQ(pivot->rowCount(), docum);
}

TEST(Gendata, OldLayoutSwitchesGiveTheOldLayouts)
{
    // One switch of the generator: set turns it on in the options and check opens the tables of
    // the generated folder and looks for what that switch changes.
    struct Case {
        const char* name;
        std::function<void(Options&)> set;
        std::function<void(const QString& folder)> check;
    };
    const Case cases[] = {
        {"no idcarab", [](Options& o) { o.noIdcarab = true; },
         [](const QString& f) { EXPECT_EQ(fieldOf(*openTable(f, "carabidae"), "idcarab"), nullptr); }},
        {"text idcarab", [](Options& o) { o.textIdcarab = true; },
         [](const QString& f) {
             auto t = openTable(f, "carabidae");
             // The lines below read through this pointer, so the check has to stop here if the
             // field is missing.
             ASSERT_NE(fieldOf(*t, "idcarab"), nullptr);
             EXPECT_EQ(fieldOf(*t, "idcarab")->type, dbf::FieldType::Char);
             // The identifiers count from 1 while rows count from 0, control row included, so row
             // 5 holds "6". It is compared as text because the field is a character field here.
             EXPECT_EQ(text(*t, 5, "idcarab"), "6");
         }},
        {"no idwcarab", [](Options& o) { o.noIdwcarab = true; },
         [](const QString& f) { EXPECT_EQ(fieldOf(*openTable(f, "wcarabidae"), "idwcarab"), nullptr); }},
        {"narrow", [](Options& o) { o.narrowFields = true; },
         [](const QString& f) {
             auto italian = openTable(f, "carabidae");
             auto world = openTable(f, "wcarabidae");
             // Each width only has to be below the bound, so the old widths can change without
             // touching this test as long as they stay narrower.
             EXPECT_LT(fieldOf(*italian, "posiz")->width, 6);
             EXPECT_LT(fieldOf(*italian, "subsp")->width, 21);
             EXPECT_LT(fieldOf(*italian, "famiglia")->width, 20);
             EXPECT_LT(fieldOf(*italian, "taxon")->width, 65);
             EXPECT_LT(fieldOf(*world, "posiz")->width, 6);
             EXPECT_LT(fieldOf(*world, "subsp")->width, 21);
             EXPECT_LT(fieldOf(*openTable(f, "collez"), "data")->width, 17);
         }},
        {"missing columns", [](Options& o) { o.missingColumns = true; },
         [](const QString& f) {
             // The field tribu is checked as missing only in the Italian list; in the world list
             // it is the one that holds the mark in row 0.
             auto italian = openTable(f, "carabidae");
             auto world = openTable(f, "wcarabidae");
             for (const char* name : {"waiting", "tribu", "synonim"})
                 EXPECT_EQ(fieldOf(*italian, name), nullptr) << name;
             for (const char* name : {"waiting", "synonim"})
                 EXPECT_EQ(fieldOf(*world, name), nullptr) << name;
         }},
        {"collez without posiz", [](Options& o) { o.collezNoPosiz = true; },
         [](const QString& f) { EXPECT_EQ(fieldOf(*openTable(f, "collez"), "posiz"), nullptr); }},
        {"collez without ordine", [](Options& o) { o.collezNoOrdine = true; },
         [](const QString& f) { EXPECT_EQ(fieldOf(*openTable(f, "collez"), "ordine"), nullptr); }},
        {"collez without uuid", [](Options& o) { o.collezNoUuid = true; },
         [](const QString& f) { EXPECT_EQ(fieldOf(*openTable(f, "collez"), "uuid"), nullptr); }},
        {"docum without attachments", [](Options& o) { o.documWithoutAttachments = true; },
         [](const QString& f) {
             // The paths are still in docum but the two attachment tables are not there, so both
             // sides are checked: no such files, and at least one row with a path.
             EXPECT_FALSE(QFile::exists(QDir(f).filePath("allegati.dbf")));
             EXPECT_FALSE(QFile::exists(QDir(f).filePath("pivot.dbf")));
             auto italian = openTable(f, "carabidae");
             EXPECT_FALSE(italian->select([&](const dbf::RecordView& row) {
                 return !row.trimmed(italian->fieldIndex(u"docum")).isEmpty();
             }).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        // Fresh options for each case, so a switch set by one case does not carry over to the
        // next. The Italian rows are not reduced and stay at the 900 of the small set, which the
        // count at the end relies on.
        Options options = smallSet();
        options.worldRows = 600;
        options.lots = 100;
        c.set(options);
        data::generator::generate(dir.path(), options);
        c.check(dir.path());
        // Every table keeps the rows it was asked for.
        EXPECT_EQ(openTable(dir.path(), "wcarabidae")->rowCount(), 600);
        EXPECT_EQ(openTable(dir.path(), "carabidae")->rowCount(), 900);
        EXPECT_EQ(openTable(dir.path(), "collez")->rowCount(), 100);
    }
}

TEST(Gendata, DuplicatesSwitchAddsBothDuplicatePatterns)
{
    // Counts how often each duplicate pattern occurs in a world list. The first number counts
    // groups of one species, the others count groups of rows with the same name.
    struct Patterns {
        int speciesBesideNominal = 0; // pass-1 pattern
        int repeatsFirstHeld = 0;     // pass-2 pattern, first row of the group in the collection
        int repeatsFirstNotHeld = 0;
        int repeatsLaterHeld = 0;
    };
    const auto scan = [](const dbf::Table& world) {
        Patterns p;
        // The two maps group by different keys: the first includes the subgenus and ignores the
        // subspecies, the second does the reverse. Two rows that differ only in subgenus therefore
        // count as repeats. Rows are added in table order, so the front of a group is its first
        // row in the table.
        QMap<QString, std::vector<int>> bySpecies, byName;
        for (int r = 1; r < world.rowCount(); ++r) {
            const QString genus = text(world, r, "genere"), species = text(world, r, "specie");
            bySpecies[genus + '|' + text(world, r, "subgen") + '|' + species].push_back(r);
            byName[genus + '|' + species + '|' + text(world, r, "subsp")].push_back(r);
        }
        // A group counts once, however many rows it has, when a row without subspecies stands
        // beside the nominotypical one: auratus and auratus auratus in the same genus and subgenus
        // make one.
        for (const auto& group : bySpecies) {
            bool speciesOnly = false, nominal = false;
            for (int r : group) {
                speciesOnly |= text(world, r, "subsp").isEmpty();
                nominal |= text(world, r, "subsp") == text(world, r, "specie");
            }
            p.speciesBesideNominal += speciesOnly && nominal;
        }
        for (const auto& group : byName) {
            // A name that occurs once is no repeat, and this also makes sure that the second entry
            // read below exists.
            if (group.size() < 2)
                continue;
            (flag(world, group[0], "in_coll") ? p.repeatsFirstHeld : p.repeatsFirstNotHeld)++;
            // Looks at the second row of the group only. A group whose first row is not held and
            // whose second is adds one to repeatsFirstNotHeld and one here.
            p.repeatsLaterHeld += flag(world, group[1], "in_coll");
        }
        return p;
    };

    testkit::TempDir plain, old;
    Options options = smallSet();
    // More rows than in the small set give each pattern room to occur, the one with more than 10
    // groups above all.
    options.worldRows = 8000;
    data::generator::generate(plain.path(), options);
    // Seed and row counts stay the same, so what the scan finds in the second folder comes from
    // this switch.
    options.duplicates = true;
    data::generator::generate(old.path(), options);

    const Patterns none = scan(*openTable(plain.path(), "wcarabidae"));
    EXPECT_EQ(none.speciesBesideNominal, 0);
    EXPECT_EQ(none.repeatsFirstHeld + none.repeatsFirstNotHeld, 0);

    auto world = openTable(old.path(), "wcarabidae");
    // The repeated rows are part of the requested total and do not come on top of it.
    EXPECT_EQ(world->rowCount(), 8000);
    // The mark is empty as long as the list still has its duplicates, so the table agrees with its
    // own control row.
    EXPECT_EQ(text(*world, 0, "tribu"), "");
    const Patterns found = scan(*world);
    EXPECT_GT(found.speciesBesideNominal, 10);
    EXPECT_GT(found.repeatsFirstHeld, 0);
    EXPECT_GT(found.repeatsFirstNotHeld, 0);
    EXPECT_GT(found.repeatsLaterHeld, 0);
}

TEST(Gendata, BeetlesAtLargeSpreadOverFamiliesAndSomeWorldRowsAreDeleted)
{
    testkit::TempDir folder;
    Options options;
    options.worldRows = 20000;
    options.manyFamilies = true;
    // One row in a hundred, which for 20000 rows is about 200. The check at the end allows 101 to
    // 399, leaving room for the chance involved.
    options.deletedWorldShare = 0.01;
    data::generator::generate(folder.path(), options);
    const auto world = openTable(folder.path(), "wcarabidae");
    ASSERT_EQ(world->rowCount(), 20000);
    EXPECT_FALSE(world->row(0).isDeleted()) << "the control row stays";

    QMap<QString, int> rowsOfFamily;
    QMap<QString, QString> familyOfGenus;
    int deleted = 0;
    // Deleted rows are read like the others: their fields are still in the table, so they count
    // towards the families and their genus has to agree too.
    for (int r = 1; r < world->rowCount(); ++r) {
        deleted += world->row(r).isDeleted();
        const QString family = text(*world, r, "famiglia");
        ++rowsOfFamily[family];
        const QString genus = text(*world, r, "genere");
        // Looks the genus up without adding it, so the first row of a genus sets its family and
        // each later one is compared with that.
        const auto known = familyOfGenus.constFind(genus);
        if (known == familyOfGenus.constEnd())
            familyOfGenus.insert(genus, family);
        else
            EXPECT_EQ(*known, family) << "a genus keeps one family: " << qPrintable(genus);
    }
    EXPECT_GE(rowsOfFamily.size(), 6);
    // No family holds nearly every row, so a family choice really narrows the list.
    for (auto it = rowsOfFamily.cbegin(); it != rowsOfFamily.cend(); ++it)
        EXPECT_LT(it.value(), world->rowCount() / 2) << qPrintable(it.key());
    EXPECT_GT(deleted, 100);
    EXPECT_LT(deleted, 400);

    // Without the options the world list stays that of the ground beetles, every row live.
    testkit::TempDir plain;
    // The same options object is used again, with the seed and the 20000 rows unchanged and only
    // the two settings under test turned off.
    options.manyFamilies = false;
    options.deletedWorldShare = 0;
    data::generator::generate(plain.path(), options);
    const auto carabids = openTable(plain.path(), "wcarabidae");
    for (int r = 1; r < carabids->rowCount(); ++r) {
        // ASSERT and not EXPECT, so a wrong list stops at its first bad row instead of reporting
        // thousands of them.
        ASSERT_FALSE(carabids->row(r).isDeleted());
        ASSERT_EQ(text(*carabids, r, "famiglia"), QStringLiteral("Carabidae"));
    }
}
