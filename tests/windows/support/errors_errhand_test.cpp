/*
 * Checks what happens from a reported error to the end of the program: three text files are
 * written, a modal error window opens, and closing it runs the shutdown handler. The tests call
 * errhand directly, or let an exception reach it through the installed hook, and then read the
 * files back from the fixture's scratch folder. As errhand waits in the window's modal loop, what
 * is to happen in the window must be queued with whenWindowOpens before the call.
 */
#include "windows/support/errors_fixture.h"

#include "platform/services/scriptedchecks.h"
#include "platform/services/vardelioapplication.h"
#include "support/errors/errorlog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

using namespace support;
using namespace windows;

// ERRORI.txt grows with each error, while errmemo.txt and errstat.txt are replaced. The two errors
// differ in time, current table and variables, so that a leftover from the first can be recognised
// in the second's listings.
TEST_F(ErrorWindowFixture, TwoErrorsLeaveTwoLogRecordsAndOnlyTheLatestListings)
{
    platform::ErrorContext& context = platform::errorContext();
    context.tableOpened("carabidae", "Data/carabidae.dbf", "genere");
    context.tableOpened("collez", "Data/collez.dbf", "taxon");
    context.setCurrentTable("carabidae");
    context.setVariable("who", "Mario Rossi");

    // Queued first: errhand does not return until the window is closed.
    whenWindowOpens([](WErrori& w) { w.reject(); });
    errhand(sampleReport(1005, "Tabella danneggiata"), services);

    // 3600 seconds move the scripted clock from 09:15:30 to 10:15:30, the time expected in the
    // second listings.
    services.advanceClock(3600);
    context.setCurrentTable("collez");
    context.setVariable("where", "Torino");
    whenWindowOpens([](WErrori& w) { w.reject(); });
    platform::ErrorReport second = sampleReport(1101, "Condizione non verificata: n > 0");
    // The report names a table of its own while the context's current one is "collez". The memo
    // must show the report's table, the status listing the context's.
    second.table = "wcarabidae";
    errhand(second, services);

    const QString log = QString::fromUtf8(read("ERRORI.txt"));
    EXPECT_EQ(log.count("Errore numero: "), 2);
    // The record's head is compared from the first byte, including the empty line that ends it;
    // the number and message come from the report, the other three values from sampleReport.
    EXPECT_TRUE(log.startsWith("Errore numero: 1005\r\nError message: Tabella danneggiata\r\n"
                               "Codice: tabella.scrivi(riga)\r\nLinea : 42\r\nProgramma: CHECKLIST.grdCheck\r\n\r\n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Errore numero: 1101\r\nError message: Condizione non verificata: n > 0\r\n"));
    // Matches a line feed preceded by something other than a carriage return.
    EXPECT_FALSE(log.contains(QRegularExpression("[^\r]\n"))) << "every line ends in CR LF";

    const QString memo = QString::fromUtf8(read("errmemo.txt"));
    EXPECT_TRUE(memo.contains("data errore = \"10/12/2024\"\r\n"));
    EXPECT_TRUE(memo.contains("ora errore = \"10:15:30\"\r\n")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("tabella corrente = \"wcarabidae\"\r\n")); // the table the start-up step named
    EXPECT_TRUE(memo.contains("where = \"Torino\"\r\n"));
    EXPECT_TRUE(memo.contains("who = \"Mario Rossi\"\r\n"));
    // The time of the first error must be gone, which shows that the memo was rewritten and not
    // extended.
    EXPECT_FALSE(memo.contains("09:15:30"));

    const QString status = QString::fromUtf8(read("errstat.txt"));
    EXPECT_TRUE(status.startsWith("Stato al 10/12/2024 10:15:30\r\n")) << status.toStdString();
    EXPECT_TRUE(status.contains("  collez (corrente); ordinamento: taxon; file: "));
    EXPECT_TRUE(status.contains("  carabidae; ordinamento: genere"));
    EXPECT_TRUE(status.contains("  date: gg/mm/aa\r\n"));
    EXPECT_EQ(status.count("Stato al"), 1);

    // The log holds both records' listings, each dated by its own error.
    EXPECT_TRUE(log.contains("Stato al 10/12/2024 09:15:30"));
    EXPECT_TRUE(log.contains("Stato al 10/12/2024 10:15:30"));
    // Two errors were handled, but the fixture installed the handler once, so the count stays at
    // 1.
    EXPECT_EQ(shutdowns, 1); // the handler runs once per installation
}

