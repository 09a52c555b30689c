#include "distribution/regions.h"

#include "data/layouts.h"
#include "data/shipped/regions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace distribution;

TEST(RegionVocabulary, TwentyRegionsCoverThePresenceFieldsBothWays)
{
    ASSERT_EQ(regions().size(), 20u);
    const QStringList fields = data::regionFields();
    ASSERT_EQ(fields.size(), 20);
    std::set<QString> seen;
    for (const Region& region : regions()) {
        EXPECT_TRUE(fields.contains(region.field())) << region.presenceField;
        EXPECT_TRUE(seen.insert(region.field()).second) << region.presenceField;
        EXPECT_EQ(regionForField(region.field()), &region);
        EXPECT_EQ(regionForCaption(region.captionText()), &region);
        EXPECT_EQ(fieldForFilterEntry(region.captionText()), region.field());
        // The shipped map and municipality list know every field too.
        EXPECT_FALSE(data::shipped::mapIdForPresenceField(region.field()).isEmpty()) << region.presenceField;
    }
    for (const QString& field : fields)
        EXPECT_NE(regionForField(field), nullptr) << field.toStdString();
    // Map order, north to south, the islands last.
    for (size_t i = 0; i < regions().size(); ++i)
        EXPECT_EQ(regions()[i].number, int(i) + 1);
}

TEST(RegionVocabulary, FilterNamesAndTheirFields)
{
    const std::pair<const char*, const char*> filter[] = {
        {"Abruzzo", "abr"},        {"Basilicata", "basil"},   {"Calabria", "calab"},    {"Campania", "camp"},
        {"Emilia Romagna", "emilrom"}, {"Friuli V.G.", "fvg"}, {"Lazio", "lazio"},      {"Liguria", "lig"},
        {"Lombardia", "lomb"},     {"Marche", "mar"},         {"Molise", "mol"},        {"Piemonte", "piem"},
        {"Puglia", "puglia"},      {"Sardegna", "sar"},       {"Sicilia", "sic"},       {"Toscana", "tosc"},
        {"Trentino A.A", "trent"}, {"Umbria", "umb"},         {"Valle d'Aosta", "valdao"}, {"Veneto", "ven"},
    };
    QStringList expected{QString()};
    for (const auto& [caption, field] : filter) {
        expected << QString::fromUtf8(caption);
        EXPECT_EQ(fieldForFilterEntry(QString::fromUtf8(caption)), QString(field)) << caption;
    }
    // A blank entry first, then the captions in alphabetical order.
    EXPECT_EQ(regionFilterEntries(), expected);
    for (const char* unknown : {"", "Emilia-Romagna", "sicilia", "Friuli V.G", "Trentino A.A."})
        EXPECT_TRUE(fieldForFilterEntry(QString::fromUtf8(unknown)).isEmpty()) << unknown;
    EXPECT_EQ(regionForField(u"Sic"), nullptr);
    EXPECT_EQ(regionForField(u""), nullptr);
}

TEST(RegionVocabulary, MapControlNames)
{
    struct Case {
        const char* field;
        const char* overlay;
        const char* label;
        QStringList clickAreas;
    };
    const Case cases[] = {
        {"valdao", "Shape_Ao", "lblAo", {"Command1"}},
        {"fvg", "Shape_Fvg", "lblFVG", {"Command6"}},
        {"emilrom", "Shape_ER", "lblER", {"Command8"}},
        {"camp", "Shape_Cam", "lblCa", {"Command15"}}, // the one region whose codes differ
        {"puglia", "Shape_Pu", "lblPu", {"Command16", "Command17", "Command18"}},
        {"basil", "Shape_Ba", "lblBa", {"Command19"}},
        {"calab", "Shape_Cal", "lblCal", {"Command20"}},
        {"sar", "Shape_Sa", "lblSa", {"Command22"}},
    };
    for (const Case& c : cases) {
        const Region* region = regionForField(QString::fromLatin1(c.field));
        ASSERT_NE(region, nullptr) << c.field;
        EXPECT_EQ(region->overlayName(), QString(c.overlay));
        EXPECT_EQ(region->labelName(), QString(c.label));
        EXPECT_EQ(region->clickAreaNames(), c.clickAreas);
    }
    // 22 click areas, each naming exactly one region.
    QStringList areas;
    for (const Region& region : regions()) {
        for (const QString& area : region.clickAreaNames()) {
            areas << area;
            EXPECT_EQ(regionForClickArea(area), &region) << area.toStdString();
        }
    }
    EXPECT_EQ(areas.size(), 22);
    EXPECT_EQ(areas.removeDuplicates(), 0);
    for (const char* other : {"Command0", "Command23", "Command017", "Command", "Command1a", "cmdSave", "Command+5"})
        EXPECT_EQ(regionForClickArea(QString::fromLatin1(other)), nullptr) << other;
}

TEST(RegionVocabulary, PresenceValuesAndTheEditorCycle)
{
    struct Case {
        const char* stored;
        Presence presence;
        const char* next;
    };
    const Case cases[] = {
        {"", Presence::Absent, "1"},
        {"   ", Presence::Absent, "1"},
        {"1", Presence::Present, "?"},
        {"1 ", Presence::Present, "?"},
        {"?", Presence::Doubtful, ""},
        {"x", Presence::Other, "x"}, // other values are shown absent and never changed
        {"11", Presence::Other, "11"},
        {" 1", Presence::Other, " 1"},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(presenceOf(stored), c.presence) << c.stored;
        EXPECT_EQ(isPresent(stored), c.presence == Presence::Present) << c.stored;
        EXPECT_EQ(nextPresence(stored), QString(c.next)) << c.stored;
    }
    // Three clicks bring a region back to where it started.
    for (const char* start : {"", "1", "?"}) {
        const QString value = QString::fromLatin1(start);
        EXPECT_EQ(nextPresence(nextPresence(nextPresence(value))), value) << start;
    }
}

} // namespace
