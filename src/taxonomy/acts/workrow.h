#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <memory>

namespace taxonomy::acts {

// The one-row work table `addendum` in TEMP of the windows that assemble a new
// taxon: every field of its checklist table but the key, one blank row. The
// window fills it and appends it; the table goes (with its files) when the
// window closes.
class WorkRow {
public:
    static constexpr char kName[] = "addendum";

    // Throws dbf::TableError when the work table cannot be written.
    WorkRow(const dbf::Table& checklist, const QString& keyField, const QString& tempDir);
    ~WorkRow();
    WorkRow(const WorkRow&) = delete;
    WorkRow& operator=(const WorkRow&) = delete;

    dbf::Table& table() { return *table_; }
    QString text(QStringView field) const; // trimmed
    void set(const dbf::RowValues& values);
    // Every field but the memos, as a row write of the checklist table.
    dbf::RowValues values() const;

private:
    QString path_;
    std::unique_ptr<dbf::Table> table_;
};

} // namespace taxonomy::acts
