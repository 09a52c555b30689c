#pragma once
#include <QString>
#include <optional>

namespace data {

class OpenTables;

// A table of Data that the engine refuses to open because its files are damaged.
struct DamagedTable {
    QString table;  // e.g. "carabidae"
    QString reason; // the engine's message: "La tabella carabidae è danneggiata: ..."
};

// Opens each table of Data that the program uses, in the mode the start keeps
// it, and gives the first that is refused as damaged (cut, misaligned, lengths
// or memo blocks wrong, memo file missing, not a table at all). Nothing is
// written; the tables stay open for the steps that follow; tables that are
// missing, locked or unreadable for other reasons are left for their usual
// handling.
std::optional<DamagedTable> findDamagedTable(OpenTables& tables);

// The message box text for the user.
QString damagedTableMessage(const DamagedTable& damaged);
inline constexpr char kDamagedTableTitle[] = "Tabella danneggiata";

} // namespace data
