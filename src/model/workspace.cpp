/*
 * Holds the open tables as one set and releases them as one. Both constructors end in take(),
 * which fills the members from an OpenTables and registers each table with the error context.
 * close() and the destructor share closeTables(), which skips empty members, so one may follow the
 * other.
 */
#include "workspace.h"

#include "data/folders.h"
#include "data/opentables.h"
#include "platform/services/errorcontext.h"

#include <QDir>

namespace model {

QString dataTablePath(const QString& appDir, const QString& name)
{
    const QDir folder(data::folders::path(appDir, data::folders::kData));
    // With name "comuni", an existing COMUNI.DBF is found and returned with its own spelling; with
    // no match the result ends in comuni.dbf.
    const QString wanted = name + QStringLiteral(".dbf");
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return folder.filePath(wanted.toLower());
}

Workspace::Workspace(const QString& appDir) : appDir_(appDir)
{
    data::OpenTables opened(appDir);
    take(opened);
}

Workspace::Workspace(data::OpenTables& opened) : appDir_(opened.appDir()) { take(opened); }

Workspace::~Workspace() { close(); }

void Workspace::take(data::OpenTables& opened)
{
    const std::pair<std::unique_ptr<dbf::Table>*, const char*> tables[] = {
        {&carabidae_, "carabidae"}, {&wcarabidae_, "wcarabidae"}, {&collez_, "collez"},
        {&stati_, "stati"},         {&comuni_, "comuni"},         {&province_, "province"},
        {&cattura_, "cattura"},     {&user_, "user"}};
    // When a constructor throws, the destructor does not run, so what is already open has to be
    // closed here.
    try {
        for (const auto& [table, name] : tables) {
            *table = opened.take(QString::fromLatin1(name));
            platform::errorContext().tableOpened((*table)->name(), (*table)->path());
        }
    } catch (...) {
        // Those already open stay listed with the error context, so that the error
        // report that follows tells what was open; the caller that reports it takes
        // them off the list.
        closeTables(false);
        throw;
    }
}

void Workspace::close() { closeTables(true); }

void Workspace::closeTables(bool unlist)
{
    // The reverse of the order in which take() opens them.
    for (auto* table : {&user_, &cattura_, &province_, &comuni_, &stati_, &collez_, &wcarabidae_, &carabidae_}) {
        if (!*table)
            continue;
        if (unlist)
            platform::errorContext().tableClosed((*table)->name());
        (*table)->close();
        // The empty pointer makes a second close() do nothing; the accessors must not be called
        // after this.
        table->reset();
    }
}

} // namespace model
