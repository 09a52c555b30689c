/*
 * Builds a UserRecord from a table by scanning its rows in order and returning at the first one
 * not deleted.
 */
#include "data/user.h"

namespace data {

std::optional<UserRecord> readUser(const dbf::Table& user)
{
    // Only nome is required up front; the other five may be absent.
    user.requireField(u"nome");
    for (int row = 0; row < user.rowCount(); ++row) {
        const dbf::RecordView record = user.row(row);
        if (record.isDeleted())
            continue;
        const auto text = [&](const char16_t* name) {
            const int field = user.fieldIndex(name);
            return field < 0 ? QString() : record.trimmed(field).trimmed();
        };
        return UserRecord{text(u"nome"), text(u"citta"), text(u"indirizzo"), text(u"cap"), text(u"prov").toUpper(),
                          text(u"email")};
    }
    return std::nullopt;
}

} // namespace data
