/*
 * Opens the program's tables together and closes them together, keeping the error context's list
 * of open tables in step. Each table goes through open(), which finds its file and registers it,
 * and leaves through closeTables(), which also serves a constructor that fails halfway.
 */
#include "workspace.h"

#include "data/folders.h"
#include "platform/services/errorcontext.h"

#include <QDir>

namespace model {

QString dataTablePath(const QString& appDir, const QString& name)
{
    const QDir folder(data::folders::path(appDir, data::folders::kData));
    const QString wanted = name + QStringLiteral(".dbf");
    // The comparison ignores case because file names can be case-sensitive, as on Linux.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return folder.filePath(wanted.toLower());
}

Workspace::Workspace(const QString& appDir) : appDir_(appDir)
{
    // The destructor does not run when a constructor throws, so the tables opened so far are
    // closed in the handler.
    try {
        carabidae_ = open("carabidae", dbf::OpenMode::Exclusive);
        wcarabidae_ = open("wcarabidae", dbf::OpenMode::Exclusive);
        collez_ = open("collez", dbf::OpenMode::Exclusive);
        stati_ = open("stati", dbf::OpenMode::Shared);
        comuni_ = open("comuni", dbf::OpenMode::Shared);
        province_ = open("province", dbf::OpenMode::Shared);
        cattura_ = open("cattura", dbf::OpenMode::Shared);
        user_ = open("user", dbf::OpenMode::Shared);
    } catch (...) {
        // Those already open stay listed with the error context, so that the error
        // report that follows tells what was open; the caller that reports it takes
        // them off the list.
        closeTables(false);
        throw;
    }
}

Workspace::~Workspace() { close(); }

std::unique_ptr<dbf::Table> Workspace::open(const char* name, dbf::OpenMode mode)
{
    const QString path = dataTablePath(appDir_, QString::fromLatin1(name));
    std::unique_ptr<dbf::Table> table = dbf::Table::open(path, mode);
    // Registering comes after opening, so a table that failed to open is not listed.
    platform::errorContext().tableOpened(table->name(), path);
    return table;
}

void Workspace::close() { closeTables(true); }

void Workspace::closeTables(bool unlist)
{
    // Reverse of the opening order. Empty pointers are skipped, which covers both a partial
    // opening and a second close().
    for (auto* table : {&user_, &cattura_, &province_, &comuni_, &stati_, &collez_, &wcarabidae_, &carabidae_}) {
        if (!*table)
            continue;
        // The name is read while the table object still exists; reset() destroys it below.
        if (unlist)
            platform::errorContext().tableClosed((*table)->name());
        (*table)->close();
        table->reset();
    }
}

} // namespace model
