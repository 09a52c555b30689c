#pragma once
#include "platform/dbf/errors.h"

#include <QString>

namespace data {

// A table of Data that the engine refuses to open because its files are damaged.
struct DamagedTable {
    QString table;  // e.g. "carabidae"
    QString reason; // the engine's message: "La tabella carabidae è danneggiata: ..."
};

// Whether the engine refuses a table with this code because its files are damaged
// (cut, misaligned, lengths or memo blocks wrong, memo file missing, not a table at all).
bool isDamage(dbf::ErrorCode code);

// The message box text for the user.
QString damagedTableMessage(const DamagedTable& damaged);
inline constexpr char kDamagedTableTitle[] = "Tabella danneggiata";

} // namespace data
