#pragma once
#include "platform/dbf/table.h"

#include <QString>

namespace collection {

// What the entry page's boxes hold when "Inserisci" is pressed, as typed.
struct LotBoxes {
    QString state; // the code of the chosen state; blank when none
    QString region;
    QString province;
    QString municipality; // the chosen one
    QString locality;     // free text, stored instead of the municipality when filled
    QString details;
    double latitude = 0;
    double longitude = 0;
    QString environment;
    QString captureMethod;
    QString number;
    QString date;
    QString collector;
};

// The collez row of a new lot of the taxon (its collection name) in the
// order, with the new-for-region mark: "!" when the region is not blank, a
// province row's region begins with it and the taxon's presence there (the
// carabidae row taxonRow) is not "1"; the state then becomes "ITA" when it
// was left blank. The lot gets its own new identifier (uuid).
dbf::RowValues newLotRow(const LotBoxes& boxes, const QString& order, const QString& taxon,
                         const dbf::Table& province, const dbf::Table& carabidae, int taxonRow);

// The message when the disk does not confirm that an inserted lot is stored
// (why: the engine's message).
QString lotNotConfirmedMessage(const QString& why);

} // namespace collection
