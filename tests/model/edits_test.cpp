// Edits of the two grids and the alignment of collection data between the checklists.
#include "model/fixture.h"

#include "model/alignment.h"
#include "model/entrycheck.h"

namespace {

using modeltest::ModelTest;
using modeltest::Taxon;

// Seeds both checklists with names that pair in different ways. rossii and olympiae olympiae stand
// on both sides. The Italian brevicollis abbreviata faces the world subspecies "ab" and "zz", and
// gyllenhali exists on the world side alone. The areas matter too: "IE" and "I" include Italy, "E"
// and "M" do not, and that decides whether a world edit is carried over. Changing a row here can
// quietly remove the case a test depends on.
class Edits : public ModelTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and open() last, so the rows are already in the tables when
        // the session and its lists are opened on them.
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii"});
        addItalian({.genus = "Carabus", .species = "olympiae", .subspecies = "olympiae"});
        addItalian({.genus = "Nebria", .species = "brevicollis", .subspecies = "abbreviata"});
        addWorld({.genus = "Carabus", .species = "rossii", .area = "IE"});
        addWorld({.genus = "Carabus", .species = "olympiae", .subspecies = "olympiae", .area = "I"});
        // "ab" is a beginning of "abbreviata" but not equal to it, so this pair matches from world
        // to Italian and not from Italian to world.
        addWorld({.genus = "Nebria", .species = "brevicollis", .subspecies = "ab", .area = "IE"});
        addWorld({.genus = "Nebria", .species = "gyllenhali", .area = "E"});
        addWorld({.genus = "Nebria", .species = "brevicollis", .subspecies = "zz", .area = "M"});
        open();
    }

    // Reads the table behind the session, not the working list, so a test can tell a value that
    // was written to the table from one that is merely shown.
    QString tableText(dbf::Table& table, int row, const char* field)
    {
        return table.row(row).trimmed(table.requireField(QString::fromLatin1(field)));
    }
    bool tableHeld(dbf::Table& table, int row) { return table.row(row).logical(table.requireField(u"in_coll")); }
    // Row of the table with the genus and species given.
    int rowOf(dbf::Table& table, const QString& genus, const QString& species, const QString& subspecies = {})
    {
        // The three names must be equal once trimmed, and the first such row wins. Leaving out the
        // subspecies asks for a blank one: Nebria brevicollis without "abbreviata" gives -1 in the
        // Italian table. Deleted rows are not skipped, and callers use the result as a row number
        // unchecked, so the names they pass must exist.
        for (int r = 0; r < table.rowCount(); ++r)
            if (tableText(table, r, "genere") == genus && tableText(table, r, "specie") == species
                && tableText(table, r, "subsp") == subspecies)
                return r;
        return -1;
    }
    // Both tables are reached through the session at the moment of the call, so these helpers work
    // only after open().
    dbf::Table& italianTable() { return session->tables().carabidae(); }
    dbf::Table& worldTable() { return session->tables().wcarabidae(); }
};

