#pragma once
#include "generations.h"

#include <QDate>
#include <QString>

// Puts a stored set of copies back as the tables of Data. The copies are
// first staged in a folder beside Data; the moves of the current tables and
// of the staged ones are then listed in a journal made durable before the
// first of them, which the next start carries to its end when it was cut off
// (or, without a journal, throws the staging away): Data holds either the old
// set or the restored one, never a mixture.
namespace model::backup {

struct RestoreOutcome {
    bool done = false;
    QString setAsideFolder; // where the earlier tables went, when done
    QString error;          // why not, in Italian
};

enum class EarlierTables {
    SetAside, // moved to Backup/prima-del-ripristino-<day>, so that the restore can be reversed
    Dropped,  // thrown away (a Data just created from the demo set)
};

// The tables must not be open. onlyTable (one of backedUpTables()) restores that
// table alone; empty restores all three.
RestoreOutcome restore(const QString& appDir, const StoredSet& set, const QDate& today,
                       const QString& onlyTable = QString(), EarlierTables earlier = EarlierTables::SetAside);

// True while a restore cut off after its journal waits to be finished.
bool restorePending(const QString& appDir);

// Finishes a restore whose journal is whole, or throws away the staging of one
// that had not reached it. Run at start before anything looks at Data.
void finishInterruptedRestore(const QString& appDir);

} // namespace model::backup
