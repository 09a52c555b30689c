/*
 * Turns the names of a new genus or subgenus into one row of field values, has them checked
 * against the checklist's fields, and only then makes the Change that appends them. The two sides
 * share the names and differ in the author field and the fixed Italian values. The table is only
 * read; the caller gets either a refusal or the change.
 */
#include "newgenus.h"

#include "taxonomy/acts/newtaxon.h"

#include "data/rules.h"
#include "taxonomy/rules/composition.h"

namespace taxonomy::acts {

Act addGenus(const dbf::Table& checklist, const NewGenus& added)
{
    const QString taxa = data::composeTaxa(added.genus, added.subgenus);
    const QString taxon = added.species + u' ' + added.author;
    const bool world = added.side == model::Side::World;
    dbf::RowValues values = {{QStringLiteral("famiglia"), added.family}, {QStringLiteral("subfam"), added.subfamily},
                             {QStringLiteral("genere"), added.genus},    {QStringLiteral("subgen"), added.subgenus},
                             {QStringLiteral("specie"), added.species},  {QStringLiteral("taxa"), taxa},
                             {QStringLiteral("taxon"), taxon}};
    if (world) {
        values.emplace_back(QStringLiteral("autore"), added.author);
        values.emplace_back(QStringLiteral("area"), added.area);
    } else {
        values.emplace_back(QStringLiteral("phylum"), QStringLiteral("Arthropoda"));
        values.emplace_back(QStringLiteral("classe"), QStringLiteral("Insecta"));
        values.emplace_back(QStringLiteral("ordine"), QStringLiteral("Coleoptera"));
        values.emplace_back(QStringLiteral("autspec"), added.author);
        values.emplace_back(QStringLiteral("area"), QStringLiteral("I"));
    }
    // Done before the check and the append, so both work on the complete row.
    clearNewRowMarks(values);
    if (std::optional<rules::Message> refusal = rules::checkFits(checklist, values, added.authorBox))
        return Act::refused(std::move(*refusal));
    Act act;
    act.change.emplace(added.side, QStringLiteral("Nuovo taxon %1 %2").arg(taxa, taxon));
    // The landing takes what append returns, so the row has to be appended first.
    act.change->landOnAppended(act.change->append(added.side, values, true));
    return act;
}

} // namespace taxonomy::acts
