#pragma once
#include "workinglist.h"

#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QVariant>

namespace model {

// Names by which a taxon of one checklist is found in the other.
struct TaxonName {
    QString genus;
    QString subgenus; // carried along, never compared
    QString species;
    QString subspecies;
};

// The collection data that the two checklists keep in step.
struct Holdings {
    bool inCollection = false;
    QVariant count;   // numero
    QVariant males;   // in_collm
    QVariant females; // in_collf
    QVariant offer;
    QVariant box;     // posiz
    QVariant note;    // collnote
};

TaxonName taxonNameOf(const dbf::RecordView& row);
Holdings holdingsOf(const dbf::RecordView& row);
// Writes the seven collection fields into a row.
void writeHoldings(dbf::Table& table, int row, const Holdings& holdings);
void writeHoldings(WorkingList& list, int row, const Holdings& holdings);

// Italian to world (allinea): the first wcarabidae row whose genus and species,
// trimmed, are exactly equal to the given ones and, when a subspecies is
// given, whose trimmed subspecies is exactly equal too, gets the holdings;
// then the first such row of welenco, when given and found. False, with
// nothing changed, when no wcarabidae row matched.
bool allinea(const TaxonName& taxon, const Holdings& holdings, dbf::Table& wcarabidae, WorkingList* welenco);

// World to Italian (wallinea): the first carabidae row whose genus and species,
// trimmed, are exactly equal and whose trimmed subspecies begins with the
// trimmed given one. The Italian working list is not touched.
bool wallinea(const TaxonName& taxon, const Holdings& holdings, dbf::Table& carabidae);

} // namespace model
