#pragma once
#include "taxonomy/acts/act.h"

namespace dbf {
class Table;
}
namespace model {
class Workspace;
}

namespace taxonomy::acts {

// A species of a genus gets a new name and author, asked from one of the two checklists.
struct SpeciesRenaming {
    model::Side from; // Italian or World: the checklist whose window asked
    qint64 key;       // the row the lists come back to
    QString genus;
    QString oldName;
    QString newName;
    QString author;
    QString authorBox = {}; // the caption of the author box, named when a taxon comes out too long
};

// The world rows of the genus whose species begins with the old name (and that name a taxon).
int worldRowsNamed(const dbf::Table& world, const QString& genus, const QString& oldName);

// Every row of both checklists that names the species, its subspecies and
// nominotypical row included, renamed as one change. The checklist that
// asked composes taxon again by its own rule; the other one renames names
// and authors, and only the leading name of taxon. Refused, saying what to
// shorten, when a composed taxon or a name does not fit its field.
Act renameSpecies(model::Workspace& tables, const SpeciesRenaming& renaming);

} // namespace taxonomy::acts
