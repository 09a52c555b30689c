/*
 * Checks a new species or subspecies and turns it into the change that adds it to one checklist or
 * both. addNewTaxon does not repeat the tests for a duplicate or a forbidden name, so
 * checkNewTaxon has to run first. The row built for the window's side goes through the work row,
 * and what the work row then holds is appended. An Italian taxon may also add or mark a world row
 * within the same change. Rows are found by scans that skip deleted ones and compare trimmed
 * names.
 */
#include "taxonomy/acts/newtaxon.h"
#include "taxonomy/acts/rowtext.h"

#include "taxonomy/acts/workrow.h"

#include "data/rules.h"
#include "model/session.h"
#include "taxonomy/rules/composition.h"
#include "taxonomy/rules/forbiddennames.h"
#include "taxonomy/rules/namechecks.h"
#include "taxonomy/rules/names.h"

#include <algorithm>

namespace taxonomy::acts {
namespace {

using model::Side;

// The first live row whose fields equal the names (trailing blanks ignored); -1 when none.
int firstRow(const dbf::Table& table, std::initializer_list<std::pair<const char16_t*, QString>> equal)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isDeleted(row))
            continue;
        if (std::all_of(equal.begin(), equal.end(), [&](const auto& pair) {
                return rules::namesEqual(rowText(table, row, pair.first), pair.second);
            }))
            return row;
    }
    return -1;
}

// An empty subspecies is compared like any other name, so a new species duplicates only a row
// whose subsp is blank, not the rows of its subspecies.
int sameTaxon(const dbf::Table& table, const NewTaxon& taxon)
{
    return firstRow(table, {{u"genere", taxon.genus}, {u"specie", taxon.species}, {u"subsp", taxon.subspecies}});
}

// The world row added with a new taxon: its names, the family of the window,
// the tribe of the genus.
dbf::RowValues worldRow(const dbf::Table& world, const NewTaxon& taxon, const QString& area)
{
    dbf::RowValues values =
        rules::worldNameValues({taxon.genus, taxon.subgenus, taxon.species, taxon.subspecies, taxon.author});
    values.emplace_back(QStringLiteral("famiglia"), taxon.family);
    values.emplace_back(QStringLiteral("subfam"), taxon.subfamily);
    values.emplace_back(QStringLiteral("area"), area);
    // The tribe comes from the first live row of the genus. A genus the world checklist lacks,
    // possible when the taxon comes from Italy, leaves tribu and subtrib out of the values.
    if (const int first = firstRow(world, {{u"genere", taxon.genus}}); first >= 0) {
        values.emplace_back(QStringLiteral("tribu"), rowText(world, first, u"tribu"));
        values.emplace_back(QStringLiteral("subtrib"), rowText(world, first, u"subtrib"));
    }
    clearNewRowMarks(values);
    return values;
}

// The Italian row of a new taxon: the work row's regions stay, the rest is filled here.
dbf::RowValues italianRow(const dbf::Table& carabidae, const NewTaxon& taxon)
{
    dbf::RowValues values = {{QStringLiteral("phylum"), QStringLiteral("Arthropoda")},
                             {QStringLiteral("classe"), QStringLiteral("Insecta")},
                             {QStringLiteral("ordine"), taxon.order},
                             {QStringLiteral("famiglia"), taxon.family},
                             {QStringLiteral("subfam"), taxon.subfamily},
                             {QStringLiteral("endem"), taxon.endemic},
                             {QStringLiteral("area"), QStringLiteral("I")}};
    // The authors of genus and subgenus from an Italian row that has the subgenus;
    // a subgenus known only to the world checklist is kept, its author left empty.
    QString genusAuthor, subgenusAuthor;
    // A row with both genus and subgenus gives both authors. Failing that, the first row of the
    // genus still gives autgen.
    if (const int same = firstRow(carabidae, {{u"genere", taxon.genus}, {u"subgen", taxon.subgenus}}); same >= 0) {
        genusAuthor = rowText(carabidae, same, u"autgen");
        subgenusAuthor = rowText(carabidae, same, u"autsubg");
    } else if (const int any = firstRow(carabidae, {{u"genere", taxon.genus}}); any >= 0) {
        genusAuthor = rowText(carabidae, any, u"autgen");
    }
    values.emplace_back(QStringLiteral("autgen"), genusAuthor);
    values.emplace_back(QStringLiteral("autsubg"), subgenusAuthor);
    rules::ItalianNames names{taxon.genus, taxon.subgenus, taxon.species, taxon.author, {}, {}};
    // For a subspecies the typed author belongs in autsubsp, so the author first put in as the
    // species' is replaced by the autspec of the first Italian row of that species, or left empty
    // when there is none.
    if (!taxon.subspecies.isEmpty()) {
        const int receiving = firstRow(carabidae, {{u"genere", taxon.genus}, {u"specie", taxon.species}});
        names.autspec = receiving < 0 ? QString() : rowText(carabidae, receiving, u"autspec");
        names.subsp = taxon.subspecies;
        names.autsubsp = taxon.author;
    }
    const dbf::RowValues nameValues = rules::italianNameValues(names);
    values.insert(values.end(), nameValues.begin(), nameValues.end());
    values.emplace_back(QStringLiteral("sud"), taxon.south);
    values.emplace_back(QStringLiteral("nord"), taxon.north);
    clearNewRowMarks(values);
    return values;
}

} // namespace

