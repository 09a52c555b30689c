#pragma once

namespace data::shipped {

// The map of Italy whose outlines, one per region, carry the ids of the region
// table (data/regions.h): its resource path inside the executable and its file
// name in images/.
inline constexpr char kMapFileName[] = "italy.svg";
inline constexpr char kEmbeddedMap[] = ":/shipped/images/italy.svg";

} // namespace data::shipped
