#pragma once
#include "taxonomy/acts/act.h"

namespace model {
class ChecklistSession;
}

namespace taxonomy::acts {

// What the modify-taxon window holds when "OK" is pressed, for the row it
// opened on: the names corrected, a subspecies raised to species, or a species
// demoted to a subspecies of another one.
struct TaxonModification {
    enum class Kind { Correction, Raising, Demotion };
    model::Side side;
    int row = -1;   // the taxon's table row
    qint64 key = 0; // where the list lands once written
    Kind kind = Kind::Correction;
    QString family, subfamily; // Italian corrections
    QString genus;
    QString subgenus, subgenusAuthor;
    QString species, subspecies; // as typed
    QString author;              // as the author rule left it
    QString authorBox;           // its caption, named when the taxon is too long
    QString speciesAuthor;       // Italian: the species-author box
    QString area;                // World
    QString chosenSpecies;       // Demotion: the species that takes it
    bool isSubspecies = false;   // Correction: the row is a subspecies
    bool keepTypeSubspecies = true; // Raising: the nominotypical subspecies stays
    bool addTypeSubspecies = false; // Demotion: the receiving species gets its nominotypical subspecies
    int worldTwin = -1;          // Italian corrections: the world row that follows, -1 when none
};

// The change of the modification as one command, landing on the taxon; a
// composed taxon too long is refused naming the author box. An Italian
// correction without a world row is written on the Italian side alone.
Act modifyTaxon(model::ChecklistSession& session, const TaxonModification& modification);

} // namespace taxonomy::acts
