/*
 * Holds a fixed table that links presence fields to the map's object names and click area numbers,
 * and finds an entry by field name.
 */
#include "distribution/map/mapregions.h"

#include <array>

namespace distribution {

namespace {

// Click area numbers run on without gaps: puglia takes 16 to 18, so basil starts at 19. Changing a
// count shifts the entries after it.
constexpr std::array<MapRegion, 20> kRegions{{
    {"valdao", "Ao", "Ao", 1, 1},
    {"piem", "Pi", "Pi", 2, 1},
    {"lig", "Li", "Li", 3, 1},
    {"lomb", "Lo", "Lo", 4, 1},
    {"trent", "Tr", "Tr", 5, 1},
    {"fvg", "Fvg", "FVG", 6, 1},
    {"ven", "Ve", "Ve", 7, 1},
    {"emilrom", "ER", "ER", 8, 1},
    {"tosc", "To", "To", 9, 1},
    {"umb", "Um", "Um", 10, 1},
    {"mar", "Ma", "Ma", 11, 1},
    {"lazio", "La", "La", 12, 1},
    {"abr", "Ab", "Ab", 13, 1},
    {"mol", "Mo", "Mo", 14, 1},
    {"camp", "Cam", "Ca", 15, 1},
    {"puglia", "Pu", "Pu", 16, 3},
    {"basil", "Ba", "Ba", 19, 1},
    {"calab", "Cal", "Cal", 20, 1},
    {"sic", "Si", "Si", 21, 1},
    {"sar", "Sa", "Sa", 22, 1},
}};

} // namespace

std::span<const MapRegion> mapRegions()
{
    return kRegions;
}

// The comparison is case-sensitive. The result points into the static table and stays valid.
const MapRegion* mapRegionOf(QStringView presenceField)
{
    for (const MapRegion& region : kRegions) {
        if (presenceField == QLatin1String(region.presenceField))
            return &region;
    }
    return nullptr;
}

} // namespace distribution
