#pragma once
#include "rowselection.h"

#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace model {

// The classification cascade and the search text, the same on both panels.
struct TaxonomyChoice {
    QString family;
    QString subfamily;
    QString genus;
    QString subgenus;
    QString text; // "Specie/subsp"
};

// Filter inputs of the Italian list, as the side panel holds them.
struct ItalianFilter : TaxonomyChoice {
    QString order = QStringLiteral("Coleoptera"); // current entry of the ordine list
    QString region;      // the region box as shown; blank: no region condition
    QString regionField; // field_regione
    CollectionState state = CollectionState::All;
};

// Area choice of the world panel: "M", "IE", "I".
enum class AreaChoice { World, ItalyEurope, Italy };

struct WorldFilter : TaxonomyChoice {
    AreaChoice area = AreaChoice::World;
    CollectionState state = CollectionState::All;
};

// Presence field of a region name of the box; empty for any other text.
QString regionFieldFor(const QString& regionName);

// A filter list: the distinct trimmed values of a field over the rows that
// pass, in ascending order of their stored bytes, with a blank entry first.
QStringList distinctValues(const dbf::Table& table, QStringView field, const RowConditions& conditions);

} // namespace model
