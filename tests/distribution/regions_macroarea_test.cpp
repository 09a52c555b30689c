/*
 * Tests the rule that sums up a record's presence fields as four macro-area codes: north, south,
 * Sicily and Sardinia. The rule reads fields through a lookup, so plain hashes can stand in for a
 * record, and the last test runs it on a real table row and writes the codes back. The region list
 * itself is checked as well, since the rule depends on the area given to each region.
 */
#include "distribution/regions.h"

#include "data/layouts.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

using namespace distribution;

// Wraps a hash as the field lookup the rule expects. A field absent from the hash reads as an
// empty string, so a case names just the fields that matter to it.
MacroAreaCodes codesFor(const QHash<QString, QString>& presence)
{
    return macroAreaCodes([&](const QString& field) { return presence.value(field); });
}

TEST(MacroAreaRule, CodesFromThePresenceFields)
{
    struct Case {
        QHash<QString, QString> presence;
        MacroAreaCodes expected;
    };
    // Expected codes stand in the order north, south, Sicily, Sardinia. In the last case trent is
    // doubtful and basil empty, so N comes from fvg alone and S from puglia alone. The case before
    // it shows that a trailing blank after the 1 does not stop a region from counting.
    const Case cases[] = {
        {{}, {}},
        {{{"valdao", "1"}}, {"N", "", "", ""}},
        {{{"ven", "1"}}, {"N", "", "", ""}},
        {{{"lig", "1"}}, {"N", "", "", ""}},
        {{{"emilrom", "1"}}, {"", "S", "", ""}}, // Emilia Romagna counts in the south
        {{{"calab", "1"}}, {"", "S", "", ""}},
        {{{"sic", "1"}}, {"", "", "Si", ""}},     // the islands never set the south
        {{{"sar", "1"}}, {"", "", "", "Sa"}},
        {{{"sic", "1"}, {"sar", "1"}}, {"", "", "Si", "Sa"}},
        {{{"piem", "?"}, {"tosc", "?"}, {"sic", "?"}}, {}}, // doubtful does not count
        {{{"piem", "x"}}, {}},
        {{{"piem", "1 "}, {"tosc", "1"}, {"sar", "1"}}, {"N", "S", "", "Sa"}},
        {{{"trent", "?"}, {"fvg", "1"}, {"basil", ""}, {"puglia", "1"}}, {"N", "S", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(codesFor(c.presence) == c.expected) << QStringList(c.presence.keys()).join(",").toStdString();

    // Every region alone sets exactly the code of its own area.
    for (const Region& region : regions()) {
        const MacroAreaCodes codes = codesFor({{region.field(), "1"}});
        const QString code = macroAreaCode(region.macroArea);
        // Qt treats a null and an empty QString as equal, so an unset code may be either.
        EXPECT_EQ(codes.nord, region.macroArea == MacroArea::North ? code : QString()) << region.presenceField;
        EXPECT_EQ(codes.sud, region.macroArea == MacroArea::South ? code : QString()) << region.presenceField;
        EXPECT_EQ(codes.sicil, region.macroArea == MacroArea::Sicily ? code : QString()) << region.presenceField;
        EXPECT_EQ(codes.sard, region.macroArea == MacroArea::Sardinia ? code : QString()) << region.presenceField;
    }
}

TEST(MacroAreaRule, AreasOfTheRegions)
{
    int north = 0, south = 0;
    for (const Region& region : regions()) {
        north += region.macroArea == MacroArea::North;
        south += region.macroArea == MacroArea::South;
        // Regions 1-7 are the north, 8-18 the south.
        EXPECT_EQ(region.macroArea == MacroArea::North, region.number <= 7) << region.presenceField;
        EXPECT_EQ(region.macroArea == MacroArea::South, region.number >= 8 && region.number <= 18)
            << region.presenceField;
    }
    // The totals catch a missing or repeated region, which the checks in the loop would let pass
    // because they look at one region at a time.
    EXPECT_EQ(north, 7);
    EXPECT_EQ(south, 11);
    EXPECT_EQ(regionForField(u"sic")->macroArea, MacroArea::Sicily);
    EXPECT_EQ(regionForField(u"sar")->macroArea, MacroArea::Sardinia);
}

TEST(MacroAreaRule, FromACarabidaeRowAndBackIntoIt)
{
    testkit::TempDir dir;
    auto table = data::createTable(QStringLiteral("carabidae"), dir.file(QStringLiteral("carabidae.dbf")));
    // lomb gives N and sic gives Si, while the doubtful umb leaves the south empty.
    const int row = table->append({{"sic", QStringLiteral("1")}, {"umb", QStringLiteral("?")}, {"lomb", QStringLiteral("1")}});
    const MacroAreaCodes codes = macroAreaCodes(table->row(row));
    EXPECT_TRUE(codes == (MacroAreaCodes{"N", "", "Si", ""}));

    // The new-taxon window writes only the north and the south.
    table->setValues(row, codes.rowValues(false));
    EXPECT_EQ(table->row(row).trimmed(table->fieldIndex(u"nord")), QString("N"));
    EXPECT_TRUE(table->row(row).trimmed(table->fieldIndex(u"sicil")).isEmpty());
    table->setValues(row, codes.rowValues());
    EXPECT_EQ(table->row(row).trimmed(table->fieldIndex(u"sicil")), QString("Si"));

    // All four pairs are returned, the empty sud and sard included, so a full write covers every
    // code field and not just those that are set.
    const dbf::RowValues names = codes.rowValues();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0].first, QString("nord"));
    EXPECT_EQ(names[3].first, QString("sard"));
}

} // namespace
