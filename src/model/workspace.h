#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <memory>

namespace data {
class OpenTables;
}

namespace model {

// The tables that the main window keeps open for its lifetime: the three
// main tables for exclusive use, the look-up tables and user shared. Each is
// registered with the error context while open.
class Workspace {
public:
    // Opens every table from appDir/Data (names are found whatever their case).
    // Throws dbf::TableError when one cannot be opened; those already open are closed
    // but stay listed with the error context for the report of the failure.
    explicit Workspace(const QString& appDir);
    // The same, taking the tables already open there and opening the others.
    explicit Workspace(data::OpenTables& opened);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const QString& appDir() const { return appDir_; }
    dbf::Table& carabidae() { return *carabidae_; }
    dbf::Table& wcarabidae() { return *wcarabidae_; }
    dbf::Table& collez() { return *collez_; }
    dbf::Table& stati() { return *stati_; }
    dbf::Table& comuni() { return *comuni_; }
    dbf::Table& province() { return *province_; }
    dbf::Table& cattura() { return *cattura_; }
    dbf::Table& user() { return *user_; }

    void close(); // idempotent

private:
    void take(data::OpenTables& opened);
    void closeTables(bool unlist);

    QString appDir_;
    std::unique_ptr<dbf::Table> carabidae_, wcarabidae_, collez_;
    std::unique_ptr<dbf::Table> stati_, comuni_, province_, cattura_, user_;
};

// Path of a table of the Data folder: the existing file whatever the case of
// its name, else the lower-case name.
QString dataTablePath(const QString& appDir, const QString& name);

} // namespace model
