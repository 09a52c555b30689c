/*
 * Turns the typed fields of a new lot into one row of values, and words the warning for a lot
 * whose storing was not confirmed. The row is only built here: both tables are read and nothing is
 * written, so the caller has to append it. Each call takes a fresh uuid, so two rows built from
 * the same boxes are two different lots.
 */
#include "newlot.h"

#include "regionmark.h"

#include "data/layouts.h"
#include "data/rules.h"

namespace collection {

dbf::RowValues newLotRow(const LotBoxes& boxes, const QString& order, const QString& taxon,
                         const dbf::Table& province, const dbf::Table& carabidae, int taxonRow)
{
    const auto trimmed = [](const QString& text) { return data::trimRight(text); };
    QString state = trimmed(boxes.state).toUpper();
    QString mark;
    if (!trimmed(boxes.region).isEmpty()) {
        if (const auto region = findRegion(province, boxes.region)) {
            mark = newForRegionMark(carabidae, taxonRow, region->presenceField);
            // The state is filled in only together with a mark. With a blank state, a presence of
            // "?" gives "!" and "ITA", while a presence of "1" leaves both blank.
            if (!mark.isEmpty() && state.isEmpty())
                state = QStringLiteral("ITA");
        }
    }
    // A locality of blanks alone counts as not filled, so the municipality takes its place.
    const QString locality = boxes.locality.trimmed().isEmpty() ? boxes.municipality : boxes.locality;
    return {
        {QStringLiteral("ordine"), trimmed(order)},
        {QStringLiteral("taxon"), trimmed(taxon)},
        {QStringLiteral("stato"), state},
        {QStringLiteral("regione"), trimmed(boxes.region)},
        {QStringLiteral("prov"), trimmed(boxes.province).toUpper()},
        {QStringLiteral("localita"), trimmed(locality)},
        {QStringLiteral("etichetta"), trimmed(boxes.details)},
        {QStringLiteral("coordlat"), boxes.latitude},
        {QStringLiteral("coordlong"), boxes.longitude},
        {QStringLiteral("ambiente"), trimmed(boxes.environment)},
        {QStringLiteral("cattura"), trimmed(boxes.captureMethod)},
        {QStringLiteral("numero"), trimmed(boxes.number)},
        {QStringLiteral("data"), trimmed(boxes.date)},
        {QStringLiteral("legit"), trimmed(boxes.collector)},
        {QStringLiteral("notyet"), mark},
        {QStringLiteral("uuid"), data::newLotUuid()},
    };
}

QString lotNotConfirmedMessage(const QString& why)
{
    return QStringLiteral("I dati di cattura sono stati inseriti, ma il disco non ha confermato di averli salvati.\n%1\n\n"
                          "Controllare il disco; se al prossimo avvio del programma il lotto manca, inserirlo di nuovo.")
        .arg(why);
}

} // namespace collection
