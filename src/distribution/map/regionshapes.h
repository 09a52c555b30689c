#pragma once
#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <memory>
#include <vector>

namespace distribution {

// One click area of the editor: a region's shape, or a part of it (Puglia is
// split in three along its length), in map coordinates.
struct ClickAreaShape {
    int number;            // Command + number
    QString presenceField; // the region it acts on
    QPainterPath shape;
    QPointF inside;        // a point well inside the shape
};

// The outlines of the twenty regions read from the shipped SVG map, keyed
// by presence field, in the map's own coordinates. Immutable once loaded, so
// every map widget of the application shares one.
class RegionShapes {
public:
    // Throws std::runtime_error, naming origin, when the SVG cannot be read or
    // lacks a region.
    static std::shared_ptr<const RegionShapes> fromSvg(const QByteArray& svg, const QString& origin);
    static std::shared_ptr<const RegionShapes> fromFile(const QString& path);
    // images/italy.svg of the application folder, else the copy inside the
    // executable; loaded once per path.
    static std::shared_ptr<const RegionShapes> shipped(const QString& appDir);
    // The same SVG with each region's interior points (of the region and of its
    // click areas) written on its outline, where fromSvg() finds them instead
    // of searching them out again: the map is shipped so.
    static QByteArray withInteriorPoints(const QByteArray& svg, const QString& origin);

    QRectF bounds() const { return bounds_; }     // of all the outlines together
    QPainterPath shape(const QString& presenceField) const;  // empty for an unknown field
    QPointF interiorPoint(const QString& presenceField) const;
    const std::vector<ClickAreaShape>& clickAreas() const { return clickAreas_; }

private:
    RegionShapes() = default;
    void buildClickAreas(const QHash<QString, std::vector<QPointF>>& partsInside);

    QHash<QString, QPainterPath> shapes_;
    QHash<QString, QPointF> interior_;
    std::vector<ClickAreaShape> clickAreas_;
    QRectF bounds_;
};

} // namespace distribution
