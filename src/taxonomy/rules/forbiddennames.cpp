/*
 * Builds and searches the list of names already taken in a genus. The build copies matching world
 * rows into its own row set, drops repeated rows, takes out the allowed names and writes the
 * deciding name of each remaining row over taxon. Lookups then read that one column, so they
 * depend on the build having replaced it.
 */
#include "taxonomy/rules/forbiddennames.h"

#include "data/rules.h"
#include "taxonomy/rules/names.h"

#include <set>
#include <tuple>

namespace taxonomy::rules {

ForbiddenNameList ForbiddenNameList::build(const dbf::Table& world, QStringView genus, QStringView allowedSpecies,
                                           QStringView allowedSubspecies)
{
    ForbiddenNameList list;
    list.rows_ = dbf::RowSet(world, {QStringLiteral("specie"), QStringLiteral("subsp"), QStringLiteral("taxon")});
    list.rows_.setName(QStringLiteral("forbiddenName"));
    // Set before the early return below, so a list that matches nothing still counts as open.
    list.open_ = true;

    // A genus the code page cannot hold names no stored row.
    const std::optional<QByteArray> wanted = data::encodeForComparison(trimRightBlanks(genus), world.codePage());
    if (!wanted)
        return list;
    const int genusField = world.requireField(u"genere");
    list.rows_.fill([&](const dbf::RecordView& row) {
        return data::beginsWith(data::trimmedBytes(row.raw(genusField)), *wanted);
    });

    const int specie = list.rows_.requireField(u"specie");
    const int subsp = list.rows_.requireField(u"subsp");
    const int taxon = list.rows_.requireField(u"taxon");

    // Distinct on the three columns as stored, before the names replace taxon.
    std::set<std::tuple<QString, QString, QString>> seen;
    // The index moves on only when a row is kept, since removing one brings the next into its
    // place.
    for (int row = 0; row < list.rows_.rowCount();) {
        const dbf::RecordView view = list.rows_.row(row);
        if (!seen.emplace(view.text(specie), view.text(subsp), view.text(taxon)).second)
            list.rows_.remove(row);
        else
            ++row;
    }

    const QString allowed[] = {trimBlanks(allowedSpecies), trimBlanks(allowedSubspecies)};
    for (int row = 0; row < list.rows_.rowCount();) {
        const dbf::RecordView view = list.rows_.row(row);
        const QString subspecies = trimBlanks(view.text(subsp));
        const QString name = subspecies.isEmpty() ? trimBlanks(view.text(specie)) : subspecies;
        // Empty allowed names are skipped, or they would match a row with both names blank. With
        // "x" allowed as species and no subspecies, the rows "x" and "x x" go, while "x y" stays
        // under the name "y".
        const bool isAllowed = (!allowed[0].isEmpty() && name == allowed[0])
                               || (!allowed[1].isEmpty() && name == allowed[1]);
        if (isAllowed) {
            list.rows_.remove(row);
            continue;
        }
        list.rows_.setValue(row, taxon, name);
        ++row;
    }
    return list;
}

// The match is exact and respects case, so a typed name has to be lower-cased before it comes
// here. Without a taxon column nothing is refused.
bool ForbiddenNameList::contains(QStringView name) const
{
    const QString wanted = trimBlanks(name);
    const int taxon = rows_.fieldIndex(u"taxon");
    if (taxon < 0)
        return false;
    for (int row = 0; row < rows_.rowCount(); ++row) {
        if (trimBlanks(rows_.row(row).text(taxon)) == wanted)
            return true;
    }
    return false;
}

QStringList ForbiddenNameList::names() const
{
    QStringList out;
    const int taxon = rows_.fieldIndex(u"taxon");
    for (int row = 0; taxon >= 0 && row < rows_.rowCount(); ++row)
        out << trimBlanks(rows_.row(row).text(taxon));
    return out;
}

void ForbiddenNameList::close()
{
    rows_.clear();
    open_ = false;
}

} // namespace taxonomy::rules
