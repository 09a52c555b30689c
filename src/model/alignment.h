#pragma once
#include "platform/dbf/record.h"
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QVariant>

namespace model {

// The names by which a taxon of one checklist is found in the other, trailing
// blanks removed (the stored fields are padded).
struct TaxonName {
    QString genus;
    QString subgenus; // carried along, never compared by the alignments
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

// The holdings with the collection fields among the values written over them.
Holdings withValues(Holdings holdings, const dbf::RowValues& values);

// The values an alignment writes into the twin row: the seven collection
// fields, except that an empty note never replaces a written one.
dbf::RowValues alignedValues(const Holdings& holdings);

// Italian to world (allinea): the first wcarabidae row, not deleted, whose genus
// and species, trimmed, are exactly equal to the given ones and, when a
// subspecies is given, whose trimmed subspecies is exactly equal too. -1 when none.
int allineaTarget(const TaxonName& taxon, const dbf::Table& wcarabidae);

// World to Italian (wallinea): the first carabidae row, not deleted, whose genus
// and species, trimmed, are exactly equal and whose trimmed subspecies begins
// with the trimmed given one. -1 when none.
int wallineaTarget(const TaxonName& taxon, const dbf::Table& carabidae);

} // namespace model