TEST_F(ErrorWindowFixture, LineBreaksInsideTheValuesStillEndInCrLf)
{
    // The message mixes a bare line feed with a CR LF. Converting must complete the first and
    // leave the second as it is, not turn it into CR CR LF.
    platform::ErrorReport report = sampleReport(1102, "prima riga\nseconda riga\r\nterza");
    report.statement = "tabella.scrivi(riga)\nriprova()";
    platform::errorContext().setVariable("where", "Forlì\nFC");
    whenWindowOpens([](WErrori& w) { w.reject(); });
    errhand(report, services);
    for (const char* name : {"ERRORI.txt", "errmemo.txt", "errstat.txt"}) {
        const QString text = QString::fromUtf8(read(name));
        // The first alternative finds a line feed without its carriage return, the second a
        // carriage return followed by something else, such as a doubled one.
        EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n|\r[^\n]"))) << name << ": " << text.toStdString();
    }
    EXPECT_TRUE(QString::fromUtf8(read("ERRORI.txt")).contains("Error message: prima riga\r\nseconda riga\r\nterza\r\n"));
}

TEST_F(ErrorWindowFixture, WindowShowsTheErrorWithItsTextsAndNames)
{
    // Built directly, without errhand, so the window's contents can be examined without a modal
    // loop.
    WErrori w(sampleReport(1005, "Tabella danneggiata"), services);
    EXPECT_EQ(w.objectName(), "WErrore");
    EXPECT_EQ(w.windowTitle(), "Strimola - Errore interno");
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Masking with both hints together fails the check if either button is present.
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));

    auto* text1 = w.findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text1, nullptr);
    EXPECT_TRUE(text1->isReadOnly());
    EXPECT_EQ(text1->toPlainText(),
              "Si è verificato un errore.\nIl programma deve essere chiuso e un sistema di registrazione degli "
              "errori registrerà dati utili a rilevarne la causa sul file ERRORI.TXT");

    const struct {
        const char* name;
        QString text;
    } lines[] = {{"Text2", "Errore numero:1005"}, {"Text4", "Programma: CHECKLIST.grdCheck"}, {"Text6", "Linea : 42"}};
    for (const auto& line : lines) {
        auto* box = w.findChild<QLineEdit*>(line.name);
        ASSERT_NE(box, nullptr) << line.name;
        EXPECT_EQ(box->text(), line.text);
        EXPECT_TRUE(box->isReadOnly());
    }
    auto* text3 = w.findChild<QPlainTextEdit*>("Text3");
    ASSERT_NE(text3, nullptr);
    EXPECT_EQ(text3->toPlainText(), "Messaggio:Tabella danneggiata");
    EXPECT_TRUE(text3->isReadOnly());

    auto* command1 = w.findChild<QPushButton*>("Command1");
    auto* command2 = w.findChild<QPushButton*>("Command2");
    ASSERT_TRUE(command1 && command2);
    EXPECT_EQ(command1->text(), "Chiudi ");
    EXPECT_EQ(command2->text(), "Invia report di errore");
    EXPECT_FALSE(command2->icon().isNull());
}

// Runs the same error three times, each time leaving the window by another way, and expects one
// shutdown and the closing of an unrelated window from each.
TEST_F(ErrorWindowFixture, EscapeChiudiAndTheCloseBoxAllTakeTheShutdownPath)
{
    const std::function<void(WErrori&)> ways[] = {
        [](WErrori& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](WErrori& w) { QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton); },
        [](WErrori& w) { w.close(); },
    };
    int way = 0;
    for (const auto& close : ways) {
        // A handler runs once per installation, so each round installs it again; otherwise the
        // second and third rounds would count 0.
        platform::setShutdownHandler([this] { ++shutdowns; });
        shutdowns = 0;
        QWidget other;
        other.show();
        whenWindowOpens(close);
        errhand(sampleReport(1102, "x"), services);
        EXPECT_EQ(shutdowns, 1) << "way " << way;
        EXPECT_FALSE(other.isVisible()) << "the application's other windows close too, way " << way;
        ++way;
    }
}