// The tick follows from what the typed text says. "3", "+" and "++" stand for specimens and tick
// the box, while "0", "abc" and an empty text leave it as it was.
TEST_F(Edits, TypedCountTicksTheCollectionBoxAndAClearedCountLeavesIt)
{
    model::ItalianChecklist& italian = session->italian();
    const struct {
        const char* count;
        bool ticks;
    } cases[] = {{"3", true}, {"+", true}, {"++", true}, {"0", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
        italian.setInCollection(false);
        // Gives the case a count it will differ from. Without this the empty text could equal what
        // is already stored and return Unchanged instead of Written. The 9 ticks the box itself,
        // which is why the tick is cleared again before the edit under test.
        italian.setCount("9");
        italian.setInCollection(false);
        ASSERT_EQ(italian.setCount(QString::fromLatin1(c.count)), model::EditResult::Written) << c.count;
        EXPECT_EQ(italian.currentHeld(), c.ticks) << c.count;
        const int row = rowOf(italianTable(), "Carabus", "rossii");
        EXPECT_EQ(tableHeld(italianTable(), row), c.ticks) << c.count;
        // The text is stored as typed even when it does not tick the box, "abc" and "0" included.
        EXPECT_EQ(tableText(italianTable(), row, "numero"), c.count);
    }
    // The empty case in the loop began unticked, so it could not show a tick being cleared. Here
    // the 4 ticks the box first, and emptying the count must keep it ticked.
    italian.setCount("4");
    italian.setCount("");
    EXPECT_TRUE(italian.currentHeld()) << "emptying the count never clears the tick";
}

TEST_F(Edits, RefusedOnTheControlRowAndOffersRefusedWhileNotHeld)
{
    model::ItalianChecklist& italian = session->italian();
    // The control row is the one whose shown value is empty, so selecting "" lands on it.
    ASSERT_TRUE(select(italian.list(), ""));
    EXPECT_EQ(italian.setInCollection(true), model::EditResult::Refused);
    EXPECT_EQ(italian.setCount("2"), model::EditResult::Refused);
    EXPECT_EQ(italian.setNote("x"), model::EditResult::Refused);
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    // An offer needs the tick. The same value is refused while the box is clear and written once
    // setInCollection(true) has run; giving it a second time is Unchanged, so a caller can tell a
    // repeat from a refusal.
    EXPECT_EQ(italian.setOffer("2"), model::EditResult::Refused);
    italian.setInCollection(true);
    EXPECT_EQ(italian.setOffer("2"), model::EditResult::Written);
    EXPECT_EQ(italian.setOffer("2"), model::EditResult::Unchanged);

    model::WorldChecklist& world = session->world();
    ASSERT_TRUE(select(world.list(), "gyllenhali Dejean, 1826"));
    EXPECT_EQ(world.setOffer("1"), model::EditResult::Refused);
    ASSERT_TRUE(select(world.list(), ""));
    EXPECT_EQ(world.setBox("A"), model::EditResult::Refused);
}

TEST_F(Edits, ItalianEditsReachTheWorldTableAndListAtOnce)
{
    model::ItalianChecklist& italian = session->italian();
    // Cleared beforehand so that finding it set after the edits proves that they set it.
    session->flags().wgridrefresh = false;
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    italian.setInCollection(true);
    italian.setMales("2");
    italian.setBox("B12");
    italian.setNote("raccolto in Liguria");
    EXPECT_TRUE(session->flags().wgridrefresh);

    // The twin row is found by name because the row numbers of the two tables are unrelated:
    // rossii need not stand at the same place in both.
    const int worldRow = rowOf(worldTable(), "Carabus", "rossii");
    EXPECT_TRUE(tableHeld(worldTable(), worldRow));
    EXPECT_EQ(tableText(worldTable(), worldRow, "in_collm"), "2");
    EXPECT_EQ(tableText(worldTable(), worldRow, "posiz"), "B12");
    EXPECT_TRUE(worldTable().memoText(worldRow, worldTable().requireField(u"collnote")).isEmpty())
        << "the notes box does not align";
    // The world list is checked apart from the table, since it must show the new value without a
    // rebuild.
    model::WorkingList& welenco = session->world().list();
    ASSERT_TRUE(select(welenco, "rossii Dejean, 1826"));
    EXPECT_EQ(welenco.trimmed(welenco.current(), u"in_collm"), "2");
    // The next aligned edit carries the note along.
    italian.setFemales("1");
    EXPECT_EQ(worldTable().memoText(worldRow, worldTable().requireField(u"collnote")), "raccolto in Liguria");
}

TEST_F(Edits, WorldEditsReachTheItalianTableOnlyForAreasWithItaly)
{
    model::WorldChecklist& world = session->world();
    session->flags().igridrefresh = false;

    // Box of a taxon with area "M": the Italian side is left alone.
    ASSERT_TRUE(select(world.list(), "brevicollis zz Dejean, 1826"));
    // The box is aligned only when the area includes Italy, so with "M" the refresh flag stays
    // down.
    world.setBox("C3");
    EXPECT_FALSE(session->flags().igridrefresh);
    // "In coll." always tries: no Italian subspecies begins with "zz", nothing changes.
    world.setInCollection(true);
    // The flag goes up although no Italian row was found, so it says that an alignment was tried,
    // not that something was written.
    EXPECT_TRUE(session->flags().igridrefresh);
    EXPECT_FALSE(tableHeld(italianTable(), rowOf(italianTable(), "Nebria", "brevicollis", "abbreviata")));

    // Area "IE": "ab" aligns to the Italian subspecies that begins with it.
    session->flags().igridrefresh = false;
    ASSERT_TRUE(select(world.list(), "brevicollis ab Dejean, 1826"));
    world.setInCollection(true);
    world.setBox("D4");
    EXPECT_TRUE(session->flags().igridrefresh);
    // The Italian row has to be looked up by its full subspecies, as rowOf compares for equality
    // while the alignment accepted "ab" as a beginning.
    const int italianRow = rowOf(italianTable(), "Nebria", "brevicollis", "abbreviata");
    EXPECT_TRUE(tableHeld(italianTable(), italianRow));
    EXPECT_EQ(tableText(italianTable(), italianRow, "posiz"), "D4");
    // elenco is rebuilt later, not touched now (it shows the table row until written itself).
    const int world_row = rowOf(worldTable(), "Nebria", "brevicollis", "ab");
    EXPECT_EQ(tableText(worldTable(), world_row, "posiz"), "D4");

    // Area "E": counts stay on the world side.
    session->flags().igridrefresh = false;
    ASSERT_TRUE(select(world.list(), "gyllenhali Dejean, 1826"));
    EXPECT_EQ(world.setCount("5"), model::EditResult::Written);
    // The count of 5 ticks the box on the world side, but this tick does not make the
    // unconditional attempt that setInCollection makes: with area "E" the Italian refresh flag
    // stays down.
    EXPECT_TRUE(world.list().row(world.list().current()).logical(world.list().field(u"in_coll")));
    EXPECT_FALSE(session->flags().igridrefresh);
}

TEST_F(Edits, AlignmentRulesOfBothDirections)
{
    const auto world = [&](const char* genus, const char* species, const char* subspecies) {
        // Calls the matching rule directly, without an edit. The second name is the subgenus, left
        // empty here; the result is a row of the table passed in, or -1 when nothing matches.
        return model::allineaTarget({genus, "", species, subspecies}, worldTable());
    };
    // An empty subspecies matches the first world row of the species, whatever its subspecies.
    EXPECT_EQ(world("Nebria", "brevicollis", ""), rowOf(worldTable(), "Nebria", "brevicollis", "ab"));
    // A subspecies is compared exactly.
    EXPECT_EQ(world("Nebria", "brevicollis", "a"), -1);
    // The species olympiae is there with another subspecies, and that is not enough: a given
    // subspecies that fails to match does not fall back to the species.
    EXPECT_EQ(world("Carabus", "olympiae", "sella"), -1);
    // Genus and species are compared exactly too, trimmed.
    EXPECT_EQ(world("Carab", "rossii", ""), -1);
    // Blanks around the names are dropped before comparing, whereas "Carab" above fails because a
    // beginning of the genus is not accepted.
    EXPECT_GE(world(" Carabus ", "rossii  ", ""), 0);
    // World to Italian: the subspecies begins with the given one.
    EXPECT_GE(model::wallineaTarget({"Nebria", "", "brevicollis", "abb"}, italianTable()), 0);
    // "abx" shares its first two letters with "abbreviata" but is not a beginning of it, so part
    // of a match does not count.
    EXPECT_EQ(model::wallineaTarget({"Nebria", "", "brevicollis", "abx"}, italianTable()), -1);
}

} // namespace

