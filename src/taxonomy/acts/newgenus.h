#pragma once
#include "taxonomy/acts/act.h"

namespace dbf {
class Table;
}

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
    QString authorBox; // the caption of the author box, named when the taxon is too long
};

// The one new row of the checklist table, listed whatever the filters and
// landed on by undo and redo, with taxa and taxon composed from the names;
// refused, saying what to shorten, when a name does not fit its field.
Act addGenus(const dbf::Table& checklist, const NewGenus& genus);

} // namespace taxonomy::acts
