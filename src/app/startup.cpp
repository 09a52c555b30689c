#include "startup.h"

#include "datarecovery.h"

#include "windows/backup/restorerequest.h"
#include "windows/checklist/checklistwindow.h"

#include "data/folders.h"
#include "data/handover.h"
#include "data/leftovers.h"
#include "data/opentables.h"
#include "data/update/dataupdate.h"
#include "data/upgrade/structureupgrade.h"
#include "data/user.h"
#include "platform/dbf/table.h"
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"
#include "platform/services/services.h"
#include "windows/support/errors/errhand.h"
#include "windows/support/help/contexthelp.h"
#include "windows/support/splash/splashwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <vector>

namespace app {

QString versionString()
{
    return QStringLiteral(VARDELIO_VERSION);
}

QString startupCaption(const QString& version)
{
    return QStringLiteral("Vardelio (v.") + version + QStringLiteral(" - Checklist italiana 12/2024) ");
}

UserGreeting readUserGreeting(data::OpenTables& tables)
{
    if (!tables.isOpen(QStringLiteral("user")) && !QFileInfo::exists(tables.pathOf(QStringLiteral("user"))))
        return {};
    UserGreeting greeting{QString(), QString()};
    try {
        if (const std::optional<data::UserRecord> user = data::readUser(tables.get(QStringLiteral("user")))) {
            greeting.name = user->name;
            greeting.town = user->town;
        }
    } catch (const dbf::TableError&) {
        // The greeting is not worth stopping for; the main window reports a bad table.
    }
    return greeting;
}

QString dataUpdateWaitsForSpaceMessage(const QString& appDir)
{
    return QStringLiteral("L'aggiornamento dei dati di questa versione non è stato applicato: sul disco della cartella "
                          "%1 non c'è spazio sufficiente.\n\n"
                          "Le tabelle sono rimaste come erano. L'aggiornamento sarà applicato al prossimo avvio: "
                          "prima di avviare di nuovo il programma, liberare spazio sul disco.")
        .arg(QDir::toNativeSeparators(QDir(appDir).absolutePath()));
}

bool passSingleInstance(const QString& appDir, platform::SingleInstanceGuard& guard)
{
    const bool skipGuard = data::handover::takeMultipleRun(appDir);
    return skipGuard || guard.tryRun();
}

namespace {

// The tables listed with the error context at one moment. A step that fails leaves
// the tables it had open listed, so that the error files name them; once the
// failure is reported they are taken off the list again.
class ListedTables {
public:
    ListedTables()
    {
        for (const platform::ErrorContext::OpenTable& table : platform::errorContext().openTables())
            names_.push_back(table.name);
    }
    void unlistTheOthers() const
    {
        platform::ErrorContext& context = platform::errorContext();
        std::vector<QString> others;
        for (const platform::ErrorContext::OpenTable& table : context.openTables())
            if (std::find(names_.begin(), names_.end(), table.name) == names_.end())
                others.push_back(table.name);
        for (const QString& name : others)
            context.tableClosed(name);
    }

private:
    std::vector<QString> names_;
};

} // namespace

Startup::Startup(Options options) : options_(std::move(options)) {}

Startup::~Startup()
{
    shutDown();
    if (restoreContext_)
        windows::setRestoreRequestHandler({});
    // The handler reaches into this object: it must not outlive it.
    if (previousShutdown_)
        platform::setShutdownHandler(std::move(*previousShutdown_));
}

bool Startup::upgradeTables()
{
    platform::Services& services = platform::services();
    data::UpgradeHooks hooks;
    hooks.showProgress = [&services](const QString& text) { services.showProgress(text); };
    hooks.clearProgress = [&services] { services.clearProgress(); };
    hooks.reportAddOnFailure = [&services](const QString& program) {
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                         QStringLiteral("Impossibile avviare il programma aggiuntivo\n") + QDir::toNativeSeparators(program));
    };
    if (!tables_)
        tables_ = std::make_unique<data::OpenTables>(options_.appDir);
    hooks.runDataUpdate = [&services, tables = tables_.get()] {
        data::DataUpdateHooks updateHooks;
        updateHooks.showProgress = [&services](const QString& text) { services.showProgress(text); };
        updateHooks.clearProgress = [&services] { services.clearProgress(); };
        updateHooks.showFor = [&services](const QString& text, int ms) {
            services.showProgress(text);
            QEventLoop wait;
            QTimer::singleShot(ms, &wait, &QEventLoop::quit);
            wait.exec();
            services.clearProgress();
        };
        try {
            data::DataUpdate(tables->appDir(), services.today(), updateHooks).run(tables);
        } catch (const dbf::TableError& error) {
            // A full disk is no fault of ours: the tables stay as they were and
            // the update waits for the next start, which finds room for it.
            if (!error.outOfSpace())
                throw;
            data::leftovers::removeDataUpdateFiles(tables->appDir());
            services.clearProgress();
            services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                             dataUpdateWaitsForSpaceMessage(tables->appDir()));
        }
    };
    data::StructureUpgrade upgrade(*tables_, hooks);
    platform::ErrorContext& context = platform::errorContext();
    const ListedTables listedBefore;
    std::optional<platform::ErrorReport> failure;
    try {
        upgrade.run();
    } catch (...) {
        failure = platform::reportForCurrentException(QStringLiteral("structureupgrade"),
                                                      QStringLiteral("Controllo struttura delle tabelle"),
                                                      platform::ErrorNumber::StartupFailed);
    }
    if (!failure)
        return true;
    services.clearProgress();
    if (!failure->table || failure->table->isEmpty())
        failure->table = upgrade.tableInUse();
    // The tables the upgrade had open are still listed, so the error files name them.
    const QString currentBefore = context.currentTable();
    context.setCurrentTable(failure->table.value_or(QString()));
    tables_.reset();
    platform::reportError(*failure); // outside the catch: the error window runs its own event loop
    context.setCurrentTable(currentBefore);
    listedBefore.unlistTheOthers();
    return false;
}

