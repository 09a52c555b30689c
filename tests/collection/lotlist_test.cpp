/*
 * Checks the list of lots that is picked and sorted out of the collection table without copying it
 * into a table of its own. A LotList shows nothing until a taxon or an order is chosen, and then
 * maps list positions to table rows and back. Writes to the table reach it through refresh, which
 * tells whether there was anything to take in. The free functions for the search list and the
 * count read the table directly. In all of them deleted lots are left out.
 */
#include "collection/lotlist.h"

#include "lots_fixture.h"

namespace {

using lotstest::Lot;

class LotListTest : public lotstest::LotsTest {
protected:
    void SetUp() override
    {
        LotsTest::SetUp();
        // Keeps rows[i] as the table row of lots[i], which the tests use to change or delete a
        // given lot.
        for (const Lot& lot : lots)
            rows.push_back(addLot(lot));
        // Pisa would fit both the Carabus italicus and the Coleoptera lists, so a deleted lot that
        // slipped through would show.
        tables->collez().setDeleted(rows[5], true);
    }

    // The places of the listed lots, in the list's order.
    QStringList places(const collection::LotList& list) const
    {
        QStringList shown;
        for (int position = 0; position < list.size(); ++position)
            shown << lotText(list.tableRow(position), "localita");
        return shown;
    }

    // The places are all different and serve to identify the lots in the expected lists.
    const std::vector<Lot> lots = {
        {"Coleoptera", "Nebria brevicollis", "ITA", "Toscana", "FI", "Firenze"},
        {"Coleoptera", "Carabus italicus", "ITA", "Lazio", "RM", "Roma"},
        {"Odonata", "Aeshna cyanea", "ITA", "Piemonte", "TO", "Torino"},
        {"Coleoptera", "carabus auratus", "FRA", "", "", "Nizza"},
        {"Coleoptera", "Carabus italicus", "ITA", "Toscana", "LU", "Lucca"},
        {"Coleoptera", "Carabus italicus", "ITA", "Toscana", "PI", "Pisa"}, // deleted
        {"Coleoptera", "Carabus italicus ssp", "ITA", "Lazio", "RM", "Tivoli"},
    };
    std::vector<int> rows;
};

TEST_F(LotListTest, RestrictionsAndOrderingsPickAndSortTheLiveLots)
{
    struct Case {
        const char* name;
        bool byTaxon;
        const char* value;
        const char* tag;
        QStringList places;
    };
    // One taxon means the whole name, so Tivoli with its longer name is missing from the first
    // list. By province the blank of Nizza comes first, and Roma and Tivoli, both RM, keep their
    // order of entry.
    const Case cases[] = {
        {"one taxon, exactly, in order of entry", true, "Carabus italicus", "", {"Roma", "Lucca"}},
        {"trailing blanks of the name do not count", true, "Carabus italicus  ", "", {"Roma", "Lucca"}},
        {"an order, by taxon whatever the case", false, "Coleoptera", "taxon",
         {"Nizza", "Roma", "Lucca", "Tivoli", "Firenze"}},
        {"an order, by province", false, "Coleoptera", "prov", {"Nizza", "Firenze", "Lucca", "Roma", "Tivoli"}},
        {"another order", false, "Odonata", "regione", {"Torino"}},
        {"the empty order shows every lot", false, "", "comune",
         {"Firenze", "Lucca", "Nizza", "Roma", "Tivoli", "Torino"}},
    };
    for (const Case& c : cases) {
        collection::LotList list(tables->collez());
        list.setOrdering(QString::fromLatin1(c.tag));
        if (c.byTaxon)
            list.showTaxon(QString::fromUtf8(c.value));
        else
            list.showOrder(QString::fromUtf8(c.value));
        EXPECT_EQ(places(list), c.places) << c.name;
        // Both directions must agree: the row found at a position has to lead back to that
        // position.
        for (int position = 0; position < list.size(); ++position)
            EXPECT_EQ(list.positionOf(list.tableRow(position)), position) << c.name;
    }
}

TEST_F(LotListTest, FollowsEveryWriteToTheTableAndKeepsTheRowsItShowsFindable)
{
    collection::LotList list(tables->collez());
    list.setOrdering(QStringLiteral("taxon"));
    // Choosing an ordering does not fill the list; a restriction has to follow.
    EXPECT_TRUE(list.isEmpty()) << "nothing before a restriction is chosen";
    list.showOrder(QStringLiteral("Coleoptera"));
    list.setOrdering(QStringLiteral("prov"));
    // The new ordering has already taken effect and does not count as a write.
    EXPECT_FALSE(list.refresh()) << "nothing was written";

    // A changed province moves the lot; a new lot joins; a deleted one goes.
    tables->collez().setValue(rows[0], u"prov", QStringLiteral("ZZ"));
    const int added = addLot({"Coleoptera", "Nebria brevicollis", "ITA", "Lazio", "AA", "Anzio"});
    tables->collez().setDeleted(rows[1], true);
    EXPECT_TRUE(list.refresh());
    // The provinces are now blank, AA, LU, RM and ZZ in that order. Roma is gone, and Firenze has
    // moved from second place to last.
    EXPECT_EQ(places(list), (QStringList{"Nizza", "Anzio", "Lucca", "Tivoli", "Firenze"}));
    EXPECT_EQ(list.positionOf(added), 1);
    EXPECT_EQ(list.positionOf(rows[1]), -1);
    EXPECT_EQ(list.positionOf(rows[2]), -1) << "another order";
    // Lucca, at position 2, is the first lot left with that exact name, since Roma was deleted.
    EXPECT_EQ(list.firstOfTaxon(QStringLiteral("Carabus italicus")), 2);
    EXPECT_EQ(list.firstOfTaxon(QStringLiteral("Carabus")), -1) << "the whole name, not its beginning";

    // An empty ordering goes back to the order of entry at once, without a refresh, and puts the
    // added Anzio last.
    list.setOrdering(QString());
    EXPECT_EQ(places(list), (QStringList{"Firenze", "Nizza", "Lucca", "Tivoli", "Anzio"}));
}

// Carabus italicus has two live lots but appears once. Case is disregarded in sorting, so the
// lower case auratus still comes before italicus.
TEST_F(LotListTest, SearchListHoldsEachTaxonOfTheOrderOnceAlphabetically)
{
    EXPECT_EQ(collection::taxonSearchList(tables->collez(), QStringLiteral("Coleoptera")),
              (QStringList{"carabus auratus", "Carabus italicus", "Carabus italicus ssp", "Nebria brevicollis"}));
    EXPECT_EQ(collection::taxonSearchList(tables->collez(), QStringLiteral("Odonata")), QStringList{"Aeshna cyanea"});
    // Torino was the one lot of Odonata, so its taxon leaves the list with it.
    tables->collez().setDeleted(rows[2], true);
    EXPECT_TRUE(collection::taxonSearchList(tables->collez(), QStringLiteral("Odonata")).isEmpty());
}

// Of the seven lots entered one is deleted in SetUp, which leaves 6; the Odonata lot counts too,
// so deleting it gives 5.
TEST_F(LotListTest, RegistrationsCountEveryLiveLotOfEveryOrder)
{
    EXPECT_EQ(collection::registrationCount(tables->collez()), 6);
    tables->collez().setDeleted(rows[2], true);
    EXPECT_EQ(collection::registrationCount(tables->collez()), 5);
}

} // namespace
