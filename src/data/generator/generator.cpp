/*
 * Fills a folder with made-up but plausible tables: a world checklist, an Italian checklist with
 * its linked documents, and specimen lots. One pool of taxa, grown from the seed, feeds both
 * checklists, and the Italian taxa are drawn once and then used for their own table and for the
 * lots, so a lot's region mark agrees with the written presence. Each table is created fresh,
 * filled, closed and only then stamped with a fixed date. Equal options should give equal files,
 * so the number and order of random draws are part of the result.
 */
#include "generator.h"

#include "data/layouts.h"
#include "data/regions.h"
#include "data/rules.h"
#include "holdings.h"
#include "layoutvariants.h"
#include "places.h"
#include "rowwriter.h"
#include "taxonomy.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <array>
#include <cmath>
#include <span>

namespace data::generator {
namespace {

// Each table draws from its own stream, so the rows of one table do not
// depend on how many rows another one asked for.
enum Stream : quint64 { WorldStream = 0x77, ItalianStream = 0x69, LotStream = 0x6c, FamilyStream = 0x66,
                        DeletionStream = 0x64, LotUuidStream = 0x75 };

// The stream number is added to the multiplied seed, so one seed gives each stream its own start
// value: seed 1 starts the world stream at 0x1000000022A and the Italian one at 0x1000000021C.
Random streamFor(const Options& options, Stream stream)
{
    return Random(options.seed * 0x100000001B3ull + stream);
}

QString tablePath(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".dbf"));
}

std::unique_ptr<dbf::Table> createFresh(const QString& path, const std::vector<dbf::Field>& fields)
{
    // A table left by an earlier run at the same path goes first, so no old row or memo can
    // survive in the new one.
    dbf::removeTableFiles(path);
    return dbf::Table::create(path, fields, 1252);
}

// The header carries the date of the last write; a fixed one keeps two runs byte-identical.
void stampFixedDate(const QString& path)
{
    // The dBASE header keeps the date as year, month and day in the three bytes after the first,
    // hence the seek to 1. This has to follow the closing of the table, since a header written
    // later would carry the current date again. When the file cannot be opened the date simply
    // stays as it is.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(1))
        return;
    const char date[3] = {24, 12, 1};
    file.write(date, 3);
}

QString subspeciesName(const Species& species, int subspecies)
{
    // An index of -1 stands for the species itself, which has no subspecies name.
    return subspecies < 0 ? QString() : species.subspecies[size_t(subspecies)].name;
}

// Shared by both checklists, so a holding is stored the same way in each. An offer of 0 or less is
// written as a null value, not as a number.
void setHolding(RowWriter& row, const Holding& holding)
{
    row.set("in_coll", holding.inCollection)
        .set("numero", holding.count)
        .set("in_collm", holding.males)
        .set("in_collf", holding.females)
        .set("offer", holding.offer > 0 ? QVariant(holding.offer) : QVariant())
        .set("posiz", holding.box)
        .set("collnote", holding.note)
        .set("selez", false);
}

// ---- world checklist ----

struct WorldRow {
    // Both pointers lead into the pool and are kept while further genera are asked for, so the
    // pool has to outlive the rows and leave its genera where they are.
    const Genus* genus;
    const Species* species;
    int subspecies; // -1: the species row
    QString subgenus;
    Holding holding;
};

// Adds the rows of one species. Without subspecies that is one row; otherwise one per subspecies,
// sometimes preceded by a species-only row. That extra row is held more often (0.1 against 0.03),
// which gives the duplicate elimination collection data to hand over.
void addSpeciesRows(std::vector<WorldRow>& rows, const Genus& genus, const Species& species,
                    Random& random, bool duplicates)
{
    const auto add = [&](int subspecies, double heldShare) {
        rows.push_back({&genus, &species, subspecies, species.subgenus, makeHolding(random, heldShare)});
    };
    if (species.subspecies.empty()) {
        add(-1, 0.03);
        return;
    }
    // Older world lists carry a row with the species name alone beside the
    // nominotypical subspecies; a few only beside other subspecies.
    const bool speciesOnly = duplicates && random.chance(0.4);
    // The first subspecies is taken as the nominotypical one, and leaving it out means starting at
    // index 1. This happens to 0.4 x 0.05, or 2 in 100, of the species with subspecies. A species
    // with a single subspecies then keeps only its species-only row.
    const bool withoutNominal = speciesOnly && random.chance(0.05);
    if (speciesOnly)
        add(-1, 0.1);
    for (int s = withoutNominal ? 1 : 0; s < int(species.subspecies.size()); ++s)
        add(s, 0.03);
}