QStringList subgeneraOf(const dbf::Table& checklist, const QString& genus)
{
    QStringList found;
    for (int row = 0; row < checklist.rowCount(); ++row)
        if (!checklist.isDeleted(row) && rules::namesEqual(rowText(checklist, row, u"genere"), genus))
            found << rowText(checklist, row, u"subgen");
    found.removeDuplicates();
    std::sort(found.begin(), found.end());
    return found;
}

QString subgenusOfNewTaxon(const dbf::Table& checklist, const QString& genus, bool newSubspecies,
                           const QString& speciesSubgenus, const std::optional<QString>& listChoice)
{
    if (newSubspecies)
        return rules::trimBlanks(speciesSubgenus);
    // An empty choice is still a choice and gives no subgenus; only a missing one falls through to
    // the genus's own.
    if (listChoice)
        return rules::trimBlanks(*listChoice);
    // An empty subgenus counts as an entry: rows with "" and "Abax" make two, so the result is
    // empty, while rows with "Abax" alone give "Abax".
    const QStringList own = subgeneraOf(checklist, genus);
    return own.size() == 1 ? own.front() : QString();
}

NewTaxonCheck checkNewTaxon(model::ChecklistSession& session, const NewTaxon& taxon)
{
    NewTaxonCheck check;
    const bool italian = taxon.side == Side::Italian;
    const dbf::Table& world = session.tables().wcarabidae();
    const dbf::Table& own = italian ? session.tables().carabidae() : world;
    // The duplicate is sought first and ends the check, so forbiddenName stays false and the key
    // of the row already there is given.
    if (const int duplicate = sameTaxon(own, taxon); duplicate >= 0) {
        check.duplicateKey = own.value(duplicate, italian ? u"idcarab" : u"idwcarab").toLongLong();
        check.refusal = rules::information(
            QStringLiteral("Duplicato"),
            italian ? QStringLiteral("Taxon già presente nella checklist italiana.")
                    : rowText(own, duplicate, u"taxa") + u' ' + rowText(own, duplicate, u"taxon")
                          + QStringLiteral("\nTaxon già presente nella checklist"));
        return check;
    }
    // The name tested is the one being added: for a subspecies its own, not that of the species.
    // The forbidden names come from the world checklist for both sides.
    const QString name = taxon.subspecies.isEmpty() ? taxon.species : taxon.subspecies;
    if (rules::creaListaForbiddenName(world, taxon.genus).contains(name)) {
        check.refusal = rules::information(QString::fromUtf8(rules::kForbiddenNameTitle),
                                           QString::fromUtf8(rules::kForbiddenNameText));
        check.forbiddenName = true;
    }
    return check;
}

Act addNewTaxon(model::ChecklistSession& session, const NewTaxon& taxon, WorkRow& work)
{
    dbf::Table& world = session.tables().wcarabidae();
    const bool italian = taxon.side == Side::Italian;
    dbf::Table& own = italian ? session.tables().carabidae() : world;
    const dbf::RowValues values = italian ? italianRow(own, taxon) : worldRow(world, taxon, taxon.area);
    // Checked before the work row is touched, so a refusal here leaves it as it was.
    if (std::optional<rules::Message> refusal = rules::checkFits(own, values, taxon.authorBox))
        return Act::refused(std::move(*refusal));
    work.set(values);

    Act act;
    model::Change& change = act.change.emplace(
        taxon.side, QStringLiteral("Nuovo taxon %1").arg(data::collectionName(taxon.genus, taxon.species, taxon.subspecies)));
    // The whole work row is appended, not just the values built above, so the regions the window
    // set there go along.
    change.landOnAppended(change.append(taxon.side, work.values(), !italian));
    if (!italian || !taxon.alsoWorld)
        return act;
    const int twin = sameTaxon(world, taxon);
    if (twin < 0) {
        const dbf::RowValues added = worldRow(world, taxon, QStringLiteral("I"));
        // The refusal replaces the act that already holds the Italian row, so neither checklist
        // gets one.
        if (std::optional<rules::Message> refusal = rules::checkFits(world, added, taxon.authorBox))
            return Act::refused(std::move(*refusal));
        change.append(Side::World, added, true);
        return act;
    }
    const QString area = rowText(world, twin, u"area");
    if (!area.contains(u'I')) {
        dbf::RowValues marked =
            rules::worldNameValues({taxon.genus, taxon.subgenus, taxon.species, taxon.subspecies, taxon.author});
        marked.emplace_back(QStringLiteral("area"), rules::trimBlanks(u'I' + area));
        change.set(Side::World, twin, marked);
    }
    return act;
}

// A mark is added as false when absent and set to false when null or invalid; a value of true
// stays. Names are compared without regard to case, so a field given as IN_COLL is not added a
// second time.
void clearNewRowMarks(dbf::RowValues& values)
{
    for (const char* mark : {"in_coll", "selez", "synonim"}) {
        const QString field = QString::fromLatin1(mark);
        auto given = std::find_if(values.begin(), values.end(), [&](const auto& value) {
            return value.first.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (given == values.end())
            values.emplace_back(field, false);
        else if (given->second.isNull() || !given->second.isValid())
            given->second = false;
    }
}

} // namespace taxonomy::acts
