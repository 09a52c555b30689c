/*
 * Builds the changes that the taxonomy commands make to the current row of the Italian or world
 * working list. Each act starts from current(), and without a current row it returns an empty Act.
 * The changes made here land on that row again. Adding or removing the nominotypical subspecies
 * from the Italian side also carries the matching world row along. The copy to the Italian
 * checklist passes through a work table, whose schema decides which fields the new row has.
 */
#include "taxonacts.h"

#include "taxonomy/acts/newtaxon.h"

#include "data/handover.h"
#include "data/rules.h"
#include "model/session.h"

#include <QRegularExpression>

namespace taxonomy::acts {
namespace {

using model::Side;

// The current row of a side's working list, as every act reads it.
struct Current {
    // Refers to the session's own checklist, so a Current must not outlive the session it came
    // from.
    model::Checklist& checklist;
    int tableRow;
    qint64 key;

    dbf::Table& table() { return checklist.table(); }
    QString text(QStringView field) { return table().row(tableRow).trimmed(table().requireField(field)); }
};

model::Checklist& checklistOf(model::ChecklistSession& session, Side side)
{
    return side == Side::Italian ? static_cast<model::Checklist&>(session.italian()) : session.world();
}

std::optional<Current> current(model::ChecklistSession& session, Side side)
{
    model::Checklist& checklist = checklistOf(session, side);
    const int tableRow = checklist.currentTableRow();
    if (tableRow < 0)
        return std::nullopt;
    // The key is read at the position in the working list, which is not the table row.
    return Current{checklist, tableRow, checklist.list().key(checklist.current())};
}

QString trimmedOf(const dbf::Table& table, int row, QStringView field)
{
    return table.row(row).trimmed(table.requireField(field));
}

// The first row of a table, not deleted, that matches.
template <typename Match>
int firstRow(const dbf::Table& table, Match match)
{
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDeleted(row) && match(row))
            return row;
    return -1;
}

// The taxon without its first word (the subspecies name of a nominotypical row).
QString withoutFirstWord(const QString& taxon)
{
    // "ater ater Auth." becomes "ater Auth."; a taxon of one word leaves nothing.
    const int blank = taxon.indexOf(u' ');
    return blank < 0 ? QString() : taxon.mid(blank + 1);
}

QString taxonName(Current& row) { return row.text(u"taxa") + u' ' + row.text(u"taxon"); }

QString checklistName(Side side)
{
    return side == Side::Italian ? QStringLiteral("italiana") : QStringLiteral("mondiale");
}

} // namespace

// Also tested inside addToItalianChecklist, which returns an empty Act, without a message, for a
// smaller key.
bool copiableToItalian(qint64 worldKey) { return worldKey >= 4; }

Act removeSynonymy(model::ChecklistSession& session, Side side)
{
    std::optional<Current> row = current(session, side);
    if (!row)
        return {};
    Act act;
    act.change.emplace(side, QStringLiteral("Sinonimia rimossa da %1").arg(taxonName(*row)));
    act.change->set(side, row->tableRow, {{QStringLiteral("synonim"), false}});
    act.change->landOn(side, row->key);
    act.done = rules::information(QStringLiteral("Record %1").arg(row->key), QStringLiteral("Sinonimia rimossa"));
    return act;
}

// Only asks; deleteTaxon reads the current row again, so the row must not change between the
// question and the deletion.
std::optional<rules::Message> deletionQuestion(model::ChecklistSession& session, Side side)
{
    std::optional<Current> row = current(session, side);
    if (!row)
        return std::nullopt;
    return rules::Message{platform::MessageIcon::Question, platform::MessageButtons::YesNo,
                          QStringLiteral("Eliminazione"),
                          QStringLiteral("Confermi l'eliminazione del taxon\n%1?").arg(taxonName(*row))};
}