// Exact repeats of a row: one of the pair, or neither, is in the collection;
// some repeats carry a stale subgenus, which the repeat test ignores.
void addRepeats(std::vector<WorldRow>& rows, Random& random)
{
    // An index and not a reference, because push_back may move the rows. The list must not be
    // empty; the caller asks only after a species has added a row.
    const size_t first = rows.size() - 1;
    const auto hold = [](WorldRow& row, bool held) {
        row.holding.inCollection = held;
        if (held && row.holding.count.isEmpty())
            row.holding.count = QStringLiteral("1");
    };
    const int copies = random.chance(0.1) ? 2 : 1;
    for (int n = 0; n < copies; ++n) {
        WorldRow copy = rows[first];
        hold(copy, false);
        // The second pass of the elimination compares genus, species and subspecies only, so a
        // copy with its subgenus cleared must still be found as a repeat.
        if (!copy.subgenus.isEmpty() && random.chance(0.3))
            copy.subgenus.clear();
        switch (random.below(3)) {
        case 0: hold(rows[first], true); break;
        case 1: hold(copy, true); break;
        default: hold(rows[first], false); break;
        }
        rows.push_back(copy);
    }
}

std::vector<WorldRow> worldRows(TaxonPool& pool, const Options& options)
{
    Random random = streamFor(options, WorldStream);
    std::vector<WorldRow> rows;
    // The control row takes one of the wanted rows. The caller asks only for a row count above 0,
    // so the subtraction cannot wrap around.
    const size_t wanted = size_t(options.worldRows - 1);
    for (int g = 0; rows.size() < wanted; ++g) {
        const Genus& genus = pool.genus(g);
        for (const Species& species : genus.species) {
            const size_t before = rows.size();
            addSpeciesRows(rows, genus, species, random, options.duplicates);
            if (options.duplicates && rows.size() > before && random.chance(0.012))
                addRepeats(rows, random);
        }
    }
    // The last genus is added whole and may overshoot the wanted number; the surplus is cut off
    // here.
    rows.resize(wanted);
    return rows;
}

// The families of a general beetle collection, by their share of its genera
// (per mille), ground beetles first.
struct Family {
    const char* name;
    int share;
};
// The shares add up to 1000. A ticket of 560 is lowered by 300 to 260 and by 220 to 40, which is
// below 170 and so picks Curculionidae.
constexpr Family kBeetleFamilies[] = {
    {"Carabidae", 300},     {"Staphylinidae", 220}, {"Curculionidae", 170}, {"Chrysomelidae", 110},
    {"Cerambycidae", 80},   {"Scarabaeidae", 50},   {"Tenebrionidae", 40},  {"Elateridae", 20},
    {"Dytiscidae", 7},      {"Coccinellidae", 3},
};

// Each genus keeps its family wherever its rows fall.
class FamilyOfGenus {
public:
    explicit FamilyOfGenus(const Options& options) : random_(streamFor(options, FamilyStream)), many_(options.manyFamilies) {}

    // Draws a family the first time a genus is seen and repeats it from then on. The draw depends
    // on the order in which genera first appear, not on their addresses, so the result is the same
    // in each run. Without manyFamilies nothing is drawn.
    QString operator()(const Genus* genus)
    {
        if (!many_)
            return QStringLiteral("Carabidae");
        auto found = chosen_.constFind(genus);
        if (found != chosen_.constEnd())
            return *found;
        int ticket = random_.below(1000);
        QString name;
        for (const Family& family : kBeetleFamilies) {
            if (ticket < family.share) {
                name = QString::fromLatin1(family.name);
                break;
            }
            ticket -= family.share;
        }
        // Reached only when the shares add up to less than 1000, for instance after a family is
        // taken out of the list.
        if (name.isEmpty())
            name = QString::fromLatin1(kBeetleFamilies[0].name);
        chosen_.insert(genus, name);
        return name;
    }

private:
    Random random_;
    bool many_;
    QHash<const Genus*, QString> chosen_;
};

