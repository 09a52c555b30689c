/*
 * Scans the table from the top and stops at the first undeleted row; the column `nome` is
 * required, while a missing `citta` just gives an empty town.
 */
#include "data/user.h"

namespace data {

std::optional<UserRecord> readUser(const dbf::Table& user)
{
    const int name = user.requireField(u"nome");
    const int town = user.fieldIndex(u"citta");
    for (int row = 0; row < user.rowCount(); ++row) {
        const dbf::RecordView record = user.row(row);
        if (record.isDeleted())
            continue;
        return UserRecord{record.trimmed(name).trimmed(), town < 0 ? QString() : record.trimmed(town).trimmed()};
    }
    return std::nullopt;
}

} // namespace data
