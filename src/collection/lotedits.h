#pragma once
#include "model/editpath.h"

#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace model {
class Workspace;
}

namespace collection {

// Why a value typed in a cell of a specimen grid cannot be stored.
enum class LotRefusal {
    None,
    UnknownRegion, // an Italian lot's region that no province row begins with
    BadLatitude,   // not a number, or above 90
    BadLongitude,  // not a number, or above 179
};

// The change a value typed in a lot's cell makes, or why there is none.
struct LotCellChange {
    LotRefusal refusal = LotRefusal::None;
    std::optional<model::Change> change;
};

// The change of one cell of a lot (table row of collez) typed in a grid:
// the state and the province in upper case; the coordinates as numbers
// (blank is 0); an Italian lot's region by its typed beginning, as the
// province table spells it, with the new-for-region mark worked out again
// (an empty region, or a lot of another state, is stored as typed and keeps
// its mark). The change is checked by the edit path as any other.
LotCellChange lotCellChange(model::Workspace& tables, int collezRow, QStringView field, const QString& typed);

// The message for a refused cell (the region's has its own box: information icon, no title).
QString lotRefusalText(LotRefusal refusal);

// The deletion of a lot as one undoable change.
model::Change lotRemoval(const dbf::Table& collez, int collezRow);

// The question before a lot is deleted.
QString lotDeletionQuestion();

} // namespace collection
