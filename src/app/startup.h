#pragma once
#include "windows/backup/restorewindow.h"
#include "platform/singleinstance.h"
#include "windows/support/help/contexthelp.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace data {
class OpenTables;
}

namespace app {

QString versionString();                              // the build's version, e.g. "1.6.10"
QString startupCaption(const QString& version);       // "Vardelio (v.1.6.10 - Checklist italiana 12/2024) "
// The warning of a start whose data update found the disk full.
QString dataUpdateWaitsForSpaceMessage(const QString& appDir);

// The user's name and town from table `user`; absent when the table is missing.
struct UserGreeting {
    std::optional<QString> name;
    std::optional<QString> town;
};
UserGreeting readUserGreeting(data::OpenTables& tables);

// The single-instance step: the guard runs unless multiplerun.mem exists, and
// multiplerun.mem is deleted either way. False when another copy runs.
bool passSingleInstance(const QString& appDir, platform::SingleInstanceGuard& guard);

// The start-up sequence up to an open main window. Each step that fails
// reaches the error hook (with the table in use during the upgrade), whose
// window ends the application; run() then returns false. Nothing is written
// in the application folder before the single-instance step lets this copy
// run. A missing Data or a damaged main table is then offered back from the
// backup generations (prepareDataFolder); Data comes from the executable's
// copy unasked only when there is no backup either. A damaged table that is not
// restored, a table held by another program and a Data that cannot be written
// are named in a message box, and run() returns false before anything reads or
// writes the tables. What an earlier run left when it was cut off is then
// removed. A data update that finds the disk full is not applied: the user is
// told, and the start goes on over the tables as they were. Each table is
// opened once: the steps hand the open tables on, and the main window takes
// those it keeps.
class Startup {
public:
    struct Options {
        QString appDir;
        int splashIntervalMs = 2500;
        // Takes from tables the ones it keeps open; the others are closed after it.
        std::function<std::unique_ptr<QWidget>(const QString& caption, data::OpenTables& tables)> makeMainWindow;
        bool useSingleInstanceGuard = true;
    };

    explicit Startup(Options options);
    ~Startup();

    bool run();
    QWidget* mainWindow() const { return mainWindow_.get(); }
    // Destroys the main window (running its closing steps if not yet run) and so closes
    // every table; idempotent. Called once the event loop has ended.
    void shutDown();

private:
    bool upgradeTables();
    bool openMainWindow();
    // "Ripristina copia di sicurezza" of the main menu: the main window goes
    // without its closing steps, the tables are restored, the upgrade runs
    // on them and the main window opens again.
    void restoreFromMenu(const windows::RestoreWindow::Choice& choice);

    Options options_;
    QString caption_;
    std::unique_ptr<platform::SingleInstanceGuard> guard_;
    std::unique_ptr<data::OpenTables> tables_; // from the damage check to the main window
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<windows::ContextHelp> contextHelp_;
    std::optional<std::function<void()>> previousShutdown_; // set while ours is installed
    std::unique_ptr<QObject> restoreContext_; // a restore from the menu waits on it for the menu to return
};

} // namespace app
