// Bringing lots in from a sheet: reading delimited text whatever wrote it,
// mapping its columns, checking each row as typed entry is checked, and the
// one undoable change that appends the ready rows.
#include "collection/import/columnmapping.h"
#include "collection/import/holdingsimport.h"
#include "collection/import/importfile.h"
#include "collection/import/importsheet.h"
#include "collection/import/lotimport.h"
#include "collection/regionmark.h"

#include "lots_fixture.h"

#include "output/darwincore/darwincorearchive.h"
#include "platform/zip/zipfile.h"

#include <QFile>
#include <QUuid>
#include <QtEndian>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using collection::ImportSheet;
using collection::LotColumn;
using collection::RowState;
using collection::SheetRefusal;

// A refusal arrives as an exception, so the reading is done for that effect and its result
// dropped. Bytes that are accepted give an empty string, which then fails the caller's search for
// a message fragment.
QString refusalOf(const QByteArray& bytes)
{
    try {
        collection::readDelimitedText(bytes);
    } catch (const SheetRefusal& refusal) {
        return refusal.message;
    }
    return {};
}

TEST(ImportSheetTest, FindsDelimiterEncodingAndQuotedFields)
{
    // In the Windows-1252 case the byte E0 is followed by a line feed, which is not valid UTF-8,
    // so the reader has to fall back on the other encoding. In the quoted case a doubled quote
    // becomes one quote and the line break stays inside the cell, so the two text lines still make
    // one row. The missing third cell of the last case is filled with a blank to match the
    // headers.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList headers;
        QStringList firstRow;
    } cases[] = {
        {"UTF-8 with its mark, semicolons", QByteArray("\xEF\xBB\xBFtaxon;localit\xC3\xA0\r\nCarabus italicus;Forl\xC3\xAC\r\n"),
         {"taxon", "località"}, {"Carabus italicus", "Forlì"}},
        {"Windows-1252, commas", QByteArray("taxon,localit\xE0\nCarabus italicus,Forl\xEC\n"), {"taxon", "località"},
         {"Carabus italicus", "Forlì"}},
        {"tabs beat the commas inside the cells", QByteArray("taxon\tetichetta\nCarabus italicus\tbosco, 800 m\n"),
         {"taxon", "etichetta"}, {"Carabus italicus", "bosco, 800 m"}},
        {"quoted delimiter, line break and doubled quote", QByteArray("a,b\n\"x, y\",\"riga 1\nriga \"\"2\"\"\"\n"),
         {"a", "b"}, {"x, y", "riga 1\nriga \"2\""}},
        {"short rows padded, blank lines skipped", QByteArray("a;b;c\n\n1;2\n"), {"a", "b", "c"}, {"1", "2", ""}},
    };
    for (const auto& c : cases) {
        const ImportSheet sheet = collection::readDelimitedText(c.bytes);
        EXPECT_EQ(sheet.headers, c.headers) << c.name;
        ASSERT_EQ(sheet.rows.size(), 1u) << c.name;
        EXPECT_EQ(sheet.rows[0], c.firstRow) << c.name;
    }
}

