// The cascade over the ISTAT lists the application ships: every region the
// entry page offers leads to a presence field of the Italian checklist.
#include "collection/places.h"
#include "collection/regionmark.h"

#include "data/layouts.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs the place lookups over the real data tables under VARDELIO_SHIPPED_DIR instead of small
// fixtures, so a mismatch between the tables themselves shows up. The lookups are chained: regions
// come from the municipalities table, their province codes from the same table, and the names or
// the presence fields are then checked against the province table, the checklist or the lot
// layout.
std::unique_ptr<dbf::Table> shipped(const char* name)
{
    return dbf::Table::open(QDir(QStringLiteral(VARDELIO_SHIPPED_DIR "/Data")).filePath(QString::fromLatin1(name)),
                            dbf::OpenMode::Shared);
}

TEST(ShippedPlacesTest, EveryRegionOfferedFindsItsPresenceField)
{
    const auto comuni = shipped("comuni.dbf");
    const auto province = shipped("province.dbf");
    const auto carabidae = shipped("carabidae.dbf");
    const QStringList regions = collection::regions(*comuni);
    EXPECT_EQ(regions.size(), 20);
    for (const QString& region : regions) {
        const auto match = collection::findRegion(*province, region);
        // Fatal, because match is dereferenced on the next lines.
        ASSERT_TRUE(match) << qPrintable(region);
        EXPECT_EQ(match->region, region) << "the lot stores the name the province table spells";
        EXPECT_GE(carabidae->fieldIndex(match->presenceField), 0) << qPrintable(match->presenceField);
        // The way back: a code listed under a region in one table must lead to the same region in
        // the other.
        for (const QString& code : collection::provincesOf(*comuni, region))
            EXPECT_EQ(collection::regionOfProvince(*province, code), region) << qPrintable(code);
    }
}

TEST(ShippedPlacesTest, EveryShippedMunicipalityFitsTheLotsLocality)
{
    const auto comuni = shipped("comuni.dbf");
    // Stays 0 if the layout has no "localita" field, and then every name fails the check below.
    int width = 0;
    for (const dbf::Field& field : data::collezLayout())
        if (field.name == u"localita")
            width = field.width;
    int longer = 0;
    for (const QString& region : collection::regions(*comuni))
        for (const QString& province : collection::provincesOf(*comuni, region))
            for (const QString& name : collection::municipalitiesOf(*comuni, province)) {
                EXPECT_LE(name.size(), width) << qPrintable(name);
                // Counts names of 26 characters or more, to show that the width check meets some
                // long ones.
                longer += name.size() > 25 ? 1 : 0;
            }
    EXPECT_GT(longer, 0) << "some names pass the 25 characters the page once took";
}

TEST(ShippedPlacesTest, TheCascadeReachesAKnownMunicipality)
{
    const auto comuni = shipped("comuni.dbf");
    const auto stati = shipped("stati.dbf");
    // Goes from the stored code to the state's name, and it is the name that isItaly judges.
    EXPECT_TRUE(collection::isItaly(collection::stateName(*stati, QStringLiteral("ITA"))));
    EXPECT_TRUE(collection::provincesOf(*comuni, QStringLiteral("Toscana")).contains(QStringLiteral("FI")));
    const QStringList florence = collection::municipalitiesOf(*comuni, QStringLiteral("FI"));
    EXPECT_TRUE(florence.contains(QStringLiteral("Firenze"))) << qPrintable(florence.join(u','));
    // The province code goes in with the name, and the region must come back from the pair.
    const auto place = collection::placeOfMunicipality(*comuni, QStringLiteral("Firenze"), QStringLiteral("FI"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->region, QStringLiteral("Toscana"));
}

} // namespace
