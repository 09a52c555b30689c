/*
 * Hands out one release object, built on first use and shared by every caller.
 */
#include "releasedata.h"

namespace data::release {

const Release& shipped()
{
    static const Release release;
    return release;
}

} // namespace data::release
