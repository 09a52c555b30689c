// The menu bar of the main window and the small windows it opens.
#include "windows/modal.h"
#include "windows/support/help/helpwindow.h"
#include "windows/window_fixture.h"

#include "windows/checklist/applicationmenu.h"
#include "data/handover.h"
#include "model/userrow.h"
#include "platform/savedvariables.h"
#include "windows/support/info/aboutwindow.h"
#include "windows/support/info/contactwindow.h"
#include "windows/support/info/disclaimerwindow.h"
#include "windows/support/info/userdatawindow.h"
#include "windows/support/splash/splashwindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

namespace windowtest {
namespace {

// Types any text, letters outside ASCII too, as key presses carrying it.
void typeText(QWidget* box, const QString& text)
{
    // The key code is 0, so the box can go only by the text the event carries; that is how ì, ♂ or
    // Ł get in without a key of their own. The loop walks UTF-16 units, one press and one release
    // for each.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so an event on the stack is enough and the text is in the
        // box before the next character is built.
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// Tests reach entries by name through the ApplicationMenu and trigger the action itself, without
// opening a pad; shownEntries looks at the real menu bar instead, to check what the user sees.
class MenuTest : public WindowTest {
protected:
    windows::ApplicationMenu* menu() { return window->applicationMenu(); }
    QAction* entry(const char* name)
    {
        // ASSERT cannot be used in a function that returns a value, so a missing entry is reported
        // by its name here and the pointer still goes to the caller.
        QAction* action = menu()->entry(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // The captions of a pad as shown, "-" for a separator.
    QStringList shownEntries(const char* pad)
    {
        QStringList captions;
        // The pad is found by its object name, not its caption. A missing one gives a list with a
        // placeholder, so the comparison in the test fails with a readable difference.
        auto* menu = window->menuBar()->findChild<QMenu*>(QString::fromLatin1(pad));
        if (!menu)
            return {QStringLiteral("<no pad>")};
        // Holds the last visible action. Hidden entries are skipped before it is set, so two
        // separators with only a hidden entry between them count as neighbours: A, -, hidden, -, B
        // gives A, -, B.
        QAction* previous = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator() && previous && previous->isSeparator())
                continue; // two separators in a row show as one
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            previous = action;
        }
        return captions;
    }
};

TEST_F(MenuTest, ThreePadsWithTheirHotKeysAndEntries)
{
    QStringList pads;
    // The hot key comes from the ampersand in the pad's caption, as in Alt+A, and the name after
    // it is the object name of the menu that shownEntries looks for.
    for (QAction* pad : window->menuBar()->actions())
        pads << QKeySequence::mnemonic(pad->text()).toString() + QLatin1Char(' ') + pad->menu()->objectName();
    EXPECT_EQ(pads, QStringList({"Alt+A Applicazione", "Alt+H Help", "Alt+I Informazioni"}));

    // Captions and separators are compared in order, so an entry added, moved or renamed in a pad
    // must be changed here too.
    EXPECT_EQ(shownEntries("Applicazione"),
              QStringList({"Dati utente", "-", "Consenti copie mutiple", "-", "Crea cartellini località",
                           "Esporta in formato Excel o CSV", "-", "Chiudi"}));
    EXPECT_EQ(shownEntries("Help"), QStringList({"Help Vardelio", "Vardelio sul Web", "-", "Controlla aggiornamenti"}));
    EXPECT_EQ(shownEntries("Informazioni"), QStringList({"Contatti", "Disclaimer", "-", "About"}));

    // The two entries run what they are given (the check here never reaches the network).
    int labelsOpened = 0, checks = 0;
    // The real opener and the real update check are replaced by counters, so no window opens. The
    // opener must receive the main window as its parent.
    menu()->setLabelsOpener([&](QWidget* parent) {
        EXPECT_EQ(parent, window.get());
        ++labelsOpened;
    });
    menu()->setUpdateCheck([&] { ++checks; });
    // trigger() runs the connected code before it returns, so the counters can be read right
    // after.
    entry("Cartellini")->trigger();
    entry("Aggiornamenti")->trigger();
    EXPECT_EQ(labelsOpened, 1);
    EXPECT_EQ(checks, 1);
}

// An entry that opens a window is greyed while the window is open, and only then.
TEST_F(MenuTest, EntriesAreGreyedWhileTheirWindowsAreOpen)
{
    // labelsWhileOpen starts as true, the opposite of what is expected, so the test fails if the
    // handler never gets to read the entry.
    bool ran = false;
    bool labelsWhileOpen = true;
    // The handler has to be set before the trigger: triggering the entry does not return until the
    // modal window is closed, and it is the handler that closes it.
    whenModalOpens(
        [&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), "CreaEtichetta");
            labelsWhileOpen = entry("Cartellini")->isEnabled();
            EXPECT_TRUE(entry("DatiUtente")->isEnabled());
            modal->close();
        },
        &ran);
    entry("Cartellini")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(labelsWhileOpen);
    // By the time trigger() returns the window has gone and the entry must be usable again.
    EXPECT_TRUE(entry("Cartellini")->isEnabled());

