#pragma once
#include "taxonomy/acts/act.h"

namespace model {
class Checklist;
}

namespace taxonomy::acts {

// The valid name as a synonym's note records it: "Genus (Subgenus) species
// subspecies", without the brackets of an empty subgenus.
QString validName(const QString& genus, const QString& subgenus, const QString& species, const QString& subspecies);

// The row with the key becomes a synonym of the valid name: synonim set, and
// "=<valid name>" on a line of its own before its collection note.
// shownName names the taxon in the undo notice. Refused ("Record non
// trovato") when the row is no longer in the table.
Act markSynonym(model::Checklist& checklist, model::Side side, qint64 key, const QString& shownName,
                const QString& validName);

} // namespace taxonomy::acts