namespace {

// Has its own small set of taxa instead of the one in Edits, because the expected landings depend
// on which names share a beginning, a subgenus or a genus. In the world table rossii occurs both
// with and without a subspecies.
class Repositioning : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "alpinus", .subgenus = "Orinocarabus"});
        addItalian({.genus = "Carabus", .species = "rossii"});
        addItalian({.genus = "Carabus", .species = "rossianus"});
        addItalian({.genus = "Nebria", .species = "brevicollis"});
        addWorld({.genus = "Carabus", .species = "rossii"});
        addWorld({.genus = "Carabus", .species = "rossii", .subspecies = "rossii"});
        addWorld({.genus = "Carabus", .species = "alpinus", .subgenus = "Orinocarabus"});
        open();
    }
};

// The search widens step by step: a species that begins with the given text, then the same
// subgenus, then the genus, and finally the first row of the list. The cases take these steps in
// that order.
TEST_F(Repositioning, AfterADeletionTheNearestTaxonOfTheSameGenus)
{
    model::ItalianChecklist& italian = session->italian();
    const struct {
        const char* genus;
        const char* subgenus;
        const char* species;
        // For "rossi" both rossianus and rossii qualify. rossii was added to the table first, yet
        // rossianus is expected, since the order of the list decides and "rossia" sorts before
        // "rossii".
        const char* expected;
    } cases[] = {
        {"Carabus", "", "rossi", "rossianus Dejean, 1826"}, // begins-with on the species
        {"Carabus", "Orinocarabus", "gone", "alpinus Dejean, 1826"},
        {"Carabus", "Tomocarabus", "gone", "rossianus Dejean, 1826"}, // first of the genus in ordering taxa
        {"Zabrus", "", "gone", ""},                                 // the first row
    };
    for (const auto& c : cases) {
        // Nothing is deleted here: the function works from the names of the lost taxon alone, so
        // it does not need the row to exist.
        italian.goAfterDeletion(QString::fromLatin1(c.genus), QString::fromLatin1(c.subgenus),
                                QString::fromLatin1(c.species));
        EXPECT_EQ(currentValue(italian.list()), c.expected) << c.genus << " " << c.species;
    }
}

