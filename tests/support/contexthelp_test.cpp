/*
 * Checks which help topic F1 picks and what happens with the help file. The help object works as
 * an event filter on the application, while scripted services record messages and opened addresses
 * instead of showing them. Topics are plain properties on widgets or data in a model, and the
 * nearest one to the focus wins.
 */
#include "platform/services/scriptedservices.h"
#include "support/help/contexthelp.h"
#include "testkit/tempdir.h"

#include <QFile>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ContextHelp, F1OpensTheHelpFileAtTheTopicNearestToTheFocus)
{
    // Plays the program's folder, which has no help file until the test creates one.
    testkit::TempDir app;
    platform::ScriptedServices services;
    platform::ScopedServices scoped(services);
    support::ContextHelp help(app.path());
    qApp->installEventFilter(&help);

    QWidget window;
    // The first line edit has no topic of its own, so F1 there must climb to the window and find
    // 29. The second carries 4, which must win over the window's.
    window.setProperty(support::ContextHelp::kTopicProperty, 29);
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* withTopic = new QLineEdit;
    withTopic->setProperty(support::ContextHelp::kTopicProperty, 4);
    layout->addWidget(plain);
    layout->addWidget(withTopic);
    window.show();
    QApplication::setActiveWindow(&window);

    // Without the file the user is told so, and nothing is opened.
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_F1);
    EXPECT_EQ(help.lastTopic(), 29);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text,
              QStringLiteral("Il file della guida HelpStrimola.chm non si trova nella cartella del programma."));
    EXPECT_TRUE(services.openedUrls().isEmpty());

    // An empty file is enough, because only its presence decides between the message and the
    // opening.
    QFile file(app.file(QStringLiteral("HelpStrimola.chm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    withTopic->setFocus();
    QTest::keyClick(withTopic, Qt::Key_F1);
    EXPECT_EQ(help.lastTopic(), 4);
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls()[0], QUrl::fromLocalFile(app.file(QStringLiteral("HelpStrimola.chm"))));
    // The filter sits on the application, which outlives this test, so it is removed while help
    // still exists.
    qApp->removeEventFilter(&help);
}

// A grid's current cell may carry its own topic; a cell without one, or no
// current cell, leaves the grid's.
TEST(ContextHelp, TheCurrentCellOfAGridMayNameItsOwnTopic)
{
    // Only the cell in row 0, column 1 has a topic. The one in column 0 has none and falls back to
    // the grid's 11.
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 1), 13, support::ContextHelp::kTopicRole);
    QTableView grid;
    grid.setModel(&model);
    grid.setProperty(support::ContextHelp::kTopicProperty, 11);
    // A child of the viewport, where item views put their cell editors, so the search has to pass
    // through the viewport to reach the grid.
    auto* editor = new QLineEdit(grid.viewport());

    EXPECT_EQ(support::ContextHelp::topicFor(&grid), 11);
    grid.setCurrentIndex(model.index(0, 1));
    EXPECT_EQ(support::ContextHelp::topicFor(&grid), 13);
    EXPECT_EQ(support::ContextHelp::topicFor(editor), 13); // a cell editor lies in the grid's viewport
    grid.setCurrentIndex(model.index(0, 0));
    EXPECT_EQ(support::ContextHelp::topicFor(editor), 11);
}

} // namespace
