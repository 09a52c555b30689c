/*
 * Checks how failures turn into error reports. Events are sent through notifyGuarded() and
 * start-up work through runStartupStep(); both catch what is thrown and pass an ErrorReport to the
 * installed hook, which the fixture replaces by one that collects reports in a vector. The tests
 * then compare number, message, table and place. Hook, shutdown handler and error context are
 * shared by the whole process, so the fixture puts the first two back and clears the third after
 * each test.
 */
#include "platform/dbf/errors.h"
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"
#include "platform/services/scriptedchecks.h"
#include "platform/services/vardelioapplication.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace platform;

namespace {

// Records what reaches the hook and what reaches the shutdown path.
class HookFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both calls return what was installed before, which TearDown() needs to restore it. The
        // lambdas capture this, so they must not stay installed once the fixture is gone.
        previousHook_ = installErrorHook([this](const ErrorReport& r) { reports.push_back(r); });
        previousShutdown_ = setShutdownHandler([this] { ++shutdowns; });
    }
    void TearDown() override
    {
        installErrorHook(previousHook_);
        setShutdownHandler(previousShutdown_);
        errorContext().clear();
    }

    std::vector<ErrorReport> reports;
    int shutdowns = 0;

private:
    ErrorHook previousHook_;
    ShutdownHandler previousShutdown_;
};

// A control whose key handler fails the way a broken operation would.
class FailingBox : public QWidget {
public:
    // Set it before a key is sent: calling an empty std::function throws std::bad_function_call,
    // which would be reported in place of the failure under test.
    std::function<void()> onKey;

protected:
    void keyPressEvent(QKeyEvent*) override { onKey(); }
};

// Delivers the key straight to the target, without the event queue, so the reports are there when
// it returns. The ThrowingThroughQt object has to live across the delivery, hence its place before
// the call.
void pressKey(QWidget& target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    checks::ThrowingThroughQt expected;
    notifyGuarded(*qApp, &target, &press);
}

// Fails for 0 and below. Its name and the text of its condition appear in the expected reports, so
// renaming either changes those tests.
int assertingFunction(int value)
{
    VARDELIO_ASSERT(value > 0);
    return value;
}

} // namespace

TEST_F(HookFixture, ExceptionsEscapingAnEventHandlerReachTheHook)
{
    QWidget window;
    window.setObjectName("CHECKLIST");
    // Owned by the window once its parent is set, so it is not deleted here.
    auto* box = new FailingBox;
    box->setParent(&window);
    box->setObjectName("txtGenere");

    // One case for each way to fail: a standard exception, whose what() becomes the message, a
    // thrown value that is no exception object and so gets a fixed text, and a failed assertion,
    // which reports its condition.
    const struct {
        std::function<void()> fail;
        int number;
        QString message;
    } cases[] = {
        {[] { throw std::runtime_error("indice fuori intervallo"); }, int(ErrorNumber::UnhandledException),
         "indice fuori intervallo"},
        {[] { throw 42; }, int(ErrorNumber::UnknownException), "Eccezione sconosciuta"},
        {[] { assertingFunction(-1); }, int(ErrorNumber::AssertionFailed), "Condizione non verificata: value > 0"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that element 0 is the report of this case; the ASSERT below
        // guards the access to it.
        reports.clear();
        box->onKey = c.fail;
        pressKey(*box, Qt::Key_F5);
        ASSERT_EQ(reports.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(reports[0].number, c.number);
        EXPECT_EQ(reports[0].message, c.message);
        EXPECT_FALSE(reports[0].table.has_value());
    }
    // The Qt-level net names the handler's window and control and the event;
    // the assertion names its own statement and place.
    box->onKey = [] { throw std::logic_error("x"); };
    reports.clear();
    pressKey(*box, Qt::Key_F5);
    // Made from the object names of the window and the control, joined by a dot.
    EXPECT_EQ(reports[0].procedure, "CHECKLIST.txtGenere");
    EXPECT_EQ(reports[0].statement, "evento KeyPress");
    // The context notes the key although its handler threw.
    EXPECT_EQ(errorContext().lastKey(), "F5");

    box->onKey = [] { assertingFunction(0); };
    reports.clear();
    pressKey(*box, Qt::Key_A);
    EXPECT_EQ(reports[0].statement, "VARDELIO_ASSERT(value > 0)");
    EXPECT_TRUE(reports[0].procedure.startsWith("assertingFunction")) << reports[0].procedure.toStdString();
    EXPECT_GT(reports[0].line, 0);
}

TEST_F(HookFixture, TableErrorsKeepTheirEngineNumberMessageAndTable)
{
    FailingBox box;
    box.onKey = [] { throw dbf::TableError(dbf::ErrorCode::InUse, "carabidae", "Tabella in uso da un altro programma"); };
    pressKey(box, Qt::Key_F2);
    ASSERT_EQ(reports.size(), 1u);
    // The number is the engine's own code for a table in use, not the general number for an
    // unhandled exception.
    EXPECT_EQ(reports[0].number, 1003);
    EXPECT_EQ(reports[0].message, "Tabella in uso da un altro programma");
    EXPECT_EQ(reports[0].table, std::optional<QString>("carabidae"));

    // A start-up step names its table, but the engine's own table wins.
    EXPECT_FALSE(runStartupStep("upgrade", "collez", [] {
        throw dbf::TableError(dbf::ErrorCode::Damaged, "wcarabidae", "File danneggiato");
    }));
    // Reports are not cleared within this test, so the start-up failure is the second one.
    EXPECT_EQ(reports[1].number, 1005);
    EXPECT_EQ(reports[1].table, std::optional<QString>("wcarabidae"));
}

TEST_F(HookFixture, AFailingButtonSlotReachesTheHook)
{
    // Covers the button's whole life: after the failed click Qt leaves an
    // accessibility entry for it that is never freed.
    checks::ThrowingThroughQt expected;
    QPushButton button("Inserisci");
    button.setObjectName("cmdInserisci");
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("scrittura non riuscita"); });
    button.show();
    const QPoint centre = button.rect().center();
    // A click needs both events: the button goes down on the press and emits clicked on the
    // release, if the point is still inside it. The slot therefore throws during the second
    // delivery, and a single report is expected for the pair.
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    notifyGuarded(*qApp, &button, &press);
    notifyGuarded(*qApp, &button, &release);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "scrittura non riuscita");
    // The button has no parent, so its own name stands alone without a window before it.
    EXPECT_EQ(reports[0].procedure, "cmdInserisci");
}