TEST_F(Repositioning, WorldSearchFollowsHowFarTheTaxonWasFound)
{
    model::WorldChecklist& world = session->world();
    using data::handover::WorldMatch;
    // The name is mixed on purpose to tell the levels apart: in this data Orinocarabus belongs to
    // alpinus, not to rossii. The three match levels therefore end on three different rows, and a
    // search that stopped at the wrong level would show.
    const model::TaxonName italian{"Carabus", "Orinocarabus", "rossii", "rossii"};
    EXPECT_TRUE(world.goToItalianTaxon(italian, WorldMatch::Subspecies));
    EXPECT_EQ(currentValue(world.list()), "rossii rossii Dejean, 1826");
    EXPECT_TRUE(world.goToItalianTaxon(italian, WorldMatch::Species));
    EXPECT_EQ(currentValue(world.list()), "rossii Dejean, 1826");
    EXPECT_TRUE(world.goToItalianTaxon(italian, WorldMatch::Subgenus));
    EXPECT_EQ(currentValue(world.list()), "alpinus Dejean, 1826");
    EXPECT_FALSE(world.goToItalianTaxon(italian, WorldMatch::NotFound));
    // A key still identifies the taxon after a rebuild, when list row numbers may have changed.
    // With the genus set to Nebria the world list has no such row and goToKey reports false; once
    // the genus is cleared the same key is found again.
    const qint64 key = world.list().key(world.list().current());
    world.setGenus("Nebria");
    world.rebuild();
    EXPECT_FALSE(world.goToKey(key));
    world.setGenus("");
    world.rebuild();
    EXPECT_TRUE(world.goToKey(key));
}

} // namespace

namespace {

// The notes box hands its text over with LF line breaks, whatever the memo
// held; the memo keeps line breaks as carriage returns.
class NoteLineBreaks : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        // The CR LF pair is put into the memo through the fixture, because setNote would store a
        // lone carriage return and the case could not arise.
        addItalian({.genus = "Carabus", .species = "rossii",
                    .extra = {{QStringLiteral("collnote"), QStringLiteral("Liguria\r\nToscana")}}});
        addItalian({.genus = "Abax", .species = "ater"});
        open();
    }
    QString storedNote(const char* species)
    {
        dbf::Table& table = session->tables().carabidae();
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.row(r).trimmed(table.requireField(u"specie")) == QLatin1String(species))
                return table.memoText(r, table.requireField(u"collnote"));
        // A missing species gives "?" and not an empty text, so it cannot be mistaken for a row
        // without a note.
        return QStringLiteral("?");
    }
};

TEST_F(NoteLineBreaks, ShownNoteLeftAsItWasAndTypedBreaksStoredAsCarriageReturns)
{
    model::ItalianChecklist& italian = session->italian();
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    // The comparison ignores the kind of line break. Otherwise leaving the notes box without
    // typing would count as an edit and rewrite the memo; the CR LF must still be there
    // afterwards.
    EXPECT_EQ(italian.setNote(QStringLiteral("Liguria\nToscana")), model::EditResult::Unchanged);
    EXPECT_EQ(storedNote("rossii"), QStringLiteral("Liguria\r\nToscana"));

    ASSERT_TRUE(select(italian.list(), "ater Dejean, 1826"));
    // Both kinds of break are mixed in one text. CR LF has to become one carriage return, not two,
    // which would add an empty line to the note.
    EXPECT_EQ(italian.setNote(QStringLiteral("uno\ndue\r\ntre")), model::EditResult::Written);
    EXPECT_EQ(storedNote("ater"), QStringLiteral("uno\rdue\rtre"));
    EXPECT_EQ(italian.list().value(italian.current(), u"collnote").toString(), QStringLiteral("uno\rdue\rtre"));
}

} // namespace

