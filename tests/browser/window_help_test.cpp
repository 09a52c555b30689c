// Help topics that F1 finds from the focus: the window's, its pages', its grids' and their columns'.
#include "window_fixture.h"

#include "support/help/contexthelp.h"

#include <QFile>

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

// F1 on a cell asks for its column's topic, else for the grid's; in an open
// cell editor too.
TEST_F(HelpTopicsTest, F1OnAGridCellAsksForTheTopicOfItsColumn)
{
    support::ContextHelp help(folder.path());
    qApp->installEventFilter(&help);

    struct Case {
        int page;
        const char* field;
        int topic;
    };
    const Case cases[] = {
        {0, "in_coll", 4}, {0, "in_collm", 4}, {0, "in_collf", 4}, {0, "posiz", 4}, {0, "docum", 9},
        {0, "numero", 29}, {0, "offer", 29}, {0, "taxon", 29},
        {1, "in_coll", 13}, {1, "numero", 13}, {1, "in_collm", 13}, {1, "in_collf", 13}, {1, "posiz", 13},
        {1, "area", 11}, {1, "offer", 11}, {1, "taxon", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.field);
        pageframe1()->setCurrentIndex(c.page);
        QWidget* page = pageframe1()->widget(c.page);
        browser::ChecklistGrid* g = grid(page);
        const int row = rowOf(page, QStringLiteral("italicus"));
        ASSERT_GE(row, 0);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, model(page)->columnOf(c.field)));
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_EQ(help.lastTopic(), c.topic);
    }

    // In the editor of the male count.
    pageframe1()->setCurrentIndex(0);
    browser::ChecklistGrid* g = grid(italianPage());
    const QModelIndex males = g->model()->index(rowOf(italianPage(), QStringLiteral("italicus")),
                                                model(italianPage())->columnOf("in_collm"));
    g->setFocus();
    g->setCurrentIndex(males);
    g->edit(males);
    QWidget* editor = g->indexWidget(males);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(help.lastTopic(), 4);
    QTest::keyClick(editor, Qt::Key_Escape);

    // The world page's taxon counter has its own topic; the Italian one the page's.
    pageframe1()->setCurrentIndex(1);
    EXPECT_EQ(support::ContextHelp::topicFor(in<QLineEdit>(worldPage(), "Text1")), 6);
    EXPECT_EQ(support::ContextHelp::topicFor(in<QLineEdit>(italianPage(), "Text1")), 1);
    EXPECT_EQ(support::ContextHelp::topicFor(in<QLineEdit>(worldPanel(), "Text1")), 10);
    qApp->removeEventFilter(&help);
    EXPECT_EQ(services.openedUrls().size(), qsizetype(std::size(cases)) + 1);
}

} // namespace
} // namespace windowtest