void markDeleted(dbf::Table& table, const Options& options)
{
    if (options.deletedWorldShare <= 0)
        return;
    Random random = streamFor(options, DeletionStream);
    // Starts at row 1, because row 0 is the control row and has to stay.
    for (int r = 1; r < table.rowCount(); ++r)
        if (random.chance(options.deletedWorldShare))
            table.setDeleted(r, true);
}

int writeWorld(const QString& folder, TaxonPool& pool, const Options& options)
{
    const QString path = tablePath(folder, "wcarabidae");
    auto table = createFresh(path, worldFields(options));
    RowWriter row(*table);
    // The control row comes first. When no duplicates are made it already carries the marker that
    // the duplicate elimination looks for, so no elimination is offered for such a list.
    row.set("tribu", options.duplicates ? QString() : QStringLiteral("NODUPL")).append();
    FamilyOfGenus familyOf(options);
    for (const WorldRow& r : worldRows(pool, options)) {
        const Species& species = *r.species;
        const QString subsp = subspeciesName(species, r.subspecies);
        // The author of a subspecies takes the place of the species' author; the two are not
        // joined.
        const QString author = r.subspecies < 0 ? species.author : species.subspecies[size_t(r.subspecies)].author;
        row.set("famiglia", familyOf(r.genus))
            .set("subfam", QString::fromLatin1(r.genus->tribe->subfamily))
            .set("tribu", QString::fromLatin1(r.genus->tribe->tribe))
            .set("subtrib", QString::fromLatin1(r.genus->tribe->subtribe))
            .set("genere", r.genus->name)
            .set("subgen", r.subgenus)
            .set("specie", species.epithet)
            .set("subsp", subsp)
            .set("autore", author)
            .set("area", species.area)
            .set("taxa", composeTaxa(r.genus->name, r.subgenus))
            .set("taxon", composeWorldTaxon(species.epithet, subsp, author))
            .set("synonim", species.synonym);
        setHolding(row, r.holding);
        row.append();
    }
    markDeleted(*table, options);
    // Rows marked deleted are still part of the row count that is returned.
    const int count = table->rowCount();
    table->close();
    stampFixedDate(path);
    return count;
}

// ---- Italian checklist ----

struct ItalianTaxon {
    const Genus* genus = nullptr;
    const Species* species = nullptr;
    int subspecies = -1;
    QString area;
    // Indexed by region in the order of data::regions::all(), which also gives the field each
    // value is written to.
    std::array<char, 20> presence{}; // '1', '?' or 0
    bool endemic = false;
    Holding holding;
    QString document;
};

// A range shaped like those of the national checklist: widespread, Alpine,
// Apennine, a narrow endemic or an island one.
void makeDistribution(ItalianTaxon& taxon, Random& random)
{
    // Draws one of five range shapes: 35 in 100 widespread, 25 within regions 0 to 7, 20 within 7
    // to 17, 10 on one or two neighbouring regions, 10 on a single island. Regions 0 to 17 are
    // handled apart from Sicilia and Sardegna.
    auto& p = taxon.presence;
    const auto span = [&](int first, int last, double share) {
        for (int r = first; r <= last; ++r)
            if (random.chance(share))
                p[size_t(r)] = '1';
    };
    const int kind = random.below(100);
    if (kind < 35) {
        span(0, 17, 0.9);
        span(kSicilia, kSardegna, 0.55);
    } else if (kind < 60) {
        const int first = random.between(0, 6);
        span(first, random.between(first, 7), 0.95);
    } else if (kind < 80) {
        const int first = random.between(7, 14);
        span(first, random.between(first, 17), 0.9);
        span(kSicilia, kSicilia, 0.3);
    } else if (kind < 90) {
        const int region = random.between(0, 17);
        // The limit of 17 keeps a narrow range off the islands: region 17 with an extra step of 1
        // stays 17.
        span(region, std::min(region + random.below(2), 17), 1.0);
        taxon.endemic = random.chance(0.7);
    } else {
        p[size_t(random.chance(0.5) ? kSicilia : kSardegna)] = '1';
        taxon.endemic = random.chance(0.5);
    }
    // Some certain records become doubtful, and a few taxa get one more "?" in any region, which
    // may replace a "1". The macro areas and the lots treat "?" as not present.
    for (char& value : p)
        if (value == '1' && random.chance(0.04))
            value = '?';
    if (random.chance(0.05))
        p[size_t(random.below(20))] = '?';
}

