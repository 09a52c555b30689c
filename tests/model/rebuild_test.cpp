// The list rebuilds of both checklists: conditions, counters, current row, orderings.
#include "model/fixture.h"

namespace {

using modeltest::ModelTest;
using modeltest::Taxon;

// The table has seven rows: the control row, four beetles, one dragonfly and the XXXX row. A
// session opens on Coleoptera, which leaves six of them in the list. Each row is there for one of
// the conditions tested below, so a new row changes the counts in several tests.
class ItalianRebuild : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii", .extra = {{"sic", "1"}}});
        // The "?" is a doubtful record for Sicily, against the "1" of the row before. The region
        // condition has to tell them apart.
        addItalian({.genus = "Carabus", .species = "alpinus", .subgenus = "Orinocarabus", .extra = {{"sic", "?"}}});
        // The genus begins with "Carabus", so a condition on that genus has to keep it as a prefix
        // match.
        addItalian({.genus = "Carabusella", .species = "minor"});
        // The species name holds "carabus" while the genus does not, which shows which field the
        // text search reads. It is also the one row marked as held.
        addItalian({.genus = "Nebria", .species = "carabusi", .subfamily = "Nebriinae", .extra = {{"in_coll", true}}});
        addItalian({.genus = "Aeshna", .species = "cyanea", .family = "Aeshnidae", .subfamily = "Aeshninae",
                    .order = "Odonata"});
        // A deleted taxon whose deletion mark was lost still never shows.
        addItalian({.genus = "Carabus", .species = "XXXX"});
    }
};

TEST_F(ItalianRebuild, CountsAtLoadAreListRowsLessOneAndAfterARebuildTheRowsWithATaxon)
{
    model::ItalianChecklist& italian = open().italian();
    // Coleoptera only, control row included.
    EXPECT_EQ(italian.list().rowCount(), 6);
    // The count at load is 6 - 1 = 5 and takes in the XXXX row. The rebuild drops that row from
    // the list, leaving 5 rows, and counts the 4 that have a taxon.
    EXPECT_EQ(italian.taxonCount(), 5);
    EXPECT_EQ(italian.list().ordering(), "taxa");
    // Number 2 stands for the ordering taxa. The other tests show 1 as Base and 3 as taxon.
    EXPECT_EQ(italian.orderBy(), 2);
    italian.rebuild();
    EXPECT_EQ(italian.list().rowCount(), 5) << "the XXXX row is left out";
    EXPECT_EQ(italian.taxonCount(), 4) << "the control row is not counted";
    EXPECT_EQ(italian.specimenCount(), "0");
}

TEST_F(ItalianRebuild, ConditionsOfTheFilterPanel)
{
    model::ItalianChecklist& italian = open().italian();
    struct Case {
        const char* name;
        std::function<void(model::ItalianChecklist&)> set;
        QStringList expected; // taxa shown, in ordering taxa (the control row shows as empty)
    };
    // The control row passes wherever an empty field satisfies the condition, as with genus or
    // subfamily. It drops out where a value must be present: its empty taxon cannot hold the
    // searched text, and it records no region and no specimen. That is why "" stands in some of
    // the expected lists and is missing from others.
    const Case cases[] = {
        {"all blank", [](auto&) {},
         {"", "Carabus", "Carabus (Orinocarabus)", "Carabusella", "Nebria"}},
        {"genus prefix keeps longer genera and the empty genus", [](auto& i) { i.setGenus("Carabus"); },
         {"", "Carabus", "Carabus (Orinocarabus)", "Carabusella"}},
        {"a subgenus keeps the species without subgenus",
         [](auto& i) {
             i.setGenus("Carabus");
             i.setSubgenus("Orinocarabus");
         },
         {"", "Carabus", "Carabus (Orinocarabus)", "Carabusella"}},
        {"search in the taxon, whatever the case", [](auto& i) { i.setText("  ROSS "); }, {"Carabus"}},
        {"the genus is not searched", [](auto& i) { i.setText("carabus"); }, {"Nebria"}},
        {"region: only a recorded presence", [](auto& i) { i.setRegion("Sicilia"); }, {"Carabus"}},
        {"collection state held", [](auto& i) { i.chooseCollectionState(model::CollectionState::Held); },
         {"Nebria"}},
        {"collection state missing",
         [](auto& i) { i.chooseCollectionState(model::CollectionState::Missing); },
         {"", "Carabus", "Carabus (Orinocarabus)", "Carabusella"}},
        {"another order", [](auto& i) { i.setOrder("Odonata"); }, {"Aeshna"}},
        {"subfamily", [](auto& i) { i.setSubfamily("Nebriinae"); }, {"", "Nebria"}},
    };
    for (const Case& c : cases) {
        // Each case gets a session of its own, so no condition from the case before it is left in
        // the filter.
        session.reset();
        model::ItalianChecklist& fresh = open().italian();
        c.set(fresh);
        fresh.rebuild();
        EXPECT_EQ(shown(fresh.list(), "taxa"), c.expected) << c.name;
    }
    (void)italian;
}

