#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace collection {

// A region as the province table spells it, with the carabidae field that
// holds a taxon's presence there.
struct RegionMatch {
    QString region;        // the full name, trailing blanks removed
    QString presenceField; // province.abbr, trailing blanks removed
};

// The first province row (not deleted) whose region name, in upper case and
// without trailing blanks, begins with the typed text in upper case without
// trailing blanks: "tosc" finds Toscana. None for an empty text.
std::optional<RegionMatch> findRegion(const dbf::Table& province, const QString& typed);

// The first carabidae row (not deleted) whose collection name (genus, species
// and subspecies joined by blanks) begins with the lot's; -1 when none.
int taxonRowOfLot(const dbf::Table& carabidae, const QString& lotTaxon);

// The new-for-region mark of a lot: "!" when the taxon row exists and its
// presence in the region is not "1" (blank or "?"), blank otherwise, also
// when the presence field is not one of carabidae's.
QString newForRegionMark(const dbf::Table& carabidae, int taxonRow, const QString& presenceField);

} // namespace collection