TEST_F(HookFixture, EventsWithoutFailureAreDeliveredAsUsual)
{
    FailingBox box;
    int keys = 0;
    box.onKey = [&] { ++keys; };
    pressKey(box, Qt::Key_A);
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(HookFixture, StartupStepsReportTheTableInUse)
{
    EXPECT_TRUE(runStartupStep("upgrade", "carabidae", [] {}));
    EXPECT_TRUE(reports.empty());

    // A plain exception gets the start-up number here, unlike one thrown from an event handler,
    // and the step's name and table fill in what the exception does not tell.
    EXPECT_FALSE(runStartupStep("upgrade", "carabidae", [] { throw std::runtime_error("colonna mancante"); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].number, int(ErrorNumber::StartupFailed));
    EXPECT_EQ(reports[0].message, "colonna mancante");
    EXPECT_EQ(reports[0].procedure, "upgrade");
    EXPECT_EQ(reports[0].table, std::optional<QString>("carabidae"));

    // A failed assertion keeps its own number even inside a start-up step; the table still comes
    // from the step.
    EXPECT_FALSE(runStartupStep("upgrade", "collez", [] { VARDELIO_ASSERT(1 + 1 == 3); }));
    EXPECT_EQ(reports[1].number, int(ErrorNumber::AssertionFailed));
    EXPECT_EQ(reports[1].table, std::optional<QString>("collez"));

    // A step that names no table passes none, like the main window's own hook.
    EXPECT_FALSE(runStartupStep("CHECKLIST.load", QString(), [] { throw std::runtime_error("x"); }));
    EXPECT_EQ(reports[2].table, std::nullopt);
}

TEST_F(HookFixture, ShutdownRunsItsHandlerOnceUntilAnotherIsInstalled)
{
    shutdown();
    shutdown();
    EXPECT_EQ(shutdowns, 1);
    // Installing a handler makes shutdown() effective again: the count goes from 1 to 1 + 10 = 11.
    // If the first handler ran as well, it would be 12.
    setShutdownHandler([this] { shutdowns += 10; });
    shutdown();
    EXPECT_EQ(shutdowns, 11);
}

TEST(ErrorContext, KeepsOpenTablesOrderingsAndVariables)
{
    // A local object, apart from the shared errorContext(), so nothing has to be cleared
    // afterwards.
    ErrorContext c;
    c.tableOpened("carabidae", "Data/carabidae.dbf", "genere");
    c.tableOpened("collez", "Data/collez.dbf");
    c.setCurrentTable("collez");
    // The table was opened in lower case; the ordering must find it in capitals too, without
    // adding an entry.
    c.setOrdering("COLLEZ", "taxon");
    c.setVariable("Who", "Mario Rossi");
    // Same name in another case: the value is replaced, and one variable remains.
    c.setVariable("who", "Maria Rossi");
    ASSERT_EQ(c.openTables().size(), 2u);
    EXPECT_EQ(c.openTables()[1].ordering, "taxon");
    EXPECT_EQ(c.variable("WHO"), "Maria Rossi");
    EXPECT_EQ(c.variables().size(), 1u);

    // Closing the current table also clears the current table's name, so no report can name a
    // table that is no longer open.
    c.tableClosed("collez");
    EXPECT_EQ(c.openTables().size(), 1u);
    EXPECT_EQ(c.currentTable(), "");

    int aborted = 0;
    // The abort action is used up by the first call, so the second abortPrinting() does nothing
    // and the count stays at 1.
    c.setPrintAbort([&] { ++aborted; });
    c.abortPrinting();
    c.abortPrinting();
    EXPECT_EQ(aborted, 1);
}
