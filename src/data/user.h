#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace data {

// The user's own data, from the first row of table `user` not marked deleted,
// each text trimmed; a field the table lacks reads as empty.
struct UserRecord {
    QString name;       // nome
    QString town;       // citta
    QString address;    // indirizzo
    QString postalCode; // cap
    QString province;   // prov, its code
    QString email;
};
// nullopt when the table holds no such row.
std::optional<UserRecord> readUser(const dbf::Table& user);

} // namespace data