bool Startup::run()
{
    const QString& appDir = options_.appDir;
    caption_ = startupCaption(versionString());

    if (options_.useSingleInstanceGuard) {
        guard_ = std::make_unique<platform::SingleInstanceGuard>(
            platform::SingleInstanceGuard::instanceName(caption_));
        if (!passSingleInstance(appDir, *guard_))
            return false;
    } else {
        data::handover::takeMultipleRun(appDir);
    }

    // Nothing is written before this point, so that a copy refused by the guard
    // leaves its folder as it found it. Data comes from the copy the executable
    // carries only when there is none and no backup either: the folder is the
    // user's. A damaged table is named to the user before anything reads or
    // writes the tables: the upgrade, the attachment migration and the backup
    // would carry its damage further.
    QDir::setCurrent(appDir);
    tables_ = std::make_unique<data::OpenTables>(appDir);
    if (!prepareDataFolder(appDir, *tables_)) {
        tables_.reset();
        return false;
    }
    windows::setErrorFolder(appDir);
    data::folders::ensure(appDir, data::folders::kTemp);
    data::folders::ensure(appDir, data::folders::kLists);
    // The tables are this copy's alone now: what an earlier run cut off goes.
    data::leftovers::removeAll(appDir);

    const UserGreeting greeting = readUserGreeting(*tables_);
    platform::ErrorContext& context = platform::errorContext();
    context.setVariable(QStringLiteral("who"), greeting.name.value_or(QString()));
    context.setVariable(QStringLiteral("where"), greeting.town.value_or(QString()));
    context.setSetting(QStringLiteral("path"), QStringLiteral("Data;TEMP;Liste"));

    windows::installErrhand();
    if (!upgradeTables())
        return false;

    if (!contextHelp_) {
        contextHelp_ = std::make_unique<windows::ContextHelp>();
        QCoreApplication::instance()->installEventFilter(contextHelp_.get());
    }

    {
        windows::SplashWindow splash(greeting.name, greeting.town, options_.splashIntervalMs);
        splash.showAndWait();
    }

    // Code of the main window may be waiting in a dialog of its own when the
    // application is told to end: the window is closed (its closing steps run)
    // and destroyed only once the event loop is over.
    previousShutdown_ = platform::setShutdownHandler([this] {
        if (mainWindow_)
            mainWindow_->close();
        QCoreApplication::exit(0);
    });

    // The restore of the main menu replaces the tables the main window holds:
    // it runs once the menu has returned, with the window gone.
    restoreContext_ = std::make_unique<QObject>();
    windows::setRestoreRequestHandler([this](const windows::RestoreWindow::Choice& choice) {
        QTimer::singleShot(0, restoreContext_.get(), [this, choice] { restoreFromMenu(choice); });
    });
    return openMainWindow();
}

bool Startup::openMainWindow()
{
    bool opened = true;
    if (!tables_)
        tables_ = std::make_unique<data::OpenTables>(options_.appDir);
    if (options_.makeMainWindow) {
        const ListedTables listedBefore;
        opened = platform::runStartupStep(QStringLiteral("CHECKLIST.load"), QString(), [this] {
            mainWindow_ = options_.makeMainWindow(caption_, *tables_);
        });
        if (!opened)
            listedBefore.unlistTheOthers();
    }
    // What the window did not take is not needed any more.
    tables_.reset();
    if (!opened || !mainWindow_)
        return false;
    mainWindow_->showNormal();
    if (guard_)
        guard_->setWindow(mainWindow_.get());
    return true;
}

void Startup::restoreFromMenu(const windows::RestoreWindow::Choice& choice)
{
    // For a moment there is no window: that is not the end of the application.
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (auto* checklist = qobject_cast<windows::ChecklistWindow*>(mainWindow_.get()))
        checklist->skipClosingSteps();
    mainWindow_.reset();
    restoreChosen(options_.appDir, choice);
    const bool reopened = upgradeTables() && openMainWindow();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    if (!reopened)
        QCoreApplication::exit(0);
}

void Startup::shutDown()
{
    // Destroying the main window runs its closing steps and closes its tables.
    mainWindow_.reset();
    guard_.reset();
}

} // namespace app
