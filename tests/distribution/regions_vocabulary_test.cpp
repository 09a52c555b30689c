/*
 * Pins the names that tie a region to its map controls, and the reading of its stored presence
 * value. Control names are derived from a region and click areas are looked up back to it, so the
 * two directions are checked against each other. Presence values are classified, then advanced as
 * a click in the editor would do.
 */
#include "distribution/regions.h"

#include <gtest/gtest.h>

namespace {

using namespace distribution;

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
        EXPECT_EQ(overlayName(*region), QString(c.overlay));
        EXPECT_EQ(labelName(*region), QString(c.label));
        EXPECT_EQ(clickAreaNames(*region), c.clickAreas);
    }
    // 22 click areas, each naming exactly one region.
    QStringList areas;
    for (const Region& region : regions()) {
        for (const QString& area : clickAreaNames(region)) {
            areas << area;
            // The lookup must return the very element of regions(), not an equal copy, since
            // addresses are compared.
            EXPECT_EQ(regionForClickArea(area), &region) << area.toStdString();
        }
    }
    EXPECT_EQ(areas.size(), 22);
    // removeDuplicates returns how many entries it removed, so zero means the 22 names are
    // distinct.
    EXPECT_EQ(areas.removeDuplicates(), 0);
    // The name must match exactly. A plain integer conversion would read 017 as 17 and +5 as 5,
    // and so accept names that no control has.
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
    // Blanks count differently by side: "1 " is present and moves on to "?", while " 1" is an
    // unknown value and stays as it is.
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
        // Starting from the empty value the steps are "1", "?" and empty again.
        const QString value = QString::fromLatin1(start);
        EXPECT_EQ(nextPresence(nextPresence(nextPresence(value))), value) << start;
    }
}

} // namespace