TEST_F(ItalianRebuild, RegionChoiceLeavesTheFieldWhenBlankAndTheResetEmptiesBoth)
{
    model::ItalianChecklist& italian = open().italian();
    italian.setRegion("Sicilia");
    EXPECT_EQ(italian.filter().regionField, "sic");
    // A blank choice leaves the field name from the last region in place. A filter that looked at
    // regionField alone would go on asking for Sicily and list one row.
    italian.setRegion("");
    EXPECT_EQ(italian.filter().regionField, "sic");
    italian.rebuild();
    // These are the six Coleoptera rows less the XXXX row.
    EXPECT_EQ(italian.list().rowCount(), 5) << "a blank box sets no region condition";
    italian.setRegion("Sicilia");
    // clearRegion() is the way to empty the field name as well, which setRegion("") does not do.
    italian.clearRegion();
    EXPECT_TRUE(italian.filter().regionField.isEmpty());
}

TEST_F(ItalianRebuild, CurrentRowKeptByKeyElseFirstRowOfTheOrdering)
{
    model::ItalianChecklist& italian = open().italian();
    italian.rebuild();
    ASSERT_TRUE(select(italian.list(), "minor Dejean, 1826"));
    // "Carab" is a prefix of both Carabus and Carabusella, so the selected row stays in the list
    // and stays current, though the rows around it change.
    italian.setGenus("Carab");
    italian.rebuild();
    EXPECT_EQ(currentValue(italian.list()), "minor Dejean, 1826");
    // The selected species is not a Nebria and leaves the list. The control row passes with its
    // empty genus and comes first.
    italian.setGenus("Nebria");
    italian.rebuild();
    EXPECT_EQ(currentValue(italian.list()), "") << "the control row comes first in ordering taxa";
    italian.setGenus("");
    // The control row has no taxon to hold this text, so alpinus is the first row as well as the
    // last.
    italian.setText("alpinus");
    italian.rebuild();
    EXPECT_EQ(currentValue(italian.list()), "alpinus Dejean, 1826");
}

TEST_F(ItalianRebuild, HeaderOrderingsKeepTheCurrentRow)
{
    model::ItalianChecklist& italian = open().italian();
    italian.rebuild();
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    // The ordering changes without a rebuild, so the rows of the list stay the same and only their
    // sequence moves.
    italian.setOrderBy(3);
    EXPECT_EQ(italian.list().ordering(), "taxon");
    EXPECT_EQ(shown(italian.list()),
              QStringList({"", "alpinus Dejean, 1826", "carabusi Dejean, 1826", "minor Dejean, 1826",
                           "rossii Dejean, 1826"}));
    // The row was second in ordering taxa and is last here. The selection follows the row and not
    // its position.
    EXPECT_EQ(currentValue(italian.list()), "rossii Dejean, 1826");
    italian.setOrderBy(1);
    EXPECT_EQ(italian.list().ordering(), "Base");
    EXPECT_EQ(currentValue(italian.list()), "rossii Dejean, 1826");
}