TEST(ImportSheetTest, BadFilesAreRefusedWithAnItalianMessage)
{
    QByteArray random(4096, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. bounded(256)
    // excludes its upper end and yields 0 to 255.
    QRandomGenerator generator(30);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // The long line comes after a good header, so the refusal must come from its length and not
    // from missing headers: 10 * 1024 * 1024 characters against a stated limit of 1 MB.
    const QByteArray longLine = "taxon\n" + QByteArray(10 * 1024 * 1024, 'x') + "\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "vuoto"},
        {"blanks only", QByteArray(" \r\n \n"), "vuoto"},
        {"headers only", QByteArray("taxon;data\r\n"), "solo la riga delle intestazioni"},
        {"random bytes", random, "non è un testo"},
        {"a line of 10 MB", longLine, "più di 1 MB"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(refusalOf(c.bytes).contains(QString::fromUtf8(c.says))) << c.name << ": " << refusalOf(c.bytes).toStdString();
}

TEST(ImportSheetTest, AThousandColumnsAreRead)
{
    QStringList headers, values;
    for (int i = 0; i < 1000; ++i) {
        headers << QStringLiteral("c%1").arg(i);
        values << QString::number(i);
    }
    headers[700] = QStringLiteral("scientificName");
    // No line break ends the last row; the end of the data closes it.
    const ImportSheet sheet = collection::readDelimitedText((headers.join(u',') + u'\n' + values.join(u',')).toUtf8());
    ASSERT_EQ(sheet.headers.size(), 1000);
    EXPECT_EQ(sheet.rows[0][999], QStringLiteral("999"));
    const auto mapping = collection::automaticMapping(sheet.headers);
    EXPECT_EQ(collection::columnOf(mapping, LotColumn::Taxon), 700);
}

TEST(ColumnMappingTest, HeadersFindTheirFieldsAndTheMappingIsKeptAsText)
{
    // Headers are recognised with accents, as plain Darwin Core names, as a full term address and
    // in abbreviated Italian. Note is left without a field, which is not an error. scientificName
    // and TAXON compete for one field: the first in the sheet keeps it, so the taxon has a single
    // column feeding it.
    const QStringList headers = {QStringLiteral("Località"), QStringLiteral("http://rs.tdwg.org/dwc/terms/decimalLatitude"),
                                 QStringLiteral("eventDate"), QStringLiteral("N° es."), QStringLiteral("Note"),
                                 QStringLiteral("scientificName"), QStringLiteral("TAXON"), QStringLiteral("county"),
                                 QStringLiteral("occurrenceID")};
    const collection::ColumnMapping mapping = collection::automaticMapping(headers);
    const std::optional<LotColumn> expected[] = {LotColumn::Locality, LotColumn::Latitude, LotColumn::Date,
                                                 LotColumn::Number,   std::nullopt,        LotColumn::Taxon,
                                                 std::nullopt, // a second taxon column feeds nothing
                                                 LotColumn::Province, LotColumn::Identifier};
    ASSERT_EQ(mapping.size(), std::size(expected));
    for (size_t i = 0; i < mapping.size(); ++i)
        EXPECT_EQ(mapping[i], expected[i]) << headers[qsizetype(i)].toStdString();

    // The text alone is not enough to rebuild the mapping: the number of headers is passed too,
    // and text with numbers out of range gives nullopt as a whole, not a partly filled mapping.
    EXPECT_EQ(collection::mappingFromText(collection::mappingText(mapping), headers.size()), mapping);
    EXPECT_EQ(collection::mappingFromText(QStringLiteral("12:0"), headers.size()), std::nullopt);
    EXPECT_EQ(collection::mappingFromText(QStringLiteral("1:999"), headers.size()), std::nullopt);
    EXPECT_NE(collection::mappingKey(headers), collection::mappingKey(headers.mid(1)));
}

TEST(ImportedValuesTest, DatesTakeTheCollectorsFormAndCoordinatesAnyCommonOne)
{
    // ISO dates are turned into day, Roman month and year, and a time of day is dropped. A range
    // writes shared parts once: 12 to 15 June 2019 becomes 12-15.VI.2019, while 28 May to 3 June
    // needs both months, 28.V-3.VI.2019. The other forms here stay as written. An unreadable date
    // is kept too, and only the flag tells it apart.
    const struct {
        const char* written;
        const char* stored;
        bool readable;
    } dates[] = {
        {"2019-06-12", "12.VI.2019", true},          {"2019-06", "VI.2019", true},
        {"2019-06-12/2019-06-15", "12-15.VI.2019", true}, {"2019-05-28/2019-06-03", "28.V-3.VI.2019", true},
        {"2019-06-12T10:30:00Z", "12.VI.2019", true}, {"12/06/2019", "12/06/2019", true},
        {"12.vi.2019", "12.vi.2019", true},          {"2019", "2019", true},
        {"2019-13-01", "2019-13-01", false},         {"primavera", "primavera", false},
    };
    for (const auto& d : dates) {
        bool readable = false;
        EXPECT_EQ(collection::lotDateText(QString::fromUtf8(d.written), &readable), QString::fromUtf8(d.stored)) << d.written;
        EXPECT_EQ(readable, d.readable) << d.written;
    }
    // 45 degrees 30 minutes 36 seconds is 45 + 30/60 + 36/3600 = 45.51. W and S change the sign,
    // and the letter may come before or after the number: 9 degrees 30 minutes W is -(9 + 30/60) =
    // -9.5. 61 minutes refuse the whole text.
    const struct {
        const char* text;
        std::optional<double> value;
    } coordinates[] = {
        {"44,15", 44.15},         {"45°30'36\"N", 45.51},  {"45° 30' 36'' N", 45.51}, {"12 15 0 E", 12.25},
        {"9°30'W", -9.5},         {"S 33°", -33.0},        {"45°61'", std::nullopt}, {"nord", std::nullopt},
    };
    for (const auto& c : coordinates) {
        const auto value = collection::readImportedCoordinate(QString::fromUtf8(c.text));
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value)
            EXPECT_NEAR(*value, *c.value, 1e-9) << c.text;
    }
}

// Adds to the lots fixture the rows that the import checks consult and the sources that lead to
// them. Tests that write build one change from the checked rows and apply it through edits, which
// can also undo it.
class LotImportTest : public lotstest::LotsTest {
protected:
    void SetUp() override
    {
        LotsTest::SetUp();
        // Returns the new row's number, which the tests later use to read the taxon's fields back.
        // held goes into in_coll, the tick of a taxon in the collection.
        const auto taxon = [&](const char* genus, const char* species, const char* subspecies, const char* tuscany,
                               bool held) {
            return tables->carabidae().append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                               {QStringLiteral("genere"), QString::fromUtf8(genus)},
                                               {QStringLiteral("specie"), QString::fromUtf8(species)},
                                               {QStringLiteral("subsp"), QString::fromUtf8(subspecies)},
                                               {QStringLiteral("tosc"), QString::fromUtf8(tuscany)},
                                               {QStringLiteral("in_coll"), held}});
        };
        // The two taxa differ where it matters: italicus is present in Tuscany and not held,
        // rossii has no Tuscan presence and is held already. Only italicus gets a row in the world
        // table here, so it is the one whose tick and counts can be followed there.
        italicus = taxon("Carabus", "italicus", "", "1", false);
        rossii = taxon("Carabus", "rossii", "", "", true);
        world = tables->wcarabidae().append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                                             {QStringLiteral("specie"), QStringLiteral("italicus")}});
        for (const auto& [name, code] : {std::pair{"Italia", "ITA"}, {"Francia", "FRA"}})
            tables->stati().append({{QStringLiteral("stato"), QString::fromUtf8(name)},
                                    {QStringLiteral("ext_sigla"), QString::fromUtf8(code)}});
        for (const auto& [town, province, region] :
             {std::tuple{"FIRENZE", "FI", "TOSCANA"}, {"ROMA", "RM", "LAZIO"}, {"SAN CASCIANO IN VAL DI PESA", "FI", "TOSCANA"}})
            tables->comuni().append({{QStringLiteral("citta"), QString::fromUtf8(town)},
                                     {QStringLiteral("prov"), QString::fromUtf8(province)},
                                     {QStringLiteral("regione"), QString::fromUtf8(region)}});
        // These are pointers to the fixture's own tables, not copies, so a lot or a field written
        // by a test is seen by the next check.
        sources.carabidae = &tables->carabidae();
        sources.wcarabidae = &tables->wcarabidae();
        sources.collez = &tables->collez();
        sources.stati = &tables->stati();
        sources.comuni = &tables->comuni();
        sources.province = &tables->province();
        sources.countryCodes = {{QStringLiteral("ITA"), QStringLiteral("IT")}, {QStringLiteral("FRA"), QStringLiteral("FR")}};
        sources.provinceNames = {{QStringLiteral("FI"), QStringLiteral("Firenze")}, {QStringLiteral("RM"), QStringLiteral("Roma")},
                                 {QStringLiteral("LU"), QStringLiteral("Lucca")}};
        sources.order = QStringLiteral("Coleoptera");
    }

    std::vector<collection::PreviewRow> preview(const QString& csv)
    {
        // The delimiter is found by the reader, so the sheets in the tests can use semicolons,
        // tabs or commas. The mapping is the automatic one, with no choice by the user in between.
        const ImportSheet sheet = collection::readDelimitedText(csv.toUtf8());
        return collection::checkSheet(sheet, collection::automaticMapping(sheet.headers), sources);
    }

    // An absent field and a stored blank both come back empty, so an expectation of an empty
    // string holds for either.
    static QString valueOf(const collection::PreviewRow& row, const char* field)
    {
        for (const auto& [name, value] : row.values)
            if (name == QLatin1String(field))
                return value.toString();
        return {};
    }

    collection::ImportSources sources;
    int italicus = -1, rossii = -1, world = -1;
};

