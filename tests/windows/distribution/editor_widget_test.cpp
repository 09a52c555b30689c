/*
 * Drives the distribution editor with simulated mouse clicks and compares three places: the
 * working copy the editor holds, the checklist table behind it, and what the map and the panel
 * show. A typical test adds a taxon, opens its row through the panel's button, clicks numbered
 * areas of the map, then saves or cancels. Clicks change the copy alone; the table row changes on
 * saving. Widgets are looked up by object name, so renaming one breaks these tests even when the
 * behaviour is the same.
 */
#include "distribution/map_fixture.h"

#include "windows/distribution/editor/distributionarea.h"
#include "distribution/regions.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace distribution;
using namespace windows;

namespace {

class EditorWindow : public ::testing::Test {
protected:
    EditorWindow() : area(fixture::shippedShapes())
    {
        // The area gets a pointer to the edits and the folder in which the editor's working copy
        // is written.
        area.setSource(&checklist.edits(), checklist.tempDir());
        area.resize(320, 480);
        // isVisible() is false for a child of a hidden window, so the area must be on screen
        // before a test looks at overlays or labels.
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    // Goes the way a user does: select the row, then press the panel's button, which must be
    // visible for that row. The ASSERT macros need a function returning void, and a failure here
    // ends this helper, not the test that called it.
    void openOn(int row)
    {
        area.showRow(row);
        auto* modify = area.panel()->findChild<QPushButton*>(QStringLiteral("cmdModifDistrib"));
        ASSERT_TRUE(modify && modify->isVisible());
        QTest::mouseClick(modify, Qt::LeftButton);
        ASSERT_TRUE(area.isEditing());
        QCoreApplication::processEvents(); // the editor's layout settles once shown
    }
    DistributionMap* editorMap() { return area.editor()->findChild<DistributionMap*>(QStringLiteral("Image1")); }
    // Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value.
    RegionClickArea* clickArea(int number)
    {
        auto* found = editorMap()->findChild<RegionClickArea*>(QStringLiteral("Command%1").arg(number));
        EXPECT_TRUE(found) << number;
        return found;
    }
    // A click at the point inside the area's shape, as the user makes it.
    void click(int number) { QTest::mouseClick(editorMap(), Qt::LeftButton, {}, clickArea(number)->pointInside()); }
    // The value in the editor's working copy, which follows each click; stored() gives the value
    // in the table.
    QString copied(const QString& field) const { return area.editor()->copy()->presence(field); }
    // Trimming turns a field of blanks into an empty string, which Qt treats as equal to the
    // QString() the tests compare with.
    QString stored(int row, const QString& field) { return checklist.table().value(row, field).toString().trimmed(); }
    bool overlayShown(const QString& field) { return editorMap()->overlay(field)->isVisible(); }
    bool labelShown(const QString& field) { return editorMap()->doubtLabel(field)->isVisible(); }

    // Declared before the area, so it is built first and destroyed last: the area keeps working on
    // the checklist's edits for as long as it lives.
    fixture::Checklist checklist;
    DistributionArea area;
};

} // namespace

TEST_F(EditorWindow, OpeningShowsTheEditorWithTheRowsDistribution)
{
    // The last argument marks the taxon as endemic, which the check box must show further down.
    const int row = checklist.addTaxon({{QStringLiteral("mar"), QStringLiteral("1")},
                                        {QStringLiteral("camp"), QStringLiteral("?")}},
                                       true);
    // Made before the editor opens, because a spy records only the signals sent after its
    // creation.
    QSignalSpy started(&area, &DistributionArea::editingStarted);
    openOn(row);
    EXPECT_EQ(started.count(), 1);
    auto* editor = area.findChild<QWidget*>(QStringLiteral("contDistrib"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toolTip(), QStringLiteral("Cliccare sulla regione\nper aggiungerla o eliminarla\ndalla distribuzione"));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Modifica distribuzione"));
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("cmdSave"))->text(), QStringLiteral("Salva"));
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->text(), QStringLiteral("Annulla"));
    auto* endemic = editor->findChild<QCheckBox*>(QStringLiteral("ChkEndem"));
    EXPECT_TRUE(endemic->isEnabled());
    EXPECT_TRUE(endemic->isChecked());
    // A "1" shows the region's shape and a "?" shows its label instead: mar gives Shape_Ma, while
    // camp gives lblCa and keeps Shape_Cam hidden.
    EXPECT_TRUE(editor->findChild<QWidget*>(QStringLiteral("Shape_Ma"))->isVisible());
    EXPECT_TRUE(editor->findChild<QLabel*>(QStringLiteral("lblCa"))->isVisible());
    EXPECT_FALSE(editor->findChild<QWidget*>(QStringLiteral("Shape_Cam"))->isVisible());
}