namespace {

using modeltest::ModelTest;

// Adds whole-record comparison to the rows and helpers of Edits, for tests in which no field may
// change unnoticed.
class EditPathTest : public Edits {
protected:
    QByteArray record(dbf::Table& table, int row)
    {
        // The bytes are copied, so a snapshot keeps its content when the table row is written
        // later. Memo text lives outside the record, which is why notes are read with memoText.
        return QByteArray(table.row(row).bytes(), table.schema().recordLength());
    }
};

TEST_F(EditPathTest, AnEmptyNoteNeverReplacesAWrittenOneInAnAlignment)
{
    model::ItalianChecklist& italian = session->italian();
    model::WorldChecklist& world = session->world();
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    // The notes box does not align, so the world row still has an empty note while the Italian one
    // is written: the unequal start this test needs.
    ASSERT_EQ(italian.setNote(QStringLiteral("raccolto in Liguria")), model::EditResult::Written);
    const int italianRow = rowOf(italianTable(), "Carabus", "rossii");
    const int note = italianTable().requireField(u"collnote");

    ASSERT_TRUE(select(world.list(), "rossii Dejean, 1826"));
    ASSERT_EQ(world.setInCollection(true), model::EditResult::Written);
    EXPECT_TRUE(tableHeld(italianTable(), italianRow)) << "the tick travels";
    EXPECT_EQ(italianTable().memoText(italianRow, note), "raccolto in Liguria") << "the empty world note does not";

    // A written note travels with the holdings.
    ASSERT_EQ(world.setNote(QStringLiteral("dal mondo")), model::EditResult::Written);
    // Setting the note alone would leave the Italian side as it was; the box edit that follows is
    // what carries it, as the area "IE" includes Italy.
    ASSERT_EQ(world.setBox(QStringLiteral("W1")), model::EditResult::Written);
    EXPECT_EQ(italianTable().memoText(italianRow, note), "dal mondo");
}

TEST_F(EditPathTest, RefusedValuesWriteNothingAndLeaveNoUndoStep)
{
    model::ItalianChecklist& italian = session->italian();
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    const int row = rowOf(italianTable(), "Carabus", "rossii");
    // The world row that an accepted edit would also have reached. It is compared as well, because
    // a refusal has to come before either table is written.
    const int twin = rowOf(worldTable(), "Carabus", "rossii");
    const QByteArray before = record(italianTable(), row);
    const QByteArray twinBefore = record(worldTable(), twin);
    // The cases share one row, which works because none of them may write. The texts in the third
    // column are fragments of the message: the character itself, its code point when it is the
    // beetle emoji (F0 9F AA B2 is U+1FAB2), or the limit of 6 that a box of seven characters
    // exceeds.
    const struct {
        const char* what;
        std::function<model::EditResult()> edit;
        const char* said;
    } cases[] = {
        {"male sign in a count", [&] { return italian.setCount(QStringLiteral("3♂")); }, "♂"},
        {"emoji in the box", [&] { return italian.setBox(QString::fromUtf8("\xF0\x9F\xAA\xB2")); }, "U+1FAB2"},
        {"Polish letter in the note", [&] { return italian.setNote(QStringLiteral("Łódź")); }, "Ł"},
        {"Czech letter named as typed", [&] { return italian.setMales(QStringLiteral("dřevo")); }, "\"ř\" (U+0159)"},
        {"box too long", [&] { return italian.setBox(QStringLiteral("1234567")); }, "al massimo 6"},
    };
    for (const auto& c : cases) {
        const model::EditResult result = c.edit();
        EXPECT_EQ(result, model::EditResult::Refused) << c.what;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.said))) << c.what << ": " << result.message.toStdString();
        EXPECT_EQ(record(italianTable(), row), before) << c.what;
        EXPECT_EQ(record(worldTable(), twin), twinBefore) << c.what;
    }
    // Checked once after the five refusals: a step left by one of them would still be there to
    // undo.
    EXPECT_FALSE(session->edits().canUndo());
    // Trailing blanks are padding, not length.
    EXPECT_EQ(italian.setBox(QStringLiteral("A1        ")), model::EditResult::Written);
}

