#pragma once
#include "model/editpath.h"

#include "platform/dbf/table.h"

#include <QString>

namespace collection {

// The three entries of the box-number menu of the Italian grid's "Posiz." cell.
enum class BoxScope {
    Species,  // the same taxa and specie as the current row
    Subgenus, // the same taxa (genus and subgenus)
    Genus,    // the same genere
};

QString boxMenuEntry(BoxScope scope);

// The question asked before the command runs, from the current taxon row of
// carabidae and the box number as the cell shows it.
QString boxQuestion(BoxScope scope, const dbf::Table& carabidae, int taxonRow, const QString& box);

// The command as one change of the Italian side: every carabidae row held in
// the collection whose stored fields of the scope equal the taxon row's gets
// the box number as it stands (empty clears the boxes); rows not held keep
// theirs. The edit path carries the rows into the Italian working list.
model::Change boxNumberChange(BoxScope scope, const dbf::Table& carabidae, int taxonRow, const QString& box);

} // namespace collection