TEST_F(LotImportTest, EachRowIsCheckedAsTypedEntryIsAndSaysWhy)
{
    const auto rows = preview(QStringLiteral(
        "scientificName;country;county;municipality;locality;decimalLatitude;decimalLongitude;eventDate;recordedBy\n"
        "Carabus italicus Dejean, 1826;Italia;Firenze;san casciano in val di pesa;bosco;43,65;11.18;2019-06-12;Rossi\n"
        "Carabus italicos;;;;;;;;\n"
        "Carabus rossii;;LU;;;95;;;\n"
        "Carabus rossii;;;Roma;;;;;\n"
        "Carabus rossii;;FI;Paperopoli;;;;primavera;\n"
        "Carabus rossii;;;;;;;;Ro\u0141si\n"
        "Carabus rossii;;;;;;;;Un raccoglitore dal nome lunghissimo\n"
        "Carabus rossii;Narnia;;;;;;;\n"
        "Carabus rossii;;XX;;;;;;\n"
        ";;;;bosco;;;;\n"));
    ASSERT_EQ(rows.size(), 10u);
    // An unknown country or province refuses the row, whereas an unknown town only warns. The
    // column number in a reason counts from 1: recordedBy is the ninth header. A misspelt taxon is
    // refused, but its reason offers a likely name. A collector of 36 characters is refused, not
    // cut short.
    const struct {
        RowState state;
        const char* reason; // a piece of the first reason
    } expected[] = {
        {RowState::Ready, nullptr},
        {RowState::Refused, "forse: Carabus italicus"},
        {RowState::Refused, "Latitudine non valida"},
        {RowState::Ready, nullptr},
        {RowState::Warning, "Paperopoli"},
        {RowState::Refused, "«recordedBy» (colonna 9): "},
        {RowState::Refused, "«recordedBy» (colonna 9): "},
        {RowState::Refused, "Narnia"},
        {RowState::Refused, "XX"},
        {RowState::Refused, "manca il taxon"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].state, expected[i].state) << "row " << rows[i].line;
        if (expected[i].reason)
            EXPECT_TRUE(rows[i].reasons.join(u'|').contains(QString::fromUtf8(expected[i].reason)))
                << "row " << rows[i].line << ": " << rows[i].reasons.join(u'|').toStdString();
    }
    EXPECT_TRUE(rows[5].reasons.join(u'|').contains(QStringLiteral("\u0141"))) << rows[5].reasons.join(u'|').toStdString();
    // The municipality fills region and province, as choosing it does; the locality becomes the details.
    EXPECT_EQ(valueOf(rows[0], "taxon"), QStringLiteral("Carabus italicus"));
    EXPECT_EQ(valueOf(rows[0], "stato"), QStringLiteral("ITA"));
    EXPECT_EQ(valueOf(rows[0], "regione"), QStringLiteral("Toscana"));
    EXPECT_EQ(valueOf(rows[0], "prov"), QStringLiteral("FI"));
    EXPECT_EQ(valueOf(rows[0], "localita"), QStringLiteral("San Casciano In Val Di Pesa"));
    EXPECT_EQ(valueOf(rows[0], "etichetta"), QStringLiteral("bosco"));
    EXPECT_DOUBLE_EQ(valueOf(rows[0], "coordlat").toDouble(), 43.65);
    EXPECT_EQ(valueOf(rows[0], "data"), QStringLiteral("12.VI.2019"));
    EXPECT_EQ(valueOf(rows[0], "notyet"), QString()); // present in Tuscany
    // A municipality alone finds its province; the taxon not present there is marked new.
    EXPECT_EQ(valueOf(rows[3], "prov"), QStringLiteral("RM"));
    EXPECT_EQ(valueOf(rows[3], "regione"), QStringLiteral("Lazio"));
    // rossii has no presence recorded for Lazio. The sheet gave only the town, so the mark has to
    // be worked out after the region has been found from it.
    EXPECT_EQ(valueOf(rows[3], "notyet"), QStringLiteral("!"));
}

