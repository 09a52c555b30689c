#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <map>
#include <memory>

namespace data {

// The tables of Data as a start opens them: each once, in the mode the main
// window keeps it, and handed on from the damage check through the structure
// upgrade and the data update to the main window. A start so reads each table
// from disk once. A step that replaces a table's files closes it first; the
// next step that asks for it opens it again.
class OpenTables {
public:
    explicit OpenTables(QString appDir);
    ~OpenTables();
    OpenTables(const OpenTables&) = delete;
    OpenTables& operator=(const OpenTables&) = delete;

    const QString& appDir() const { return appDir_; }
    QString pathOf(const QString& name) const; // Data/<name>.dbf

    // The table, opened now when it is not open; throws dbf::TableError.
    dbf::Table& get(const QString& name);
    bool isOpen(const QString& name) const;
    // Hands the table over, opening it first when it is not open.
    std::unique_ptr<dbf::Table> take(const QString& name);
    void close(const QString& name); // idempotent
    void closeAll();

    // Exclusive for the tables a start or the main window writes, shared for
    // the look-up tables and user, which other programs may read meanwhile.
    static dbf::OpenMode modeOf(const QString& name);

private:
    QString appDir_;
    std::map<QString, std::unique_ptr<dbf::Table>> tables_;
};

} // namespace data