QString documentPath(const ItalianTaxon& taxon, Random& random)
{
    const QString& genus = taxon.genus->name;
    // Two of the three forms are relative to the Documenti folder and one is an absolute path.
    // Only the first contains "Revisione", the word by which italianTaxa recognises a document to
    // share within the genus.
    switch (random.below(3)) {
    case 0: return QStringLiteral("Documenti\\Revisione del genere ") + genus + QStringLiteral(".pdf");
    case 1: return QStringLiteral("Documenti\\") + genus + u'_' + taxon.species->epithet + QStringLiteral(".pdf");
    default:
        return QStringLiteral("C:\\Users\\Collezione\\Foto\\") + genus + u' ' + taxon.species->epithet + QStringLiteral(".jpg");
    }
}

std::vector<ItalianTaxon> italianTaxa(TaxonPool& pool, const Options& options, size_t wanted)
{
    Random random = streamFor(options, ItalianStream);
    std::vector<ItalianTaxon> taxa;
    for (int g = 0; taxa.size() < wanted; ++g) {
        const Genus& genus = pool.genus(g);
        QString genusDocument; // a revision of the genus, linked to several of its taxa
        for (const Species& species : genus.species) {
            if (!species.area.contains(u'I'))
                continue;
            const int subspecies = int(species.subspecies.size());
            // Without subspecies s runs from -1 to below 0, which gives one taxon for the species
            // itself; with three it runs over 0, 1 and 2. The size test stops at exactly the
            // wanted number, even in the middle of a species.
            for (int s = subspecies ? 0 : -1; s < subspecies && taxa.size() < wanted; ++s) {
                ItalianTaxon taxon;
                taxon.genus = &genus;
                taxon.species = &species;
                taxon.subspecies = s;
                taxon.area = random.chance(0.08) ? QStringLiteral("IE") : QStringLiteral("I");
                makeDistribution(taxon, random);
                taxon.holding = makeHolding(random, 0.3);
                // Once the genus has a revision, 40 in 100 of its later taxa link to it; the
                // others still have the small chance of a document of their own.
                if (!genusDocument.isEmpty() && random.chance(0.4))
                    taxon.document = genusDocument;
                else if (random.chance(0.015))
                    taxon.document = documentPath(taxon, random);
                // Has to be read before the taxon is moved into the list. The text starts empty
                // for each genus, so a revision is never shared between two genera.
                if (taxon.document.contains(QStringLiteral("Revisione")))
                    genusDocument = taxon.document;
                taxa.push_back(std::move(taxon));
            }
        }
    }
    return taxa;
}

void setMacroAreas(RowWriter& row, const ItalianTaxon& taxon)
{
    // Only a certain "1" counts; "?" sets no macro area. The loop stops before Sicilia because
    // each island has a field of its own.
    bool north = false, south = false;
    for (int r = 0; r < kSicilia; ++r)
        if (taxon.presence[size_t(r)] == '1')
            (data::regions::all()[size_t(r)].macroArea == data::regions::MacroArea::North ? north : south) = true;
    row.set("nord", north ? QStringLiteral("N") : QString())
        .set("sud", south ? QStringLiteral("S") : QString())
        .set("sicil", taxon.presence[kSicilia] == '1' ? QStringLiteral("Si") : QString())
        .set("sard", taxon.presence[kSardegna] == '1' ? QStringLiteral("Sa") : QString());
}

struct Document {
    int key;  // idcarab of the taxon
    QString path;
};

