/*
 * Turns the SVG map into painter paths keyed by presence field, and derives from them the overall
 * bounds, one interior point per region and the editor's click areas. shipped() picks a path and
 * caches the result, fromFile() reads the bytes and fromSvg() parses them. Click areas are built
 * last, since they use the shapes and interior points stored before. Points written in the SVG are
 * used when their number fits and searched for otherwise; withInteriorPoints() writes them, using
 * the same parse.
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
    throw std::runtime_error(QStringLiteral("Carta dell'Italia %1: %2").arg(origin, what).toStdString());
}

// Parts of a shape cut across its longest side into equal bands.
std::vector<QPainterPath> splitAlongLength(const QPainterPath& shape, int parts)
{
    const QRectF box = shape.boundingRect();
    const bool wide = box.width() >= box.height();
    std::vector<QPainterPath> result;
    for (int i = 0; i < parts; ++i) {
        // The outer edges keep a margin of one unit, so the cut never runs along the border of the
        // shape; only inner edges lie on the divisions. A box from x 10 to 100 in three parts
        // gives bands 9 to 40, 40 to 70 and 70 to 101.
        QRectF band = box.adjusted(-1, -1, 1, 1);
        if (wide) {
            const double step = box.width() / parts;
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

// The attributes of an outline that carry its interior points, "x,y" each,
// the parts' separated by blanks.
const QString kInside = QStringLiteral("data-inside");
const QString kPartsInside = QStringLiteral("data-parts-inside");

QString pointsText(const std::vector<QPointF>& points)
{
    // QString::number ignores the locale and writes a decimal point, so the comma can only be the
    // separator that pointsOf() looks for.
    QStringList texts;
    for (const QPointF& p : points)
        texts << QString::number(p.x(), 'g', 12) + u',' + QString::number(p.y(), 'g', 12);
    return texts.join(u' ');
}

std::vector<QPointF> pointsOf(QStringView text)
{
    std::vector<QPointF> points;
    for (QStringView pair : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype comma = pair.indexOf(u',');
        bool xOk = false, yOk = false;
        const double x = comma < 0 ? 0 : pair.first(comma).toDouble(&xOk);
        const double y = comma < 0 ? 0 : pair.sliced(comma + 1).toDouble(&yOk);
        // One malformed pair discards the whole list: "3,4 5" gives no points, and the caller then
        // computes them as if none were given.
        if (!xOk || !yOk)
            return {};
        points.emplace_back(x, y);
    }
    return points;
}

} // namespace

std::shared_ptr<const RegionShapes> RegionShapes::fromSvg(const QByteArray& svg, const QString& origin)
{
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<RegionShapes> map(new RegionShapes);
    QHash<QString, std::vector<QPointF>> inside, partsInside;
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
            fail(origin, QStringLiteral("regione \"%1\": %2").arg(id, QString::fromStdString(e.what())));
        }
        // With the odd-even rule an outline nested in another cuts a hole, whichever way it is
        // drawn.
        path.setFillRule(Qt::OddEvenFill);
        // A later outline for the same field replaces the earlier one, and its points are replaced
        // with it below.
        map->shapes_.insert(field, path);
        inside.insert(field, pointsOf(xml.attributes().value(kInside)));
        partsInside.insert(field, pointsOf(xml.attributes().value(kPartsInside)));
    }
    // A parse error also ends the loop above, so it must be told apart from the real end before
    // the regions are checked.
    if (xml.hasError())
        fail(origin, QStringLiteral("SVG non valido (%1)").arg(xml.errorString()));
    for (const Region& region : regions()) {
        const auto found = map->shapes_.constFind(region.field());
        if (found == map->shapes_.constEnd() || found->isEmpty())
            fail(origin, QStringLiteral("manca la regione del campo %1").arg(region.field()));
        // Uniting with the initial null rectangle yields the first box itself, so the origin is
        // not drawn into the bounds.
        map->bounds_ |= found->boundingRect();
        const std::vector<QPointF>& given = inside.value(region.field());
        // Qualified because the member interiorPoint() would hide the free function.
        map->interior_.insert(region.field(), given.size() == 1 ? given.front() : distribution::interiorPoint(*found));
    }
    map->buildClickAreas(partsInside);
    return map;
}

QByteArray RegionShapes::withInteriorPoints(const QByteArray& svg, const QString& origin)
{
    const std::shared_ptr<const RegionShapes> map = fromSvg(svg, origin);
    QHash<QString, std::vector<QPointF>> parts;
    // The areas of a region follow one another in band order, the order in which buildClickAreas()
    // reads the points back by index.
    for (const ClickAreaShape& area : map->clickAreas_)
        parts[area.presenceField].push_back(area.inside);
    // Written into the text as it stands, so that the file keeps its own form.
    QString text = QString::fromUtf8(svg);
    // Reads the string that is edited below, so that the reader's offsets serve as positions in
    // it.
    QXmlStreamReader xml(text);
    std::vector<std::pair<qsizetype, QString>> insertions;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"path")
            continue;
        const Region* region = data::regions::forMapId(xml.attributes().value(QStringLiteral("id")).toString());
        // Outlines that already carry the attribute stay as they are, so a second pass adds
        // nothing.
        if (!region || xml.attributes().hasAttribute(kInside))
            continue;
        // The reader stands just past the start tag: the attributes go before its end.
        qsizetype end = qsizetype(xml.characterOffset()) - 1;
        // In <path id="a"/> the offset is 14 and end is 13, the closing bracket; the slash before
        // it moves end to 12.
        if (end > 0 && text.at(end - 1) == u'/')
            --end;
        QString added = QStringLiteral(" %1=\"%2\"").arg(kInside, pointsText({map->interior_.value(region->field())}));
        const std::vector<QPointF>& regionParts = parts.value(region->field());
        // A single click area reuses the region's own point and needs no list.
        if (regionParts.size() > 1)
            added += QStringLiteral(" %1=\"%2\"").arg(kPartsInside, pointsText(regionParts));
        insertions.emplace_back(end, added);
    }
    if (xml.hasError())
        fail(origin, QStringLiteral("SVG non valido (%1)").arg(xml.errorString()));
    // Working from the last insertion back keeps the earlier positions valid.
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it)
        text.insert(it->first, it->second);
    return text.toUtf8();
}

void RegionShapes::buildClickAreas(const QHash<QString, std::vector<QPointF>>& partsInside)
{
    for (const Region& region : regions()) {
        const QPainterPath whole = shapes_.value(region.field());
        // Both numbers are inclusive: areas 5 to 7 make a count of 3.
        const int count = region.lastClickArea - region.firstClickArea + 1;
        if (count == 1) {
            clickAreas_.push_back({region.firstClickArea, region.field(), whole, interior_.value(region.field())});
            continue;
        }
        const std::vector<QPainterPath> parts = splitAlongLength(whole, count);
        const std::vector<QPointF>& given = partsInside.value(region.field());
        for (int i = 0; i < count; ++i) {
            const QPainterPath& part = parts[size_t(i)];
            // Stored points count only when there is one for each part; two points for three parts
            // are ignored and all three are searched for.
            const QPointF inside = given.size() == size_t(count) ? given[size_t(i)] : distribution::interiorPoint(part);
            clickAreas_.push_back({region.firstClickArea + i, region.field(), part, inside});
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
    if (!QFile::exists(path))
        path = QString::fromLatin1(data::shipped::kEmbeddedMap);
    // Held during loading too, so simultaneous first calls read the file once and the others wait
    // for it.
    const QMutexLocker lock(&mutex);
    // The entry is created empty before loading. If fromFile() throws, it stays null and the next
    // call tries again.
    auto& map = loaded[path];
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
    // An unknown field gives the default point (0, 0).
    return interior_.value(presenceField);
}

} // namespace distribution
