#pragma once
#include "platform/dbf/record.h"

#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace output::labels {

// What the sheet prints of a label: five lines, each drawn whole in its label.
inline constexpr int kPrintedLines = 5;

// The fields of a collez lot that a locality label shows.
struct LotPlace {
    QString stato;
    QString regione;
    QString localita;
    QString prov;
    QString etichetta;
    double coordlat = 0;
    double coordlong = 0;
    QString data;
    QString legit;
};
LotPlace lotPlaceOf(const dbf::RecordView& lot);

// The locality label of a lot, lines ended by carriage returns: state and
// region, locality with its province in brackets, details, coordinates (only
// north of the equator), date and collector. Empty brackets are taken out and
// an empty line vanishes.
QString localityLabel(const LotPlace& lot);

// The taxon label of a lot's collection name: the first world row, in stored
// order, whose genus begins with the name's first word and whose taxon holds
// the rest gives three lines (taxa; species and subspecies; author); without
// one, the collection name alone.
QString taxonLabel(const QString& collectionName, const dbf::Table& wcarabidae);

// "Det. " and the user's default collector, the text F2 types after a taxon label.
QString determinerText(const dbf::Table& user);

// The lines of a label text: split at carriage returns and line feeds (CR LF
// is one break), without the empty lines at its end.
QStringList labelLines(const QString& label);

// The lines a sheet prints of a label text: its first five lines, always five.
QStringList printedLines(const QString& label);

// A label with nothing but blanks and breaks prints nothing.
bool isBlankLabel(const QString& label);

} // namespace output::labels
