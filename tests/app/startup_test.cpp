#include "app/startup.h"
#include "data/layouts.h"
#include "platform/dbf/table.h"
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"
#include "platform/services/scriptedservices.h"
#include "platform/services/services.h"
#include "testkit/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <gtest/gtest.h>

namespace {

// An application folder with empty tables of the current layouts, and scripted services.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(app_.path()).mkpath(QStringLiteral("Data"));
        for (const QString& name : data::tableNames())
            if (name != QLatin1String("allegati") && name != QLatin1String("pivot"))
                data::createTable(name, app_.file(QStringLiteral("Data/") + name + QStringLiteral(".dbf")));
    }

    app::Startup::Options options()
    {
        app::Startup::Options options;
        options.appDir = app_.path();
        options.splashIntervalMs = 1;
        options.useSingleInstanceGuard = false;
        options.makeMainWindow = [](const QString& caption) {
            auto window = std::make_unique<QWidget>();
            window->setWindowTitle(caption);
            return window;
        };
        return options;
    }

    // The error window is modal; close it from inside its own event loop. That
    // window only: a dialog that waits under it belongs to the code under test.
    static std::unique_ptr<QTimer> closeErrorWindowWhenShown()
    {
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [t = timer.get()] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("WErrore")) {
                modal->close();
                t->stop();
            }
        });
        timer->start(10);
        return timer;
    }

    // A shutdown asks every event loop to end, and later loops end at once
    // until the application's own loop has run; run it for an instant.
    static void forgetEarlierShutdowns()
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    int errorRecords() const
    {
        QFile log(app_.file(QStringLiteral("ERRORI.txt")));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return int(log.readAll().count("Errore numero: "));
    }

    testkit::TempDir app_;
    platform::ScriptedServices services_;
    platform::ScopedServices scoped_{services_};
};

TEST_F(StartupTest, PreparesFoldersUpgradesTablesAndOpensTheMainWindow)
{
    QFile multiplerun(app_.file(QStringLiteral("multiplerun.mem")));
    ASSERT_TRUE(multiplerun.open(QIODevice::WriteOnly));
    multiplerun.close();

    app::Startup startup(options());
    ASSERT_TRUE(startup.run());

    EXPECT_TRUE(QDir(app_.file(QStringLiteral("TEMP"))).exists());
    EXPECT_TRUE(QDir(app_.file(QStringLiteral("Liste"))).exists());
    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("multiplerun.mem"))));
    EXPECT_TRUE(QFile::exists(app_.file(QStringLiteral("Data/allegati.dbf"))));
    EXPECT_TRUE(QFile::exists(app_.file(QStringLiteral("Data/pivot.dbf"))));
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    EXPECT_EQ(startup.mainWindow()->windowTitle(),
              QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) "));
    EXPECT_EQ(services_.progressTexts().value(0), QStringLiteral("Controllo struttura delle tabelle..."));
}

