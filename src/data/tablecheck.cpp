/*
 * Tries out the tables at start and turns the first obstacle found into a value that can be shown
 * to the user. Each existing table is opened through the OpenTables passed in, and a thrown
 * TableError is sorted into damage, a lock or a refusal by the system; after the tables, the
 * folder itself is asked whether it takes new files. The last two functions word an AccessProblem
 * as a title and a message in Italian.
 */
#include "tablecheck.h"

#include "folders.h"
#include "layouts.h"
#include "opentables.h"

#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace data {

namespace {

// Only these three codes count as a refusal the user can mend; with any other system error both
// callers report no problem.
bool isRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::optional<TableProblem> problemOpening(OpenTables& tables, const QString& table)
{
    try {
        tables.get(table);
    } catch (const dbf::TableError& error) {
        const QString path = QFileInfo(tables.pathOf(table)).absoluteFilePath();
        if (isDamage(error.code()))
            return DamagedTable {table, error.message()};
        if (error.code() == dbf::ErrorCode::InUse)
            return AccessProblem {AccessProblem::Cause::Locked, table, path, dbf::io::errorText(EBUSY)};
        if (error.code() == dbf::ErrorCode::CannotOpen && isRefusal(error.systemError()))
            return AccessProblem {AccessProblem::Cause::ReadOnly, table, path, dbf::io::errorText(error.systemError())};
    }
    // Reached after a clean opening, but also after a TableError of another kind, which is dropped
    // here without a trace.
    return std::nullopt;
}

// The tables are rebuilt beside themselves and swapped in by renames.
std::optional<AccessProblem> problemWriting(const QString& folder)
{
    const int error = dbf::io::folderRefusesWrites(folder);
    if (isRefusal(error))
        return AccessProblem {AccessProblem::Cause::ReadOnly, QString(), folder, dbf::io::errorText(error)};
    return std::nullopt;
}

} // namespace

std::optional<TableProblem> findTableProblem(OpenTables& tables)
{
    for (const QString& name : tableNames()) {
        // A table already open is asked for again without a look at the disk; one that is neither
        // open nor on disk is passed over.
        if (!tables.isOpen(name) && !dbf::io::exists(dbf::io::existingSpelling(tables.pathOf(name))))
            continue;
        if (std::optional<TableProblem> problem = problemOpening(tables, name))
            return problem;
    }
    const QString dataFolder = folders::path(tables.appDir(), folders::kData);
    // Without a Data folder the question goes to the program's folder.
    if (std::optional<AccessProblem> problem =
            problemWriting(QDir(QDir(dataFolder).exists() ? dataFolder : tables.appDir()).absolutePath()))
        return problem;
    return std::nullopt;
}

QString accessProblemTitle(const AccessProblem& problem)
{
    return problem.cause == AccessProblem::Cause::Locked ? QStringLiteral("Tabella in uso")
                                                         : QStringLiteral("Cartella Data non scrivibile");
}

QString accessProblemMessage(const AccessProblem& problem)
{
    const QString where = QDir::toNativeSeparators(problem.path);
    const QString end = QStringLiteral("\n\nIl programma viene chiuso senza modificare alcun file.");
    if (problem.cause == AccessProblem::Cause::Locked)
        return QStringLiteral("La tabella %1 è aperta in un altro programma, che non ne permette l'uso.\n\nFile: %2\n\n"
                              "Chiudere il programma che la tiene aperta (per esempio un'altra copia di Vardelio, "
                              "un foglio di calcolo o un programma di database) e avviare di nuovo Vardelio.")
                   .arg(problem.table, where)
               + end;
    // An empty table name marks a problem of the folder, so the text then speaks of creating files
    // and not of changing one.
    const QString what = problem.table.isEmpty()
                             ? QStringLiteral("Nella cartella %1 non si possono creare file (%2).").arg(where, problem.reason)
                             : QStringLiteral("La tabella %1 non si può modificare (%2).\n\nFile: %3")
                                   .arg(problem.table, problem.reason, where);
    return what
           + QStringLiteral("\n\nIl programma deve poter scrivere nella cartella Data. Rendere scrivibili la cartella "
                            "Data e i file che contiene, oppure spostare l'intera cartella del programma in una "
                            "cartella propria (per esempio in Documenti) e avviarlo da lì.")
           + end;
}

} // namespace data
