/*
 * Checks the read-only distribution panel: given a table row, it must show the right shapes,
 * question marks, endemic box, tooltip and button. Tests add a taxon to the checklist, pass its
 * row to refresh() and look at the child widgets by object name. One panel is refreshed several
 * times within a test, which shows that nothing remains from the row before. The last checks
 * measure how the map's drawing follows the size of its widget.
 */
#include "distribution/map_fixture.h"

#include "windows/distribution/map/distributionpanel.h"
#include "distribution/regions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace distribution;
using namespace windows;

namespace {

class MapPanel : public ::testing::Test {
protected:
    MapPanel() : panel(fixture::shippedShapes())
    {
        panel.resize(300, 460);
        // Children of a hidden window report isVisible() as false, so the panel must be shown
        // before the checks.
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // Finds a child by type and object name, and reports the name when there is none, as a null
    // pointer alone would not tell which widget is absent.
    template <typename T>
    T* child(const QString& name)
    {
        T* found = panel.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    fixture::Checklist checklist;
    DistributionPanel panel;
};

} // namespace

// The row mixes the cases: "1" for piem and camp, "?" for fvg, "x" for sic, and blank for the
// regions not listed.
TEST_F(MapPanel, OverlaysForPresentLabelsForDoubtfulNothingForOtherValues)
{
    const int row = checklist.addTaxon({{QStringLiteral("piem"), QStringLiteral("1")},
                                        {QStringLiteral("camp"), QStringLiteral("1")},
                                        {QStringLiteral("fvg"), QStringLiteral("?")},
                                        {QStringLiteral("sic"), QStringLiteral("x")}},
                                       true);
    panel.refresh(checklist.table().row(row));
    for (const Region& region : regions()) {
        SCOPED_TRACE(region.presenceField);
        // The expected state comes from the table, so one loop covers all the cases: for sic the
        // value "x" equals neither "1" nor "?", and both its shape and its label must be hidden.
        const QString value = checklist.table().value(row, region.field()).toString().trimmed();
        EXPECT_EQ(child<QWidget>(overlayName(region))->isVisible(), value == u"1");
        auto* label = child<QLabel>(labelName(region));
        EXPECT_EQ(label->isVisible(), value == u"?");
        // The text is the same for hidden labels too; a region's doubt is shown by visibility
        // alone.
        EXPECT_EQ(label->text(), QStringLiteral("?"));
    }
    // the names that differ from the usual pattern
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Shape_Cam"))->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblFVG"))->isVisible());
    auto* endemic = child<QCheckBox>(QStringLiteral("ChkEndem"));
    EXPECT_TRUE(endemic->isChecked());
    // The box only displays the flag here; in the editor the same box is enabled.
    EXPECT_FALSE(endemic->isEnabled());
    EXPECT_EQ(endemic->text(), QStringLiteral("Endemico"));

    // a second taxon replaces the first one's distribution entirely
    const int other = checklist.addTaxon({{QStringLiteral("sar"), QStringLiteral("?")}});
    // Nothing is cleared in between, so refresh() itself must hide what the first taxon showed:
    // the shape of piem, the label of fvg and the tick of the endemic box.
    panel.refresh(checklist.table().row(other));
    EXPECT_FALSE(child<QWidget>(QStringLiteral("Shape_Pi"))->isVisible());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("lblFVG"))->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblSa"))->isVisible());
    EXPECT_FALSE(endemic->isChecked());
}

TEST_F(MapPanel, TooltipAndButtonFollowTheTaxonOfTheRow)
{
    auto* image = child<QWidget>(QStringLiteral("Image1"));
    auto* modify = child<QPushButton>(QStringLiteral("cmdModifDistrib"));
    EXPECT_EQ(modify->text(), QStringLiteral("Modifica distribuzione"));

    const int species = checklist.addTaxon({});
    panel.refresh(checklist.table().row(species));
    EXPECT_EQ(image->toolTip(), QStringLiteral("Distribuzione in Italia di \nCarabus olympiae"));
    EXPECT_TRUE(modify->isVisible());

    // The blanks around the name must not reach the tooltip, which joins species and subspecies
    // with a single space.
    const int subspecies = checklist.addTaxon({}, false, QStringLiteral("  sellae "));
    panel.refresh(checklist.table().row(subspecies));
    EXPECT_EQ(image->toolTip(), QStringLiteral("Distribuzione in Italia di \nCarabus olympiae sellae"));

    panel.refresh(checklist.table().row(checklist.controlRow()));
    EXPECT_EQ(image->toolTip(), QStringLiteral("Distribuzione in Italia"));
    EXPECT_FALSE(modify->isVisible());

    // Puts a taxon back first, so that clear() has a tooltip and a visible button to remove; the
    // control row had already left both in their empty state.
    panel.refresh(checklist.table().row(species));
    panel.clear();
    EXPECT_EQ(image->toolTip(), QStringLiteral("Distribuzione in Italia"));
    EXPECT_FALSE(modify->isVisible());
}

