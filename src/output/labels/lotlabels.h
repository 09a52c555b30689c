#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace dbf {
class Table;
}

namespace output::labels {

// The specimens a lot's `numero` counts: its leading whole number ("3",
// "3 es.", "12 ex"); 1 when it starts with none (blank, "?", "alcuni"), or is
// 0, so that no lot is left without its label.
int specimenCount(const QString& numero);

struct LotLabelChoice {
    bool perSpecimen = true; // each lot's labels as many times as its numero
    int copies = 1;          // otherwise, this many times for every lot
    bool determination = false; // a determination label after each locality label
    QString determiner;      // "Det. " and the collector, as determinerText gives it
    int year = 0;            // printed after the determiner
};

// The labels of several collez lots, in the order of rows: each lot's
// locality label repeated by its copies, each followed by its determination
// label when asked; every label as the lines of its text (labelLines).
std::vector<QStringList> lotLabels(const dbf::Table& collez, const dbf::Table& wcarabidae,
                                   const std::vector<int>& rows, const LotLabelChoice& choice);

// The catalogue labels of lots, one a lot in the order of rows: the lot's
// idcollez, and its occurrenceID ("urn:uuid:" and its uuid) for a Data Matrix
// (empty for a lot without uuid).
struct CatalogueLabels {
    std::vector<QStringList> lines;
    std::vector<QByteArray> codes;
};
CatalogueLabels catalogueLabels(const dbf::Table& collez, const std::vector<int>& rows);

// The determination label of a lot: the taxon label of its collection name,
// then the determiner and the year.
QString determinationLabel(const QString& collectionName, const dbf::Table& wcarabidae, const QString& determiner,
                           int year);

} // namespace output::labels
