/*
 * Opens each table of the Data folder on first request and keeps it in a map, so later requests
 * get the same object. The reference from get stays owned here and ends with close, while take
 * moves ownership to the caller. After a take the emptied entry counts as not open, and the next
 * get opens the files again.
 */
#include "opentables.h"

#include "folders.h"

namespace data {

OpenTables::OpenTables(QString appDir) : appDir_(std::move(appDir)) {}

OpenTables::~OpenTables() { closeAll(); }

QString OpenTables::pathOf(const QString& name) const
{
    return folders::filePath(appDir_, folders::kData, name + QStringLiteral(".dbf"));
}

dbf::OpenMode OpenTables::modeOf(const QString& name)
{
    for (const char* shared : {"stati", "comuni", "province", "cattura", "user"})
        if (name == QLatin1String(shared))
            return dbf::OpenMode::Shared;
    return dbf::OpenMode::Exclusive;
}

dbf::Table& OpenTables::get(const QString& name)
{
    // The entry is created before opening; if open throws, it stays null and a later call tries
    // again.
    std::unique_ptr<dbf::Table>& table = tables_[name];
    if (!table)
        table = dbf::Table::open(pathOf(name), modeOf(name));
    return *table;
}

bool OpenTables::isOpen(const QString& name) const
{
    const auto found = tables_.find(name);
    return found != tables_.end() && found->second;
}

std::unique_ptr<dbf::Table> OpenTables::take(const QString& name)
{
    get(name);
    return std::move(tables_[name]);
}

void OpenTables::close(const QString& name)
{
    const auto found = tables_.find(name);
    if (found == tables_.end())
        return;
    if (found->second)
        found->second->close();
    tables_.erase(found);
}

void OpenTables::closeAll()
{
    for (auto& [name, table] : tables_)
        if (table)
            table->close();
    tables_.clear();
}

} // namespace data
