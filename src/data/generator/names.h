#pragma once
#include "random.h"

#include <QString>
#include <span>

namespace data::generator {

// A tribe with its place in the classification and its share of the world's species.
struct Tribe {
    const char* subfamily;
    const char* tribe;
    const char* subtribe; // empty when the tribe is not divided
    int weight;
};

std::span<const Tribe> tribes();

// Latin-like names built from syllables, within the widths the editing windows accept.
QString genusName(Random& random);   // capitalised, at most 20 characters
QString epithet(Random& random);     // lower case, at most 18 characters
// "Dejean, 1826", or "(Dejean, 1826)" when the species was described in another genus.
QString author(Random& random, bool inBrackets);

} // namespace data::generator
