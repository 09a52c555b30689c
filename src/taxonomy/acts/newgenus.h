#pragma once
#include "taxonomy/acts/act.h"

namespace taxonomy::acts {

// A new genus, or a new subgenus of a known genus, with its first species.
struct NewGenus {
    model::Side side; // World or Italian: the checklist that gets the row
    QString family;
    QString subfamily;
    QString genus;
    QString subgenus; // empty for a genus without one
    QString species;
    QString author;   // as formatted by the author rule
    QString area;     // the world row's area ("M", "E" or empty); the Italian row's is "I"
};

// The one new row, listed whatever the filters and landed on by undo and
// redo, with taxa and taxon composed from the names.
Act addGenus(const NewGenus& genus);

} // namespace taxonomy::acts
