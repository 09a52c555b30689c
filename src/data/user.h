#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace data {

// The user's own data, from the first row of table `user` not marked deleted.
struct UserRecord {
    QString name; // nome
    QString town; // citta
};
// nullopt when the table holds no such row.
std::optional<UserRecord> readUser(const dbf::Table& user);

} // namespace data
