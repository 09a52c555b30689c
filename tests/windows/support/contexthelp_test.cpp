#include "platform/services/scriptedservices.h"
#include "windows/support/help/contexthelp.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ContextHelp, F1OpensThePageOfTheTopicNearestToTheFocus)
{
    testkit::TempDir app;
    platform::ScriptedServices services;
    platform::ScopedServices scoped(services);
    windows::ContextHelp help(app.path());
    qApp->installEventFilter(&help);

    QWidget window;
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

    // The pages are put beside the program as they are asked for; a topic
    // without a page gets the index.
    struct Case {
        QLineEdit* focus;
        int topic;
        const char* page;
    };
    for (const Case& c : {Case{withTopic, 4, "Help/4.html"}, Case{plain, 29, "Help/29.html"},
                          Case{withoutPage, 98, "Help/index.html"}}) {
        SCOPED_TRACE(c.page);
        services.forget();
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_F1);
        EXPECT_EQ(help.lastTopic(), c.topic);
        ASSERT_EQ(services.openedUrls().size(), 1);
        EXPECT_EQ(services.openedUrls()[0], QUrl::fromLocalFile(app.file(QString::fromLatin1(c.page))));
        EXPECT_TRUE(QFileInfo::exists(app.file(QString::fromLatin1(c.page))));
    }
    EXPECT_TRUE(services.messages().empty());

    // A page changed on disk is written again from the program's own copy.
    QFile page(app.file(QStringLiteral("Help/4.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("rovinata");
    page.close();
    withTopic->setFocus();
    QTest::keyClick(withTopic, Qt::Key_F1);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<h1>Dati di collezione nella checklist italiana</h1>"));
    qApp->removeEventFilter(&help);
}

// Where the pages cannot be written nor found, the user is told so and nothing is opened.
TEST(ContextHelp, WithoutAPlaceForThePagesTheUserIsTold)
{
    testkit::TempDir app;
    QFile notAFolder(app.file(QStringLiteral("programma")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    platform::ScriptedServices services;
    platform::ScopedServices scoped(services);
    windows::ContextHelp help(notAFolder.fileName());
    help.open(29);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text,
              QStringLiteral("Le pagine della guida non si trovano nella cartella Help del programma."));
    EXPECT_TRUE(services.openedUrls().isEmpty());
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
    EXPECT_EQ(windows::ContextHelp::topicFor(editor), 11);
}

} // namespace
