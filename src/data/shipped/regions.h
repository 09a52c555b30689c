#pragma once
#include <QString>
#include <span>

namespace data::shipped {

// One of the 20 Italian regions as the shipped data names it: the presence
// field of the checklist, the id of its outline in images/italy.svg and its
// name as spelled in the municipality list from which comuni and province are built.
struct ShippedRegion {
    const char* presenceField;
    const char* mapId;
    const char* listName;
};

std::span<const ShippedRegion> shippedRegions();

// Mapping between map outlines and presence fields; empty when unknown.
QString presenceFieldForMapId(QStringView mapId);
QString mapIdForPresenceField(QStringView presenceField);
// Presence field of a region named as in the municipality list; empty when unknown.
QString presenceFieldForListName(QStringView listName);

// Resource path of the map inside the executable, and its file name in images/.
inline constexpr char kMapFileName[] = "italy.svg";
inline constexpr char kEmbeddedMap[] = ":/shipped/images/italy.svg";

} // namespace data::shipped
