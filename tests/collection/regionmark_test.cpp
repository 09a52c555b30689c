/*
 * Tests the lookup of a region by its typed beginning, the mark for a taxon new to a region, and
 * the search for a lot's checklist row. The fixture writes both tables into a temporary folder
 * before each test, with four province rows and an empty checklist. Tests add the taxa they need
 * and keep the row indexes that come back, to compare them with what the functions return. Rows
 * count from 0 in the order they were added.
 */
#include "collection/regionmark.h"

#include "data/layouts.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

namespace {

class RegionMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        province = data::createTable(QStringLiteral("province"), dir.file(QStringLiteral("province.dbf")));
        carabidae = data::createTable(QStringLiteral("carabidae"), dir.file(QStringLiteral("carabidae.dbf")));
        addProvince(QStringLiteral("AO"), QStringLiteral("Valle d'Aosta"), QStringLiteral("valdao"));
        // Two provinces share Toscana, so the region is found as long as either of their rows is
        // left.
        addProvince(QStringLiteral("FI"), QStringLiteral("Toscana"), QStringLiteral("tosc"));
        addProvince(QStringLiteral("PI"), QStringLiteral("Toscana"), QStringLiteral("tosc"));
        addProvince(QStringLiteral("TN"), QStringLiteral("Trentino-Alto Adige"), QStringLiteral("trent"));
    }
    void addProvince(const QString& code, const QString& region, const QString& field)
    {
        province->append({{QStringLiteral("sigla"), code}, {QStringLiteral("regione"), region},
                          {QStringLiteral("abbr"), field}});
    }
    // Returns the index of the new row. An empty tosc means the taxon is not recorded in Toscana.
    int addTaxon(const QString& genus, const QString& species, const QString& subspecies, const QString& tosc)
    {
        return carabidae->append({{QStringLiteral("genere"), genus}, {QStringLiteral("specie"), species},
                                  {QStringLiteral("subsp"), subspecies}, {QStringLiteral("tosc"), tosc}});
    }

    // Declared before the tables, because members are destroyed in reverse order: the tables go
    // first, the folder object after them.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> province, carabidae;
};

TEST_F(RegionMarkTest, TypedBeginningFindsTheFullRegionInAnyCase)
{
    struct Case {
        const char* typed;
        const char* region; // nullptr: none
        const char* field;
    };
    // Trailing blanks do not count, so "TOSCANA   " still finds Toscana, but "Toscanaa" runs past
    // the name and finds nothing. Empty or blank text begins every name, yet it must give no
    // match.
    const Case cases[] = {
        {"tosc", "Toscana", "tosc"},
        {"TOSCANA   ", "Toscana", "tosc"},
        {"Trentino", "Trentino-Alto Adige", "trent"},
        {"valle d'", "Valle d'Aosta", "valdao"},
        {"Toscanaa", nullptr, nullptr},
        {"Lazio", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto match = collection::findRegion(*province, QString::fromUtf8(c.typed));
        // A mismatch ends the test here, so below a match implies that region and field are not
        // null.
        ASSERT_EQ(match.has_value(), c.region != nullptr) << c.typed;
        if (match) {
            EXPECT_EQ(match->region, QString::fromUtf8(c.region)) << c.typed;
            EXPECT_EQ(match->presenceField, QString::fromUtf8(c.field)) << c.typed;
        }
    }
}

TEST_F(RegionMarkTest, DeletedProvinceRowsAreNotFound)
{
    // Rows 1 and 2 are FI and PI, the two Toscana rows. With one of them left the region would
    // still be found.
    province->setDeleted(1, true);
    province->setDeleted(2, true);
    EXPECT_FALSE(collection::findRegion(*province, QStringLiteral("tosc")).has_value());
}

TEST_F(RegionMarkTest, MarkFollowsThePresenceOfTheTaxonInTheRegion)
{
    const int absent = addTaxon(QStringLiteral("Carabus"), QStringLiteral("rossii"), {}, {});
    const int doubtful = addTaxon(QStringLiteral("Carabus"), QStringLiteral("lefebvrei"), {}, QStringLiteral("?"));
    const int present = addTaxon(QStringLiteral("Carabus"), QStringLiteral("italicus"), {}, QStringLiteral("1"));
    EXPECT_EQ(collection::newForRegionMark(*carabidae, absent, QStringLiteral("tosc")), QStringLiteral("!"));
    // A doubtful presence, "?", counts as not recorded, so the taxon is still new for the region.
    EXPECT_EQ(collection::newForRegionMark(*carabidae, doubtful, QStringLiteral("tosc")), QStringLiteral("!"));
    EXPECT_EQ(collection::newForRegionMark(*carabidae, present, QStringLiteral("tosc")), QString());
    // No taxon row, or a presence field carabidae does not have: no mark.
    EXPECT_EQ(collection::newForRegionMark(*carabidae, -1, QStringLiteral("tosc")), QString());
    EXPECT_EQ(collection::newForRegionMark(*carabidae, absent, QStringLiteral("nowhere")), QString());
}

TEST_F(RegionMarkTest, LotTaxonFindsTheFirstRowItsNameBegins)
{
    addTaxon(QStringLiteral("Carabus"), QStringLiteral("rossii"), {}, {});
    const int species = addTaxon(QStringLiteral("Carabus"), QStringLiteral("italicus"), {}, {});
    const int subspecies = addTaxon(QStringLiteral("Carabus"), QStringLiteral("italicus"), QStringLiteral("romanus"), {});
    // Both italicus rows begin with this name; the earlier one wins, and the trailing blanks are
    // ignored.
    EXPECT_EQ(collection::taxonRowOfLot(*carabidae, QStringLiteral("Carabus italicus   ")), species);
    EXPECT_EQ(collection::taxonRowOfLot(*carabidae, QStringLiteral("Carabus italicus romanus")), subspecies);
    carabidae->setDeleted(species, true);
    // With the species row deleted, the search passes on to the subspecies row, whose longer name
    // begins the same way.
    EXPECT_EQ(collection::taxonRowOfLot(*carabidae, QStringLiteral("Carabus italicus")), subspecies);
    EXPECT_EQ(collection::taxonRowOfLot(*carabidae, QStringLiteral("Nebria")), -1);
    // An empty name would begin any row's name, so it has to be refused explicitly.
    EXPECT_EQ(collection::taxonRowOfLot(*carabidae, QString()), -1);
}

} // namespace