// The map is measured at two widths. At each, the drawing must keep the ratio of the shapes'
// bounds, stay centred in the spare height and keep its overlays and labels in place.
TEST_F(MapPanel, TheMapScalesWithItsWidgetKeepingItsProportions)
{
    auto* map = panel.map();
    const int row = checklist.addTaxon({{QStringLiteral("tosc"), QStringLiteral("1")},
                                        {QStringLiteral("lazio"), QStringLiteral("?")}});
    panel.refresh(checklist.table().row(row));
    QList<QSize> overlaySizes;
    for (const int width : {200, 400}) {
        map->setFixedSize(width, 2 * width); // taller than the map: it stays centred, not stretched
        // Lets the pending layout and resize events run, so that the overlays have their new
        // geometry when measured.
        QCoreApplication::processEvents();
        auto* overlay = map->overlay(QStringLiteral("tosc"));
        EXPECT_TRUE(map->rect().contains(overlay->geometry()));
        overlaySizes << overlay->size();
        // toWidget() carries shape coordinates into widget pixels, so this is the rectangle the
        // map fills on screen.
        const QRectF drawn = map->toWidget().mapRect(map->shapes().bounds());
        EXPECT_NEAR(drawn.width() / drawn.height(),
                    map->shapes().bounds().width() / map->shapes().bounds().height(), 1e-6);
        // With a width of 200 the widget is 400 high, and the middle of the drawing must lie
        // within one pixel of 200.
        EXPECT_NEAR(drawn.center().y(), map->height() / 2.0, 1.0);
        // the question mark sits inside its region's shape
        auto* label = map->doubtLabel(QStringLiteral("lazio"));
        // Tests the region's outline, not its bounding box, so a label in an empty corner of the
        // box would fail.
        EXPECT_TRUE(map->toWidget().map(map->shapes().shape(QStringLiteral("lazio")))
                        .contains(QRectF(label->geometry()).center()));
    }
    // The height has room to spare, so the width sets the scale, and going from 200 to 400 must
    // double the overlay. Geometry in whole pixels needs some tolerance: widths of 41 and 81 would
    // give about 1.98, still within 0.05 of 2.
    EXPECT_NEAR(double(overlaySizes[1].width()) / overlaySizes[0].width(), 2.0, 0.05);
}

// Writes the picture of the panel for the documentation when asked:
// VARDELIO_SCREENSHOTS=<folder> test_distribution --gtest_filter=*Screenshot*
TEST_F(MapPanel, Screenshot)
{
    const QByteArray folder = qgetenv("VARDELIO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VARDELIO_SCREENSHOTS not set";
    const int row = checklist.addTaxon({{QStringLiteral("piem"), QStringLiteral("1")},
                                        {QStringLiteral("valdao"), QStringLiteral("1")},
                                        {QStringLiteral("lomb"), QStringLiteral("1")},
                                        {QStringLiteral("lig"), QStringLiteral("1")},
                                        {QStringLiteral("tosc"), QStringLiteral("1")},
                                        {QStringLiteral("emilrom"), QStringLiteral("?")}},
                                       true);
    panel.refresh(checklist.table().row(row));
    panel.resize(300, 440);
    QCoreApplication::processEvents();
    // The folder's name comes from the environment as bytes in the local encoding, hence
    // fromLocal8Bit; save() returns false when the picture cannot be written, which fails the
    // test.
    EXPECT_TRUE(panel.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/italia.png")));
}
