/*
 * Composes the map's tooltip from the name fields of a taxon row, or a general heading when the
 * row has no taxon.
 */
#include "maptooltip.h"

#include "data/rules.h"

namespace distribution {

QString trimmedText(const dbf::RecordView& row, const char* field)
{
    const int index = row.schema().indexOf(QString::fromLatin1(field));
    return index < 0 ? QString() : row.text(index).trimmed();
}

bool hasTaxon(const dbf::RecordView& row)
{
    return !trimmedText(row, "taxon").isEmpty();
}

QString distributionTooltip(const dbf::RecordView& row)
{
    if (!hasTaxon(row))
        return QStringLiteral("Distribuzione in Italia");
    const QString name = trimmedText(row, "genere") + u' ' + trimmedText(row, "specie") + u' '
                         + trimmedText(row, "subsp");
    // An empty subsp leaves a blank after genere and specie, hence the trim on the right.
    return QStringLiteral("Distribuzione in Italia di \n") + data::trimRight(name);
}

} // namespace distribution
