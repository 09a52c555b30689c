#include "tablecheck.h"

#include "folders.h"
#include "layouts.h"

#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace data {

namespace {

constexpr char kProbe[] = ".vardelio-prova-scrittura.tmp";

bool isRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

dbf::OpenMode modeOf(const QString& table)
{
    static const QStringList shared = {QStringLiteral("stati"), QStringLiteral("comuni"), QStringLiteral("province"),
                                       QStringLiteral("cattura"), QStringLiteral("user")};
    return shared.contains(table) ? dbf::OpenMode::Shared : dbf::OpenMode::Exclusive;
}

std::optional<TableProblem> problemOpening(const QString& table, const QString& path)
{
    try {
        dbf::Table::open(path, modeOf(table));
    } catch (const dbf::TableError& error) {
        if (isDamage(error.code()))
            return DamagedTable {table, error.message()};
        if (error.code() == dbf::ErrorCode::InUse)
            return AccessProblem {AccessProblem::Cause::Locked, table, path, dbf::io::errorText(EBUSY)};
        if (error.code() == dbf::ErrorCode::CannotOpen && isRefusal(error.systemError()))
            return AccessProblem {AccessProblem::Cause::ReadOnly, table, path, dbf::io::errorText(error.systemError())};
    }
    return std::nullopt;
}

// Whether a file can be made in the folder: the tables are rebuilt beside
// themselves and swapped in by renames.
std::optional<AccessProblem> problemWriting(const QString& folder)
{
    const QString probe = QDir(folder).filePath(QLatin1String(kProbe));
    dbf::io::removeFile(probe); // left by a start cut off a moment after making it
    const int fd = dbf::io::openFile(probe, dbf::io::Access::CreateNew);
    if (fd < 0) {
        const int error = errno;
        if (isRefusal(error))
            return AccessProblem {AccessProblem::Cause::ReadOnly, QString(), folder, dbf::io::errorText(error)};
        return std::nullopt;
    }
    dbf::io::closeFile(fd);
    dbf::io::removeFile(probe);
    return std::nullopt;
}

} // namespace

std::optional<TableProblem> findTableProblem(const QString& appDir)
{
    for (const QString& name : tableNames()) {
        const QString path = dbf::io::existingSpelling(folders::filePath(appDir, folders::kData, name + QStringLiteral(".dbf")));
        if (!dbf::io::exists(path))
            continue;
        if (std::optional<TableProblem> problem = problemOpening(name, QFileInfo(path).absoluteFilePath()))
            return problem;
    }
    const QString dataFolder = folders::path(appDir, folders::kData);
    if (std::optional<AccessProblem> problem = problemWriting(QDir(QDir(dataFolder).exists() ? dataFolder : appDir).absolutePath()))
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
