// The distribution editor hosted on the page "Italia": what stays locked while it is open.
#include "window_fixture.h"

#include "distribution/editor/distributionarea.h"

#include <QPushButton>

namespace windowtest {
namespace {

using DistributionHostTest = WindowTest;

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

} // namespace
} // namespace windowtest