TEST_F(LotImportTest, IdentifiersAreKeptAndNeverTwice)
{
    const QString uuid = QStringLiteral("3f2b6c1e-0a4d-4c1b-9e7f-2a5b8c9d0e1f");
    // A single arg call fills both places marked %1, so the first two rows carry the same
    // identifier, once with the urn:uuid: prefix and once bare.
    const auto rows = preview(QStringLiteral("taxon\toccurrenceID\tregione\n"
                                             "Carabus italicus\turn:uuid:%1\tLazio\n"
                                             "Carabus italicus\t%1\t\n"
                                             "Carabus italicus\tnon-un-uuid\tMarte\n")
                                  .arg(uuid));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].state, RowState::Ready);
    EXPECT_EQ(valueOf(rows[0], "uuid"), uuid);
    // The first row is still only a preview, yet its identifier counts as taken: the check keeps
    // track of those met earlier in the same sheet.
    EXPECT_EQ(rows[1].state, RowState::Refused);
    EXPECT_TRUE(rows[1].reasons.join(u' ').contains(QStringLiteral("già nella collezione")));
    EXPECT_EQ(rows[2].state, RowState::Refused); // the region first; the identifier only warns
    EXPECT_EQ(rows[2].reasons.size(), 2);
}

TEST_F(LotImportTest, OneUndoableImportTicksTheTaxaAndUndoPutsTheTablesBack)
{
    // The tables are flushed first so the file on disk holds what has been written to them; the
    // comparison is then on the bytes of the file, header included, and not only on field values.
    const auto fileBytes = [&](const char* table) {
        tables->collez().flush();
        tables->carabidae().flush();
        tables->wcarabidae().flush();
        QFile file(dir.file(QStringLiteral("Data/%1.dbf").arg(QLatin1String(table))));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // One lot exists before the import, so the new ones take rows 1 to 3 and undo must stop short
    // of row 0.
    addLot({"Coleoptera", "Carabus rossii", "ITA", "Lazio", "RM", "Roma"});
    const QByteArray lots = fileBytes("collez"), italian = fileBytes("carabidae"), worldBytes = fileBytes("wcarabidae");

    const auto rows = preview(QStringLiteral("taxon,prov,numero\nCarabus italicus,FI,3\nCarabus rossii,RM,1\nNessuno,,\n"
                                             "Carabus italicus,LU,2\n"));
    // Nessuno is refused, the other three can be imported. The refused row stays in the list given
    // to the change, which leaves it out.
    ASSERT_EQ(collection::countPreview(rows).importable(), 3);
    const model::Change change = collection::lotImportChange(rows, tables->carabidae(), tables->wcarabidae());
    EXPECT_EQ(change.description(), QStringLiteral("Importazione di 3 lotti"));
    ASSERT_TRUE(edits->apply(change).written());

    EXPECT_EQ(tables->collez().rowCount(), 4);
    EXPECT_EQ(lotText(1, "taxon"), QStringLiteral("Carabus italicus"));
    EXPECT_EQ(lotText(3, "prov"), QStringLiteral("LU"));
    EXPECT_TRUE(tables->carabidae().value(italicus, u"in_coll").toBool());
    EXPECT_TRUE(tables->wcarabidae().value(world, u"in_coll").toBool());

    const QByteArray imported = fileBytes("collez");
    ASSERT_TRUE(edits->undo().done);
    // Every table is byte for byte what it was: the imported lots come off the
    // end of collez (count, key counter and length), the ticks go back.
    EXPECT_EQ(fileBytes("collez"), lots);
    EXPECT_EQ(tables->collez().rowCount(), 1);
    EXPECT_EQ(fileBytes("carabidae"), italian);
    EXPECT_EQ(fileBytes("wcarabidae"), worldBytes);
    // Redone, they are back as they were written, keys included.
    ASSERT_TRUE(edits->redo().done);
    EXPECT_EQ(fileBytes("collez"), imported);
    EXPECT_TRUE(tables->carabidae().value(italicus, u"in_coll").toBool());
    ASSERT_TRUE(edits->undo().done);
    EXPECT_EQ(fileBytes("collez"), lots);
    EXPECT_EQ(fileBytes("carabidae"), italian);
    EXPECT_EQ(fileBytes("wcarabidae"), worldBytes);

    const QString report = collection::importReport(QStringLiteral("lotti.csv"), rows);
    EXPECT_TRUE(report.contains(QStringLiteral("Riga 4: il taxon «Nessuno» non è nella checklist italiana")));
    EXPECT_FALSE(report.contains(QStringLiteral("Riga 2")));
}

// Every kind of lot, exported as our Darwin Core archive and imported into a
// collection without lots, comes back field by field, identifier included: the
// split between the place and its details too, which the archive carries in
// locationRemarks beside the joined locality.
TEST_F(LotImportTest, OurOwnDarwinCoreArchiveGivesBackTheSameLots)
{
    using Lot = std::initializer_list<std::pair<const char*, QVariant>>;
    // Values are listed as stored in collez, so dates are already in the collectors' form, and
    // free texts such as estate 2018 or 2 m, 1 f must pass through unchanged. The kinds differ
    // mainly in how place and details are filled; where the two are equal, the split must still
    // give both back.
    const struct {
        const char* kind;
        Lot values;
    } lots[] = {
        {"a municipality with details",
         {{"taxon", "Carabus italicus"}, {"stato", "ITA"}, {"regione", "Toscana"}, {"prov", "FI"}, {"localita", "Firenze"},
          {"etichetta", "Monte Morello, 600 m"}, {"coordlat", 43.85}, {"coordlong", 11.25}, {"ambiente", "bosco"},
          {"cattura", "a vista"}, {"numero", "3"}, {"data", "12-15.VI.2019"}, {"legit", "M. Rossi"}}},
        {"a municipality alone", {{"taxon", "Carabus rossii"}, {"stato", "ITA"}, {"regione", "Lazio"}, {"prov", "RM"},
                                  {"localita", "Roma"}, {"data", "3.V.2021"}}},
        {"a free locality with details",
         {{"taxon", "Carabus italicus"}, {"stato", "ITA"}, {"regione", "Lazio"}, {"prov", "RM"},
          {"localita", "Valle Fredda"}, {"etichetta", "faggeta, 800 m"}, {"data", "VI.2020"}}},
        {"a free locality alone", {{"taxon", "Carabus rossii"}, {"stato", "ITA"}, {"regione", "Toscana"}, {"prov", "LU"},
                                   {"localita", "Passo del Vestito"}}},
        {"details without a place", {{"taxon", "Carabus rossii"}, {"stato", "ITA"}, {"regione", "Toscana"},
                                     {"etichetta", "sotto pietre, 1200 m"}}},
        {"details that repeat the place", {{"taxon", "Carabus italicus"}, {"stato", "ITA"}, {"regione", "Lazio"},
                                           {"localita", "Monte Gennaro"}, {"etichetta", "Monte Gennaro"}}},
        {"abroad, a place with details",
         {{"taxon", "Carabus rossii"}, {"stato", "FRA"}, {"localita", "Col de Tende"}, {"etichetta", "versante sud"},
          {"coordlat", -0.5}, {"coordlong", 7.55}, {"numero", "2 m, 1 f"}, {"data", "estate 2018"},
          {"legit", "G. Bianchi"}}},
        {"no place at all", {{"taxon", "Carabus italicus"}, {"cattura", "trappola"}, {"numero", "1"}}},
    };
    const char* const fields[] = {"ordine", "taxon", "stato", "regione", "prov", "localita", "etichetta", "coordlat",
                                  "coordlong", "ambiente", "cattura", "numero", "data", "legit", "notyet", "uuid"};
    std::vector<std::vector<QVariant>> before;
    for (const auto& lot : lots) {
        dbf::RowValues row{{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)}};
        QString region, taxon;
        for (const auto& [field, value] : lot.values) {
            row.emplace_back(QString::fromLatin1(field), value);
            if (field == std::string_view("regione"))
                region = value.toString();
            if (field == std::string_view("taxon"))
                taxon = value.toString();
        }
        // The new-for-region mark, as the entry panel sets it.
        if (const auto match = collection::findRegion(tables->province(), region))
            row.emplace_back(QStringLiteral("notyet"),
                             collection::newForRegionMark(tables->carabidae(),
                                                          collection::taxonRowOfLot(tables->carabidae(), taxon),
                                                          match->presenceField));
        const int added = tables->collez().append(row);
        std::vector<QVariant> values;
        // Read back from the table and not taken from the case, so both sides of the final
        // comparison have gone through storage and a field never set compares as the table gives
        // it.
        for (const char* field : fields)
            values.push_back(tables->collez().value(added, QString::fromLatin1(field)));
        before.push_back(values);
    }

    output::CollectionSources archiveSources;
    archiveSources.collez = &tables->collez();
    archiveSources.carabidae = &tables->carabidae();
    archiveSources.comuni = &tables->comuni();
    archiveSources.countryCodes = sources.countryCodes;
    archiveSources.provinceNames = sources.provinceNames;
    archiveSources.today = QDate(2026, 5, 1);
    const output::DarwinCoreArchive archive = output::buildDarwinCoreArchive(archiveSources);
    const int count = int(std::size(lots));
    // Comes after the archive is built, which needs the lots, and before the sheet is checked,
    // where identifiers still in the collection would refuse the rows. The rows are only marked,
    // so they still take up their places.
    for (int row = 0; row < count; ++row)
        tables->collez().setDeleted(row, true); // a collection without lots

    const ImportSheet sheet = collection::readZippedSheet(archive.zip);
    const auto rows = collection::checkSheet(sheet, collection::automaticMapping(sheet.headers), sources);
    ASSERT_EQ(rows.size(), size_t(count));
    for (size_t lot = 0; lot < rows.size(); ++lot)
        EXPECT_EQ(rows[lot].state, RowState::Ready) << lots[lot].kind << ": " << rows[lot].reasons.join(u'|').toStdString();
    ASSERT_TRUE(edits->apply(collection::lotImportChange(rows, tables->carabidae(), tables->wcarabidae())).written());
    ASSERT_EQ(tables->collez().rowCount(), 2 * count);
    // New lots follow in the order of the old ones, so with eight lots, lot 2 is compared with row
    // 8 + 2 = 10.
    for (int lot = 0; lot < count; ++lot)
        for (size_t f = 0; f < std::size(fields); ++f)
            EXPECT_EQ(tables->collez().value(count + lot, QString::fromLatin1(fields[f])), before[size_t(lot)][f])
                << lots[lot].kind << ", " << fields[f];
}

