// The distribution editor hosted on the page "Italia": what stays locked while it is open.
#include "windows/window_fixture.h"

#include "windows/distribution/editor/distributionarea.h"
#include "windows/support/help/contexthelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace windowtest {
namespace {

using DistributionHostTest = WindowTest;

// The tab at index 2 is open because the selected taxon is held. Opening the editor must close it,
// and activating the window must not open it again while editing lasts. Only leaving the editor
// gives it back.
TEST_F(DistributionHostTest, AnActivationWhileEditingLeavesCollezDisabled)
{
    windows::DistributionArea* area = window->distributionArea();
    selectRow(italianPage(), QStringLiteral("brevicollis")); // held
    ASSERT_TRUE(pageframe2()->isTabEnabled(2));
    area->panel()->modifyButton()->click();
    ASSERT_TRUE(area->isEditing());
    ASSERT_FALSE(pageframe2()->isTabEnabled(2));

    window->activate(); // the user comes back to the window from another one
    EXPECT_FALSE(pageframe2()->isTabEnabled(2));

    area->editor()->cancelButton()->click();
    EXPECT_TRUE(pageframe2()->isTabEnabled(2)) << "brevicollis is held";
}

// Two rounds, each leaving the editor by a different way: the first with both filters set and
// Annulla, the second with both filters empty and a save. The buttons must return to the state
// they had before editing, whatever it was.
TEST_F(DistributionHostTest, TheFilterResetButtonsAreLockedAndComeBackAsTheyWere)
{
    // A region and a typed text are what make the two buttons usable. The assertions below fix
    // that starting state, since a button already disabled would prove nothing about the lock.
    choose(in<QComboBox>(italianPanel(), "Combo6"), QStringLiteral("Sicilia"));
    QTest::keyClicks(in<QLineEdit>(italianPanel(), "Text1"), QStringLiteral("bre"));
    auto* reset = in<QToolButton>(italianPanel(), "cmdReset");
    auto* clearRegion = in<QToolButton>(italianPanel(), "Command1");
    ASSERT_TRUE(reset->isEnabled());
    ASSERT_TRUE(clearRegion->isEnabled());
    selectRow(italianPage(), QStringLiteral("brevicollis"));

    windows::DistributionArea* area = window->distributionArea();
    area->panel()->modifyButton()->click();
    ASSERT_TRUE(area->isEditing());
    EXPECT_FALSE(reset->isEnabled()) << "emptying the search would change the taxon";
    EXPECT_FALSE(clearRegion->isEnabled()) << "clearing the region would change the taxon";

    area->editor()->cancelButton()->click();
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_TRUE(clearRegion->isEnabled());

    // Buttons that were unusable before stay so afterwards.
    reset->click();
    clearRegion->click();
    ASSERT_FALSE(reset->isEnabled());
    ASSERT_FALSE(clearRegion->isEnabled());
    // Emptying the filters can change the current taxon, so the row is chosen again before the
    // editor opens.
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    area->panel()->modifyButton()->click();
    area->editor()->saveButton()->click();
    // A plain "enable everything" on leaving the editor would fail here: the two buttons stay
    // disabled, while Combo4 comes back enabled.
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_FALSE(clearRegion->isEnabled());
    EXPECT_TRUE(in<QWidget>(italianPanel(), "Combo4")->isEnabled());
}

// The list is filtered on Sicilia, and the edit takes away the very mark that let the taxon into
// it. Saving must keep the row listed and current; only choosing the filter again drops it.
TEST_F(DistributionHostTest, ATaxonTakenOutOfTheFilteredRegionStaysListedUntilTheNextRebuild)
{
    choose(in<QComboBox>(italianPanel(), "Combo6"), QStringLiteral("Sicilia"));
    ASSERT_GE(rowOf(italianPage(), QStringLiteral("italicus")), 0);
    selectRow(italianPage(), QStringLiteral("italicus"));

    windows::DistributionArea* area = window->distributionArea();
    area->panel()->modifyButton()->click();
    ASSERT_TRUE(area->isEditing());
    QCoreApplication::processEvents(); // the editor's layout settles once shown
    auto* map = area->editor()->map();
    auto* sicily = map->findChild<windows::RegionClickArea*>(QStringLiteral("Command21"));
    ASSERT_TRUE(sicily);
    // The click goes to the map widget itself; the region object only supplies a point that lies
    // within it.
    QTest::mouseClick(map, Qt::LeftButton, {}, sicily->pointInside()); // "1" -> "?"
    area->editor()->saveButton()->click();

    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "sic").toString().trimmed(), QStringLiteral("?"));
    EXPECT_GE(rowOf(italianPage(), QStringLiteral("italicus")), 0) << "no rebuild on save";
    EXPECT_EQ(currentCell(italianPage(), "taxon"), QStringLiteral("italicus Dejean, 1826"));
    // The two marks exclude each other on the panel's map: "1" shows the overlay, "?" shows the
    // doubt label and hides the overlay.
    EXPECT_TRUE(area->panel()->map()->doubtLabel(QStringLiteral("sic"))->isVisibleTo(window.get()));
    EXPECT_FALSE(area->panel()->map()->overlay(QStringLiteral("sic"))->isVisibleTo(window.get()));

    // Choosing the same region again is enough to rebuild the list. rowOf() below zero means that
    // the taxon is not listed.
    choose(in<QComboBox>(italianPanel(), "Combo6"), QStringLiteral("Sicilia"));
    EXPECT_LT(rowOf(italianPage(), QStringLiteral("italicus")), 0) << "\"?\" is not present";
}

