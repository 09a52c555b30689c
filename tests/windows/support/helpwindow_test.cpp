/*
 * Exercises the single help window through its controls: opening by topic number, links, back and
 * forward, word search, and use from inside a modal dialog. Each test starts with the window open
 * at page 15, which is therefore the first entry of its history. Pages are compared by their
 * resource address, and web links by what the scripted services recorded.
 */
#include "platform/services/scriptedservices.h"
#include "windows/modal.h"
#include "windows/support/help/helpwindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { help = windows::HelpWindow::open(15); }
    // Deleting the shared window gives the next test a new one with an empty history. The services
    // are then asked for problems, so an unexpected request fails the test that caused it.
    void TearDown() override
    {
        delete windows::HelpWindow::current();
        EXPECT_TRUE(services.problems().isEmpty()) << qPrintable(services.describe());
    }

    // Finds a control by object name and type; the result is null if either does not match.
    template <typename T = QWidget>
    T* control(const char* name) { return help->findChild<T*>(QString::fromLatin1(name)); }
    QTextBrowser* browser() { return control<QTextBrowser>("brwPagina"); }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    static QUrl page(const char* name) { return QUrl(QStringLiteral("qrc:/help/") + QLatin1String(name)); }

    platform::ScriptedServices services;
    // Declared after services, so it is built from a finished object and destroyed before it.
    platform::ScopedServices scoped{services};
    windows::HelpWindow* help = nullptr;
};

TEST_F(HelpWindowTest, AWindowOfTheProgramInItalian)
{
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->objectName(), QStringLiteral("frmGuida"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Guida di Vardelio"));
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    // The object names are what the other tests click on, the captions what the user reads.
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"cmdIndice", "Indice"}, {"cmdIndietro", "Indietro"}, {"cmdAvanti", "Avanti"},
                   {"cmdCerca", "Cerca"}, {"cmdChiudi", "Chiudi"}};
    for (const auto& b : buttons) {
        ASSERT_NE(control<QPushButton>(b.name), nullptr) << b.name;
        EXPECT_EQ(control<QPushButton>(b.name)->text(), QLatin1String(b.caption));
    }
    EXPECT_EQ(control<QLineEdit>("txtCerca")->placeholderText(), QStringLiteral("Parole da cercare"));
    EXPECT_EQ(help->page(), page("15.html"));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Inserimento dei dati di cattura")));
    // Opening another topic returns the same pointer; only the page changes, from 15 to 7.
    EXPECT_EQ(windows::HelpWindow::open(7), help); // one window
    EXPECT_EQ(help->page(), page("7.html"));
}

// Links move between the pages, back and forward retrace them, the index is
// one click away; a web address goes to the shell.
TEST_F(HelpWindowTest, LinksBackForwardAndIndex)
{
    // The opening page is the first in the history, so there is nothing to go back to.
    EXPECT_FALSE(control("cmdIndietro")->isEnabled());
    // The browser's signal is emitted directly, which saves finding the link on screen. The
    // address is relative and must be resolved to the help folder.
    emit browser()->anchorClicked(QUrl(QStringLiteral("16.html")));
    EXPECT_EQ(help->page(), page("16.html"));
    // The history is now 15, 16, index. Two steps back lead to 16 and 15, where Back is disabled;
    // two steps forward lead to 16 and the index again.
    click("cmdIndice");
    EXPECT_EQ(help->page(), page("index.html"));
    ASSERT_TRUE(control("cmdIndietro")->isEnabled());
    click("cmdIndietro");
    EXPECT_EQ(help->page(), page("16.html"));
    click("cmdIndietro");
    EXPECT_EQ(help->page(), page("15.html"));
    EXPECT_FALSE(control("cmdIndietro")->isEnabled());
    click("cmdAvanti");
    EXPECT_EQ(help->page(), page("16.html"));
    // The second step forward uses the keyboard, Alt+Right with the focus target being the page
    // itself.
    QTest::keyClick(browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(help->page(), page("index.html"));

    const QUrl web(QStringLiteral("https://www.example.org/carabidi"));
    emit browser()->anchorClicked(web);
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{web});
    // The outside address was handed over, so the help page must stay where it was.
    EXPECT_EQ(help->page(), page("index.html"));
}

// The search lists the pages holding every word, case and accents aside,
// and opens them from its list.
TEST_F(HelpWindowTest, TheSearchListsThePagesHoldingEveryWord)
{
    auto* words = control<QLineEdit>("txtCerca");
    words->setFocus();
    // Typed in capitals and without the accent, to be matched against the text of the pages.
    QTest::keyClicks(words, QStringLiteral("MODALITA cattura"));
    QTest::keyClick(words, Qt::Key_Return);
    const QString results = browser()->toPlainText();
    EXPECT_TRUE(results.startsWith(QStringLiteral("Ricerca: MODALITA cattura"))) << qPrintable(results);
    EXPECT_TRUE(results.contains(QStringLiteral("Inserimento dei dati di cattura")));
    EXPECT_TRUE(results.contains(QStringLiteral("Ambiente e metodo di cattura")));
    // A page that does not hold both words must be left out.
    EXPECT_FALSE(results.contains(QStringLiteral("Sinonimie")));
    emit browser()->anchorClicked(QUrl(QStringLiteral("17.html")));
    EXPECT_EQ(help->page(), page("17.html"));
    EXPECT_TRUE(browser()->textCursor().hasSelection()); // the first word found is shown
    // The result list is an entry of the history like a page, so Back from page 17 returns to it.
    click("cmdIndietro");
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Ricerca:")));

    words->clear();
    QTest::keyClicks(words, QStringLiteral("ornitorinco"));
    // This search starts from the button, the first one from the Return key.
    click("cmdCerca");
    EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("Nessuna pagina della guida")));
}

// From inside a modal window the help stays usable: its buttons take clicks.
TEST_F(HelpWindowTest, OpenedFromAModalWindowItTakesClicks)
{
    // Closed but not deleted: the dialog's callback expects open() to bring back this same object.
    help->close();
    QDialog dialog;
    dialog.setModal(true);
    bool ran = false;
    // Queued before exec(), which blocks until the callback rejects the dialog.
    windowtest::whenModalOpens(
        [&](QWidget*) {
            windows::HelpWindow* opened = windows::HelpWindow::open(34);
            EXPECT_EQ(opened, help);
            EXPECT_EQ(help->page(), page("34.html"));
            // Through the window, as the desktop delivers it: a blocked window drops it.
            QPushButton* index = control<QPushButton>("cmdIndice");
            // The button's centre is converted to the window's coordinates, because the click is
            // sent to the native window and not to the button.
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, index->mapTo(help, index->rect().center()));
            EXPECT_EQ(help->page(), page("index.html"));
            dialog.reject();
        },
        &ran);
    dialog.exec();
    // Guards against a callback that did not run, in which case its expectations would not have
    // been checked.
    EXPECT_TRUE(ran);
}

} // namespace
