#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace model {

// The one row of table `user` (the user's name, address and default
// collector), edited field by field by the user-data window. Each text is
// checked with checkEntry before it is written; a refused one leaves the row
// as it was. The edit path does not cover `user`: nothing here is undoable.
class UserRow {
public:
    explicit UserRow(dbf::Table& user);

    // The row, appended empty when the table holds none.
    int ensureRow();
    // The field of the row, trimmed on the right; empty when there is no row.
    QString value(QStringView field) const;
    // Width of the field in characters.
    int width(QStringView field) const;
    // Writes the text; nullopt when written (or unchanged), else the Italian
    // refusal, and the row is unchanged.
    std::optional<QString> set(QStringView field, const QString& text);

private:
    int findRow() const;

    dbf::Table& user_;
};

} // namespace model