TEST_F(ItalianRebuild, CollectionStateChoiceReturnsToTheSameTaxonThenTheSameTaxa)
{
    model::ItalianChecklist& italian = open().italian();
    italian.rebuild();
    ASSERT_TRUE(select(italian.list(), "carabusi Dejean, 1826"));
    // The choice of a collection state rebuilds the list itself, so no rebuild() is called before
    // the current row is read.
    italian.chooseCollectionState(model::CollectionState::Held);
    EXPECT_EQ(currentValue(italian.list()), "carabusi Dejean, 1826");
    // The selected row is held and drops out. It is the one Nebria in the table, so no other row
    // with the same taxa can take its place.
    italian.chooseCollectionState(model::CollectionState::Missing);
    EXPECT_EQ(currentValue(italian.list()), "") << "no row of Nebria left: the first row";
    ASSERT_TRUE(select(italian.list(), "minor Dejean, 1826"));
    italian.setText("minor");
    italian.rebuild();
    italian.setText("");
    // The text emptied on the line above takes effect with the rebuild made by this choice. The
    // list grows from one row to all the listed ones, and the selection has to be found again
    // among them.
    italian.chooseCollectionState(model::CollectionState::All);
    EXPECT_EQ(currentValue(italian.list()), "minor Dejean, 1826");
}

TEST_F(ItalianRebuild, FilterListsCascadeWithABlankEntryFirst)
{
    model::ItalianChecklist& italian = open().italian();
    EXPECT_EQ(italian.orders(), QStringList({"", "Coleoptera", "Odonata"}));
    EXPECT_TRUE(italian.hasOdonata());
    // families() keeps to the chosen order, here Coleoptera, while allFamilies() also gives the
    // family of the dragonfly.
    EXPECT_EQ(italian.families(), QStringList({"", "Carabidae"}));
    EXPECT_EQ(italian.allFamilies(), QStringList({"", "Aeshnidae", "Carabidae"}));
    // The lists are asked for from the top down, because each is narrowed by the choices above it.
    // Under Carabinae the genus Nebria is no longer offered, since its subfamily is Nebriinae.
    italian.setFamily("Carabidae");
    EXPECT_EQ(italian.subfamilies(), QStringList({"", "Carabinae", "Nebriinae"}));
    italian.setSubfamily("Carabinae");
    EXPECT_EQ(italian.genera(), QStringList({"", "Carabus", "Carabusella"}));
    italian.setGenus("Carabus");
    EXPECT_EQ(italian.subgenera(), QStringList({"", "Orinocarabus"}));
    // The family chosen is the one already set, and the levels below are still emptied. The reset
    // follows from making a choice and not from a change of value.
    italian.setFamily("Carabidae");
    EXPECT_TRUE(italian.filter().subfamily.isEmpty() && italian.filter().genus.isEmpty()
                && italian.filter().subgenus.isEmpty())
        << "a choice resets the levels below";
}

// The rows have fixed places that the tests use as numbers: 0 is the control row, 1 to 6 are the
// Bembidion in the order of their areas, 7 is the species Carabus violaceus, and 8 and 9 are its
// subspecies violaceus and purpurascens.
class WorldRebuild : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        // "EI" and "IM" hold the letters of the area choices without being one of their values, so
        // a search by letter would wrongly take them in.
        const char* areas[] = {"I", "E", "IE", "EI", "IM", "M"};
        for (const char* area : areas)
            addWorld({.genus = "Bembidion", .species = QString::fromLatin1(area).toLower() + "ensis", .area = area});
        addWorld({.genus = "Carabus", .species = "violaceus"});
        addWorld({.genus = "Carabus", .species = "violaceus", .subspecies = "violaceus"});
        addWorld({.genus = "Carabus", .species = "violaceus", .subspecies = "purpurascens"});
    }
};

TEST_F(WorldRebuild, AreaChoicesCompareTwoCharacterValues)
{
    model::WorldChecklist& world = open().world();
    // Ten rows are the control row, six Bembidion and three Carabus. The count of taxa leaves out
    // the control row.
    EXPECT_EQ(world.list().rowCount(), 10);
    EXPECT_EQ(world.taxonCount(), 9);
    EXPECT_EQ(world.list().ordering(), "taxa1");
    world.setGenus("Bembidion");
    world.setArea(model::AreaChoice::ItalyEurope);
    world.rebuild();
    // The sequence is that of the names and not of the areas: eensis, ieensis, iensis.
    EXPECT_EQ(shown(world.list(), "area"), QStringList({"E", "IE", "I"})) << "nor the control row, whose area is blank";
    world.setArea(model::AreaChoice::Italy);
    world.rebuild();
    EXPECT_EQ(shown(world.list(), "area"), QStringList({"I"}));
    world.setArea(model::AreaChoice::World);
    world.rebuild();
    // With no area condition all six Bembidion are counted. The control row passes the genus but
    // has no taxon to count.
    EXPECT_EQ(world.taxonCount(), 6);
}