TEST_F(Edits, RowsComeOrGoneWithoutARebuildMoveTheCounters)
{
    model::WorldChecklist& world = session->world();
    // The starting values are read, not assumed, so the test stays valid when rows are added to
    // the fixture.
    const int taxa = world.taxonCount();
    const QString specimens = world.specimenCount();
    model::Change change(model::Side::World, QStringLiteral("nuovo"));
    change.append(model::Side::World,
                  {{QStringLiteral("genere"), QStringLiteral("Amara")}, {QStringLiteral("specie"), QStringLiteral("aenea")},
                   {QStringLiteral("taxon"), QStringLiteral("aenea Dejean, 1826")}, {QStringLiteral("in_coll"), true},
                   {QStringLiteral("numero"), QStringLiteral("4")}},
                  true);
    ASSERT_TRUE(session->edits().apply(change).written());
    EXPECT_EQ(world.taxonCount(), taxa + 1);
    // The specimen count is a text. toInt() gives 0 for one that holds no number, so an empty
    // count at the start still adds up to "4".
    EXPECT_EQ(world.specimenCount(), QString::number(specimens.toInt() + 4));
    ASSERT_TRUE(session->edits().undo().done);
    EXPECT_EQ(world.taxonCount(), taxa);
    EXPECT_EQ(world.specimenCount(), specimens);
    ASSERT_TRUE(session->edits().redo().done);
    EXPECT_EQ(world.taxonCount(), taxa + 1);
}

TEST_F(EditPathTest, TheEntryCheckNamesTheFieldAsTheUserSeesIt)
{
    const dbf::Table& collez = session->tables().collez();
    const dbf::Table& carabidae = italianTable();
    const dbf::Table& wcarabidae = worldTable();
    // The label depends on the table as well as the field: "numero" is "Num." in collez and "N°"
    // in carabidae. An empty label leaves the choice to checkEntry, and a given one replaces it,
    // as "Nuova specie" does for "specie".
    const struct {
        const dbf::Table& table;
        const char* field;
        QVariant value;
        QString label;
        QString said;
    } cases[] = {
        {collez, "numero", QStringLiteral("12345678901"), {},
         QString::fromUtf8("Il testo è troppo lungo per il campo \"Num.\": al massimo 10 caratteri (ne hai scritti 11).")},
        {carabidae, "numero", QStringLiteral("123456"), {},
         QString::fromUtf8("Il testo è troppo lungo per il campo \"N°\": al massimo 5 caratteri (ne hai scritti 6).")},
        {wcarabidae, "posiz", QStringLiteral("1234567"), {},
         QString::fromUtf8("Il testo è troppo lungo per il campo \"Posiz\": al massimo 6 caratteri (ne hai scritti 7).")},
        {collez, "coordlat", QStringLiteral("44,15,3"), {}, QString::fromUtf8("\"Latitud. N\" non è un numero valido.")},
        {collez, "coordlong", -1000.0, {},
         QString::fromUtf8("\"Longit. E\" non è un numero valido: -1000 è troppo grande per il campo.")},
        {carabidae, "in_coll", QStringLiteral("forse"), {}, QString::fromUtf8("\"In coll.\" accetta solo sì o no.")},
        {carabidae, "specie", QString(21, u'a'), QStringLiteral("Nuova specie"),
         QString::fromUtf8("Il testo è troppo lungo per il campo \"Nuova specie\": al massimo 20 caratteri (ne hai scritti 21).")},
    };
    for (const auto& c : cases) {
        const std::optional<QString> refusal = model::checkEntry(c.table, QString::fromLatin1(c.field), c.value, c.label);
        // A value means refusal and an empty optional means the entry is accepted, as for "44,15"
        // at the end: one comma is a decimal sign, but the second one in "44,15,3" makes it no
        // number.
        ASSERT_TRUE(refusal) << c.field;
        EXPECT_EQ(*refusal, c.said) << c.field;
        EXPECT_FALSE(refusal->contains(QStringLiteral("tabella"))) << "no table names";
    }
    EXPECT_FALSE(model::checkEntry(collez, u"coordlat", QStringLiteral("44,15")));
}