// Three clicks on one area take its field from blank to "1", to "?" and back to blank. Because
// each round ends blank, a region with several areas starts its next area from the same state, and
// the test needs only one row for the whole map.
TEST_F(EditorWindow, EveryClickAreaAdvancesItsRegionAroundTheCycle)
{
    const int row = checklist.addTaxon({});
    openOn(row);
    for (const Region& region : regions()) {
        // The range includes both ends, so a region with a single area has the same first and last
        // number.
        for (int n = region.firstClickArea; n <= region.lastClickArea; ++n) {
            SCOPED_TRACE(n);
            const QString field = region.field();
            ASSERT_EQ(clickArea(n)->presenceField(), field);
            click(n);
            EXPECT_EQ(copied(field), QStringLiteral("1"));
            EXPECT_TRUE(overlayShown(field));
            EXPECT_FALSE(labelShown(field));
            click(n);
            EXPECT_EQ(copied(field), QStringLiteral("?"));
            EXPECT_FALSE(overlayShown(field));
            EXPECT_TRUE(labelShown(field));
            click(n);
            EXPECT_EQ(copied(field), QString());
            EXPECT_FALSE(overlayShown(field));
            EXPECT_FALSE(labelShown(field));
        }
    }
    // no click reached any other region: the copy is blank everywhere, and the table untouched
    for (const Region& region : regions()) {
        EXPECT_EQ(copied(region.field()), QString()) << region.presenceField;
        EXPECT_EQ(stored(row, region.field()), QString()) << region.presenceField;
    }
}

// The next value depends on what the field holds, not on which area was clicked: 16 sets "1", 18
// moves it on to "?", and 17 clears it.
TEST_F(EditorWindow, TwoPugliaAreasInTurnAdvanceTheSameField)
{
    const int row = checklist.addTaxon({});
    openOn(row);
    click(16);
    EXPECT_EQ(copied(QStringLiteral("puglia")), QStringLiteral("1"));
    click(18);
    EXPECT_EQ(copied(QStringLiteral("puglia")), QStringLiteral("?"));
    EXPECT_TRUE(labelShown(QStringLiteral("puglia")));
    click(17);
    EXPECT_EQ(copied(QStringLiteral("puglia")), QString());
}

// A field that holds something other than blank, "1" or "?" is outside the click cycle. The "x" in
// tosc must draw nothing, survive two clicks on its area (9), and still be there after saving.
TEST_F(EditorWindow, ClicksOutsideRegionsAndOnOtherValuesChangeNothing)
{
    const int row = checklist.addTaxon({{QStringLiteral("tosc"), QStringLiteral("x")}});
    openOn(row);
    EXPECT_FALSE(overlayShown(QStringLiteral("tosc")));
    EXPECT_FALSE(labelShown(QStringLiteral("tosc")));
    click(9);
    click(9);
    // Reads the field's text straight from the copy's record, found by its index in the schema,
    // instead of going through presence().
    EXPECT_EQ(area.editor()->copy()->record().text(area.editor()->copy()->record().schema().indexOf(u"tosc")),
              QStringLiteral("x"));
    EXPECT_FALSE(overlayShown(QStringLiteral("tosc")));
    QTest::mouseClick(editorMap(), Qt::LeftButton, {}, QPoint(2, 2)); // the sea
    for (const Region& region : regions()) {
        if (region.field() != u"tosc") {
            EXPECT_EQ(copied(region.field()), QString()) << region.presenceField;
        }
    }
    // Saves by calling the editor directly; the test of the save button is the next one.
    area.editor()->save();
    EXPECT_EQ(stored(row, QStringLiteral("tosc")), QStringLiteral("x"));
}

