/*
 * Turns one requested modification of a checklist row into a model::Change, without writing to the
 * tables. The side picks the table, and the kind of modification picks which columns get new
 * values; the composed taxon text is renewed along with the names it is made of. Depending on the
 * request, a second row whose name follows from the edited one joins the same change. At the end
 * each collected write is checked for length, and one that does not fit refuses the whole act.
 */
#include "taxonomy/acts/modifytaxon.h"
#include "taxonomy/acts/rowtext.h"

#include "data/rules.h"
#include "model/session.h"
#include "taxonomy/rules/composition.h"
#include "taxonomy/rules/names.h"

#include <optional>

namespace taxonomy::acts {

Act modifyTaxon(model::ChecklistSession& session, const TaxonModification& m)
{
    const bool italian = m.side == model::Side::Italian;
    // m.row is an index into this table, whereas m.worldTwin further down is always one into the
    // world table.
    dbf::Table& t = italian ? session.tables().carabidae() : session.tables().wcarabidae();
    const QString& genus = m.genus;
    const QString species = rules::speciesNameAsTyped(m.species);
    const QString subspecies = rules::speciesNameAsTyped(m.subspecies);
    const QString& author = m.author;
    // Read from the row, not from m: when a subspecies is raised, m.species is the new name, and
    // the old one is needed to find the type subspecies left behind.
    const QString oldSpecies = rowText(t, m.row, u"specie");
    model::Change change(m.side, QStringLiteral("Modifica di %1")
                                     .arg(data::collectionName(genus, oldSpecies, rowText(t, m.row, u"subsp"))));
    change.landOn(m.side, m.key);
    // A row of the genus whose species and subspecies equal the given names.
    const auto rowOf = [&](const QString& wantSpecies, const std::optional<QString>& wantSubspecies) {
        // The first match in table order counts. The edited row is left out, so it can never be
        // taken for its own counterpart.
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r) && r != m.row && rules::namesEqual(rowText(t, r, u"genere"), genus)
                && rules::namesEqual(rowText(t, r, u"specie"), wantSpecies)
                && (!wantSubspecies || rules::namesEqual(rowText(t, r, u"subsp"), *wantSubspecies)))
                return r;
        // No such row; callers test for 0 or more and then simply leave the second write out.
        return -1;
    };

    switch (m.kind) {
    // A subspecies becomes a species: its subspecies columns are emptied and the given author
    // becomes the author of the species. If "b c" is raised to "c", the type subspecies "b b" may
    // be left; unless it is to be kept, it turns into plain "b".
    case TaxonModification::Kind::Raising:
        if (italian) {
            change.set(m.side, m.row, {{QStringLiteral("specie"), species},
                                       {QStringLiteral("subsp"), QString()},
                                       {QStringLiteral("autsubsp"), QString()},
                                       {QStringLiteral("autspec"), author},
                                       {QStringLiteral("taxon"), data::composeItalianTaxon(species, author, {}, {})}});
            if (!m.keepTypeSubspecies)
                if (const int nominal = rowOf(oldSpecies, oldSpecies); nominal >= 0)
                    change.set(m.side, nominal,
                               {{QStringLiteral("subsp"), QString()},
                                {QStringLiteral("autsubsp"), QString()},
                                {QStringLiteral("taxon"), data::composeItalianTaxon(oldSpecies, m.speciesAuthor, {}, {})}});
        } else {
            change.set(m.side, m.row, {{QStringLiteral("specie"), species},
                                       {QStringLiteral("subsp"), QString()},
                                       {QStringLiteral("autore"), author},
                                       {QStringLiteral("taxon"), data::composeWorldTaxon(species, {}, author)},
                                       {QStringLiteral("area"), m.area}});
            // The world rows have a single author column, so the type subspecies keeps its autore
            // and only its taxon is composed anew from it. The Italian branch takes that author
            // from m.speciesAuthor instead.
            if (!m.keepTypeSubspecies)
                if (const int nominal = rowOf(oldSpecies, oldSpecies); nominal >= 0)
                    change.set(m.side, nominal,
                               {{QStringLiteral("subsp"), QString()},
                                {QStringLiteral("taxon"),
                                 data::composeWorldTaxon(oldSpecies, {}, rowText(t, nominal, u"autore"))}});
        }
        break;
    // A species becomes a subspecies of the chosen species. The chosen name is used as given,
    // without the conversion applied to typed names.
    case TaxonModification::Kind::Demotion: {
        const QString& chosen = m.chosenSpecies;
        // Left empty on the world side, where the author of the receiving species is read from its
        // own row below.
        const QString chosenAuthor = italian ? m.speciesAuthor : QString();
        if (italian) {
            change.set(m.side, m.row, {{QStringLiteral("subsp"), subspecies},
                                       {QStringLiteral("specie"), chosen},
                                       {QStringLiteral("subgen"), m.subgenus},
                                       {QStringLiteral("autspec"), chosenAuthor},
                                       {QStringLiteral("autsubsp"), author},
                                       {QStringLiteral("taxon"), data::composeWorldTaxon(chosen, subspecies, author)}});
        } else {
            dbf::RowValues values =
                rules::worldNameValues(rules::WorldNames{genus, m.subgenus, chosen, subspecies, author});
            // A demotion writes no autore on the world side: the column keeps what it holds,
            // although the author is handed over for composing the values.
            std::erase_if(values, [](const auto& v) { return v.first == QLatin1String("autore"); });
            values.emplace_back(QStringLiteral("area"), m.area);
            change.set(m.side, m.row, values);
        }
        // The chosen species may still stand as a row without subspecies. Now that it has one,
        // that row becomes its type subspecies: "b" turns into "b b". Without such a row nothing
        // is added, as no new row is created here.
        if (m.addTypeSubspecies)
            if (const int receiving = rowOf(chosen, QString()); receiving >= 0) {
                const QString ownAuthor = italian ? chosenAuthor : rowText(t, receiving, u"autore");
                dbf::RowValues values = {{QStringLiteral("subsp"), chosen},
                                         {QStringLiteral("taxon"), data::composeWorldTaxon(chosen, chosen, ownAuthor)}};
                // Italian rows hold the author of the subspecies apart from that of the species,
                // and for a type subspecies both are the same.
                if (italian)
                    values.emplace_back(QStringLiteral("autsubsp"), ownAuthor);
                change.set(m.side, receiving, values);
            }
        break;
    }
    // The names are put right without a change of rank.
    case TaxonModification::Kind::Correction:
        if (italian) {
            // taxa is composed from the same genus and subgenus that are written beside it, so the
            // three stay in step.
            dbf::RowValues values = {{QStringLiteral("famiglia"), m.family},
                                     {QStringLiteral("subfam"), m.subfamily},
                                     {QStringLiteral("genere"), genus},
                                     {QStringLiteral("subgen"), m.subgenus},
                                     {QStringLiteral("autsubg"), m.subgenusAuthor},
                                     {QStringLiteral("specie"), species},
                                     {QStringLiteral("taxa"), data::composeTaxa(genus, m.subgenus)},
                                     {QStringLiteral("taxon"), data::composeWorldTaxon(species, subspecies, author)}};
            // The author belongs to one rank only: a subspecies row gets it in autsubsp and its
            // autspec is not touched; a species row gets it in autspec and its subspecies columns
            // are not touched.
            if (m.isSubspecies) {
                values.emplace_back(QStringLiteral("subsp"), subspecies);
                values.emplace_back(QStringLiteral("autsubsp"), author);
            } else {
                values.emplace_back(QStringLiteral("autspec"), author);
            }
            change.set(m.side, m.row, values);
            // A negative worldTwin means that no world row goes with this one. Otherwise its write
            // joins the same change, so both tables are corrected by one act.
            if (m.worldTwin >= 0) {
                const dbf::Table& world = session.tables().wcarabidae();
                // A world subspecies found for an Italian species keeps its own
                // subspecies and author: only the species and subgenus names follow.
                const bool ownRank = m.isSubspecies || rowText(world, m.worldTwin, u"subsp").isEmpty();
                // For an Italian species "b" matched with the world row "b c", a correction to "d"
                // makes the world row "d c" with its old author; matched with a plain "b", the row
                // takes the given author too.
                const QString twinSubspecies = ownRank ? subspecies : rowText(world, m.worldTwin, u"subsp");
                const QString twinAuthor = ownRank ? author : rowText(world, m.worldTwin, u"autore");
                change.set(model::Side::World, m.worldTwin,
                           rules::worldNameValues(
                               rules::WorldNames{genus, m.subgenus, species, twinSubspecies, twinAuthor}));
            }
        } else {
            // On the world side genus and subgenus are not among the written columns, so a
            // correction there leaves them as they are.
            change.set(m.side, m.row, {{QStringLiteral("specie"), species},
                                       {QStringLiteral("subsp"), subspecies},
                                       {QStringLiteral("autore"), author},
                                       {QStringLiteral("area"), m.area},
                                       {QStringLiteral("taxon"), data::composeWorldTaxon(species, subspecies, author)}});
        }
        break;
    }

    // A composed taxon too long is the author's to shorten: the user typed it, not the taxon.
    for (const model::Change::Write& write : change.writes())
        if (std::optional<rules::Message> refusal =
                rules::checkFits(session.edits().table(write.side), write.values, m.authorBox))
            return Act::refused(std::move(*refusal));
    // Reached only when all the writes fit, those for a second row or the world twin included;
    // done and afterWritten stay unset.
    Act act;
    act.change = std::move(change);
    return act;
}

} // namespace taxonomy::acts