TEST_F(WorldRebuild, HidingSubspeciesKeepsTheRowsAndChangesOnlyTheOrdering)
{
    model::WorldChecklist& world = open().world();
    // The row chosen here is the one that hiding takes out of view, so the test can see what
    // becomes of the selection.
    ASSERT_TRUE(select(world.list(), "violaceus purpurascens Dejean, 1826"));
    world.setSubspeciesHidden(true);
    EXPECT_EQ(world.list().ordering(), "taxa2");
    EXPECT_EQ(world.list().rowCount(), 10) << "hidden rows stay in welenco";
    EXPECT_FALSE(shown(world.list()).contains("violaceus purpurascens Dejean, 1826"));
    EXPECT_EQ(currentValue(world.list()), "") << "a hidden current row gives the first row";
    // The subspecies that repeats the name of its species is still shown while the others are
    // hidden, so it can be selected and stays current when they return.
    ASSERT_TRUE(select(world.list(), "violaceus violaceus Dejean, 1826"));
    world.setSubspeciesHidden(false);
    EXPECT_EQ(world.list().ordering(), "taxa1");
    EXPECT_EQ(currentValue(world.list()), "violaceus violaceus Dejean, 1826");
    world.setSubspeciesHidden(true);
    // The choice of column and the hiding combine: column 3 gives specie2 here and specie1 when
    // subspecies are shown.
    world.setOrderBy(3);
    EXPECT_EQ(world.list().ordering(), "specie2");
    world.rebuild();
    EXPECT_EQ(world.list().rowCount(), 10);
    // Ten rows are listed and nine shown, because purpurascens is missing from the ordering. The
    // rebuild keeps the hiding in force.
    EXPECT_EQ(shown(world.list()).size(), 9);
}

TEST_F(WorldRebuild, EveryRebuildClearsSelezInTheTable)
{
    model::ChecklistSession& s = open();
    dbf::Table& table = s.tables().wcarabidae();
    const int selez = table.requireField(u"selez");
    // Row 3 is a Bembidion and falls outside the genus chosen below, while row 8 is a Carabus
    // inside it. The rebuild therefore has to clear the marks in the whole table and not just in
    // the rows it lists.
    table.setValue(3, selez, true);
    table.setValue(8, selez, true);
    s.world().setGenus("Carabus");
    s.world().rebuild();
    for (int r = 0; r < table.rowCount(); ++r)
        EXPECT_FALSE(table.row(r).logical(selez)) << r;
}

TEST_F(WorldRebuild, TableChangesReachTheOrderingOnceNoted)
{
    model::ChecklistSession& s = open();
    model::WorldChecklist& world = s.world();
    world.setGenus("Carabus");
    world.rebuild();
    // A new taxon appended by an editing window: the row count tells the digest.
    s.tables().wcarabidae().append({{"genere", "Carabus"}, {"specie", "auratus"}, {"taxa", "Carabus"},
                                    {"taxon", "auratus Linnaeus, 1761"}});
    world.rebuild();
    // Position 0 is the control row, which passes the genus condition with its empty field. The
    // new species sorts before violaceus and so comes next.
    EXPECT_EQ(shown(world.list()).value(1), "auratus Linnaeus, 1761");
    // A renamed taxon: the window says so.
    const int renamed = world.tableRowOfKey(world.list().key(world.list().order().at(1)));
    s.tables().wcarabidae().setValues(renamed, {{"specie", "zauratus"}, {"taxon", "zauratus Linnaeus, 1761"}});
    // The row count is the same after a change of name, so it cannot tell the digest that its sort
    // texts are out of date. This call has to come between the write and the rebuild.
    world.noteTableChanged();
    world.rebuild();
    EXPECT_EQ(shown(world.list()).back(), "zauratus Linnaeus, 1761");
}

