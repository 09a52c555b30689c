#pragma once
#include <span>

namespace data::generator {

struct Place {
    int region; // index into data::regions::all() (map order), -1 abroad
    const char* country;
    const char* province;
    const char* locality;
    double latitude;
    double longitude;
};

std::span<const Place> places();
// Indexes of the islands in the region table.
inline constexpr int kSicilia = 18;
inline constexpr int kSardegna = 19;

} // namespace data::generator
