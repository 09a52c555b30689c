#pragma once
#include <QString>

namespace builddata {

// Copies the map of the regions to imagesDir/italy.svg after checking that its
// outlines and the 20 presence fields match one to one, with the interior
// points of every outline written on it.
void buildMap(const QString& imagesDir, const QString& sourceSvg);

} // namespace builddata
