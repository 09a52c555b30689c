/*
 * Turns a value typed in a specimen grid, or the wish to delete a lot, into a model::Change for
 * the caller to apply, or into the reason for refusing it. The tables are only read here. Each
 * change is titled with the lot's taxon and lands on its idcollez. For a cell, lotCellChange picks
 * the rule by field name, and a refusal it returns can be put into words by lotRefusalText.
 */
#include "lotedits.h"

#include "coordinates.h"
#include "regionmark.h"

#include "data/rules.h"
#include "model/entrycheck.h"
#include "model/workspace.h"

namespace collection {

namespace {

QString lotName(const dbf::Table& collez, int row)
{
    // Trailing blanks are cut because the name goes into titles and is also what lotCellChange
    // looks the taxon up by.
    return data::trimRight(collez.value(row, u"taxon").toString());
}

model::Change cellChange(const dbf::Table& collez, int row, QStringView field)
{
    model::Change change(model::Side::Collection, QStringLiteral("%1 dei dati di raccolta di %2")
                                                      .arg(model::fieldLabel(collez.name(), field), lotName(collez, row)));
    change.landOn(model::Side::Collection, collez.value(row, u"idcollez").toLongLong());
    return change;
}

// A typed coordinate: blank is 0, anything but a number up to the limit is refused.
std::optional<double> coordinate(const QString& typed, double limit)
{
    // Unreadable text and a number above the limit give the same empty answer; the caller knows
    // the field and picks the refusal. The limit itself passes.
    const std::optional<double> value = readCoordinate(typed);
    if (!value || *value > limit)
        return std::nullopt;
    return value;
}

} // namespace

LotCellChange lotCellChange(model::Workspace& tables, int collezRow, QStringView field, const QString& typed)
{
    const dbf::Table& collez = tables.collez();
    // Exactly one outcome is filled in: a refusal returns early with change empty, and success
    // sets change and leaves refusal at None.
    LotCellChange result;
    model::Change change = cellChange(collez, collezRow, field);
    // Lower case here lets the comparisons below work however the grid spells the field.
    const QString name = field.toString().toLower();
    if (name == u"stato" || name == u"prov") {
        change.set(model::Side::Collection, collezRow, {{name, typed.toUpper()}});
    } else if (name == u"coordlat" || name == u"coordlong") {
        const bool latitude = name == u"coordlat";
        // The limit follows the field, so 91 is refused as a latitude and accepted as a longitude.
        const std::optional<double> value = coordinate(typed, latitude ? 90.0 : 179.0);
        if (!value) {
            result.refusal = latitude ? LotRefusal::BadLatitude : LotRefusal::BadLongitude;
            return result;
        }
        change.set(model::Side::Collection, collezRow, {{name, *value}});
    } else if (name == u"regione") {
        // Reads the state stored in the lot, ignoring case and surrounding blanks, so "ita" counts
        // as Italian.
        const bool italian = collez.value(collezRow, u"stato").toString().trimmed().toUpper() == u"ITA";
        // An empty text is the beginning of any name, so it is kept from the look-up; this is also
        // how a region gets cleared.
        if (data::trimRight(typed).isEmpty() || !italian) {
            change.set(model::Side::Collection, collezRow, {{name, typed}});
        } else {
            const std::optional<RegionMatch> region = findRegion(tables.province(), typed);
            if (!region) {
                result.refusal = LotRefusal::UnknownRegion;
                return result;
            }
            const dbf::Table& carabidae = tables.carabidae();
            const int taxonRow = taxonRowOfLot(carabidae, lotName(collez, collezRow));
            // Region and mark go into the same change, because the mark depends on the matched
            // region's presence field and would be stale if the region were stored alone.
            change.set(model::Side::Collection, collezRow,
                       {{name, region->region},
                        {QStringLiteral("notyet"), newForRegionMark(carabidae, taxonRow, region->presenceField)}});
        }
    } else {
        // The remaining fields have no rule of their own here.
        change.set(model::Side::Collection, collezRow, {{name, typed}});
    }
    result.change = std::move(change);
    return result;
}

QString lotRefusalText(LotRefusal refusal)
{
    // With no default case, a compiler can warn when a new refusal lacks its text. None leaves the
    // switch and gives an empty string.
    switch (refusal) {
    case LotRefusal::UnknownRegion: return QStringLiteral("Errore nell'indicazione della regione");
    case LotRefusal::BadLatitude: return QStringLiteral("Latitudine non valida");
    case LotRefusal::BadLongitude: return QStringLiteral("Longitudine non valida");
    case LotRefusal::None: break;
    }
    return {};
}

model::Change lotRemoval(const dbf::Table& collez, int collezRow)
{
    model::Change change(model::Side::Collection,
                         QStringLiteral("cancellazione dei dati di raccolta di %1").arg(lotName(collez, collezRow)));
    // This only records the removal in the change; collez is const here, so the row can still be
    // read for its idcollez below.
    change.remove(model::Side::Collection, collezRow);
    change.landOn(model::Side::Collection, collez.value(collezRow, u"idcollez").toLongLong());
    return change;
}

QString lotDeletionQuestion() { return QStringLiteral("Confermi la cancellazione?"); }

} // namespace collection
