/*
 * Checks how one box number spreads from a chosen row to the rows of its species, subgenus or
 * genus that are in the collection. The fixture fills a table with rows that part from each other
 * at different levels of the name and keeps their row numbers. boxNumberChange works out a change
 * from that table, the edit path applies it and can undo it, and boxes reads the column back. The
 * wording of the question and of the menu entry is checked without applying anything.
 */
#include "collection/boxnumbers.h"

#include "lots_fixture.h"

namespace {

using collection::BoxScope;

class BoxNumbersTest : public lotstest::LotsTest {
protected:
    void SetUp() override
    {
        LotsTest::SetUp();
        struct Row {
            const char* genus;
            const char* taxa;
            const char* species;
            const char* subspecies;
            bool held;
        };
        // Seen from rows[1], the first four share its species, the fifth its subgenus, the sixth
        // its genus alone and Nebria nothing. The fifth has as species the word that rows[1] has
        // as subspecies, so a comparison of the wrong columns would show.
        const Row taxa[] = {
            {"Carabus", "Carabus (Chaetocarabus)", "intricatus", "", true},
            {"Carabus", "Carabus (Chaetocarabus)", "intricatus", "lefebvrei", true},
            {"Carabus", "Carabus (Chaetocarabus)", "intricatus", "bayardi", true},
            {"Carabus", "Carabus (Chaetocarabus)", "intricatus", "liguranus", false},
            {"Carabus", "Carabus (Chaetocarabus)", "lefebvrei", "", true},
            {"Carabus", "Carabus (Orinocarabus)", "alysidotus", "", true},
            {"Nebria", "Nebria", "brevicollis", "", true},
        };
        for (const Row& t : taxa)
            rows.push_back(tables->carabidae().append({{QStringLiteral("genere"), QString::fromUtf8(t.genus)},
                                                       {QStringLiteral("taxa"), QString::fromUtf8(t.taxa)},
                                                       {QStringLiteral("specie"), QString::fromUtf8(t.species)},
                                                       {QStringLiteral("subsp"), QString::fromUtf8(t.subspecies)},
                                                       {QStringLiteral("in_coll"), t.held},
                                                       {QStringLiteral("posiz"), QStringLiteral("old")}}));
    }

    // Gives one box for each appended row, in the order of entry, so position i belongs to
    // rows[i].
    QStringList boxes() const
    {
        QStringList shown;
        for (int row : rows)
            shown << tables->carabidae().value(row, u"posiz").toString().trimmed();
        return shown;
    }

    // The tests start from rows[1], a subspecies, so a group has to be found from one of its inner
    // members.
    std::vector<int> rows;
};

TEST_F(BoxNumbersTest, EachScopeReachesTheHeldRowsOfItsGroupOnly)
{
    struct Case {
        BoxScope scope;
        const char* box;
        QStringList boxes;
    };
    // The fourth row stays old in each case because it is not held. An empty box is a value to
    // store: it blanks the five held Carabus, which is not the same as leaving them at old.
    const Case cases[] = {
        {BoxScope::Species, "12", {"12", "12", "12", "old", "old", "old", "old"}},
        {BoxScope::Subgenus, "12", {"12", "12", "12", "old", "12", "old", "old"}},
        {BoxScope::Genus, "12", {"12", "12", "12", "old", "12", "12", "old"}},
        {BoxScope::Genus, "", {"", "", "", "old", "", "", "old"}},
    };
    for (const Case& c : cases) {
        // Written straight to the table and not through the edit path, so the reset adds no step
        // for undo to meet.
        for (int row : rows)
            tables->carabidae().setValue(row, u"posiz", QStringLiteral("old"));
        ASSERT_TRUE(edits->apply(collection::boxNumberChange(c.scope, tables->carabidae(), rows[1],
                                                             QString::fromUtf8(c.box)))
                        .written());
        EXPECT_EQ(boxes(), c.boxes) << collection::boxMenuEntry(c.scope).toStdString() << " " << c.box;
    }
    // The whole command goes back at once, to the boxes it found.
    edits->undo();
    // The last case blanked five rows, and a single undo has to bring back all five.
    EXPECT_EQ(boxes(), (QStringList{"old", "old", "old", "old", "old", "old", "old"}));
}

TEST_F(BoxNumbersTest, QuestionsNameTheGroupAndTheBoxWithoutBlanks)
{
    struct Case {
        BoxScope scope;
        const char* box;
        const char* question;
    };
    // The box is trimmed before it is judged. " 12 " is asked about as 12, and two blanks count as
    // no box, which turns the question from assigning into cancelling.
    const Case cases[] = {
        {BoxScope::Species, " 12 ",
         "Verrà assegnato il numero di scatola 12 a tutte le razze di Carabus (Chaetocarabus) intricatus presenti in "
         "collezione\nConfermi?"},
        {BoxScope::Species, "",
         "Verrà annullato il numero di scatola a tutte le razze di Carabus (Chaetocarabus) intricatus presenti in "
         "collezione\nConfermi?"},
        {BoxScope::Subgenus, "B4",
         "Verrà assegnato il numero di scatola B4 a tutte le specie di Carabus (Chaetocarabus) presenti in "
         "collezione\nConfermi?"},
        {BoxScope::Subgenus, "  ",
         "Verrà annullato il numero di scatola a tutte le specie di Carabus (Chaetocarabus) presenti in "
         "collezione\nConfermi?"},
        {BoxScope::Genus, "7", "Verrà assegnato il numero di scatola 7 a tutte le specie di Carabus presenti in "
                               "collezione\nConfermi?"},
        {BoxScope::Genus, "", "Verrà annullato il numero di scatola a tutte le specie di Carabus presenti in "
                              "collezione\nConfermi?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collection::boxQuestion(c.scope, tables->carabidae(), rows[1], QString::fromUtf8(c.box)),
                  QString::fromUtf8(c.question));
    EXPECT_EQ(collection::boxMenuEntry(BoxScope::Subgenus), QStringLiteral("Stesso numero di scatola al sottogenere"));
}

} // namespace
