// Help topics that F1 finds from the focus: the window's, its pages' and its grids'.
#include "window_fixture.h"

#include "support/help/contexthelp.h"

namespace windowtest {
namespace {

using HelpTopicsTest = WindowTest;

TEST_F(HelpTopicsTest, WindowPagesAndGridsNameTheirTopics)
{
    // The fixture's window has had its first activation; a new one has not.
    EXPECT_EQ(support::ContextHelp::topicFor(window.get()), 29);
    window.reset();
    window = std::make_unique<browser::ChecklistWindow>(folder.path(), kStartupCaption, services);
    EXPECT_EQ(support::ContextHelp::topicFor(window.get()), 1);
    window.reset();
    open();
    EXPECT_EQ(support::ContextHelp::topicFor(window.get()), 29);

    struct Case {
        QWidget* widget;
        int topic;
    };
    for (const Case& c : {Case{pageframe1()->widget(2), 14}, Case{pageframe1()->widget(3), 19},
                          Case{pageframe2()->widget(1), 12}, Case{pageframe2()->widget(2), 15},
                          Case{italianPanel(), 10}, Case{worldPanel(), 10}, Case{grid(italianPage()), 29},
                          Case{grid(worldPage()), 11}}) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(support::ContextHelp::topicFor(c.widget), c.topic);
    }
}

} // namespace
} // namespace windowtest
