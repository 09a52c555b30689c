/*
 * Looks for the point of a shape that lies farthest from its outline. The outline is flattened
 * into straight edges once, then grid points inside the shape are compared by their distance to
 * the nearest edge, on a finer grid each round.
 */
#include "distribution/map/interiorpoint.h"

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace distribution {

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // t is the position of the foot of the perpendicular along the segment, clamped to its ends.
    // For a = (0, 0), b = (10, 0), p = (13, 4), t is 130 / 100, cut to 1, and the distance to (10,
    // 0) is 5. A segment of zero length uses a.
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

class EdgeDistance {
public:
    explicit EdgeDistance(const QPainterPath& shape)
    {
        for (const QPolygonF& polygon : shape.toSubpathPolygons()) {
            for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
                edges_.emplace_back(polygon[i], polygon[i + 1]);
            // Adds the closing edge of an open outline, which filling treats as closed.
            if (polygon.size() > 2 && polygon.first() != polygon.last())
                edges_.emplace_back(polygon.last(), polygon.first());
        }
    }
    double operator()(QPointF p) const
    {
        double best = std::numeric_limits<double>::max();
        for (const auto& [a, b] : edges_)
            best = std::min(best, distanceToSegment(p, a, b));
        return best;
    }

private:
    std::vector<std::pair<QPointF, QPointF>> edges_;
};

} // namespace

QPointF interiorPoint(const QPainterPath& shape)
{
    if (shape.isEmpty())
        return {};
    const EdgeDistance distance(shape);
    constexpr int kSteps = 24;
    QRectF area = shape.boundingRect();
    QPointF best = shape.pointAtPercent(0);
    // Below any real distance, so the first grid point found inside replaces the starting point on
    // the outline.
    double bestDistance = -1;
    // Each round searches a grid over the area, then narrows it around the best point.
    for (int round = 0; round < 4; ++round) {
        const double dx = area.width() / kSteps;
        const double dy = area.height() / kSteps;
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; j <= kSteps; ++j) {
                const QPointF p(area.left() + i * dx, area.top() + j * dy);
                if (!shape.contains(p))
                    continue;
                const double d = distance(p);
                if (d > bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
        }
        // Two grid steps each way around the best point, so the step shrinks to a sixth per round.
        // A width of 240 is searched in steps of 10, then about 1.67, 0.28 and 0.05.
        area = QRectF(best.x() - 2 * dx, best.y() - 2 * dy, 4 * dx, 4 * dy);
    }
    return best;
}

} // namespace distribution
