#pragma once
#include "data/update/releasedata.h"
#include "platform/dbf/table.h"

#include <QString>
#include <functional>

namespace data::dedup {

inline constexpr char kDoneMarker[] = "NODUPL";
// The offer is made only for world lists longer than this.
inline constexpr int kOfferAbove = 47500;

// Whether the world control row's tribu holds the marker.
bool done(const dbf::Table& world);
// Not done and more rows than kOfferAbove (rows marked deleted not counted).
bool offered(const dbf::Table& world);

struct Progress {
    std::function<void(const QString& line)> line; // one more line of the listing
    std::function<void()> clear;                    // the listing starts again
};

struct Result {
    int firstCount = 0;  // species-only rows beside their nominotypical subspecies
    int secondCount = 0; // repeats of genus, species and subspecies
    int moved = 0;       // deleted rows whose collection data went to the row kept
    int total() const { return firstCount + secondCount; }
};

// The collection fields present in the table carry something: in_coll set,
// or a count, the box or the notes not empty.
bool holdsCollectionData(const dbf::Table& world, int row);

enum class HandOver { NothingToMove, KeptHasItsOwn, Moved };
// The collection fields of a row that goes (notes included) written to the
// row kept in its place, when that one holds no collection data of its own.
HandOver handOverCollectionData(dbf::Table& world, int from, int to);

// The preparation, both passes and the marker, worked on a copy of world in
// tempFolder; the copy then takes the place of world's rows in one step, so
// an interruption anywhere before leaves world as it was and unmarked.
// A deleted row whose collection data the kept row lacks (none of its
// collection fields set) hands its data over first.
Result eliminate(dbf::Table& world, const QString& tempFolder, const Progress& progress = {},
                 const std::vector<release::GenusIntoSubgenus>& preparation = release::shipped().beforeDuplicates);

} // namespace data::dedup