    // The same flag serves the second window, so it is cleared first. This one is left by its OK
    // button, to cover another way out than close().
    ran = false;
    bool userDataWhileOpen = true;
    whenModalOpens(
        [&](QWidget* modal) {
            EXPECT_NE(qobject_cast<windows::UserDataWindow*>(modal), nullptr);
            userDataWhileOpen = entry("DatiUtente")->isEnabled();
            EXPECT_TRUE(entry("About")->isEnabled());
            modal->findChild<QPushButton*>("cmdOk")->click();
        },
        &ran);
    entry("DatiUtente")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(userDataWhileOpen);
    EXPECT_TRUE(entry("DatiUtente")->isEnabled());
}

// Each choice writes multiplerun.mem again with the user's name of that moment.
TEST_F(MenuTest, AllowingMultipleCopiesRewritesTheFileEachTime)
{
    const QString file = folder.file(QStringLiteral("multiplerun.mem"));
    // Two names are needed to see the rewriting: after the pass for Mario Rossi the file exists
    // already, and the second pass must still find Anna Bianchi in it.
    for (const QString& name : {QStringLiteral("Mario Rossi"), QStringLiteral("Anna Bianchi")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(model::UserRow(window->session().tables().user()).set(u"nome", name));
        // Dropping what the earlier pass recorded lets the check below expect exactly one message
        // in both passes. The answer is queued before the trigger because the message appears
        // during it.
        services.forget();
        services.answerNextMessage(platform::Answer::Ok);
        entry("CopieMultiple")->trigger();
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(platform::SavedVariables::read(file).text(QStringLiteral("nutente")), name);
        ASSERT_EQ(services.messages().size(), 1u);
        const platform::ScriptedServices::Message& told = services.messages()[0];
        EXPECT_EQ(told.icon, platform::MessageIcon::Information);
        EXPECT_EQ(told.title, "Avvio copie multiple");
        EXPECT_EQ(told.text, "Questa copia di Vardelio potrà essere avviata dopo la chiusura anche se ne è aperta "
                             "un'altra copia.\nChiudere il programma, avviare l'altra copia e poi avviare di nuovo "
                             "questa.\nLa funzionalità si disabiliterà alla successiva chiusura di Vardelio");
    }
    // The next start takes the permission once.
    EXPECT_TRUE(data::handover::takeMultipleRun(folder.path()));
    // Taking the permission removes the file, which is what limits it to one start.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The help opens in the program's own window, at its index, and writes
// nothing beside the program; the web site goes to the browser.
TEST_F(MenuTest, HelpOpensInTheHelpWindowAndTheWebSiteInTheBrowser)
{
    // This window is not modal, so trigger() returns while it is open and no handler is needed.
    entry("HelpVardelio")->trigger();
    windows::HelpWindow* help = windows::HelpWindow::current();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->page(), QUrl(QStringLiteral("qrc:/help/index.html")));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Help"))));
    entry("HelpVardelio")->trigger();
    // A second request must bring back the same window object, not build another.
    EXPECT_EQ(windows::HelpWindow::current(), help);
    entry("SulWeb")->trigger();
    // The list holds one address after three triggers, so neither opening of the help went to the
    // browser.
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{QUrl(QStringLiteral(VARDELIO_WEBSITE))});
    EXPECT_TRUE(services.messages().empty());
    // Nothing has closed the help window, so the test ends it itself.
    delete help;
}

// What the user types goes to the row of user; a text the table cannot hold
// is refused, stays in its box and keeps the window open.
TEST_F(MenuTest, UserDataAreWrittenToTheUserRowAndRefusedTextsStay)
{
    // One answer for the one text that will be refused. It is queued now because the warning comes
    // up while the modal window is running.
    services.answerNextMessage(platform::Answer::Ok);
    bool ran = false;
    whenModalOpens(
        [&](QWidget* modal) {
            auto* editing = qobject_cast<windows::UserDataWindow*>(modal);
            // Inside the handler ASSERT leaves the lambda only; the test function goes on after
            // the trigger.
            ASSERT_NE(editing, nullptr);
            EXPECT_EQ(editing->windowTitle(), "Dati utente");
            EXPECT_EQ(editing->box("nome")->text(), "Mario Rossi");
            EXPECT_EQ(editing->box("legit")->toolTip(), "Testo da usare nel campo Legit degli esemplari della collezione");
            // The greatest number of characters each box accepts, so that a post code stops at 5
            // and a province at 2.
            const struct {
                const char* field;
                int width;
            } widths[] = {{"nome", 50}, {"indirizzo", 100}, {"cap", 5},       {"citta", 40},
                          {"email", 30}, {"prov", 2},       {"telefono", 12}, {"legit", 19}};
            for (const auto& w : widths)
                EXPECT_EQ(editing->box(QString::fromLatin1(w.field))->maxLength(), w.width) << w.field;

            QLineEdit* town = editing->box("citta");
            town->setFocus();
            typeText(town, QStringLiteral("Forlì"));
            QLineEdit* name = editing->box("nome");
            name->setFocus(); // leaving the town writes it
            // Selecting everything makes the typed text replace Mario Rossi instead of being added
            // to it.
            name->selectAll();
            typeText(name, QStringLiteral("3♂ Łomnicki"));
            QTest::mouseClick(editing->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
            EXPECT_TRUE(editing->isVisible());
            EXPECT_EQ(name->text(), "3♂ Łomnicki");
            // The cursor is back in the refused box although the click was on the button, so the
            // user can correct the text at once.
            EXPECT_EQ(editing->focusWidget(), name);
            // One message in all: the town was written without any when its box lost the focus,
            // and only the name was refused.
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.messages()[0].title, "Attenzione");
            EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Warning);

            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Luigi Verdi"));
            QTest::keyClick(name, Qt::Key_Escape); // any way out writes what was typed
        },
        &ran);
    entry("DatiUtente")->trigger();
    ASSERT_TRUE(ran);
    // Read from the table once the window has closed, so these values are what was stored and not
    // what the boxes showed.
    model::UserRow row(window->session().tables().user());
    EXPECT_EQ(row.value(u"nome"), "Luigi Verdi");
    EXPECT_EQ(row.value(u"citta"), "Forlì");
    // Still the one warning from before: leaving with Escape and a valid name adds none.
    EXPECT_EQ(services.messages().size(), 1u);
}