// What a rebuild reads of held, deleted and counted rows follows every way a
// row can be written: the edit path and its undo, the rebuild's own clearing
// of selez, and writes made straight to the table.
TEST_F(WorldRebuild, HeldDeletedAndCountedRowsFollowEveryWrite)
{
    model::ChecklistSession& s = open();
    model::WorldChecklist& world = s.world();
    dbf::Table& table = s.tables().wcarabidae();
    // Each call sets the state to Held and rebuilds, and the state stays that way afterwards. The
    // counts of specimens read after a call therefore belong to the held rows and are up to date
    // with the last write.
    const auto heldTaxa = [&] {
        world.setCollectionState(model::CollectionState::Held);
        world.rebuild();
        return shown(world.list());
    };
    // The table row is kept now, while the full list is shown. Position 1 is the first Bembidion
    // after the control row. The later writes go to this number even when the row is not listed.
    const int bembidion = world.tableRowOf(world.list().order().at(1));
    EXPECT_EQ(heldTaxa(), QStringList());
    // The list of held rows is empty at this point, so all rows are brought back before one can be
    // selected.
    world.setCollectionState(model::CollectionState::All);
    world.rebuild();

    ASSERT_TRUE(select(world.list(), "violaceus purpurascens Dejean, 1826"));
    // The count is written through the edit path to the current row. That path also sets in_coll,
    // which is why the row turns up among the held ones without a further write.
    ASSERT_TRUE(world.setCount(QStringLiteral("7")).written());
    EXPECT_EQ(heldTaxa(), QStringList({"violaceus purpurascens Dejean, 1826"})) << "an edit ticks in_coll";
    EXPECT_EQ(world.specimenCount(), "7");

    // One undo has to take back both the count and the mark for the collection, as they belong to
    // the same edit.
    s.edits().undo();
    EXPECT_EQ(heldTaxa(), QStringList()) << "the undo gives the row back as it was";
    EXPECT_EQ(world.specimenCount(), "0");
    s.edits().redo();
    EXPECT_EQ(heldTaxa(), QStringList({"violaceus purpurascens Dejean, 1826"}));

    // Straight to the table, as a window that does not use the edit path would.
    table.setValues(bembidion, {{"in_coll", true}, {"numero", "++"}});
    EXPECT_EQ(heldTaxa().size(), 2);
    // The "++" adds 20 to the 7 of the other row. The sign in front shows that the sum is an
    // estimate.
    EXPECT_EQ(world.specimenCount(), "~27");
    // A count typed with a fraction is summed as typed, and as a whole number once written so.
    table.setValue(bembidion, u"numero", QStringLiteral("2.6"));
    EXPECT_EQ(heldTaxa().size(), 2);
    // 7 + 2.6 is 9.6, shown as 10. Cutting the fraction off each count first would give 9.
    EXPECT_EQ(world.specimenCount(), "10");
    table.setValue(bembidion, u"numero", QStringLiteral("2"));
    EXPECT_EQ(heldTaxa().size(), 2);
    EXPECT_EQ(world.specimenCount(), "9");
    // The row keeps its in_coll mark and its count, so the deletion mark alone has to take it out
    // of the list and the sum.
    table.setDeleted(bembidion, true);
    EXPECT_EQ(heldTaxa(), QStringList({"violaceus purpurascens Dejean, 1826"})) << "deleted rows never pass";
    EXPECT_EQ(world.specimenCount(), "7");

    // The marks the rebuild clears are cleared in what the next rebuild reads too.
    const int species = 7; // Carabus violaceus, the species row
    ASSERT_NE(species, bembidion);
    // The state is still Held and this row is not held, so the mark is cleared on a row that the
    // rebuild does not list.
    table.setValue(species, u"selez", true);
    world.rebuild();
    EXPECT_FALSE(table.row(species).logical(table.requireField(u"selez")));
    table.setValue(species, u"in_coll", true);
    // The two rows are purpurascens and this species. The Bembidion is still held but deleted.
    EXPECT_EQ(heldTaxa().size(), 2) << "a write after the rebuild's own writes is seen";
}

