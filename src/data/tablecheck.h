#pragma once
#include "damage.h"

#include <QString>
#include <optional>
#include <variant>

namespace data {

class OpenTables;

// Why the tables of Data cannot be used as the program uses them, for a cause
// the user can mend: another program holds a table, or Data cannot be written.
struct AccessProblem {
    enum class Cause { Locked, ReadOnly };
    Cause cause = Cause::Locked;
    QString table;  // the table concerned; empty when it is the folder itself
    QString path;   // absolute path of the table's file, or of the folder
    QString reason; // what the system said, in Italian ("accesso negato")
};

using TableProblem = std::variant<DamagedTable, AccessProblem>;

// Opens each table of Data that exists the way the program keeps it (the main
// and the attachment tables for exclusive use, the look-up tables and user
// shared), in tables, where they stay open for the start, and gives the first
// one that is damaged, held by another program or cannot be written; then
// asks whether files can be made in Data. Missing tables and other failures
// are left for their usual handling. Nothing is written.
std::optional<TableProblem> findTableProblem(OpenTables& tables);

// The message box for the user (Critical, OK): what is wrong and what to do.
QString accessProblemTitle(const AccessProblem& problem);
QString accessProblemMessage(const AccessProblem& problem);

} // namespace data