// Starts the main window on a user table with no rows. The row is taken out on disk before the
// window opens.
class MenuWithoutUserTest : public MenuTest {
protected:
    // Replaces the set-up of the base fixture without calling it, so the clock, the tables, the
    // backup date and the opening are all done here. The clock comes first because the backup date
    // is written as today's.
    void SetUp() override
    {
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeTables(folder.path(), QString());
        // A user table without its row.
        auto user = dbf::Table::open(folder.file(QStringLiteral("Data/user.dbf")));
        // setDeleted only marks the row; pack takes it out, so that the row count becomes 0. The
        // table is closed before open() so that the window starts from the finished file.
        user->setDeleted(0, true);
        user->pack();
        user->close();
        data::handover::writeBackupDate(folder.path(), services.today());
        open();
    }
};

// A user table without its row: About shows what the splash shows, empty lines.
TEST_F(MenuWithoutUserTest, AboutShowsEmptyLinesAsTheSplashAndUserDataAppendTheMissingRow)
{
    bool ran = false;
    whenModalOpens(
        [&](QWidget* modal) {
            auto* about = qobject_cast<windows::AboutWindow*>(modal);
            ASSERT_NE(about, nullptr);
            EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
            // What start-up hands the splash for a table without its row.
            const windows::SplashWindow splash{QString(), QString()};
            // Comparing with the splash alone would also pass if both showed the same filler text,
            // so the lines are first required to be empty.
            for (const char* line : {"lblUtente", "lblCitta"}) {
                EXPECT_EQ(about->findChild<QLabel*>(line)->text(), QString()) << line;
                EXPECT_EQ(about->findChild<QLabel*>(line)->text(), splash.findChild<QLabel*>(line)->text()) << line;
            }
            // The two literals are joined by the compiler: the label must end with an empty line
            // and then v. followed by the version.
            EXPECT_TRUE(about->findChild<QLabel*>("lblAbout")->text().endsWith("\n\nv." VARDELIO_VERSION));
            // The credit for the map must name both its source and its licence; CC BY asks for
            // attribution.
            const QString credit = about->findChild<QLabel*>("lblMappa")->text();
            EXPECT_TRUE(credit.contains("@svg-maps/italy")) << qPrintable(credit);
            EXPECT_TRUE(credit.contains("CC BY 4.0")) << qPrintable(credit);
            QTest::keyClick(about, Qt::Key_Escape);
        },
        &ran);
    entry("About")->trigger();
    ASSERT_TRUE(ran);

    // The reference stays on the session's own table, so it sees the row added below. A count of 0
    // here also shows that About added nothing.
    dbf::Table& user = window->session().tables().user();
    ASSERT_EQ(user.rowCount(), 0);
    ran = false;
    // Nothing is typed: opening the window and leaving it is enough to give the table its row, and
    // no message appears.
    whenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }, &ran);
    entry("DatiUtente")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(user.rowCount(), 1);
    EXPECT_TRUE(services.messages().empty());
}

