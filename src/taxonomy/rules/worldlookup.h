#pragma once
#include "data/handover.h"

#include "platform/dbf/record.h"
#include "platform/dbf/rowset.h"

#include <QString>

namespace taxonomy::rules {

// An Italian taxon's names, as trovainworld compares them (trailing blanks removed).
struct TaxonNames {
    QString genere;
    QString subgen;
    QString specie;
    QString subsp;

    // From a row of carabidae or elenco.
    static TaxonNames of(const dbf::RecordView& row);
};

// The first row of the world list whose names begin with the Italian ones at
// the given depth: genus, species and subspecies (Subspecies), genus and
// species (Species), genus and subgenus (Subgenus) or the genus alone (Genus).
// The list is searched in the given ordering (the rows it holds), or in list
// order without one; deleted rows are skipped. -1 when none; always -1 for NotFound.
int firstWorldMatch(const TaxonNames& italian, data::handover::WorldMatch depth, const dbf::RecordSource& welenco,
                    const dbf::Index* ordering = nullptr);

struct WorldLookup {
    data::handover::WorldMatch match = data::handover::WorldMatch::NotFound;
    int row = -1; // the welenco row found; -1 for NotFound
};

// How far an Italian taxon is found in the world working list as the world
// filter left it (a genus the filter hides is not found): its subspecies (only
// when it has one), else its species, else its genus and subgenus (an empty
// subgenus matches the first row of the genus), else its genus.
WorldLookup trovainworld(const TaxonNames& italian, const dbf::RecordSource& welenco,
                         const dbf::Index* ordering = nullptr);
inline WorldLookup trovainworld(const dbf::RecordView& italianRow, const dbf::RecordSource& welenco,
                                const dbf::Index* ordering = nullptr)
{
    return trovainworld(TaxonNames::of(italianRow), welenco, ordering);
}

} // namespace taxonomy::rules