// Marks and the endemic box are changed in the editor, then the window goes away without a save.
// The row on disk must hold none of those changes.
TEST_F(DistributionHostTest, ClosingTheWindowWhileEditingLeavesTheRowAsItWas)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    windows::DistributionArea* area = window->distributionArea();
    area->panel()->modifyButton()->click();
    // The clicks below aim at points on the map, so the layout has to be settled before they are
    // computed.
    QCoreApplication::processEvents();
    auto* map = area->editor()->map();
    for (int number : {21, 1, 22}) {
        auto* region = map->findChild<windows::RegionClickArea*>(QStringLiteral("Command%1").arg(number));
        ASSERT_TRUE(region);
        QTest::mouseClick(map, Qt::LeftButton, {}, region->pointInside());
    }
    area->editor()->endemicBox()->click();
    window->close();
    // The window is destroyed before the table is opened again, so the values below come from the
    // file on disk and not from tables still held in memory.
    window.reset();

    auto carabidae = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/carabidae.dbf")),
                                      dbf::OpenMode::ReadOnly);
    // Counts the matching rows: if none matched, the expectations in the loop would never run and
    // the test would pass without checking anything.
    int found = 0;
    for (int r = 0; r < carabidae->rowCount(); ++r) {
        if (!carabidae->value(r, u"taxon").toString().startsWith(QStringLiteral("italicus")))
            continue;
        ++found;
        EXPECT_EQ(carabidae->value(r, u"sic").toString().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(carabidae->value(r, u"valdao").toString().trimmed(), QString());
        EXPECT_EQ(carabidae->value(r, u"sar").toString().trimmed(), QString());
        EXPECT_FALSE(carabidae->value(r, u"endem").toBool());
    }
    EXPECT_EQ(found, 1);
}

