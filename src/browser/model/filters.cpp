/*
 * Supplies the list filters with their choices: a fixed table pairs region names with table
 * fields, and a scan of a table collects the differing values of one field. The region table is
 * built on first use and shared by later calls.
 */
#include "filters.h"

#include "data/rules.h"

#include <algorithm>

namespace browser {

const std::vector<RegionChoice>& regionChoices()
{
    static const std::vector<RegionChoice> regions = {
        {"Abruzzo", "abr"},       {"Basilicata", "basil"},     {"Calabria", "calab"},
        {"Campania", "camp"},     {"Emilia Romagna", "emilrom"}, {"Friuli V.G.", "fvg"},
        {"Lazio", "lazio"},       {"Liguria", "lig"},          {"Lombardia", "lomb"},
        {"Marche", "mar"},        {"Molise", "mol"},           {"Piemonte", "piem"},
        {"Puglia", "puglia"},     {"Sardegna", "sar"},         {"Sicilia", "sic"},
        {"Toscana", "tosc"},      {"Trentino A.A", "trent"},   {"Umbria", "umb"},
        {"Valle d'Aosta", "valdao"}, {"Veneto", "ven"},
    };
    return regions;
}

// Blanks around the name are ignored but case counts: " Lazio " gives lazio, while "LAZIO" gives
// an empty string, as an unknown name does.
QString regionFieldFor(const QString& regionName)
{
    const QString name = regionName.trimmed();
    for (const RegionChoice& region : regionChoices())
        if (name == QLatin1String(region.name))
            return QString::fromLatin1(region.field);
    return {};
}

QStringList distinctValues(const dbf::Table& table, QStringView field, const RowConditions& conditions)
{
    const dbf::Field& f = table.schema().field(table.requireField(field));
    // These are views into the table's own bytes, so nothing is decoded until the duplicates are
    // gone; the table must stay unchanged meanwhile.
    std::vector<QByteArrayView> values;
    const int count = table.rowCount();
    for (int r = 0; r < count; ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted() || !conditions.passes(r, row.bytes()))
            continue;
        values.push_back(data::trimmedBytes(QByteArrayView(row.bytes() + f.offset, f.width)));
    }
    // Compares unsigned bytes: where char is signed, 0xE0 would count as -32 and sort before the
    // letter A. Equal values end up side by side, which std::unique needs.
    std::sort(values.begin(), values.end(),
              [](QByteArrayView a, QByteArrayView b) { return std::lexicographical_compare(
                                                           a.begin(), a.end(), b.begin(), b.end(),
                                                           [](char x, char y) { return quint8(x) < quint8(y); }); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // The list opens with one blank entry and blank values are skipped below: Roma, blank, Roma,
    // Bari give blank, Bari, Roma.
    QStringList out{QString()};
    for (QByteArrayView value : values)
        if (!value.isEmpty())
            out << table.codePage().decode(value);
    return out;
}

} // namespace browser
