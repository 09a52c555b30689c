// Help topics that F1 finds from the focus: the window's, its pages', its grids' and their columns'.
#include "windows/window_fixture.h"

#include "support/help/helppages.h"
#include "windows/support/help/contexthelp.h"
#include "windows/support/help/helpwindow.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace windowtest {
namespace {

using HelpTopicsTest = WindowTest;

// Checks which help topic number a widget, grid column or cell editor leads to, and that F1 shows
// that topic's page. Some tests ask ContextHelp::topicFor() directly; others install a ContextHelp
// as event filter on the application, send F1 to the focused widget and read lastTopic() or the
// page of HelpWindow::current(). That help window outlives the key press, so a test that opens it
// also deletes it. One test gathers the topic numbers from the widgets, the models and the sources
// and looks each up in the help pages.
TEST_F(HelpTopicsTest, WindowPagesAndGridsNameTheirTopics)
{
    // The fixture's window has had its first activation; a new one has not.
    EXPECT_EQ(windows::ContextHelp::topicFor(window.get()), 29);
    // The old window goes first: make_unique would otherwise build the second one on the same
    // folder while the first still exists.
    window.reset();
    window = std::make_unique<windows::ChecklistWindow>(folder.path(), kStartupCaption, services);
    EXPECT_EQ(windows::ContextHelp::topicFor(window.get()), 1);
    window.reset();
    open();
    EXPECT_EQ(windows::ContextHelp::topicFor(window.get()), 29);

    struct Case {
        QWidget* widget;
        int topic;
    };
    // The Italian grid shares topic 29 with the activated window, while the world grid has 11,
    // apart from the 12 of the side frame's world page.
    for (const Case& c : {Case{pageframe1()->widget(2), 14}, Case{pageframe1()->widget(3), 19},
                          Case{pageframe2()->widget(1), 12}, Case{pageframe2()->widget(2), 15},
                          Case{italianPanel(), 10}, Case{worldPanel(), 10}, Case{grid(italianPage()), 29},
                          Case{grid(worldPage()), 11}}) {
        // The eight cases fail on the same line, so the trace names the widget concerned.
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(windows::ContextHelp::topicFor(c.widget), c.topic);
    }
}

// F1 on a cell asks for its column's topic, else for the grid's; in an open
// cell editor too.
TEST_F(HelpTopicsTest, F1OnAGridCellAsksForTheTopicOfItsColumn)
{
    windows::ContextHelp help;
    // A filter on the application sees the key whichever widget receives it, the editor inside a
    // cell included.
    qApp->installEventFilter(&help);

    struct Case {
        int page;
        const char* field;
        int topic;
    };
    // The same field can differ by page: "numero" falls back to the grid's 29 on page 0 but has
    // its own 13 on page 1. "area" on page 1 has none and gets the world grid's 11.
    const Case cases[] = {
        {0, "in_coll", 4}, {0, "in_collm", 4}, {0, "in_collf", 4}, {0, "posiz", 4}, {0, "docum", 9},
        {0, "numero", 29}, {0, "offer", 29}, {0, "taxon", 29},
        {1, "in_coll", 13}, {1, "numero", 13}, {1, "in_collm", 13}, {1, "in_collf", 13}, {1, "posiz", 13},
        {1, "area", 11}, {1, "offer", 11}, {1, "taxon", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.field);
        // A page that is not current is hidden, and a hidden widget cannot take the focus.
        pageframe1()->setCurrentIndex(c.page);
        QWidget* page = pageframe1()->widget(c.page);
        windows::ChecklistGrid* g = grid(page);
        const int row = rowOf(page, QStringLiteral("italicus"));
        ASSERT_GE(row, 0);
        g->setFocus();
        // Row and column are looked up for each case, because each page has its own model.
        g->setCurrentIndex(g->model()->index(row, model(page)->columnOf(c.field)));
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_EQ(help.lastTopic(), c.topic);
    }

    // In the editor of the male count.
    pageframe1()->setCurrentIndex(0);
    windows::ChecklistGrid* g = grid(italianPage());
    const QModelIndex males = g->model()->index(rowOf(italianPage(), QStringLiteral("italicus")),
                                                model(italianPage())->columnOf("in_collm"));
    g->setFocus();
    g->setCurrentIndex(males);
    g->edit(males);
    // For a cell being edited, indexWidget() returns the open editor; null here means that the
    // cell did not go into editing.
    QWidget* editor = g->indexWidget(males);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(help.lastTopic(), 4);
    // Escape drops the edit, so the count in the table stays as it was.
    QTest::keyClick(editor, Qt::Key_Escape);

    // The world page's taxon counter has its own topic; the Italian one the page's.
    pageframe1()->setCurrentIndex(1);
    // "Text1" exists in several containers, so the search is bound to one parent. The panel's
    // field gets 10, the topic of the panel itself.
    EXPECT_EQ(windows::ContextHelp::topicFor(in<QLineEdit>(worldPage(), "Text1")), 6);
    EXPECT_EQ(windows::ContextHelp::topicFor(in<QLineEdit>(italianPage(), "Text1")), 1);
    EXPECT_EQ(windows::ContextHelp::topicFor(in<QLineEdit>(worldPanel(), "Text1")), 10);
    qApp->removeEventFilter(&help);
    EXPECT_TRUE(services.openedUrls().isEmpty());
    // A help window left open would be found by the next test as the current one.
    delete windows::HelpWindow::current();
}

} // namespace
} // namespace windowtest

