#pragma once
#include "checklist.h"
#include "editpath.h"
#include "italianchecklist.h"
#include "workspace.h"
#include "worldchecklist.h"

#include "platform/dbf/rowset.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace model {

// The model of the main window CHECKLIST without its widgets: the open
// tables, the two working lists with their filters and orderings, the
// rebuild flags, the load and the closing steps. The window owns one and
// calls it from its handlers; tests drive it directly.
class ChecklistSession {
public:
    // Opens the tables (Workspace); nothing else happens until load().
    explicit ChecklistSession(const QString& appDir);
    // The same over tables the start holds open already.
    explicit ChecklistSession(data::OpenTables& opened);
    ~ChecklistSession();
    ChecklistSession(const ChecklistSession&) = delete;
    ChecklistSession& operator=(const ChecklistSession&) = delete;

    // The load steps that need no widget: the folders TEMP, Documenti and
    // Backup; the backup-date file check; the periodic backup when due
    // (today from platform::services()); the collez orderings; selez cleared
    // in both checklists; welenco and elenco built with their orderings and
    // first rows; the progress text "Indicizzazione delle tabelle" shown
    // (the window clears it when it is first activated).
    void load();
    bool backupMade() const { return backupMade_; }
    // Why the periodic backup due at load could not be made; empty when it was (or was not due).
    const QString& backupFailure() const { return backupFailure_; }
    // Italian text for the user of a backup that failed.
    QString backupFailureMessage() const;

    const QString& appDir() const { return appDir_; }
    Workspace& tables() { return *tables_; }
    ItalianChecklist& italian() { return *italian_; }
    WorldChecklist& world() { return *world_; }
    RefreshFlags& flags() { return flags_; }
    // The one way a window changes the three main tables, with undo.
    EditPath& edits() { return *edits_; }

    // The first activation: orderings 2 on both sides, counts as at start,
    // both flags cleared.
    void firstActivation();

    // The duplicate elimination replaced the world table's rows as a whole:
    // the undo history, which names rows by number, is emptied and the world
    // list is rebuilt with its filters; the selez marks of the elimination's
    // second pass stay in the table until the next start.
    void worldDuplicatesEliminated();

    // Orderings of collez built at load, by tag name (taxon, stato, regione, prov, comune, etichetta).
    const dbf::Index* collezOrdering(const QString& tag) const;

    // The closing steps (Destroy). Safe to run twice. Compaction renumbers the
    // rows: the lists, the collez orderings and the undo history are emptied,
    // since nothing reads them once the window goes.
    void runClosingSteps();
    bool closed() const { return closed_; }

private:
    ChecklistSession(QString appDir, std::unique_ptr<Workspace> tables);
    // The generation of today, after the question about tables that lost most
    // of their rows; false when not made (No, or a copy that failed).
    bool makeBackup(const QDate& today);

    QString appDir_;
    std::unique_ptr<Workspace> tables_;
    RefreshFlags flags_;
    std::unique_ptr<EditPath> edits_;
    std::unique_ptr<ItalianChecklist> italian_;
    std::unique_ptr<WorldChecklist> world_;
    std::vector<std::unique_ptr<dbf::Index>> collezOrderings_;
    bool backupMade_ = false;
    QString backupFailure_;
    bool closed_ = false;
};

// Text of the progress window at load.
QString loadProgressText();

} // namespace model
