/*
 * Checks that three things agree: the presence fields of the checklist layout, the table of
 * shipped regions and the outline ids in the SVG map. The names are converted from field to map id
 * and back, and from the region names of the municipality list to fields, with an empty result for
 * an unknown name. The map is then loaded with Qt's SVG renderer to see that each id can really be
 * drawn.
 */
#include "data/layouts.h"
#include "data/shipped/regions.h"

#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace data::shipped;

namespace {

const QString kShippedMap = QStringLiteral(VARDELIO_SHIPPED_DIR "/images/italy.svg");

TEST(ShippedRegions, EveryPresenceFieldHasOneMapOutlineAndBack)
{
    // A set drops repeated ids, so 20 entries at the end mean that no two fields share an outline.
    QSet<QString> mapIds;
    for (const QString& field : data::regionFields()) {
        const QString mapId = mapIdForPresenceField(field);
        ASSERT_FALSE(mapId.isEmpty()) << field.toStdString();
        EXPECT_EQ(presenceFieldForMapId(mapId), field);
        mapIds.insert(mapId);
    }
    EXPECT_EQ(mapIds.size(), 20);

    QSet<QString> fields;
    for (const ShippedRegion& region : shippedRegions())
        fields.insert(QString::fromLatin1(region.presenceField));
    const QStringList expected = data::regionFields();
    EXPECT_EQ(fields, QSet<QString>(expected.begin(), expected.end()));
    // The set comparison above would miss a region entered twice; the plain count does not.
    EXPECT_EQ(shippedRegions().size(), 20u);
}

TEST(ShippedRegions, UnknownNamesMapToNothing)
{
    EXPECT_TRUE(presenceFieldForMapId(u"corsica").isEmpty());
    EXPECT_TRUE(mapIdForPresenceField(u"nord").isEmpty());
    EXPECT_TRUE(presenceFieldForListName(u"Emilia Romagna").isEmpty()); // the list writes a hyphen
    EXPECT_EQ(presenceFieldForListName(u"Emilia-Romagna"), u"emilrom");
    EXPECT_EQ(presenceFieldForListName(QString::fromUtf8("Trentino-Alto Adige/Südtirol")), u"trent");
}

// The map window draws and hit-tests each region by its outline id.
TEST(ShippedRegions, ShippedMapHasAnOutlineForEveryRegion)
{
    QSvgRenderer map(kShippedMap);
    ASSERT_TRUE(map.isValid()) << kShippedMap.toStdString();
    for (const ShippedRegion& region : shippedRegions()) {
        const QString id = QString::fromLatin1(region.mapId);
        EXPECT_TRUE(map.elementExists(id)) << region.mapId;
        // An element can exist without covering any area, and then there would be nothing to draw
        // or to hit.
        EXPECT_FALSE(map.boundsOnElement(id).isEmpty()) << region.mapId;
    }
    QSvgRenderer embedded(QString::fromLatin1(kEmbeddedMap));
    EXPECT_TRUE(embedded.isValid());
}

} // namespace