Act deleteTaxon(model::ChecklistSession& session, Side side)
{
    std::optional<Current> row = current(session, side);
    if (!row)
        return {};
    // Read before the change is made, because the removed row gets the deleted marker in place of
    // taxon and specie, while the messages and the handover still need the names.
    const QString taxa = row->text(u"taxa");
    const QString taxon = row->text(u"taxon");
    const QString name = taxa + u' ' + taxon;
    if (row->checklist.tableRowOfKey(row->key) < 0)
        return Act::refused(rules::information(
            QStringLiteral("Cancellazione fallita"),
            QStringLiteral("%1\nNON TROVATO nella checklist %2.").arg(name, checklistName(side))));
    const QString gone = QString::fromUtf16(data::kDeletedMarker);
    Act act;
    act.change.emplace(side, QStringLiteral("Eliminazione di %1").arg(name));
    act.change->remove(side, row->tableRow, {{QStringLiteral("taxon"), gone}, {QStringLiteral("specie"), gone}});
    act.change->landOn(side, row->key);
    act.done = rules::information(
        QStringLiteral("Cancellazione eseguita"),
        QStringLiteral("%1\nè stato eliminato dalla checklist %2.").arg(name, checklistName(side)));
    // taxa is handed over only for an Italian row; a world row passes taxon alone.
    const data::handover::DeletedTaxon deleted{side == Side::Italian ? std::optional<QString>(taxa) : std::nullopt,
                                               taxon};
    // The folder and the names are captured by value, since the function is kept in the act and
    // runs after this one has returned.
    act.afterWritten = [appDir = session.tables().appDir(), deleted] {
        data::handover::writeDeletedTaxon(appDir, deleted);
    };
    return act;
}

Act addTypeSubspecies(model::ChecklistSession& session, Side side)
{
    std::optional<Current> row = current(session, side);
    if (!row)
        return {};
    const QString genus = row->text(u"genere");
    const QString species = row->text(u"specie");
    Act act;
    model::Change& change = act.change.emplace(side, QStringLiteral("Ssp tipica aggiunta a %1").arg(taxonName(*row)));
    // The species name is put in front of the existing taxon: "ater Auth." becomes "ater ater
    // Auth.".
    dbf::RowValues values = {{QStringLiteral("subsp"), species},
                             {QStringLiteral("taxon"), species + u' ' + row->text(u"taxon")}};
    // The nominotypical subspecies has the author of its species; only the Italian row gets it in
    // a field of its own.
    if (side == Side::Italian)
        values.emplace_back(QStringLiteral("autsubsp"), row->text(u"autspec"));
    change.set(side, row->tableRow, values);
    change.landOn(side, row->key);
    if (side == Side::Italian) {
        // The world species follows only while it has no subspecies of its own.
        dbf::Table& world = session.tables().wcarabidae();
        const int twin = firstRow(world, [&](int r) {
            return data::beginsWith(trimmedOf(world, r, u"genere"), genus)
                && data::beginsWith(trimmedOf(world, r, u"specie"), species) && trimmedOf(world, r, u"subsp").isEmpty();
        });
        if (twin >= 0) {
            // The twin is matched by the beginning of its names, so the name doubled is the one it
            // has itself, not the Italian one.
            const QString worldSpecies = trimmedOf(world, twin, u"specie");
            change.set(Side::World, twin,
                       {{QStringLiteral("subsp"), worldSpecies},
                        {QStringLiteral("taxon"), worldSpecies + u' ' + trimmedOf(world, twin, u"taxon")}});
        }
    }
    return act;
}

Act removeTypeSubspecies(model::ChecklistSession& session, Side side)
{
    std::optional<Current> row = current(session, side);
    if (!row)
        return {};
    const QString genus = row->text(u"genere");
    const QString species = row->text(u"specie");
    const QString subspecies = row->text(u"subsp");
    dbf::Table& world = session.tables().wcarabidae();
    // Counted in the world checklist for both sides. One row is the species itself and a second
    // means another subspecies; the refusal comes before the current row's own subsp is tested. An
    // Italian species with no world row passes.
    int sameSpecies = 0;
    for (int r = 0; r < world.rowCount(); ++r)
        sameSpecies += !world.isDeleted(r) && trimmedOf(world, r, u"genere") == genus
                    && trimmedOf(world, r, u"specie") == species;
    if (sameSpecies > 1)
        return Act::refused(rules::information(QStringLiteral("Operazione non ammessa"),
                                               species + QStringLiteral(" ha altre sottospecie.")));
    if (subspecies.isEmpty() || subspecies != species)
        return {};
    Act act;
    model::Change& change = act.change.emplace(side, QStringLiteral("Ssp tipica rimossa da %1").arg(taxonName(*row)));
    dbf::RowValues values = {{QStringLiteral("subsp"), QString()},
                             {QStringLiteral("taxon"), withoutFirstWord(row->text(u"taxon"))}};
    if (side == Side::Italian)
        values.emplace_back(QStringLiteral("autsubsp"), QString());
    change.set(side, row->tableRow, values);
    change.landOn(side, row->key);
    if (side == Side::Italian) {
        // Equality is asked here, subsp included, so a world row without the nominotypical
        // subspecies stays as it is.
        const int twin = firstRow(world, [&](int r) {
            return trimmedOf(world, r, u"genere") == genus && trimmedOf(world, r, u"specie") == species
                && trimmedOf(world, r, u"subsp") == species;
        });
        if (twin >= 0)
            change.set(Side::World, twin,
                       {{QStringLiteral("subsp"), QString()},
                        {QStringLiteral("taxon"), withoutFirstWord(trimmedOf(world, twin, u"taxon"))}});
    }
    return act;
}

