/*
 * Renames a species in both checklists as one change. Each table is scanned once for the live rows
 * of the genus. The side that asked composes taxon again in full, while the other swaps only its
 * leading name and keeps the rest of the text; the nominotypical row is the exception, composed
 * the same way on both. The collected writes are checked for length only at the end, so one that
 * does not fit refuses the whole renaming.
 */
#include "renaming.h"

#include "data/rules.h"
#include "model/workspace.h"
#include "taxonomy/rules/composition.h"

namespace taxonomy::acts {
namespace {

using model::Side;

QString text(const dbf::Table& table, int row, QStringView field)
{
    return table.row(row).trimmed(table.requireField(field));
}

// The taxon with its first word, when it is the old name, replaced by the new one.
QString withLeadingName(const QString& taxon, const QString& oldName, const QString& newName)
{
    // The whole first word has to match: with niger renamed to ater, "niger Auth." becomes "ater
    // Auth.", but "nigerrimus Auth." stays.
    if (taxon.section(u' ', 0, 0) != oldName)
        return taxon;
    return newName + taxon.mid(oldName.size());
}

// The rows of a table (not deleted) of exactly this genus.
template <typename Visit>
void forGenus(const dbf::Table& table, const QString& genus, Visit visit)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && text(table, row, u"genere") == genus)
            visit(row);
}

} // namespace

int worldRowsNamed(const dbf::Table& world, const QString& genus, const QString& oldName)
{
    int count = 0;
    // Matched by beginning rather than by equality, so the count may take in rows that
    // renameSpecies, which wants equal names, leaves alone.
    for (int row = 0; row < world.rowCount(); ++row)
        count += !world.isDeleted(row) && data::beginsWith(text(world, row, u"genere"), genus)
              && data::beginsWith(text(world, row, u"specie"), oldName) && !text(world, row, u"taxon").isEmpty();
    return count;
}

Act renameSpecies(model::Workspace& tables, const SpeciesRenaming& renaming)
{
    const QString& genus = renaming.genus;
    const QString& oldName = renaming.oldName;
    const QString& newName = renaming.newName;
    const QString& author = renaming.author;
    const bool fromItalian = renaming.from == Side::Italian;
    const dbf::Table& italian = tables.carabidae();
    const dbf::Table& world = tables.wcarabidae();
    // The name stands twice in a nominotypical taxon, as in "ater ater Auth.".
    const QString nominotypical = newName + u' ' + newName + u' ' + author;
    Act act;
    model::Change& change =
        act.change.emplace(fromItalian ? Side::Italian : Side::World,
                           QStringLiteral("Cambio nome di %1 %2 in %3").arg(genus, oldName, newName));

    forGenus(italian, genus, [&](int row) {
        const QString species = text(italian, row, u"specie");
        // Rows already under the new name are included only on the asking side; their names and
        // authors stay and only taxon is written again.
        if (species != oldName && !(fromItalian && species == newName))
            return;
        QString subspecies = text(italian, row, u"subsp");
        QString subspeciesAuthor = text(italian, row, u"autsubsp");
        QString speciesAuthor = text(italian, row, u"autspec");
        dbf::RowValues values;
        // Decided from the old names, before subspecies is overwritten below.
        const bool type = species == oldName && subspecies == oldName;
        if (type) {
            subspecies = newName;
            subspeciesAuthor = author;
            values = {{QStringLiteral("subsp"), newName}, {QStringLiteral("autsubsp"), author}};
        }
        if (species == oldName) {
            // The new author goes into the local variable too, because composeItalianTaxon below
            // takes it from there and not from the values.
            speciesAuthor = author;
            values.emplace_back(QStringLiteral("specie"), newName);
            values.emplace_back(QStringLiteral("autspec"), author);
        }
        QString taxon;
        if (type)
            taxon = nominotypical;
        else if (fromItalian)
            taxon = data::composeItalianTaxon(newName, speciesAuthor, subspecies, subspeciesAuthor);
        else
            taxon = withLeadingName(text(italian, row, u"taxon"), oldName, newName);
        values.emplace_back(QStringLiteral("taxon"), taxon);
        change.set(Side::Italian, row, values);
    });
    // The same pass with the sides exchanged: here the rows under the new name join in when the
    // world window asked.
    forGenus(world, genus, [&](int row) {
        const QString species = text(world, row, u"specie");
        if (species != oldName && !(!fromItalian && species == newName))
            return;
        QString subspecies = text(world, row, u"subsp");
        QString worldAuthor = text(world, row, u"autore");
        dbf::RowValues values;
        const bool type = species == oldName && subspecies == oldName;
        if (type) {
            subspecies = newName;
            worldAuthor = author;
            values = {{QStringLiteral("subsp"), newName}, {QStringLiteral("autore"), author}};
        }
        if (species == oldName)
            values.emplace_back(QStringLiteral("specie"), newName);
        QString taxon;
        if (type)
            taxon = nominotypical;
        else if (!fromItalian)
            taxon = data::composeWorldTaxon(newName, subspecies, worldAuthor);
        else
            taxon = withLeadingName(text(world, row, u"taxon"), oldName, newName);
        values.emplace_back(QStringLiteral("taxon"), taxon);
        change.set(Side::World, row, values);
    });
    // Each write is measured against the table of its own side. The first refusal is returned in
    // place of the act, so the rows that did fit are not renamed either.
    for (const model::Change::Write& write : change.writes())
        if (std::optional<rules::Message> refusal = rules::checkFits(
                write.side == Side::Italian ? italian : world, write.values, renaming.authorBox))
            return Act::refused(std::move(*refusal));
    change.landOn(fromItalian ? Side::Italian : Side::World, renaming.key);
    act.done = rules::information(QString(), QStringLiteral("Cambio nome della specie effettuato"));
    return act;
}

} // namespace taxonomy::acts