TEST_F(WorldRebuild, ListRowsShowTheirTableRows)
{
    model::ChecklistSession& s = open();
    model::WorkingList& list = s.world().list();
    const int row = list.order().at(1);
    const int tableRow = list.tableRow(row);
    // tableRow() and listRowOfTableRow() lead there and back, so each must undo the other as long
    // as a table row is listed once.
    EXPECT_EQ(list.listRowOfTableRow(tableRow), row);
    // A write that reaches the table shows in the list at once: the two cannot disagree.
    s.tables().wcarabidae().setValue(tableRow, u"posiz", QStringLiteral("A1"));
    EXPECT_EQ(list.trimmed(row, u"posiz"), "A1");

    // The same table row is now listed twice. The lookup from the table then gives the row added
    // last. After the removal it has to find the first one again and not a row that no longer
    // exists.
    const int added = list.append(tableRow);
    // append() and remove() are followed by rowsChanged() before the list is read again, so that
    // the ordering and the lookup take in the change.
    list.rowsChanged();
    EXPECT_EQ(list.rowCount(), 11);
    EXPECT_EQ(list.listRowOfTableRow(tableRow), added);
    list.remove(added);
    list.rowsChanged();
    EXPECT_EQ(list.rowCount(), 10);
    EXPECT_EQ(list.listRowOfTableRow(tableRow), row);
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    // An empty list has no current row, which is told by -1, since 0 would be a row.
    EXPECT_EQ(list.current(), -1);
}

} // namespace

