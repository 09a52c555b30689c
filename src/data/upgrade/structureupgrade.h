#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace data {

class OpenTables;

// What the structure upgrade needs from its surroundings; every member is optional.
struct UpgradeHooks {
    std::function<void(const QString&)> showProgress; // transient text, no waiting
    std::function<void()> clearProgress;
    std::function<void()> runDataUpdate;              // applies the data-update packages
    // Runs an add-on program and waits for it; false when it could not be started.
    std::function<bool(const QString& program)> runAddOn;
    std::function<void(const QString& program)> reportAddOnFailure;
};

// Brings the tables of <appDir>/Data forward to the current layout. Every
// decision is taken from the tables as they are, so a second run changes
// nothing. Structural changes go through the table engine's atomic rebuilds,
// so an interrupted run is completed by the next one without losing rows.
// Errors (dbf::TableError and others) propagate to the caller; tableInUse()
// then names the table being worked on. Given open tables, it works on them
// and leaves them open; otherwise it opens its own and closes them at the end.
class StructureUpgrade {
public:
    StructureUpgrade(QString appDir, UpgradeHooks hooks = {});
    StructureUpgrade(OpenTables& tables, UpgradeHooks hooks = {});
    ~StructureUpgrade();
    void run();
    const QString& tableInUse() const { return tableInUse_; }

    static constexpr const char* kProgressText = "Controllo struttura delle tabelle...";

private:
    void upgradeItalian();
    void upgradeCollez();
    void upgradeWorld();
    void migrateAttachments();
    void finishWorld();

    QString dataPath(const QString& file) const;
    QString findOnSearchPath(const QString& file) const;
    void removeBackups(const QString& table) const;
    void progress();
    void clearProgress();

    std::unique_ptr<OpenTables> owned_;
    OpenTables& tables_;
    QString appDir_;
    UpgradeHooks hooks_;
    QString tableInUse_;
};

} // namespace data
