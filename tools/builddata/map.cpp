/*
 * Checks an SVG map of the regions against the presence fields and writes the copy that ships. The
 * ids of its path elements are read first; each must lead to a region, no two to the same field,
 * and no field may be left over. Only then are the interior points added and the result written,
 * so a map that fails a check leaves the target file untouched. Each failure leaves as a
 * BuildFailure that names the file.
 */
#include "map.h"
#include "failure.h"

#include "data/regions.h"
#include "data/shipped/map.h"
#include "distribution/map/regionshapes.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace builddata {

namespace {

// Ids of the region outlines (the path elements) of the map.
QStringList outlineIds(const QByteArray& svg, const QString& origin)
{
    QStringList ids;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path")
            ids << xml.attributes().value(QStringLiteral("id")).toString();
    }
    // atEnd() also turns true on a parse error, so without this test a broken file would pass as a
    // shorter list of ids.
    if (xml.hasError())
        throw BuildFailure(QStringLiteral("%1: SVG non valido (%2)").arg(origin, xml.errorString()));
    return ids;
}

} // namespace

void buildMap(const QString& imagesDir, const QString& sourceSvg)
{
    QFile source(sourceSvg);
    if (!source.open(QIODevice::ReadOnly))
        throw BuildFailure(QStringLiteral("%1: impossibile leggere il file").arg(sourceSvg));
    const QByteArray svg = source.readAll();

    // Keyed by presence field, not by id, so two different ids that lead to the same region count
    // as a repeat too.
    QSet<QString> fields;
    for (const QString& id : outlineIds(svg, sourceSvg)) {
        const data::regions::Region* region = data::regions::forMapId(id);
        if (!region)
            throw BuildFailure(QStringLiteral("%1: la regione \"%2\" della carta non ha un campo di presenza")
                                   .arg(sourceSvg, id));
        if (fields.contains(region->field()))
            throw BuildFailure(QStringLiteral("%1: la regione \"%2\" compare due volte").arg(sourceSvg, id));
        fields.insert(region->field());
    }
    for (const QString& field : data::regions::presenceFields()) {
        if (!fields.contains(field))
            throw BuildFailure(QStringLiteral("%1: manca la regione del campo di presenza %2").arg(sourceSvg, field));
    }

    // The interior points are searched out here, once, instead of at every start.
    QByteArray shipped;
    try {
        shipped = distribution::RegionShapes::withInteriorPoints(svg, sourceSvg);
    } catch (const std::runtime_error& error) {
        // Turned into a BuildFailure so that this step fails in the same way as the checks above.
        throw BuildFailure(QString::fromStdString(error.what()));
    }
    QFile target(QDir(imagesDir).filePath(QString::fromLatin1(data::shipped::kMapFileName)));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(shipped) != shipped.size())
        throw BuildFailure(QStringLiteral("%1: impossibile scrivere il file").arg(target.fileName()));
}

} // namespace builddata
