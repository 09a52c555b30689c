#pragma once
#include "platform/dbf/table.h"

#include <QDate>
#include <QString>

// The periodic backup of the main tables in the Backup folder.
namespace model::backup {

inline constexpr char kCollez[] = "bk_collez";
inline constexpr char kWorld[] = "bk_wcarabidae";
inline constexpr char kItalian[] = "bk_carabidae";

// An unreadable Backup/ultimo.mem is deleted (the backup is then due at once).
// True when a file was deleted.
bool dropUnreadableDateFile(const QString& appDir);
// Due when the date file is missing or its datault is earlier than today less 2 days.
bool due(const QString& appDir, const QDate& today);

// Finishes or undoes the swap of a backup copy that was cut off (a kill between
// the renames of its .dbf and its memo file leaves a copy that does not hold
// together), as the open of a table in Data does.
void finishInterruptedCopies(const QString& appDir);

// Copies the table with its memo file to Backup/<name>.dbf, rows marked deleted
// left out. The previous copy stays whole until the new one has replaced it
// in one journaled step, so a crash never leaves neither.
void copyTable(const dbf::Table& table, const QString& appDir, const char* name);

} // namespace model::backup