TEST_F(ErrorWindowFixture, EachReportRequestOpensANewMailAndTheWindowStays)
{
    // Both clicks happen inside the modal loop, where the window must still be open and the
    // shutdown not yet started; only the final reject lets errhand go on.
    whenWindowOpens([this](WErrori& w) {
        auto* command2 = w.findChild<QPushButton*>("Command2");
        QTest::mouseClick(command2, Qt::LeftButton);
        QTest::mouseClick(command2, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(shutdowns, 0);
        w.reject();
    });
    errhand(sampleReport(1005, "Tabella danneggiata"), services);
    // Stops the test here if the count is wrong, because the next lines index into the list.
    ASSERT_EQ(services.openedUrls().size(), 2);
    EXPECT_EQ(services.openedUrls()[0].scheme(), "mailto");
    EXPECT_EQ(services.openedUrls()[0].path(), "Vardelio - segnalazioni <" VARDELIO_MAINTAINER_EMAIL ">");
    EXPECT_TRUE(services.messages().empty());
}

namespace {

// A button whose release handler throws, standing in for program code that fails inside an event
// handler.
class FailingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { throw std::runtime_error("Impossibile aprire la tabella"); }
};

} // namespace

// Covers the route from a throwing widget to the error window: notifyGuarded delivers the event,
// the installed hook receives the failure and the window shows the exception's text.
TEST_F(ErrorWindowFixture, AnExceptionEscapingAnEventHandlerEndsInTheErrorWindow)
{
    // The hook is installed without being given services, so the scripted ones are made the
    // current ones for this test.
    platform::ScopedServices install(services);
    installErrhand();
    QWidget window;
    // The object names of the window and the button become the procedure in the log: "CHECKLIST"
    // and "cmdEsporta" give "CHECKLIST.cmdEsporta".
    window.setObjectName("CHECKLIST");
    auto* button = new FailingButton("Esporta", &window);
    button->setObjectName("cmdEsporta");
    window.show();

    QString shownMessage;
    whenWindowOpens([&](WErrori& w) {
        // The text is copied out while the window exists; it is compared after the loop has ended.
        shownMessage = w.findChild<QPlainTextEdit*>("Text3")->toPlainText();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    const QPoint centre = button->rect().center();
    // The release event is built by hand so that it can be passed to notifyGuarded itself. The
    // button's handler ignores its contents and throws.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    {
        // Lives only for the one dispatch that throws.
        platform::checks::ThrowingThroughQt expected;
        platform::notifyGuarded(*qApp, button, &release);
    }
    // The hook is global, so it is taken out again before the test ends.
    platform::installErrorHook(nullptr);

    EXPECT_EQ(shownMessage, "Messaggio:Impossibile aprire la tabella");
    EXPECT_TRUE(QString::fromUtf8(read("ERRORI.txt")).contains("Programma: CHECKLIST.cmdEsporta\r\n"));
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(ErrorWindowFixture, AnUnwritableFolderStillOpensTheWindow)
{
    // This folder is not created inside the scratch folder, so the files cannot be written there.
    // The window and the shutdown must not depend on them.
    setErrorFolder(folder.file("missing/folder"));
    whenWindowOpens([](WErrori& w) { w.reject(); });
    errhand(sampleReport(1008, "Scrittura non riuscita"), services);
    EXPECT_EQ(shutdowns, 1);
    // Called directly, the writer reports the failure through its return value, which errhand's
    // caller does not get to see.
    EXPECT_FALSE(writeErrorFiles(folder.file("missing/folder"), sampleReport(1, "x"), platform::errorContext(),
                                 services.now()));
}

// A second error raised while the first is on screen must add its log record and return, without
// nesting another modal window.
TEST_F(ErrorWindowFixture, AnErrorWhileTheWindowIsUpIsLoggedWithoutASecondWindow)
{
    whenWindowOpens([this](WErrori& w) {
        errhand(sampleReport(1102, "errore successivo"), services); // returns at once
        // Still the first window: a second one would have become the active modal widget or kept
        // errhand from returning.
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        w.reject();
    });
    errhand(sampleReport(1005, "primo errore"), services);
    const QString log = QString::fromUtf8(read("ERRORI.txt"));
    EXPECT_EQ(log.count("Errore numero: "), 2);
    EXPECT_TRUE(log.contains("errore successivo"));
    EXPECT_EQ(shutdowns, 1);
}
