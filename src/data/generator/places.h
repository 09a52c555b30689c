#pragma once
#include <span>

namespace data::generator {

// The 20 Italian regions in the order of their presence fields.
struct Region {
    const char* field; // presence field of carabidae
    const char* name;  // as collez.regione holds it
    bool north;        // counts for the macro-area "nord" (else "sud", islands neither)
};

struct Place {
    int region; // index into regions(), -1 abroad
    const char* country;
    const char* province;
    const char* locality;
    double latitude;
    double longitude;
};

std::span<const Region> regions();
std::span<const Place> places();
inline constexpr int kSicilia = 18;
inline constexpr int kSardegna = 19;

} // namespace data::generator
