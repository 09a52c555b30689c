#pragma once
#include "windows/backup/restorewindow.h"
#include "data/damage.h"

#include <QString>

class QWidget;

namespace data {
class OpenTables;
}

namespace app {

// Data as the start needs it, before anything reads or writes the tables:
// a restore that was cut off is finished; a missing Data is created from the
// demo set without asking only when Backup holds no copy either, else the user
// chooses between a restore, the demo set and the end; a damaged main table is
// offered back from Backup, named; a table held by another program or a Data
// that cannot be written is named with what to do, and the start ends. False
// when the start is to end (after the user was told why). The tables checked
// stay open in tables, for the start.
bool prepareDataFolder(const QString& appDir, data::OpenTables& tables);

// Restores what the user chooses in the restore window over the tables of Data
// (which must be closed), the earlier ones moved aside; damagedTable, when
// given, is offered alone as well. True when a restore was made.
bool chooseAndRestore(const QString& appDir, const QString& damagedTable = QString(), QWidget* parent = nullptr);

// Restores the choice over the closed tables of Data, the earlier ones moved
// aside, and tells the user how it went. True when it was made.
bool restoreChosen(const QString& appDir, const windows::RestoreWindow::Choice& choice, QWidget* parent = nullptr);

QString missingDataOffer();
QString damagedTableOffer(const data::DamagedTable& damaged);
QString restoredMessage(const QString& label, const QString& setAsideFolder);

} // namespace app
