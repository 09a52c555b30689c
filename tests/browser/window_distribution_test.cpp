// The distribution editor hosted on the page "Italia": what stays locked while it is open.
#include "window_fixture.h"

#include "distribution/editor/distributionarea.h"

#include <QPushButton>
#include <QToolButton>

namespace windowtest {
namespace {

using DistributionHostTest = WindowTest;

// Starts from a taxon that is held, so tab 2 is open beforehand and its being shut can only come
// from the edit. Activation must not work the tab out again from the taxon while the editor is
// open; cancelling does, and the tab returns.
TEST_F(DistributionHostTest, AnActivationWhileEditingLeavesCollezDisabled)
{
    distribution::DistributionArea* area = window->distributionArea();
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

// Each button is unlocked only if it was usable before the edit. Both cases are run: first with a
// region and a search set, left by cancel, then with both filters emptied, left by save.
TEST_F(DistributionHostTest, TheFilterResetButtonsAreLockedAndComeBackAsTheyWere)
{
    // The region and the typed text give the two buttons something to clear, which is what enables
    // them. "bre" still matches brevicollis, so the row can be selected.
    choose(in<QComboBox>(italianPanel(), "Combo6"), QStringLiteral("Sicilia"));
    QTest::keyClicks(in<QLineEdit>(italianPanel(), "Text1"), QStringLiteral("bre"));
    auto* reset = in<QToolButton>(italianPanel(), "cmdReset");
    auto* clearRegion = in<QToolButton>(italianPanel(), "Command1");
    ASSERT_TRUE(reset->isEnabled());
    ASSERT_TRUE(clearRegion->isEnabled());
    selectRow(italianPage(), QStringLiteral("brevicollis"));

    distribution::DistributionArea* area = window->distributionArea();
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
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    area->panel()->modifyButton()->click();
    area->editor()->saveButton()->click();
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_FALSE(clearRegion->isEnabled());
    // A widget counts as disabled while its parent is, so Combo4 being usable shows that the panel
    // is unlocked and the two buttons are off by their own state.
    EXPECT_TRUE(in<QWidget>(italianPanel(), "Combo4")->isEnabled());
}

} // namespace
} // namespace windowtest