TEST_F(StartupTest, UserRowGivesTheGreetingAndItsAbsenceGivesNone)
{
    EXPECT_EQ(app::readUserGreeting(app_.path()).name, QString());
    {
        auto user = dbf::Table::open(app_.file(QStringLiteral("Data/user.dbf")));
        user->append({{QStringLiteral("nome"), QStringLiteral("Mario Rossi")}, {QStringLiteral("citta"), QStringLiteral("Forlì")}});
    }
    const app::UserGreeting greeting = app::readUserGreeting(app_.path());
    EXPECT_EQ(greeting.name.value_or(QString()).trimmed(), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(greeting.town.value_or(QString()).trimmed(), QStringLiteral("Forlì"));
    dbf::removeTableFiles(app_.file(QStringLiteral("Data/user.dbf")));
    EXPECT_FALSE(app::readUserGreeting(app_.path()).name.has_value());
}

TEST_F(StartupTest, ErrorDuringTheUpgradeReachesTheErrorWindowWithTheTableName)
{
    QFile damaged(app_.file(QStringLiteral("Data/carabidae.dbf")));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(40);
    damaged.close();

    for (int run = 1; run <= 2; ++run) {
        const auto closer = closeErrorWindowWhenShown();
        app::Startup startup(options());
        EXPECT_FALSE(startup.run());
        EXPECT_EQ(startup.mainWindow(), nullptr);
        EXPECT_EQ(errorRecords(), run);
    }
    QFile status(app_.file(QStringLiteral("errmemo.txt")));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    EXPECT_TRUE(status.readAll().contains("tabella corrente = \"carabidae\""));
}

// An error that reaches the hook while a window of the main window waits in
// its own event loop: the error window ends the application, and the waiting
// code still has to find its window and the main window in one piece.
TEST_F(StartupTest, AnErrorInADialogOfTheMainWindowEndsTheApplicationWithoutPullingWindowsAway)
{
    app::Startup::Options failing = options();
    bool dialogReturned = false;
    failing.makeMainWindow = [&dialogReturned](const QString& caption) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(caption);
        window->setObjectName(QStringLiteral("CHECKLIST"));
        auto* open = new QPushButton(QStringLiteral("Modifica"), window.get());
        QObject::connect(open, &QPushButton::clicked, window.get(), [main = window.get(), &dialogReturned] {
            QDialog dialog(main);
            dialog.setObjectName(QStringLiteral("MODIFTAXON"));
            QTimer::singleShot(0, &dialog, [] {
                platform::ErrorReport report;
                report.number = 1102;
                report.message = QStringLiteral("scrittura fallita");
                report.procedure = QStringLiteral("MODIFTAXON.cmdOk");
                platform::reportError(report);
            });
            dialog.exec();
            dialogReturned = true;
            EXPECT_EQ(dialog.parentWidget(), main);
        });
        return window;
    };
    forgetEarlierShutdowns();
    {
        app::Startup startup(failing);
        ASSERT_TRUE(startup.run());
        const QMetaObject::Connection quitting =
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&startup] { startup.shutDown(); });
        QPointer<QWidget> window = startup.mainWindow();
        const auto closer = closeErrorWindowWhenShown();
        window->findChild<QPushButton*>()->click();
        EXPECT_TRUE(dialogReturned);
        EXPECT_EQ(errorRecords(), 1);
        EXPECT_FALSE(window && window->isVisible()) << "the main window was closed";
        QObject::disconnect(quitting);
    }
    forgetEarlierShutdowns();
    platform::installErrorHook(nullptr);
    platform::setShutdownHandler(nullptr);
}

} // namespace

namespace {

// The structure upgrade hands over to the data update only once the world
// control row holds "NODUPL"; the update then applies a package left in Data.
TEST_F(StartupTest, TheDataUpdateRunsAtStartOnlyAfterTheDuplicateElimination)
{
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        const auto path = [this](const char* name) { return app_.file(QStringLiteral("Data/") + QLatin1String(name)); };
        for (const char* name : {"carabidae.dbf", "carabidae.fpt", "wcarabidae.dbf", "wcarabidae.fpt", "Anthicidae.dbf",
                                 "Anthicidae.fpt"})
            QFile::remove(path(name));
        data::createTable(QStringLiteral("carabidae"), path("carabidae.dbf"))
            ->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        data::createTable(QStringLiteral("wcarabidae"), path("wcarabidae.dbf"))
            ->append({{QStringLiteral("tribu"), marked ? QStringLiteral("NODUPL") : QString()}});
        data::createTable(QStringLiteral("carabidae"), path("Anthicidae.dbf"))
            ->append({{QStringLiteral("famiglia"), QStringLiteral("Anthicidae")},
                      {QStringLiteral("genere"), QStringLiteral("Anthicus")},
                      {QStringLiteral("specie"), QStringLiteral("antherinus")},
                      {QStringLiteral("taxa"), QStringLiteral("Anthicus")},
                      {QStringLiteral("taxon"), QStringLiteral("antherinus (Linnaeus, 1761)")},
                      {QStringLiteral("collnote"), QStringLiteral("pacchetto")}});
        services_.forget();

        app::Startup startup(options());
        ASSERT_TRUE(startup.run());
        startup.shutDown();
        EXPECT_EQ(QFile::exists(path("Anthicidae.dbf")), !marked);
        EXPECT_EQ(services_.progressTexts().contains(QStringLiteral("Aggiungo Anthicidae")), marked);
        auto italian = dbf::Table::open(path("carabidae.dbf"), dbf::OpenMode::ReadOnly);
        EXPECT_EQ(italian->rowCount(), marked ? 2 : 1);
    }
}

} // namespace