namespace windowtest {
namespace {

// Every topic the program names has its own page: the topics of the main
// window's controls and grid columns, and those the other windows set.
TEST_F(HelpTopicsTest, EveryTopicOfTheProgramHasItsPage)
{
    // A set, since many columns and widgets share a topic.
    QSet<int> topics;
    for (QObject* object : window->findChildren<QObject*>()) {
        // An object without the property yields an invalid variant, which converts to 0 and is
        // skipped.
        const int topic = object->property(windows::ContextHelp::kTopicProperty).toInt();
        if (topic > 0)
            topics.insert(topic);
    }
    for (QWidget* page : {italianPage(), worldPage()})
        for (int column = 0; column < model(page)->columnCount(); ++column) {
            const int topic = model(page)->index(0, column).data(windows::ContextHelp::kTopicRole).toInt();
            if (topic > 0)
                topics.insert(topic);
        }
    // The windows opened from the grids and menus name theirs in their sources.
    const QRegularExpression named(QStringLiteral(R"((?:"helpTopic"|kTopicProperty|kHelpTopic|helpTopic)\s*[,=]\s*(\d+))"));
    // Only a literal number in a .cpp file is found: "helpTopic", 12 gives 12, a number passed
    // through a variable gives nothing.
    QDirIterator sources(QStringLiteral(VARDELIO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch& match : named.globalMatch(text))
            topics.insert(match.captured(1).toInt());
    }
    // With an empty set the loop below would check nothing and pass.
    ASSERT_TRUE(topics.contains(31) && topics.contains(4) && topics.contains(29)) << "the topics were not found";

    QFile index(QStringLiteral(":/help/index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    for (const int topic : topics) {
        SCOPED_TRACE(topic);
        // Getting the index address for a topic counts as having no page of its own.
        EXPECT_NE(support::help::pageUrl(topic), support::help::indexUrl());
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(topic)));
    }
}

// F1 on the real window opens the help window at the page of the control
// with the focus, whatever the machine has installed: the shell is not asked.
TEST_F(HelpTopicsTest, F1OpensThePageOfTheFocusedControlInTheHelpWindow)
{
    windows::ContextHelp help;
    qApp->installEventFilter(&help);
    struct Case {
        int side;
        const char* field;
        const char* page;
    };
    // "txtData" leads to 15, the topic of its whole page, while the other two fields of that page
    // lead to 16 and 18.
    for (const Case& c : {Case{0, "Text1", "10.html"}, Case{1, "Text1", "10.html"}, Case{2, "txtData", "15.html"},
                          Case{2, "txtCoord1", "16.html"}, Case{2, "txtLegit", "18.html"}}) {
        SCOPED_TRACE(c.page);
        QWidget* side = pageframe2()->widget(c.side);
        // The collection page starts disabled, and a disabled widget takes no focus; the field
        // itself is enabled below for the same reason.
        side->setEnabled(true);
        pageframe2()->setCurrentIndex(c.side);
        QWidget* field = side->findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        field->setEnabled(true);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        windows::HelpWindow* shown = windows::HelpWindow::current();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->page(), QUrl(QStringLiteral("qrc:/help/") + QLatin1String(c.page)));
    }
    pageframe1()->setCurrentIndex(0);
    windows::ChecklistGrid* g = grid(italianPage());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rowOf(italianPage(), QStringLiteral("italicus")),
                                         model(italianPage())->columnOf("in_coll")));
    QTest::keyClick(g, Qt::Key_F1);
    EXPECT_EQ(windows::HelpWindow::current()->page(), QUrl(QStringLiteral("qrc:/help/4.html")));
    // Being among the top-level widgets shows that the help is a window of its own, not a child of
    // the main one.
    EXPECT_EQ(qApp->topLevelWidgets().count(windows::HelpWindow::current()), 1);
    EXPECT_TRUE(services.openedUrls().isEmpty());
    qApp->removeEventFilter(&help);
    delete windows::HelpWindow::current();
}

} // namespace
} // namespace windowtest

namespace windowtest {
namespace {

// VARDELIO_SCREENSHOTS=<folder> test_windows --gtest_filter=*Screenshot*
TEST_F(HelpTopicsTest, Screenshot)
{
    const QByteArray folder = qgetenv("VARDELIO_SCREENSHOTS");
    // An unset variable and an empty one both end here.
    if (folder.isEmpty())
        GTEST_SKIP() << "VARDELIO_SCREENSHOTS not set";
    windows::ContextHelp help;
    qApp->installEventFilter(&help);
    QWidget* entry = pageframe2()->widget(2);
    entry->setEnabled(true);
    pageframe2()->setCurrentIndex(2);
    QWidget* date = entry->findChild<QWidget*>(QStringLiteral("txtData"));
    date->setEnabled(true);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_F1);
    windows::HelpWindow* shown = windows::HelpWindow::current();
    ASSERT_NE(shown, nullptr);
    shown->resize(720, 640);
    // Runs the event loop for at least 100 ms, so that layout and painting are done before the
    // grab.
    for (int i = 0; i < 10; ++i)
        QTest::qWait(10);
    // The folder must exist already: save() creates none and returns false.
    EXPECT_TRUE(shown->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/guida_inserimento.png")));
    qApp->removeEventFilter(&help);
    delete shown;
}

} // namespace
} // namespace windowtest
