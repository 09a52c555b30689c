/*
 * Finds what the new-for-region mark depends on and works the mark out. findRegion() gives the
 * presence field and taxonRowOfLot() the carabidae row; newForRegionMark() reads the one cell
 * where they meet.
 */
#include "regionmark.h"

#include "data/rules.h"

namespace collection {

std::optional<RegionMatch> findRegion(const dbf::Table& province, const QString& typed)
{
    const QString wanted = data::trimRight(typed).toUpper();
    if (wanted.isEmpty())
        return std::nullopt;
    const int regione = province.requireField(u"regione");
    const int abbr = province.requireField(u"abbr");
    for (int row = 0; row < province.rowCount(); ++row) {
        if (province.isDeleted(row))
            continue;
        const QString region = data::trimRight(province.value(row, regione).toString());
        // Table order decides between regions with the same beginning, so a short text gives the
        // first that fits.
        if (region.toUpper().startsWith(wanted))
            return RegionMatch{region, data::trimRight(province.value(row, abbr).toString())};
    }
    return std::nullopt;
}

int taxonRowOfLot(const dbf::Table& carabidae, const QString& lotTaxon)
{
    const QString wanted = data::trimRight(lotTaxon);
    // Any name begins with an empty text, so without this the first named row would be taken.
    if (wanted.isEmpty())
        return -1;
    const int genere = carabidae.requireField(u"genere");
    const int specie = carabidae.requireField(u"specie");
    const int subsp = carabidae.requireField(u"subsp");
    for (int row = 0; row < carabidae.rowCount(); ++row) {
        if (carabidae.isDeleted(row))
            continue;
        const QString name = data::collectionName(carabidae.value(row, genere).toString(),
                                                  carabidae.value(row, specie).toString(),
                                                  carabidae.value(row, subsp).toString());
        // Unlike the region search, this comparison heeds case.
        if (!name.isEmpty() && name.startsWith(wanted))
            return row;
    }
    return -1;
}

QString newForRegionMark(const dbf::Table& carabidae, int taxonRow, const QString& presenceField)
{
    // This also takes the -1 that taxonRowOfLot() gives when it finds no row.
    if (taxonRow < 0 || taxonRow >= carabidae.rowCount())
        return {};
    const int field = carabidae.fieldIndex(presenceField);
    if (field < 0)
        return {};
    const bool present = carabidae.value(taxonRow, field).toString().trimmed() == QLatin1String("1");
    return present ? QString() : QStringLiteral("!");
}

} // namespace collection