namespace {

// The scan of the upper-case taxa against a plain search of each row.
TEST_F(ModelTest, TextScanFindsEveryRowThatHoldsTheText)
{
    // Neighbours matter here as much as the rows themselves. "zzab" followed by "abab" holds ABAB
    // across the boundary from row 5 to row 6, yet the search has to name row 6 alone. The empty
    // row tests a text of no length between two others.
    const char* taxa[] = {"ab", "ba", "aab ab", "b", "", "zzab", "abab", "a", "xyzzy abcdefghijklmnopqrstuvwxyz", "ab"};
    // No control rows are added in this test, so row r of the table is entry r of the array.
    for (const char* taxon : taxa)
        append("wcarabidae", {{"taxon", taxon}});
    auto table = dbf::Table::open(tablePath("wcarabidae"), dbf::OpenMode::ReadOnly);
    model::TableDigest digest(*table, {});
    // The digest is filled by refresh(), so the search comes after it.
    digest.refresh();
    // The needles are given in upper case because the scan compares with upper-case taxa and does
    // not convert what it is asked for. Q occurs in none of the rows and has to give an empty
    // result.
    for (const char* needle : {"A", "AB", "BA", "ABAB", "Z", "XYZZY ABCDEFGHIJKLMNOPQRSTUVWXYZ", "YZ", "Q", "B A"}) {
        std::vector<int> expected;
        for (int r = 0; r < table->rowCount(); ++r)
            if (QByteArray(taxa[r]).toUpper().contains(needle))
                expected.push_back(r);
        // Comparing vectors also fixes the form of the answer: the rows rise, and each is named
        // once. A occurs four times in "aab ab", and row 2 still appears a single time.
        EXPECT_EQ(digest.rowsContaining(QByteArray(needle)), expected) << needle;
    }
}

// The same on many rows of every length (the scan goes sixteen bytes at a
// time): few letters, so that rows hold the text once, many times, at their
// ends, or only across the end of one row and the start of the next.
TEST_F(ModelTest, TextScanFindsTheRowsOfEveryLength)
{
    std::vector<QByteArray> taxa;
    // The numbers come from a fixed start value, so the rows are the same in each run. The product
    // may overflow, which for an unsigned type wraps round as intended.
    quint32 seed = 12345;
    const auto next = [&](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        // The upper half of the number is used, because the low bits of such a generator repeat
        // after a short cycle. The result lies between 0 and below - 1.
        return (seed >> 16) % below;
    };
    for (int r = 0; r < 400; ++r) {
        QByteArray taxon;
        // The length is drawn once and runs from 0 to 44, so rows fall short of sixteen bytes,
        // just reach them, or take up to three steps.
        for (quint32 n = next(45); n > 0; --n)
            taxon += "abc "[next(4)];
        // Blanks at the end could not be told from the padding of a text field, so they are
        // removed before the text is stored and compared. Some rows become shorter by this, down
        // to empty.
        taxa.push_back(taxon.trimmed());
        append("wcarabidae", {{"taxon", QString::fromLatin1(taxa.back())}});
    }
    auto table = dbf::Table::open(tablePath("wcarabidae"), dbf::OpenMode::ReadOnly);
    model::TableDigest digest(*table, {});
    digest.refresh();
    // The longest needle has 29 characters and so goes beyond one step of the scan. AAAA can match
    // at overlapping places within a longer run of the letter.
    for (const char* needle : {"A", "C", "AB", "CA", "C A", "ABC", "AAAA", "ABCABCAB", "B C A B C A B C A B C A B C A"}) {
        std::vector<int> expected;
        for (int r = 0; r < table->rowCount(); ++r)
            if (taxa[size_t(r)].toUpper().contains(needle))
                expected.push_back(r);
        EXPECT_EQ(digest.rowsContaining(QByteArray(needle)), expected) << needle;
    }
}

// Beyond the ASCII letters: a stored byte matches the needle's byte when the
// code page turns it into it (è and È both match È), digits and punctuation
// share the letters' word and are then read from the taxon itself, and a
// single row answers as the whole scan does.
TEST_F(ModelTest, TextScanTakesEveryStoredByteInUpperCase)
{
    // Several rows differ in just one respect: an accented letter in either case, or "a.b" against
    // "A B". The null QString gives an empty taxon.
    const QString taxa[] = {QStringLiteral("Bembidion (Phyla) èlegans"), QStringLiteral("ÈLEGANS"),
                            QStringLiteral("Œdemera 2x"), QStringLiteral("œdemera"),
                            QStringLiteral("Pterostichus š."), QStringLiteral("a.b"), QStringLiteral("A B"),
                            QStringLiteral("ÿ"), QStringLiteral("Carabus auratus ssp. 1"), QString(),
                            QStringLiteral("Leistus (Pogonophorus) spinibarbis rufipes 3")};
    for (const QString& taxon : taxa)
        append("wcarabidae", {{"taxon", taxon}});
    auto table = dbf::Table::open(tablePath("wcarabidae"), dbf::OpenMode::ReadOnly);
    model::TableDigest digest(*table, {});
    digest.refresh();
    const dbf::CodePage& codePage = table->codePage();
    // The expected answer is worked out on the bytes of the table's code page and its own
    // upper-case table. QString::toUpper() follows Unicode and need not agree with them byte for
    // byte.
    const auto upper = [&](const QString& text) {
        QByteArray bytes = codePage.encode(text).value();
        // The cast to quint8 is needed because char may be signed, and the accented letters would
        // then give negative values.
        for (char& c : bytes)
            c = char(codePage.upper(quint8(c)));
        return bytes;
    };
    // "A.B" and "A B" have to find one row each, 5 and 6, although the full stop and the blank are
    // both outside the letters. "È" finds rows 0 and 1, and "S 3" tests a digit at the very end of
    // the longest row.
    for (const char16_t* text : {u"È", u"ÈL", u"Œ", u"ŒDEMERA 2", u"2", u"2X", u"Š.", u".", u"A.B", u"(P", u")",
                                 u"Ÿ", u"SSP. 1", u"1", u"A B", u"RUFIPES 3", u"3", u"S 3"}) {
        const QString needle = QString::fromUtf16(text);
        const QByteArray bytes = upper(needle);
        std::vector<int> expected;
        for (int r = 0; r < table->rowCount(); ++r) {
            const bool holds = upper(taxa[r]).contains(bytes);
            if (holds)
                expected.push_back(r);
            // The single-row answer is checked for rows without the text as well, so a wrong yes
            // is caught and not just a missed match.
            EXPECT_EQ(digest.taxonContains(r, bytes), holds) << needle.toStdString() << " row " << r;
        }
        EXPECT_EQ(digest.rowsContaining(bytes), expected) << needle.toStdString();
    }
}

} // namespace