TEST_F(EditorWindow, SicilyOnlyIsSavedAndShownOnThePanel)
{
    const int row = checklist.addTaxon({});
    // Kept for comparison after the save: setting Sicily must leave the sud column as it was.
    const QString sudBefore = checklist.table().value(row, u"sud").toString();
    openOn(row);
    click(21);
    QSignalSpy finished(&area, &DistributionArea::editingFinished);
    QTest::mouseClick(area.editor()->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(finished.count(), 1);
    // The first front() is the first signal recorded, the second its first argument: true after
    // saving, false after cancelling.
    EXPECT_TRUE(finished.front().front().toBool());
    EXPECT_FALSE(area.isEditing());
    EXPECT_FALSE(area.editor()->isVisible());
    for (const Region& region : regions())
        EXPECT_EQ(stored(row, region.field()), region.field() == u"sic" ? QStringLiteral("1") : QString());
    EXPECT_EQ(checklist.table().value(row, u"sud").toString(), sudBefore);
    // the panel shows the stored distribution again
    auto* panelMap = area.panel()->map();
    EXPECT_TRUE(panelMap->isVisible());
    // The test does not call showRow() again, so the area itself must have refreshed the panel
    // from the saved row.
    EXPECT_TRUE(area.panel()->findChild<QWidget*>(QStringLiteral("Shape_Si"))->isVisible());
    EXPECT_FALSE(area.panel()->findChild<QWidget*>(QStringLiteral("Shape_Cal"))->isVisible());
}

TEST_F(EditorWindow, CancelAfterClicksLeavesTheRowUntouched)
{
    const int row = checklist.addTaxon({{QStringLiteral("ven"), QStringLiteral("1")}}, true);
    // This constructor copies the bytes, so the snapshot does not change with the table. Comparing
    // the full record length also catches changes in columns that have nothing to do with regions.
    const QByteArray before(checklist.table().row(row).bytes(), checklist.table().schema().recordLength());
    openOn(row);
    click(7);
    click(4);
    click(19);
    QTest::mouseClick(area.editor()->findChild<QCheckBox*>(QStringLiteral("ChkEndem")), Qt::LeftButton);
    // The taxon was added as endemic, so one click on the box clears the flag, and the copy must
    // know it at once. The cancel below then has a change of this kind to discard as well.
    EXPECT_FALSE(area.editor()->copy()->endemic());
    QSignalSpy finished(&area, &DistributionArea::editingFinished);
    QTest::mouseClick(area.editor()->findChild<QPushButton*>(QStringLiteral("cmdAnnulla")), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_EQ(QByteArray(checklist.table().row(row).bytes(), checklist.table().schema().recordLength()), before);
    EXPECT_TRUE(area.panel()->findChild<QWidget*>(QStringLiteral("Shape_Ve"))->isVisible());
    EXPECT_TRUE(area.panel()->findChild<QCheckBox*>(QStringLiteral("ChkEndem"))->isChecked());

    // opening again starts from the stored row, not from the cancelled clicks
    openOn(row);
    // The copy must be made anew at each opening; one kept from the cancelled session could still
    // carry its clicks.
    EXPECT_EQ(copied(QStringLiteral("ven")), QStringLiteral("1"));
    EXPECT_EQ(copied(QStringLiteral("lomb")), QString());
}

// Editing needs a taxon. The control row has none, and -1 selects no row, so the button must be
// hidden in both cases.
TEST_F(EditorWindow, ARowWithoutTaxonOffersNoEditor)
{
    area.showRow(checklist.controlRow());
    EXPECT_FALSE(area.panel()->findChild<QPushButton*>(QStringLiteral("cmdModifDistrib"))->isVisible());
    EXPECT_EQ(area.panel()->map()->toolTip(), QStringLiteral("Distribuzione in Italia"));
    area.showRow(-1);
    EXPECT_FALSE(area.panel()->findChild<QPushButton*>(QStringLiteral("cmdModifDistrib"))->isVisible());
}

TEST_F(EditorWindow, ACopyThatCannotBeWrittenFailsLoudlyAndLeavesTheMapShowing)
{
    const int row = checklist.addTaxon({{QStringLiteral("ven"), QStringLiteral("1")}});
    // Replaces the source set by the fixture with a folder that does not exist, so writing the
    // working copy fails.
    area.setSource(&checklist.edits(), checklist.folder() + QStringLiteral("/no such folder"));
    area.showRow(row);
    QSignalSpy started(&area, &DistributionArea::editingStarted);
    // The failure goes on to the global error handler (asked for directly: an exception
    // through a button's click leaks Qt's guard of the button).
    EXPECT_ANY_THROW(emit area.panel()->modifyRequested());
    // The failure must come before any visible change: no editing state, no editingStarted signal,
    // and the panel still in place.
    EXPECT_FALSE(area.isEditing());
    EXPECT_EQ(started.count(), 0);
    EXPECT_TRUE(area.panel()->isVisible());
    EXPECT_FALSE(area.editor()->isVisible());
}

// VARDELIO_SCREENSHOTS=<folder> test_distribution --gtest_filter=*Screenshot*
TEST_F(EditorWindow, Screenshot)
{
    const QByteArray folder = qgetenv("VARDELIO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VARDELIO_SCREENSHOTS not set";
    const int row = checklist.addTaxon({{QStringLiteral("piem"), QStringLiteral("1")},
                                        {QStringLiteral("valdao"), QStringLiteral("1")},
                                        {QStringLiteral("lomb"), QStringLiteral("1")},
                                        {QStringLiteral("emilrom"), QStringLiteral("?")}},
                                       true);
    openOn(row);
    click(9);  // Toscana present
    click(16); // Puglia present
    click(21);
    click(21); // Sicilia doubtful
    // The new size reaches the child widgets through the event loop, so events are processed
    // before the picture is taken.
    area.resize(300, 470);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/distrib_editor.png")));
}
