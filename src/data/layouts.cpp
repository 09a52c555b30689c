/*
 * Builds the column lists, field-name lists and index descriptions from which the application's
 * tables and working lists are made. Each layout function returns a fresh vector whose order is
 * the column order handed to dbf::Table::create; layoutOf picks one by table name and createTable
 * writes an empty table from it. Name lists and tags refer to columns by plain strings, so a
 * renamed column has to be changed in those as well. Between calls only the name-to-layout array
 * and the per-thread field positions of the row condition are kept.
 */
#include "layouts.h"

#include "regions.h"
#include "rules.h"

#include "platform/dbf/table.h"

#include <QUuid>
#include <algorithm>
#include <stdexcept>

namespace data {
namespace {

using dbf::Field;

Field text(const char* name, int width) { return Field::character(QString::fromLatin1(name), width); }
Field logical(const char* name) { return Field::logical(QString::fromLatin1(name)); }
Field integer(const char* name) { return Field::integer(QString::fromLatin1(name)); }
Field memo(const char* name) { return Field::memo(QString::fromLatin1(name)); }
// Every caller starts its key at 1 except wcarabidae, whose idwcarab starts at 2.
Field key(const char* name, qint32 firstValue) { return Field::autoKey(QString::fromLatin1(name), firstValue); }

// The collection fields shared by both checklists, from in_coll to posiz.
void appendHoldings(std::vector<Field>& fields)
{
    // These columns land wherever the caller has got to, so the place of the call decides their
    // position, and a change of order here moves them in both checklists.
    fields.push_back(logical("in_coll"));
    fields.push_back(text("numero", width::kCount));
    fields.push_back(text("in_collm", width::kCount));
    fields.push_back(text("in_collf", width::kCount));
    // Typed like numero: blank when nothing is offered, shown as entered.
    fields.push_back(text("offer", width::kCount));
    fields.push_back(text("posiz", width::kBox));
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << QString::fromLatin1(name);
    return out;
}

// The defaults give a tag without a row condition and with case kept. A caller that wants
// upperCase has to pass an empty condition first, as collezTags does.
dbf::IndexTag tag(const char* name, std::initializer_list<const char*> keyFields,
                  dbf::RowPredicate condition = {}, bool upperCase = false)
{
    return dbf::IndexTag{QString::fromLatin1(name), names(keyFields), std::move(condition), upperCase};
}

} // namespace

// taxa is wide enough for the longest result of composeTaxa: 20 for the genus, 2 for " (", 20 for
// the subgenus and 1 for ")" make 43.
std::vector<Field> carabidaeLayout()
{
    std::vector<Field> fields = {
        text("phylum", 15),
        text("classe", 15),
        text("ordine", width::kOrder),
        text("famiglia", width::kName),
        text("subfam", width::kName),
        text("tribu", width::kTribe),
        text("genere", width::kName),
        text("autgen", width::kItalianAuthor),
        text("subgen", width::kName),
        text("autsubg", width::kItalianAuthor),
        text("specie", width::kName),
        text("autspec", width::kItalianAuthor),
        text("subsp", width::kSubspecies),
        text("autsubsp", width::kItalianAuthor),
        text("taxa", width::kTaxa),
        text("taxon", width::kItalianTaxon),
        logical("endem"),
        text("area", 2),
    };
    // The regions come in the order of Region::column, not in map order, and stand between area
    // and nord.
    for (const QString& region : regionFields())
        fields.push_back(Field::character(region, 1));
    // "N", "S", "Si", "Sa"
    for (const char* macroArea : {"nord", "sud", "sicil", "sard"})
        fields.push_back(text(macroArea, 2));
    appendHoldings(fields);
    fields.push_back(memo("collnote"));
    fields.push_back(text("docum", width::kDocument));
    fields.push_back(logical("selez"));
    fields.push_back(logical("synonim"));
    fields.push_back(text("waiting", 4));
    fields.push_back(key("idcarab", 1));
    return fields;
}

// One author column serves the whole name here, where carabidae has four. taxon holds what
// composeWorldTaxon builds: 20 + 1 + 21 + 1 + 50 = 93 characters at most, within the 95 of the
// field.
std::vector<Field> wcarabidaeLayout()
{
    std::vector<Field> fields = {
        text("famiglia", width::kName),
        text("subfam", width::kName),
        text("tribu", width::kTribe),
        text("subtrib", width::kTribe),
        text("genere", width::kName),
        text("subgen", width::kName),
        text("specie", width::kName),
        text("subsp", width::kSubspecies),
        text("autore", width::kWorldAuthor),
        text("area", 2),
        text("taxa", width::kTaxa),
        text("taxon", width::kWorldTaxon),
    };
    appendHoldings(fields);
    fields.push_back(memo("collnote"));
    fields.push_back(logical("selez"));
    fields.push_back(logical("synonim"));
    fields.push_back(text("waiting", 4));
    fields.push_back(key("idwcarab", 2));
    return fields;
}

// taxon is sized for collectionName: 20 + 1 + 20 + 1 + 21 = 63 characters. regione, prov and
// localita have the widths of the matching columns in comuni, so a value taken from there fits
// uncut.
std::vector<Field> collezLayout()
{
    return {
        text("ordine", width::kOrder),
        text("taxon", width::kCollectionName),
        text("stato", 3),
        text("regione", width::kRegionName),
        text("prov", 2),
        text("localita", width::kPlace),
        text("etichetta", width::kPlace),
        Field::numeric(QStringLiteral("coordlat"), 10, 6),  // -90.000000
        Field::numeric(QStringLiteral("coordlong"), 11, 6), // -180.000000
        text("ambiente", 20),
        text("cattura", 20),
        text("numero", 10),
        text("data", 17),
        text("legit", 19), // holds the user's default collector (user.legit)
        text("posiz", width::kBox),
        text("notyet", 1),
        key("idcollez", 1), // the lot's number, its catalogue number in an export
        // The lot's own identifier, given once and kept with it through backups,
        // restores and exports: a random UUID in lower case with its hyphens
        // ("3f2b...-..."), written as occurrenceID "urn:uuid:<uuid>".
        text("uuid", width::kLotUuid),
    };
}

// Without its braces the text is 36 characters long, exactly the width of the uuid field; the
// default format would add two and no longer fit.
QString newLotUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::vector<Field> statiLayout() { return {text("stato", 40), text("ext_sigla", 3)}; }

std::vector<Field> comuniLayout()
{
    return {text("citta", width::kPlace), text("prov", 2), text("regione", width::kRegionName)};
}

std::vector<Field> provinceLayout()
{
    // abbr names a field of carabidae, so it holds any field name.
    return {text("sigla", 2), text("regione", width::kRegionName), text("abbr", 10)};
}

std::vector<Field> catturaLayout() { return {text("cattura", 20), logical("sel")}; }

std::vector<Field> userLayout()
{
    return {
        text("nome", 50),  text("indirizzo", 100), text("cap", 5),      text("citta", 40),
        text("email", 30), text("prov", 2),        text("telefono", 12), text("legit", 19),
    };
}

std::vector<Field> allegatiLayout()
{
    return {key("idallegato", 1), text("documento", width::kDocument)};
}

// Both columns are plain integers, not automatic keys, so whoever adds a row must supply both
// values.
std::vector<Field> pivotLayout() { return {integer("idrecord"), integer("iddocum")}; }

// No known layout is empty, so an empty result can only mean an unknown name; createTable relies
// on this.
std::vector<Field> layoutOf(const QString& tableName)
{
    using Maker = std::vector<Field> (*)();
    // Holding functions instead of finished layouts means that a look-up builds only the layout
    // asked for. A new table needs an entry here and one in tableNames, which is a separate list.
    static const std::pair<const char*, Maker> kTables[] = {
        {"carabidae", carabidaeLayout}, {"wcarabidae", wcarabidaeLayout}, {"collez", collezLayout},
        {"stati", statiLayout},         {"comuni", comuniLayout},         {"province", provinceLayout},
        {"cattura", catturaLayout},     {"user", userLayout},             {"allegati", allegatiLayout},
        {"pivot", pivotLayout},
    };
    // The whole name must match apart from case: "CARABIDAE" is found, "carab" is not.
    for (const auto& [name, make] : kTables)
        if (tableName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return make();
    return {};
}

QStringList tableNames()
{
    return names({"carabidae", "wcarabidae", "collez", "stati", "comuni", "province", "cattura", "user",
                  "allegati", "pivot"});
}

std::unique_ptr<dbf::Table> createTable(const QString& tableName, const QString& dbfPath)
{
    const std::vector<Field> layout = layoutOf(tableName);
    // The check comes before create, so an unknown name throws without touching the disk.
    if (layout.empty())
        throw std::invalid_argument("unknown table layout: " + tableName.toStdString());
    return dbf::Table::create(dbfPath, layout);
}

QStringList regionFields()
{
    // Sorting pointers rearranges only this local vector; the shared region table stays in map
    // order for its other readers.
    std::vector<const regions::Region*> byColumn;
    for (const regions::Region& region : regions::all())
        byColumn.push_back(&region);
    std::sort(byColumn.begin(), byColumn.end(),
              [](const regions::Region* a, const regions::Region* b) { return a->column < b->column; });
    QStringList out;
    for (const regions::Region* region : byColumn)
        out << region->field();
    return out;
}

// A subset of carabidae in an order of its own: area, for example, follows collnote here. The
// higher ranks, tribu, endem, the region and macro-area columns and waiting are left out.
QStringList elencoFields()
{
    return names({"famiglia", "subfam", "genere", "autgen", "subgen", "autsubg", "specie", "autspec",
                  "subsp", "autsubsp", "taxa", "taxon", "in_coll", "numero", "in_collm", "in_collf",
                  "offer", "posiz", "collnote", "area", "docum", "selez", "idcarab", "synonim"});
}

// Leaves out tribu, subtrib and waiting of wcarabidae. Fields used by welencoTags, including those
// its row condition reads, must stay in this list.
QStringList welencoFields()
{
    return names({"famiglia", "subfam", "genere", "subgen", "specie", "subsp", "autore", "taxa", "taxon",
                  "in_coll", "numero", "in_collm", "in_collf", "offer", "posiz", "collnote", "area",
                  "selez", "idwcarab", "synonim"});
}

std::vector<dbf::IndexTag> elencoTags()
{
    return {
        tag("Base", {"famiglia", "subfam", "taxa", "taxon"}),
        tag("taxa", {"taxa", "taxon"}),
        tag("taxon", {"taxon", "famiglia", "subfam", "taxa"}),
    };
}

// With specie "niger", an empty subsp and "niger" pass while "minor" fails. The test is for a
// beginning, not for equality, so "nigerrimus" passes too, and an empty specie lets any subsp
// through.
bool isSpeciesOrNominotypical(const dbf::RecordView& row)
{
    // Stored bytes compare as the characters do, and rebuilds run this on
    // every row: the two fields are looked up again only when the layout is
    // not the one of the last call (checked by name, which is cheap).
    static thread_local const dbf::Schema* lastSchema = nullptr;
    // Being thread_local, the remembered positions need no lock when several threads evaluate
    // rows; each thread looks them up for itself.
    static thread_local int subspField = -1, specieField = -1;
    const dbf::Schema& schema = row.schema();
    const auto holds = [&](int field, QStringView name) {
        return field >= 0 && field < schema.count() && schema.field(field).name == name;
    };
    // The address alone proves nothing, since a new schema may be placed where a destroyed one
    // was. Checking range and name at the remembered positions catches that case before raw() is
    // called with them.
    if (&schema != lastSchema || !holds(subspField, u"subsp") || !holds(specieField, u"specie")) {
        lastSchema = &schema;
        subspField = schema.indexOf(u"subsp");
        specieField = schema.indexOf(u"specie");
    }
    // Both trimmed values are views into the row's own bytes, so nothing is allocated per row.
    const QByteArrayView subspecies = trimmedBytes(row.raw(subspField));
    return subspecies.isEmpty() || beginsWith(subspecies, trimmedBytes(row.raw(specieField)));
}

std::vector<dbf::IndexTag> welencoTags()
{
    std::vector<dbf::IndexTag> tags;
    const std::pair<const char*, QStringList> keys[] = {
        {"base", names({"famiglia", "subfam", "taxa", "specie"})},
        {"taxa", names({"taxa", "specie", "famiglia", "subfam"})},
        {"specie", names({"specie", "famiglia", "subfam", "taxa"})},
    };
    for (const auto& [stem, fields] : keys) {
        const QString name = QString::fromLatin1(stem);
        // From "base" come base1, with every row, and base2, with only the rows that pass the
        // condition. Both have the same key fields, so going from one to the other changes which
        // rows appear, not their relative order.
        tags.push_back(dbf::IndexTag{name + u'1', fields, {}, false});
        tags.push_back(dbf::IndexTag{name + u'2', fields, isSpeciesOrNominotypical, false});
    }
    return tags;
}

// Upper-casing makes "Roma" and "ROMA" the same key, so a value sought through these tags has to
// be upper-cased too. The tag comune is built on the field localita; the other tags carry the name
// of their field.
std::vector<dbf::IndexTag> collezTags()
{
    return {
        tag("taxon", {"taxon"}, {}, true),         tag("stato", {"stato"}, {}, true),
        tag("regione", {"regione"}, {}, true),     tag("prov", {"prov"}, {}, true),
        tag("comune", {"localita"}, {}, true),     tag("etichetta", {"etichetta"}, {}, true),
    };
}

} // namespace data
