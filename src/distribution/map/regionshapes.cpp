/*
 * Builds the region outlines from an SVG map, together with what is derived from them: the common
 * bounds, a label point per region and the click areas. Loading is all or nothing, as any
 * unreadable or missing region throws. shipped() picks the map file and keeps each loaded map, so
 * later callers share one object.
 */
#include "distribution/map/regionshapes.h"

#include "data/shipped/map.h"
#include "distribution/map/interiorpoint.h"
#include "distribution/regions.h"
#include "distribution/map/svgpath.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QXmlStreamReader>
#include <stdexcept>

namespace distribution {

namespace {

[[noreturn]] void fail(const QString& origin, const QString& what)
{
    // Passing both texts to a single arg() call keeps a percent sign in the path from being taken
    // for a placeholder.
    throw std::runtime_error(QStringLiteral("Carta dell'Italia %1: %2").arg(origin, what).toStdString());
}

// Parts of a shape cut across its longest side into equal bands.
std::vector<QPainterPath> splitAlongLength(const QPainterPath& shape, int parts)
{
    const QRectF box = shape.boundingRect();
    const bool wide = box.width() >= box.height();
    std::vector<QPainterPath> result;
    for (int i = 0; i < parts; ++i) {
        // The band starts one unit larger than the box, so the outer edges of the shape do not lie
        // exactly on the cutting rectangle.
        QRectF band = box.adjusted(-1, -1, 1, 1);
        if (wide) {
            const double step = box.width() / parts;
            // Only inner limits are computed; the first and last band keep the widened edge. A box
            // from 0 to 300 in three parts gives -1 to 100, 100 to 200 and 200 to 301.
            band.setLeft(i == 0 ? band.left() : box.left() + i * step);
            band.setRight(i == parts - 1 ? band.right() : box.left() + (i + 1) * step);
        } else {
            const double step = box.height() / parts;
            band.setTop(i == 0 ? band.top() : box.top() + i * step);
            band.setBottom(i == parts - 1 ? band.bottom() : box.top() + (i + 1) * step);
        }
        QPainterPath cut;
        cut.addRect(band);
        result.push_back(shape.intersected(cut));
    }
    return result;
}

} // namespace

std::shared_ptr<const RegionShapes> RegionShapes::fromSvg(const QByteArray& svg, const QString& origin)
{
    std::shared_ptr<RegionShapes> map(new RegionShapes);
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"path")
            continue;
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        const Region* region = data::regions::forMapId(id);
        if (!region)
            continue; // outlines that are not regions are not drawn
        const QString field = region->field();
        QPainterPath path;
        try {
            path = parseSvgPathData(xml.attributes().value(QStringLiteral("d")));
        } catch (const std::invalid_argument& e) {
            // Turns the parser's exception into the same error type as the other failures and adds
            // the region's id.
            fail(origin, QStringLiteral("regione \"%1\": %2").arg(id, QString::fromStdString(e.what())));
        }
        // An outline drawn inside another becomes a hole, whatever its direction.
        path.setFillRule(Qt::OddEvenFill);
        map->shapes_.insert(field, path);
    }
    // atEnd() is also true after an XML error, so the loop ends quietly and a broken file is
    // noticed only here.
    if (xml.hasError())
        fail(origin, QStringLiteral("SVG non valido (%1)").arg(xml.errorString()));
    for (const Region& region : regions()) {
        const auto found = map->shapes_.constFind(region.field());
        // Checked against the region list, since the loop above notices only the regions that are
        // in the file.
        if (found == map->shapes_.constEnd() || found->isEmpty())
            fail(origin, QStringLiteral("manca la regione del campo %1").arg(region.field()));
        // Only regions count towards the bounds, so skipped outlines do not shrink the map on
        // screen.
        map->bounds_ |= found->boundingRect();
        map->interior_.insert(region.field(), distribution::interiorPoint(*found));
    }
    // Must follow the loop above, because it reads shapes_ and interior_.
    map->buildClickAreas();
    return map;
}

void RegionShapes::buildClickAreas()
{
    for (const Region& region : regions()) {
        const QPainterPath whole = shapes_.value(region.field());
        // Both numbers are included: 16 to 18 makes three areas.
        const int count = region.lastClickArea - region.firstClickArea + 1;
        if (count == 1) {
            clickAreas_.push_back({region.firstClickArea, region.field(), whole, interior_.value(region.field())});
            continue;
        }
        const std::vector<QPainterPath> parts = splitAlongLength(whole, count);
        for (int i = 0; i < count; ++i) {
            const QPainterPath& part = parts[size_t(i)];
            // Each part needs its own inner point, as the region's point lies in just one of them
            // or on a cut.
            clickAreas_.push_back({region.firstClickArea + i, region.field(), part, distribution::interiorPoint(part)});
        }
    }
}

std::shared_ptr<const RegionShapes> RegionShapes::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("impossibile leggere il file"));
    return fromSvg(file.readAll(), path);
}

std::shared_ptr<const RegionShapes> RegionShapes::shipped(const QString& appDir)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const RegionShapes>> loaded;
    QString path = QDir(appDir).filePath(QStringLiteral("images/") + QLatin1String(data::shipped::kMapFileName));
    // A map file in the images folder takes precedence over the embedded one.
    if (!QFile::exists(path))
        path = QString::fromLatin1(data::shipped::kEmbeddedMap);
    // Held during loading too, so two threads do not load the same map twice, and map, a reference
    // into the hash, is not moved by another insertion.
    const QMutexLocker lock(&mutex);
    auto& map = loaded[path];
    // When fromFile() throws, the entry stays null and the next call tries again.
    if (!map)
        map = fromFile(path);
    return map;
}

QPainterPath RegionShapes::shape(const QString& presenceField) const
{
    return shapes_.value(presenceField);
}

QPointF RegionShapes::interiorPoint(const QString& presenceField) const
{
    return interior_.value(presenceField);
}

} // namespace distribution
