/*
 * Drives the context help with real widgets and F1 presses: the key goes to the focused widget,
 * the topic comes from it or from the widget around it, and the help window shows the page of that
 * number. The first test follows that whole path through an event filter on the application. The
 * second asks the static topic lookup alone, for a grid and an editor inside it.
 */
#include "platform/services/scriptedservices.h"
#include "windows/support/help/contexthelp.h"
#include "windows/support/help/helpwindow.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ContextHelp, F1OpensTheHelpWindowAtThePageOfTheTopicNearestToTheFocus)
{
    platform::ScriptedServices services;
    platform::ScopedServices scoped(services);
    windows::ContextHelp help;
    // Installed on the application, the filter sees F1 whichever widget has the focus; it has to
    // come off again before the local help object is destroyed.
    qApp->installEventFilter(&help);

    QWidget window;
    // The window's topic is the fallback: the plain box has none of its own, so F1 there must
    // climb to 29.
    window.setProperty(windows::ContextHelp::kTopicProperty, 29);
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* withTopic = new QLineEdit;
    withTopic->setProperty(windows::ContextHelp::kTopicProperty, 4);
    auto* withoutPage = new QLineEdit;
    withoutPage->setProperty(windows::ContextHelp::kTopicProperty, 98);
    layout->addWidget(plain);
    layout->addWidget(withTopic);
    layout->addWidget(withoutPage);
    window.show();
    QApplication::setActiveWindow(&window);

    // A topic without a page gets the index; one help window serves them all.
    struct Case {
        QLineEdit* focus;
        int topic;
        const char* page;
    };
    for (const Case& c : {Case{withTopic, 4, "qrc:/help/4.html"}, Case{plain, 29, "qrc:/help/29.html"},
                          Case{withoutPage, 98, "qrc:/help/index.html"}}) {
        SCOPED_TRACE(c.page);
        // Each round starts by giving the test window the activation back, since the help window
        // opened by the round before may have taken it.
        QApplication::setActiveWindow(&window);
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_F1);
        EXPECT_EQ(help.lastTopic(), c.topic);
        ASSERT_NE(windows::HelpWindow::current(), nullptr);
        EXPECT_TRUE(windows::HelpWindow::current()->isVisible());
        EXPECT_EQ(windows::HelpWindow::current()->page(), QUrl(QString::fromLatin1(c.page)));
    }
    int helpWindows = 0;
    // Counted by object name among the top-level widgets, so a second help window would show up
    // even if it were hidden.
    for (QWidget* top : QApplication::topLevelWidgets())
        helpWindows += top->objectName() == QLatin1String("frmGuida");
    EXPECT_EQ(helpWindows, 1);
    EXPECT_TRUE(services.openedUrls().isEmpty());
    EXPECT_TRUE(services.messages().empty());
    qApp->removeEventFilter(&help);
    // The help window is shared through current() and not owned by this test's objects, so it is
    // deleted by hand.
    delete windows::HelpWindow::current();
}

// A grid's current cell may carry its own topic; a cell without one, or no
// current cell, leaves the grid's.
TEST(ContextHelp, TheCurrentCellOfAGridMayNameItsOwnTopic)
{
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 1), 13, windows::ContextHelp::kTopicRole);
    QTableView grid;
    grid.setModel(&model);
    grid.setProperty(windows::ContextHelp::kTopicProperty, 11);
    auto* editor = new QLineEdit(grid.viewport());

    EXPECT_EQ(windows::ContextHelp::topicFor(&grid), 11);
    grid.setCurrentIndex(model.index(0, 1));
    EXPECT_EQ(windows::ContextHelp::topicFor(&grid), 13);
    EXPECT_EQ(windows::ContextHelp::topicFor(editor), 13); // a cell editor lies in the grid's viewport
    grid.setCurrentIndex(model.index(0, 0));
    // Cell (0, 0) has nothing stored under the topic role, so the lookup falls back from 13 to the
    // grid's 11.
    EXPECT_EQ(windows::ContextHelp::topicFor(editor), 11);
}

} // namespace