// Only our archive's own term takes the details off the locality: a sheet
// whose locality and details columns say the same keeps both as written.
TEST_F(LotImportTest, ASheetWithTheSameLocalityAndDetailsKeepsBoth)
{
    // The first locality ends with the details, the same shape as the joined locality of the
    // archive, and the second equals them. With no column for the archive's own term, neither may
    // be split.
    const auto rows = preview(QStringLiteral("taxon,regione,localita,etichetta\n"
                                             "Carabus italicus,Lazio,\"Monte Gennaro, faggeta\",faggeta\n"
                                             "Carabus italicus,Lazio,faggeta,faggeta\n"));
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        ASSERT_NE(row.state, RowState::Refused) << row.reasons.join(u'|').toStdString();
        const auto value = [&](const char* field) {
            for (const auto& [name, v] : row.values)
                if (name == QLatin1String(field))
                    return v.toString();
            return QString();
        };
        EXPECT_EQ(value("etichetta"), QStringLiteral("faggeta"));
        EXPECT_FALSE(value("localita").isEmpty());
    }
}

TEST_F(LotImportTest, HoldingsAreAddedOrReplacedAsOneChangeWithTheWorldAligned)
{
    // rossii starts with a total of 2, a + for the males and box B1, to be met by the sheet's
    // numbers, blanks and new box. This is set before the bytes are recorded, so undo must bring
    // back these values and not an empty row.
    tables->carabidae().setValues(rossii, {{QStringLiteral("numero"), QStringLiteral("2")},
                                           {QStringLiteral("in_collm"), QStringLiteral("+")},
                                           {QStringLiteral("posiz"), QStringLiteral("B1")}});
    const auto fileBytes = [&](dbf::Table& table) {
        table.flush();
        QFile file(table.path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray italian = fileBytes(tables->carabidae()), worldBytes = fileBytes(tables->wcarabidae());
    const ImportSheet sheet = collection::readDelimitedText(QByteArray("taxon;\xE2\x99\x82;\xE2\x99\x80;totale;scatola\n"
                                                                       "Carabus rossii;;1;3;B2\n"
                                                                       "Carabus italicus;1;;3;A1\n"
                                                                       "Carabus rossii;;;1;\n"
                                                                       "Nessuno;;;1;\n"));
    const auto mapping = collection::automaticMapping(sheet.headers);
    EXPECT_EQ(collection::columnOf(mapping, LotColumn::Males), 1);
    EXPECT_EQ(collection::columnOf(mapping, LotColumn::Females), 2);
    EXPECT_EQ(collection::columnOf(mapping, LotColumn::Number), 3);
    EXPECT_EQ(collection::columnOf(mapping, LotColumn::Box), 4);

    const auto added = collection::checkHoldings(sheet, mapping, sources, collection::HeldTaxa::Add);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0].state, RowState::Warning); // the box moves
    EXPECT_EQ(added[1].state, RowState::Ready);
    // A taxon may appear once in a sheet; the second mention is refused with the line of the
    // first, so its 1 is not added.
    EXPECT_EQ(added[2].state, RowState::Refused);
    EXPECT_TRUE(added[2].reasons.join(u' ').contains(QStringLiteral("già alla riga 2")));
    EXPECT_EQ(added[3].state, RowState::Refused);
    ASSERT_TRUE(edits->apply(collection::holdingsImportChange(added, tables->carabidae(), tables->wcarabidae())).written());
    EXPECT_EQ(tables->carabidae().value(rossii, u"numero").toString().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(tables->carabidae().value(rossii, u"in_collf").toString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(tables->carabidae().value(rossii, u"posiz").toString().trimmed(), QStringLiteral("B2"));
    EXPECT_TRUE(tables->carabidae().value(italicus, u"in_coll").toBool());
    EXPECT_TRUE(tables->wcarabidae().value(world, u"in_coll").toBool());
    // The world row gets the same total and box as the Italian one, in the same change.
    EXPECT_EQ(tables->wcarabidae().value(world, u"numero").toString().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(tables->wcarabidae().value(world, u"posiz").toString().trimmed(), QStringLiteral("A1"));
    // Besides proving the restore, this returns rossii to its starting values for the part that
    // follows.
    ASSERT_TRUE(edits->undo().done);
    EXPECT_EQ(fileBytes(tables->carabidae()), italian);
    EXPECT_EQ(fileBytes(tables->wcarabidae()), worldBytes);

    // "+" cannot be added to, but it can be replaced.
    const ImportSheet males = collection::readDelimitedText(QByteArray("taxon,in_collm\nCarabus rossii,2\n"));
    const auto maleMapping = collection::automaticMapping(males.headers);
    EXPECT_EQ(collection::checkHoldings(males, maleMapping, sources, collection::HeldTaxa::Add)[0].state, RowState::Refused);
    // The same sheet and mapping with the other policy: the 2 overwrites the + without needing it
    // to be a number.
    const auto replaced = collection::checkHoldings(males, maleMapping, sources, collection::HeldTaxa::Replace);
    ASSERT_EQ(replaced[0].state, RowState::Ready);
    ASSERT_TRUE(edits->apply(collection::holdingsImportChange(replaced, tables->carabidae(), tables->wcarabidae())).written());
    EXPECT_EQ(tables->carabidae().value(rossii, u"in_collm").toString().trimmed(), QStringLiteral("2"));
}

TEST(ZippedSheetTest, DamagedOrForeignArchivesAreRefused)
{
    // other is a sound archive with nothing of Darwin Core in it; noData has a meta.xml that names
    // occurrence.txt, a file it does not contain.
    platform::ZipWriter other;
    other.add(QStringLiteral("leggimi.txt"), "niente");
    platform::ZipWriter noData;
    noData.add(QStringLiteral("meta.xml"), "<archive><core><files><location>occurrence.txt</location></files>"
                                           "<field index=\"0\" term=\"http://rs.tdwg.org/dwc/terms/scientificName\"/></core></archive>");
    const QByteArray whole = other.bytes();
    QByteArray damagedEntry = noData.bytes();
    // A zip entry begins with a 30-byte header, then the name, here the 8 characters of meta.xml,
    // so 30 + 8 + 6 = 44 is the seventh byte of the data. The exclusive or changes it; headers and
    // directory stay as they were, which leaves the content as the only damage.
    damagedEntry[30 + 8 + 6] = char(damagedEntry[30 + 8 + 6] ^ 0x5A); // inside meta.xml's deflated bytes
    // Cutting the file in half loses the directory at the end of a zip, so it counts as damaged
    // and not as a foreign archive.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 2), "danneggiato"},
        {"a damaged entry", damagedEntry, "danneggiato"},
        {"no Darwin Core inside", whole, "non contiene un archivio Darwin Core"},
        {"meta.xml without its data", noData.bytes(), "non contiene un archivio Darwin Core leggibile"},
    };
    for (const auto& c : cases) {
        QString message;
        try {
            collection::readZippedSheet(c.bytes);
        } catch (const SheetRefusal& refusal) {
            message = refusal.message;
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.name << ": " << message.toStdString();
    }
}

} // namespace