TEST_F(EditPathTest, UndoOfAnAlignedEditRestoresBothRowsAndRedoWritesThemAgain)
{
    model::ItalianChecklist& italian = session->italian();
    ASSERT_TRUE(select(italian.list(), "rossii Dejean, 1826"));
    const int row = rowOf(italianTable(), "Carabus", "rossii");
    const int twin = rowOf(worldTable(), "Carabus", "rossii");
    const QByteArray before = record(italianTable(), row);
    const QByteArray twinBefore = record(worldTable(), twin);
    // One call writes two tables: the count on the Italian row and, through the alignment, the
    // world row. Both belong to a single history step.
    ASSERT_EQ(italian.setCount(QStringLiteral("4")), model::EditResult::Written);
    const QByteArray after = record(italianTable(), row);
    const QByteArray twinAfter = record(worldTable(), twin);
    // If the alignment had not touched the twin, the later check that undo restores it would pass
    // without proving anything.
    ASSERT_NE(twinAfter, twinBefore);
    // The same value again is no change and no step.
    EXPECT_EQ(italian.setCount(QStringLiteral("4")), model::EditResult::Unchanged);

    model::HistoryStep undone = session->edits().undo();
    ASSERT_TRUE(undone.done);
    EXPECT_EQ(undone.notice, QStringLiteral("Annullato: N° di Carabus rossii Dejean, 1826"));
    EXPECT_EQ(record(italianTable(), row), before);
    EXPECT_EQ(record(worldTable(), twin), twinBefore);
    EXPECT_EQ(italian.list().trimmed(italian.current(), u"numero"), "") << "the list shows the table row";
    // The history is empty after one undo, so the repeated count left no step. Undo with nothing
    // to take back reports done as false.
    EXPECT_FALSE(session->edits().undo().done);

    ASSERT_TRUE(session->edits().redo().done);
    EXPECT_EQ(record(italianTable(), row), after);
    EXPECT_EQ(record(worldTable(), twin), twinAfter);
    // A new change after an undo drops what could be redone.
    session->edits().undo();
    // Redoing the old count after this edit would apply it to a row that has moved on, so the new
    // change must empty the redo side.
    ASSERT_EQ(italian.setBox(QStringLiteral("Z9")), model::EditResult::Written);
    EXPECT_FALSE(session->edits().canRedo());
}

TEST_F(EditPathTest, AnAppendedRowIsUndoneAsDeletedAndRedoneWithItsListRow)
{
    model::WorldChecklist& world = session->world();
    const int rowsBefore = worldTable().rowCount();
    const int listedBefore = world.list().rowCount();
    const int twin = rowOf(worldTable(), "Carabus", "rossii");
    model::Change change(model::Side::World, QStringLiteral("Nuovo taxon Carabus novus"));
    // The row and its key do not exist until the change is applied. The value returned here stands
    // for the row meanwhile, so that landOnAppended can point to it; the real row number comes
    // later from appendedRows().
    const int added = change.append(model::Side::World,
                                    {{QStringLiteral("genere"), QStringLiteral("Carabus")},
                                     {QStringLiteral("specie"), QStringLiteral("novus")},
                                     {QStringLiteral("taxon"), QStringLiteral("novus Neri, 2020")}},
                                    true);
    // An edit of an existing row joins the append in the same change, so undo has to reverse two
    // different kinds of step together.
    change.set(model::Side::World, twin, {{QStringLiteral("area"), QStringLiteral("EI")}});
    change.landOnAppended(added);
    ASSERT_EQ(session->edits().apply(change), model::EditResult::Written);
    ASSERT_EQ(session->edits().appendedRows().size(), 1u);
    const int row = session->edits().appendedRows().front();
    EXPECT_EQ(row, rowsBefore);
    EXPECT_EQ(tableText(worldTable(), row, "specie"), "novus");
    EXPECT_GT(worldTable().value(row, u"idwcarab").toLongLong(), 0) << "the table gives the key";
    EXPECT_EQ(world.list().rowCount(), listedBefore + 1);
    EXPECT_GE(world.list().listRowOfTableRow(row), 0);
    const QByteArray after = record(worldTable(), row);

    model::HistoryStep undone = session->edits().undo();
    ASSERT_TRUE(undone.done);
    // Undo marks the row deleted and does not shorten the table. The row number stays valid, its
    // key can still be read below, and redo brings back the same row with the same bytes.
    EXPECT_TRUE(worldTable().isDeleted(row));
    EXPECT_EQ(tableText(worldTable(), twin, "area"), "IE");
    EXPECT_EQ(world.list().listRowOfTableRow(row), -1);
    EXPECT_EQ(world.list().rowCount(), listedBefore);
    ASSERT_TRUE(undone.landing.has_value());
    // The landing names the key of the appended row even though undo has just taken that row out
    // of the list.
    EXPECT_EQ(undone.landing->key, worldTable().value(row, u"idwcarab").toLongLong());

    ASSERT_TRUE(session->edits().redo().done);
    EXPECT_EQ(record(worldTable(), row), after);
    EXPECT_GE(world.list().listRowOfTableRow(row), 0);
    EXPECT_EQ(tableText(worldTable(), twin, "area"), "EI");
}