Act addToItalianChecklist(model::ChecklistSession& session)
{
    std::optional<Current> row = current(session, Side::World);
    if (!row || !copiableToItalian(row->key))
        return {};
    const QString genus = row->text(u"genere");
    const QString species = row->text(u"specie");
    const QString subspecies = row->text(u"subsp");
    const QString name = taxonName(*row);
    dbf::Table& carabidae = session.tables().carabidae();
    // A taxon without subspecies counts as held as soon as the species has any live Italian row,
    // whatever its subsp; with a subspecies, that one has to be there.
    const int held = firstRow(carabidae, [&](int r) {
        return trimmedOf(carabidae, r, u"genere") == genus && trimmedOf(carabidae, r, u"specie") == species
            && (subspecies.isEmpty() || trimmedOf(carabidae, r, u"subsp") == subspecies);
    });
    if (held >= 0)
        return Act::refused(
            rules::information(QString(), QStringLiteral("%1\ngià presente nella lista italiana").arg(name)));

    const dbf::Table& world = row->table();
    std::unique_ptr<dbf::Table> work = data::handover::createNewItalianTaxon(session.tables().appDir());
    dbf::RowValues copied;
    // Only the fields that both tables have can be copied from the world row.
    for (const dbf::Field& field : work->schema().fields())
        if (world.fieldIndex(field.name) >= 0)
            copied.emplace_back(field.name, world.value(row->tableRow, field.name));
    const QString taxa = row->text(u"taxa");
    // The subgenus is taken from the brackets in taxa: "Abax (Abax)" gives "Abax", and taxa
    // without brackets gives an empty one.
    const QRegularExpressionMatch brackets = QRegularExpression(QStringLiteral("\\((.*)\\)")).match(taxa);
    // The world row has one author for its taxon, so this decides where it goes. A species without
    // subspecies fills autspec alone, a nominotypical row fills both autspec and autsubsp, and
    // another subspecies fills autsubsp alone, leaving the author of its species empty.
    const bool nominotypical = subspecies.isEmpty() || subspecies == species;
    copied.emplace_back(QStringLiteral("phylum"), QStringLiteral("Arthropoda"));
    copied.emplace_back(QStringLiteral("classe"), QStringLiteral("Insecta"));
    copied.emplace_back(QStringLiteral("ordine"), QStringLiteral("Coleoptera"));
    copied.emplace_back(QStringLiteral("subgen"), brackets.hasMatch() ? brackets.captured(1).trimmed() : QString());
    copied.emplace_back(QStringLiteral("area"), QStringLiteral("IE"));
    copied.emplace_back(QStringLiteral("autspec"), nominotypical ? row->text(u"autore") : QString());
    copied.emplace_back(QStringLiteral("autsubsp"), subspecies.isEmpty() ? QString() : row->text(u"autore"));
    const int workRow = work->append();
    work->setValues(workRow, copied);

    dbf::RowValues italianRow;
    // Read back from the work table, so the row appended has every field of its schema, including
    // those not set here.
    for (const dbf::Field& field : work->schema().fields())
        italianRow.emplace_back(field.name, work->value(workRow, field.name));
    // Comes after the reading back, so that a mark read as null becomes false.
    clearNewRowMarks(italianRow);
    work->close();
    Act act;
    model::Change& change =
        act.change.emplace(Side::World, QStringLiteral("%1 aggiunto alla checklist italiana").arg(name));
    change.append(Side::Italian, italianRow, true);
    change.set(Side::World, row->tableRow, {{QStringLiteral("area"), QStringLiteral("IE")}});
    // The command works from the world list, so it lands on the world row, not on the new Italian
    // one.
    change.landOn(Side::World, row->key);
    act.done = rules::information(QString(), QStringLiteral("%1\naggiunto alla checklist italiana").arg(name));
    return act;
}

} // namespace taxonomy::acts