int writeItalian(const QString& folder, const std::vector<ItalianTaxon>& taxa, const Options& options,
                 std::vector<Document>& documents)
{
    const QString path = tablePath(folder, "carabidae");
    auto table = createFresh(path, italianFields(options));
    // When idcarab is a text field the key is written here: "1" for the control row and n + 2 for
    // taxon n, so the first taxon gets "2". Otherwise it is left unset, and the value found in the
    // appended row is used.
    const int keyField = table->fieldIndex(u"idcarab");
    const bool textKey = keyField >= 0 && table->schema().field(keyField).type == dbf::FieldType::Char;
    RowWriter row(*table);
    const auto common = [&](int ordinal) {
        row.set("phylum", QStringLiteral("Arthropoda"))
            .set("classe", QStringLiteral("Insecta"))
            .set("ordine", QStringLiteral("Coleoptera"));
        if (textKey)
            row.set("idcarab", QString::number(ordinal));
    };
    common(1);
    row.append();
    // The list of taxa may be longer than the table; only its first italianRows - 1 entries are
    // written. It must hold at least that many, which generate sees to.
    const size_t count = size_t(options.italianRows - 1);
    for (size_t n = 0; n < count; ++n) {
        const ItalianTaxon& t = taxa[n];
        const Species& species = *t.species;
        const QString subsp = subspeciesName(species, t.subspecies);
        const QString subspAuthor = t.subspecies < 0 ? QString() : species.subspecies[size_t(t.subspecies)].author;
        // The tiger beetles are given a family of their own in this table, while in the world list
        // the family comes from FamilyOfGenus.
        const bool tiger = QLatin1String(t.genus->tribe->subfamily) == QLatin1String("Cicindelinae");
        common(int(n) + 2);
        row.set("famiglia", tiger ? QStringLiteral("Cicindelidae") : QStringLiteral("Carabidae"))
            .set("subfam", QString::fromLatin1(t.genus->tribe->subfamily))
            .set("tribu", QString::fromLatin1(t.genus->tribe->tribe))
            .set("genere", t.genus->name)
            .set("autgen", t.genus->author)
            .set("subgen", species.subgenus)
            .set("autsubg", species.subgenusAuthor)
            .set("specie", species.epithet)
            .set("autspec", species.author)
            .set("subsp", subsp)
            .set("autsubsp", subspAuthor)
            .set("taxa", composeTaxa(t.genus->name, species.subgenus))
            .set("taxon", composeItalianTaxon(species.epithet, species.author, subsp, subspAuthor))
            .set("endem", t.endemic)
            .set("area", t.area)
            .set("docum", t.document)
            .set("synonim", species.synonym);
        // Only regions with a value are set, so a region without a record depends on the writer
        // starting each row empty.
        for (int r = 0; r < 20; ++r)
            if (const char value = t.presence[size_t(r)])
                row.set(data::regions::all()[size_t(r)].presenceField, QString(QChar::fromLatin1(value)));
        setMacroAreas(row, t);
        setHolding(row, t.holding);
        const int written = row.append();
        // The key is read back from the table after the append, because it may not be known
        // before. Without an idcarab field the link gets 0.
        if (!t.document.isEmpty())
            documents.push_back({keyField >= 0 ? table->value(written, keyField).toInt() : 0, t.document});
    }
    const int rows = table->rowCount();
    table->close();
    stampFixedDate(path);
    return rows;
}

// allegati holds each path once; pivot links every taxon to its document.
void writeAttachments(const QString& folder, const std::vector<Document>& documents, Summary& summary)
{
    const QString allegatiPath = tablePath(folder, "allegati");
    const QString pivotPath = tablePath(folder, "pivot");
    auto allegati = createFresh(allegatiPath, allegatiLayout());
    auto pivot = createFresh(pivotPath, pivotLayout());
    // Maps each path to its idallegato, read back from the row just appended. Three taxa that
    // share one document give one row in allegati and three in pivot.
    QHash<QString, int> keyOfPath;
    for (const Document& document : documents) {
        auto found = keyOfPath.find(document.path);
        if (found == keyOfPath.end()) {
            const int row = allegati->append({{QStringLiteral("documento"), document.path}});
            found = keyOfPath.insert(document.path, allegati->value(row, u"idallegato").toInt());
        }
        pivot->append({{QStringLiteral("idrecord"), document.key}, {QStringLiteral("iddocum"), *found}});
    }
    summary.attachments = allegati->rowCount();
    summary.links = pivot->rowCount();
    allegati->close();
    pivot->close();
    stampFixedDate(allegatiPath);
    stampFixedDate(pivotPath);
}

