#pragma once
#include "alignment.h"

#include "data/handover.h"

#include "platform/dbf/record.h"

#include <QString>
#include <vector>

namespace model {

// The first row of the world list whose names begin with the Italian ones
// (trailing blanks removed on both sides) at the given depth: genus, species
// and subspecies (Subspecies), genus and species (Species), genus and subgenus
// (Subgenus) or the genus alone (Genus). The rows are searched in the given
// order (row numbers, as an ordering lists them), or in list order without one;
// deleted rows are skipped. -1 when none; always -1 for NotFound.
int firstWorldMatch(const TaxonName& italian, data::handover::WorldMatch depth, const dbf::RecordSource& welenco,
                    const std::vector<int>* order = nullptr);

struct WorldLookup {
    data::handover::WorldMatch match = data::handover::WorldMatch::NotFound;
    int row = -1; // the welenco row found; -1 for NotFound
};

// How far an Italian taxon is found in the world working list as the world
// filter left it (a genus the filter hides is not found): its subspecies (only
// when it has one), else its species, else its genus and subgenus (an empty
// subgenus matches the first row of the genus), else its genus.
WorldLookup trovainworld(const TaxonName& italian, const dbf::RecordSource& welenco,
                         const std::vector<int>* order = nullptr);
inline WorldLookup trovainworld(const dbf::RecordView& italianRow, const dbf::RecordSource& welenco,
                                const std::vector<int>* order = nullptr)
{
    return trovainworld(taxonNameOf(italianRow), welenco, order);
}

} // namespace model