TEST_F(EditPathTest, AnAppendWithAValueTheTableCannotHoldWritesNothing)
{
    const int rowsBefore = italianTable().rowCount();
    // Takes every row as it stood, not just the one being changed, so that a stray write elsewhere
    // in the table would show too.
    const QStringList before = [&] {
        QStringList rows;
        for (int r = 0; r < italianTable().rowCount(); ++r)
            rows << QString::fromLatin1(record(italianTable(), r).toHex());
        return rows;
    }();
    model::Change change(model::Side::Italian, QStringLiteral("Nuovo taxon"));
    // This part is acceptable by itself and comes before the one that fails. It must stay
    // unwritten as well: a change is applied whole or not at all.
    change.set(model::Side::Italian, rowOf(italianTable(), "Carabus", "rossii"),
               {{QStringLiteral("area"), QStringLiteral("IE")}});
    change.append(model::Side::Italian, {{QStringLiteral("autspec"), QStringLiteral("Łomnicki")}});
    const model::EditResult result = session->edits().apply(change);
    EXPECT_EQ(result, model::EditResult::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Ł")));
    // An append refused halfway could leave a blank row at the end, which comparing the old rows
    // would miss.
    EXPECT_EQ(italianTable().rowCount(), rowsBefore);
    for (int r = 0; r < rowsBefore; ++r)
        EXPECT_EQ(QString::fromLatin1(record(italianTable(), r).toHex()), before[r]);
    EXPECT_FALSE(session->edits().canUndo());
}

} // namespace

namespace {

TEST_F(EditPathTest, ARemovedRowLeavesItsListAndUndoBringsBackItsExactImage)
{
    model::ItalianChecklist& italian = session->italian();
    const int row = rowOf(italianTable(), "Carabus", "rossii");
    const QByteArray before = record(italianTable(), row);
    const int listedBefore = italian.list().rowCount();
    // The list stands on the row about to go, so the removal also has to find a new current row.
    italian.list().setCurrent(italian.list().listRowOfTableRow(row));
    model::Change change(model::Side::Italian, QStringLiteral("Eliminazione di Carabus rossii"));
    // Removal overwrites the names given here as well as marking the row deleted. Undo therefore
    // cannot just lift the mark; it has to put back the earlier bytes.
    change.remove(model::Side::Italian, row,
                  {{QStringLiteral("taxon"), QStringLiteral("XXXX")}, {QStringLiteral("specie"), QStringLiteral("XXXX")}});
    change.landOn(model::Side::Italian, italianTable().value(row, u"idcarab").toLongLong());
    ASSERT_EQ(session->edits().apply(change), model::EditResult::Written);
    EXPECT_TRUE(italianTable().isDeleted(row));
    EXPECT_EQ(tableText(italianTable(), row, "taxon"), "XXXX");
    EXPECT_EQ(tableText(italianTable(), row, "specie"), "XXXX");
    EXPECT_EQ(italian.list().listRowOfTableRow(row), -1);
    EXPECT_EQ(italian.list().rowCount(), listedBefore - 1);
    EXPECT_EQ(italian.current(), italian.list().firstRow()) << "the list goes to its first row";
    const QByteArray after = record(italianTable(), row);

    ASSERT_TRUE(session->edits().undo().done);
    EXPECT_EQ(record(italianTable(), row), before);
    // Restoring the table row is not enough: the list must take it in again without a rebuild, and
    // its row count returns to the earlier value.
    EXPECT_GE(italian.list().listRowOfTableRow(row), 0);
    EXPECT_EQ(italian.list().rowCount(), listedBefore);

    ASSERT_TRUE(session->edits().redo().done);
    EXPECT_EQ(record(italianTable(), row), after);
    EXPECT_EQ(italian.list().listRowOfTableRow(row), -1);
}

} // namespace