// ---- specimen lots ----

const Place& placeIn(int region, Random& random)
{
    // Each region from 0 to 19 needs at least one entry in places(), or there is nothing to pick
    // from. A negative region means abroad.
    std::vector<const Place*> candidates;
    for (const Place& place : places())
        if (place.region == region)
            candidates.push_back(&place);
    return *random.pick(candidates);
}

const Place& placeFor(const ItalianTaxon& taxon, Random& random)
{
    if (random.chance(0.08)) {
        std::vector<const Place*> abroad;
        for (const Place& place : places())
            if (place.region < 0)
                abroad.push_back(&place);
        return *random.pick(abroad);
    }
    // Of all lots, 8 in 100 are from abroad. For a taxon with certain records, 0.92 x 0.85, about
    // 78 in 100, come from one of them. The rest fall in any region, which may by chance be a
    // recorded one. A taxon with only "?" has no certain record and takes any region.
    std::vector<int> present;
    for (int r = 0; r < 20; ++r)
        if (taxon.presence[size_t(r)] == '1')
            present.push_back(r);
    // Most lots come from a recorded region; the rest are the new-for-region finds.
    const int region = !present.empty() && random.chance(0.85) ? random.pick(present) : random.below(20);
    return placeIn(region, random);
}

double jittered(double value, Random& random)
{
    // The draw runs from -1000 to 1000 steps of 0.00005, so a value moves by at most 0.05 degrees:
    // 45.5 with a draw of 1500 becomes 45.525. Rounding leaves six decimals.
    return std::round((value + (random.below(2001) - 1000) * 0.00005) * 1e6) / 1e6;
}

// A random (version 4) UUID from the seeded stream, as the program gives a lot.
QString lotUuid(Random& random)
{
    // Two 64-bit draws fill the 16 bytes, lowest byte first. Shifting rather than copying memory
    // gives the same bytes on every machine.
    std::array<uchar, 16> bytes;
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const quint64 value = random.next();
        for (size_t j = 0; j < 8; ++j)
            bytes[i + j] = uchar(value >> (8 * j));
    }
    // The upper half of byte 6 holds the version and the top two bits of byte 8 the variant: 0xAB
    // becomes 0x4B, and 0xFF becomes 0xBF.
    bytes[6] = uchar((bytes[6] & 0x0F) | 0x40);
    bytes[8] = uchar((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), 16))
        .toString(QUuid::WithoutBraces);
}

