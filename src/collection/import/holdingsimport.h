#pragma once
#include "columnmapping.h"
#include "importsheet.h"
#include "lotimport.h"

#include "model/editpath.h"

#include <vector>

// A list of taxa with what is held of them (♂, ♀, total, box), checked
// against the Italian checklist and brought in as one undoable change.
namespace collection {

enum class HeldTaxa {
    Add,     // "aggiungi": the counts of a taxon already held are added to
    Replace, // "sostituisci": they are replaced
};

// Each row's values are the carabidae fields it writes (in_coll, numero,
// in_collm, in_collf, posiz). A taxon not in the checklist, a count that is
// not a whole number where one is to be added, a taxon named twice or a
// value the table cannot hold refuses its row.
std::vector<PreviewRow> checkHoldings(const ImportSheet& sheet, const ColumnMapping& mapping,
                                      const ImportSources& sources, HeldTaxa held);

// The one change: the Italian rows written, their world twins aligned as the grid aligns them.
model::Change holdingsImportChange(const std::vector<PreviewRow>& rows, const dbf::Table& carabidae,
                                   const dbf::Table& wcarabidae);

} // namespace collection
