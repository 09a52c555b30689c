#pragma once
#include <QPainterPath>
#include <QStringView>

namespace distribution {

// The outline described by the d attribute of an SVG path element: moves,
// lines (also horizontal and vertical), cubic and quadratic curves, absolute
// and relative. Arcs are drawn as a straight line to their end point, which is
// enough for map outlines. Throws std::invalid_argument on malformed data.
QPainterPath parseSvgPathData(QStringView data);

} // namespace distribution