int writeLots(const QString& folder, std::span<const ItalianTaxon> taxa, const Options& options)
{
    Random random = streamFor(options, LotStream);
    // A stream of its own, so that the lots are the same with or without identifiers.
    Random uuids = streamFor(options, LotUuidStream);
    // Lots go to taxa marked as in the collection. When there are none, every taxon may have lots,
    // so that the pick below does not face an empty list.
    std::vector<const ItalianTaxon*> held;
    for (const ItalianTaxon& taxon : taxa)
        if (taxon.holding.inCollection)
            held.push_back(&taxon);
    if (held.empty())
        for (const ItalianTaxon& taxon : taxa)
            held.push_back(&taxon);

    const QString path = tablePath(folder, "collez");
    auto table = createFresh(path, collezFields(options));
    const int dateField = table->fieldIndex(u"data");
    // The date text is made to suit the width of the field, which depends on the chosen layout; 17
    // is used when the field is absent.
    const int dateWidth = dateField >= 0 ? table->schema().field(dateField).width : 17;
    RowWriter row(*table);
    for (int n = 0; n < options.lots; ++n) {
        const ItalianTaxon& taxon = *random.pick(held);
        const Place& place = placeFor(taxon, random);
        const bool italy = place.region >= 0;
        const bool known = random.chance(0.85);
        // The calls of the chain run from top to bottom, and so do their draws. Moving a line, or
        // drawing where nothing was drawn before, changes the values that follow in the stream. A
        // lot without known coordinates gets 0 for both and draws no jitter. As for a lot typed in
        // by hand, the mark is set when the presence is not "1", so "?" is marked too; lots from
        // abroad have neither region nor mark.
        row.set("ordine", QStringLiteral("Coleoptera"))
            .set("taxon", collectionName(taxon.genus->name, taxon.species->epithet,
                                         subspeciesName(*taxon.species, taxon.subspecies)))
            .set("stato", QString::fromLatin1(place.country))
            .set("regione", italy ? data::regions::all()[size_t(place.region)].storedName() : QString())
            .set("prov", QString::fromLatin1(place.province))
            .set("localita", QString::fromUtf8(place.locality))
            .set("etichetta", labelText(random))
            .set("coordlat", known ? jittered(place.latitude, random) : 0.0)
            .set("coordlong", known ? jittered(place.longitude, random) : 0.0)
            .set("ambiente", habitat(random))
            .set("cattura", captureMethod(random))
            .set("numero", QString::number(random.pick(std::array{1, 1, 1, 2, 2, 3, 4, 5, 7, 12})))
            .set("data", collectingDate(random, dateWidth))
            .set("legit", collector(random))
            .set("posiz", taxon.holding.box)
            .set("notyet", italy && taxon.presence[size_t(place.region)] != '1' ? QStringLiteral("!") : QString())
            .set("uuid", lotUuid(uuids));
        row.append();
    }
    const int count = table->rowCount();
    table->close();
    stampFixedDate(path);
    return count;
}

} // namespace

Summary generate(const QString& folder, const Options& options)
{
    QDir().mkpath(folder);
    TaxonPool pool(options.seed);
    Summary summary;

    // Lots need Italian taxa even when the Italian table itself is left out.
    const size_t italianCount = size_t(std::max({options.italianRows - 1, 300, options.lots / 4}));
    // At least 300 taxa are drawn, or more when the table or the lots need it: no Italian rows and
    // 2000 lots give 500. The taxa point into the pool, which therefore has to stay alive until
    // the lots are written.
    const std::vector<ItalianTaxon> taxa = italianTaxa(pool, options, italianCount);

    if (options.italianRows > 0) {
        std::vector<Document> documents;
        summary.italianRows = writeItalian(folder, taxa, options, documents);
        // In this case docum is filled but the two attachment tables must not exist, so those of
        // an earlier run are removed as well.
        if (options.documWithoutAttachments) {
            dbf::removeTableFiles(tablePath(folder, "allegati"));
            dbf::removeTableFiles(tablePath(folder, "pivot"));
        } else {
            writeAttachments(folder, documents, summary);
        }
    }
    if (options.worldRows > 0)
        summary.worldRows = writeWorld(folder, pool, options);
    // A table whose number is 0 is not written, and files of that name already in the folder stay
    // as they are.
    if (options.lots > 0) {
        // Lots belong to taxa of the Italian table when it has any.
        std::span<const ItalianTaxon> owners(taxa);
        // The table holds only the first italianRows - 1 taxa. With 101 rows and 40 lots, 300 taxa
        // are drawn, 100 are written, and the lots are limited to those 100.
        if (options.italianRows > 1)
            owners = owners.first(size_t(options.italianRows - 1));
        summary.lots = writeLots(folder, owners, options);
    }
    return summary;
}

Summary generateAppFolder(const QString& appDir, const Options& options)
{
    const QString folder = QDir(appDir).filePath(QStringLiteral("Data"));
    const Summary summary = generate(folder, options);
    // These lists come after generate, which creates the Data folder. Each is closed before it is
    // stamped, as the fixed date requires.
    for (const char* name : {"stati", "comuni", "province", "cattura", "user"}) {
        const QString path = tablePath(folder, name);
        dbf::removeTableFiles(path);
        createTable(QString::fromLatin1(name), path)->close();
        stampFixedDate(path);
    }
    return summary;
}

} // namespace data::generator