// The town is changed after the main window has opened, so About has to read the table when it
// opens and cannot rely on values from start-up.
TEST_F(MenuTest, AboutShowsTheUserOfTheTableAtEachOpening)
{
    ASSERT_FALSE(model::UserRow(window->session().tables().user()).set(u"citta", "reggio nell'emilia"));
    bool ran = false;
    whenModalOpens(
        [&](QWidget* modal) {
            EXPECT_EQ(modal->findChild<QLabel*>("lblUtente")->text(), "Mario Rossi");
            // Capitals are given after a space but not after an apostrophe: reggio nell'emilia
            // becomes Reggio Nell'emilia.
            EXPECT_EQ(modal->findChild<QLabel*>("lblCitta")->text(), "Reggio Nell'emilia");
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdChiudi"), Qt::LeftButton);
        },
        &ran);
    entry("About")->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(MenuTest, ContactOffersTheAddressAsMailAndOnTheClipboard)
{
    bool ran = false;
    whenModalOpens(
        [&](QWidget* modal) {
            auto* contact = qobject_cast<windows::ContactWindow*>(modal);
            ASSERT_NE(contact, nullptr);
            EXPECT_EQ(contact->windowTitle(), "Contatto");
            // The title bar offers no close button, so the ways out tested here are cmdChiudi,
            // which Enter presses as the default, and Escape.
            EXPECT_FALSE(contact->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(contact->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(contact->findChild<QLabel*>("lblNome")->text(), VARDELIO_CONTACT_NAME);
            // Neither the mail button nor the copy button closes the window; the steps after them
            // still need it open.
            QTest::mouseClick(contact->findChild<QPushButton*>("cmdEmail"), Qt::LeftButton);
            auto* copy = contact->findChild<QToolButton*>("cmdCopia");
            EXPECT_EQ(copy->toolTip(), "Copia indirizzo email");
            QTest::mouseClick(copy, Qt::LeftButton);
            EXPECT_TRUE(contact->findChild<QPushButton*>("cmdChiudi")->isDefault());
            QTest::keyClick(contact, Qt::Key_Escape);
        },
        &ran);
    entry("Contatti")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(services.clipboardText(), VARDELIO_CONTACT_EMAIL);
    // Only the mail button opens an address; copying goes to the clipboard alone.
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls()[0].scheme(), "mailto");
    EXPECT_EQ(services.openedUrls()[0].path(), VARDELIO_CONTACT_EMAIL);
    // In a mailto address the recipient is the path and the subject a query item. Spaces are
    // encoded there, so the item is decoded before it is compared.
    EXPECT_EQ(QUrlQuery(services.openedUrls()[0]).queryItemValue("subject", QUrl::FullyDecoded), "Programma Strimola");
}

TEST_F(MenuTest, TheDisclaimerIsReadOnlyAndClosesWithEscape)
{
    bool ran = false;
    whenModalOpens(
        [&](QWidget* modal) {
            auto* disclaimer = qobject_cast<windows::DisclaimerWindow*>(modal);
            ASSERT_NE(disclaimer, nullptr);
            EXPECT_TRUE(disclaimer->windowFlags() & Qt::FramelessWindowHint);
            auto* text = disclaimer->findChild<QPlainTextEdit*>("Edit1");
            EXPECT_TRUE(text->isReadOnly());
            // Key phrases are checked rather than the whole text, so the wording around them may
            // change. fromUtf8 matters for the accented letter in responsabilità.
            for (const char* part : {"senza alcuno scopo di lucro", "gratuitamente", "\"as is\"", "responsabilità",
                                     "recupero dei dati", "curatori delle checklist"})
                EXPECT_TRUE(text->toPlainText().contains(QString::fromUtf8(part))) << part;
            QTest::keyClick(disclaimer, Qt::Key_Escape);
        },
        &ran);
    entry("Disclaimer")->trigger();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace windowtest
