#pragma once
#include <QPainterPath>
#include <QPointF>

namespace distribution {

// A point well inside a shape, far from its edges, where a label reads
// clearly even in a narrow or curved region (a centroid may fall outside).
// Found by a grid search refined around the best point; the largest part
// of a shape made of several (islands) wins. A null point for an empty shape.
QPointF interiorPoint(const QPainterPath& shape);

} // namespace distribution