// The same editor is opened and left four times, once for each place of the focus. Every pass
// makes real changes first, so that Escape has something to throw away.
TEST_F(DistributionHostTest, EscapeClosesTheEditorAsAnnullaDoesWhereverTheFocusIs)
{
    selectRow(italianPage(), QStringLiteral("italicus")); // Sicilia "1", nothing else
    windows::DistributionArea* area = window->distributionArea();
    windows::DistributionEditor* editor = area->editor();
    // Taken once, before the first pass: a change that slips through in one pass also shows in the
    // passes after it.
    const QStringList before = snapshot(window->session().tables().carabidae());
    struct Focus {
        const char* name;
        QWidget* widget; // none: where the clicks on the map leave it
    };
    const Focus focuses[] = {{"map", nullptr},
                             {"ChkEndem", editor->endemicBox()},
                             {"cmdSave", editor->saveButton()},
                             {"cmdAnnulla", editor->cancelButton()}};
    for (const Focus& focus : focuses) {
        SCOPED_TRACE(focus.name);
        area->panel()->modifyButton()->click();
        ASSERT_TRUE(area->isEditing());
        QCoreApplication::processEvents(); // the editor's layout settles once shown
        auto* map = editor->map();
        for (int number : {21, 22}) {
            auto* region = map->findChild<windows::RegionClickArea*>(QStringLiteral("Command%1").arg(number));
            ASSERT_TRUE(region);
            QTest::mouseClick(map, Qt::LeftButton, {}, region->pointInside());
        }
        editor->endemicBox()->click();
        // click() on the box does not move the focus, so without a widget here it stays where the
        // clicks on the map left it.
        if (focus.widget)
            focus.widget->setFocus();
        // If no widget has the focus, the key goes to the window itself, and Escape must work from
        // there too.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key_Escape);

        EXPECT_FALSE(area->isEditing());
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(pageframe1()->isEnabled()) << "the grids are free again";
        EXPECT_TRUE(pageframe2()->isTabEnabled(1));
        EXPECT_EQ(snapshot(window->session().tables().carabidae()), before);
        // The panel goes back to the stored row: "1" for Sicilia shows its overlay, and the
        // clicked but discarded region shows none.
        EXPECT_TRUE(area->panel()->map()->overlay(QStringLiteral("sic"))->isVisibleTo(window.get()));
        EXPECT_FALSE(area->panel()->map()->overlay(QStringLiteral("sar"))->isVisibleTo(window.get()));
    }
}

// The editor is not opened first, so its inner widgets must lead to the topic even when nothing is
// being edited.
TEST_F(DistributionHostTest, HelpInsideTheEditorIsTopic3)
{
    windows::DistributionArea* area = window->distributionArea();
    EXPECT_EQ(windows::ContextHelp::topicFor(area->editor()->saveButton()), 3);
    EXPECT_EQ(windows::ContextHelp::topicFor(area->editor()->map()), 3);
}

// Overriding withOdonata() asks the base fixture for data with that order, which the test below
// has to choose.
class DistributionHostOdonataTest : public WindowTest {
    bool withOdonata() const override { return true; }
};

// Some controls are unusable under this order even before editing, so leaving the editor must not
// enable them along with the rest.
TEST_F(DistributionHostOdonataTest, UnderOdonataTheEditorGivesBackTheSubgenusAndMondoDisabled)
{
    choose(in<QComboBox>(window.get(), "cmbOrdine"), QStringLiteral("Odonata"));
    selectRow(italianPage(), QStringLiteral("cyanea"));
    windows::DistributionArea* area = window->distributionArea();
    area->panel()->modifyButton()->click();
    ASSERT_TRUE(area->isEditing());
    // Choosing an order would rebuild the list under the editor.
    EXPECT_FALSE(in<QComboBox>(window.get(), "cmbOrdine")->isEnabled());
    area->editor()->saveButton()->click();
    EXPECT_TRUE(in<QComboBox>(window.get(), "cmbOrdine")->isEnabled());
    // Under the default order Combo4 is enabled after a save, as the filter test above expects;
    // here it must stay disabled, while Combo3 is usable again.
    EXPECT_FALSE(in<QWidget>(italianPanel(), "Combo4")->isEnabled());
    EXPECT_FALSE(pageframe2()->isTabEnabled(1));
    EXPECT_TRUE(in<QWidget>(italianPanel(), "Combo3")->isEnabled());
}

} // namespace
} // namespace windowtest
