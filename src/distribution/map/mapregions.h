#pragma once
#include <QString>
#include <span>

namespace distribution {

// How a region appears on the distribution map: the presence field of
// carabidae it shows, the codes that name its overlay (Shape_ + code) and
// its "?" label (lbl + code), and its click areas of the editor (Command +
// number; Puglia has three).
struct MapRegion {
    const char* presenceField;
    const char* shapeCode;
    const char* labelCode;
    int firstClickArea;
    int clickAreaCount;

    QString field() const { return QString::fromLatin1(presenceField); }
    QString overlayName() const { return QStringLiteral("Shape_") + QLatin1String(shapeCode); }
    QString labelName() const { return QStringLiteral("lbl") + QLatin1String(labelCode); }
};

// The twenty regions in the order of the region table.
std::span<const MapRegion> mapRegions();
// nullptr for a name that is not a presence field.
const MapRegion* mapRegionOf(QStringView presenceField);

} // namespace distribution
