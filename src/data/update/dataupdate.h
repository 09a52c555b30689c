#pragma once
#include "releasedata.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace data {

class OpenTables;

struct DataUpdateHooks {
    std::function<void(const QString&)> showProgress; // transient text, no waiting
    std::function<void()> clearProgress;
    std::function<void(const QString&, int ms)> showFor; // a text that stays for ms milliseconds
};

// The data update `aggiorna_dati`, run at start with every table closed,
// once the world control row holds "NODUPL". It applies the package files
// that a release leaves in Data and the release's fixed corrections, each
// step guarded so that it acts once.
//
// Every step is first asked, on the tables as they are, whether it would
// change anything; when none would (the usual start), nothing is opened for
// writing, copied or written. Otherwise both checklists are worked on copies
// in TEMP; at the end the new tables and the removal of the package files
// are carried out together through one commit record beside carabidae,
// which whoever opens carabidae next finishes. An interruption before that
// record leaves Data as it was, so the next start runs the whole update
// again.
class DataUpdate {
public:
    DataUpdate(QString appDir, QDate today, DataUpdateHooks hooks = {},
               const release::Release& release = release::shipped());
    // Given the tables the start holds open, reads them there and, after a
    // change, closes the two checklists (their files are replaced) for the
    // next step to open them again; otherwise opens and closes its own.
    void run(OpenTables* tables = nullptr);
    // Whether the last run found anything to do.
    bool changedData() const { return changed_; }

    // The progress texts of the last run, in the order shown.
    const QStringList& progressShown() const { return shown_; }

    static constexpr const char* kSubfamilyNote = "#Correzioni su subfam effettuate#";
    static constexpr const char* kWorldUpdateNote = "#Aggiornamento v.1.5.0 effettuato#";
    static constexpr const char* kItalianUpdateNote = "#Aggiornamento v.1.6.10 effettuato#";
    static constexpr const char* kAdditionsNote = "---------- Aggiornamento #Addwnew# effettuato -------";

private:
    struct Run;
    QString appDir_;
    QDate today_;
    DataUpdateHooks hooks_;
    const release::Release& release_;
    QStringList shown_;
    bool changed_ = false;
};

} // namespace data
