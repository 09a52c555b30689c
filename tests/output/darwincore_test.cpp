/*
 * Tests the Darwin Core export at three points: the reading of free-text dates into ISO 8601, the
 * finished zip archive, and the shipped code lists. The archive tests share a fixture that fills
 * small .dbf tables in a temporary folder, has the exporter write a zip from them and passes that
 * zip to a Python script, whose JSON answer is compared with the expected terms. One test gets its
 * archive from the command-line tool instead, with the same data laid out as files. The lots made
 * in SetUp are in every archive, so changing them shifts the expected counts, row order and
 * catalogue numbers throughout.
 */
#include "output/darwincore/darwincorearchive.h"
#include "output/darwincore/eventdate.h"

#include "data/layouts.h"
#include "data/shipped/pairs.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A date that cannot be read with certainty must give an empty string, not a guess: the exporter
// then leaves eventDate blank and still hands on the text as written.
TEST(EventDateTest, FreeDatesReadAsIso8601WhereTheyCanBe)
{
    // Day comes before month, so 3/7/2021 is 3 July, and the month may be Roman in either case or
    // Arabic. The left end of a range borrows what it lacks from the right: 12-15.VI.2019 takes
    // June and 2019 for both days, while 28.V-3.VI.2019 borrows only the year. Precision is kept,
    // so VI.2019 stays a month. Refused are days the calendar lacks (31.II, 2019-02-30), months
    // past 12, two-digit years, ranges running backwards and ranges with three parts.
    const std::pair<const char*, const char*> cases[] = {
        {"12.VI.2019", "2019-06-12"},
        {"12.vi.2019", "2019-06-12"},
        {"3/7/2021", "2021-07-03"},
        {"03.07.2021", "2021-07-03"},
        {"12-06-2019", "2019-06-12"},
        {"12-15.VI.2019", "2019-06-12/2019-06-15"},
        {"28.V-3.VI.2019", "2019-05-28/2019-06-03"},
        {"V-VI.2019", "2019-05/2019-06"},
        {"VI.2019", "2019-06"},
        {"6/2019", "2019-06"},
        {"XII 1998", "1998-12"},
        {"2019", "2019"},
        {"", ""},
        {"estate 2019", ""},
        {"31.II.2019", ""},
        {"15-12.VI.2019", ""},
        {"12.XIII.2019", ""},
        {"12.VI.19", ""},
        {"1-2-3.VI.2019", ""},
        // Typed in ISO 8601 already.
        {"2019-06-12", "2019-06-12"},
        {" 2019-06-12 ", "2019-06-12"},
        {"2019-06", "2019-06"},
        {"2019-06-12/2019-06-15", "2019-06-12/2019-06-15"},
        {"2019-02-30", ""},
        {"2019-13", ""},
        {"2019-06-15/2019-06-12", ""},
    };
    // The written date is streamed into the failure message, since a bare line number would not
    // tell which pair of the table went wrong.
    for (const auto& [written, iso] : cases)
        EXPECT_EQ(output::isoEventDate(QString::fromLatin1(written)), QString::fromLatin1(iso)) << written;
}

// Opens the archive with Python's own zip, XML and csv readers and prints
// what the test checks: the member names, the terms meta.xml maps in column
// order, the header of occurrence.txt and its rows as term -> value.
const char kReadArchive[] = R"(
import csv, io, json, sys, zipfile
import xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
ns = {'d': 'http://rs.tdwg.org/dwc/text/'}
meta = ET.fromstring(z.read('meta.xml'))
core = meta.find('d:core', ns)
fields = sorted(core.findall('d:field', ns), key=lambda f: int(f.get('index')))
terms = [f.get('term').rsplit('/', 1)[1] for f in fields]
text = z.read(core.find('d:files/d:location', ns).text).decode('utf-8')
reader = csv.reader(io.StringIO(text), delimiter='\t', quoting=csv.QUOTE_NONE)
header = next(reader)
rows = [dict(zip(terms, r)) for r in reader]
eml = ET.fromstring(z.read('eml.xml'))
lang = '{http://www.w3.org/XML/1998/namespace}lang'
def text(path):
    found = eml.find(path)
    return None if found is None else (found.text or '')
party = {}
for role in ('creator', 'metadataProvider', 'contact'):
    party[role] = {'name': text('dataset/%s/individualName/surName' % role),
                   'position': text('dataset/%s/positionName' % role),
                   'email': text('dataset/%s/electronicMailAddress' % role),
                   'city': text('dataset/%s/address/city' % role),
                   'area': text('dataset/%s/address/administrativeArea' % role),
                   'country': text('dataset/%s/address/country' % role),
                   'street': text('dataset/%s/address/deliveryPoint' % role)}
ulink = eml.find('dataset/intellectualRights/para/ulink')
print(json.dumps({'names': z.namelist(), 'terms': terms, 'header': header, 'rows': rows,
                  'id': core.find('d:id', ns).get('index'), 'metadata': meta.get('metadata'),
                  'root': eml.tag, 'rootLanguage': eml.get(lang),
                  'dataset': [child.tag for child in eml.find('dataset')],
                  'title': text('dataset/title'), 'titleLanguage': eml.find('dataset/title').get(lang),
                  'party': party, 'date': text('dataset/pubDate'), 'language': text('dataset/language'),
                  'abstract': text('dataset/abstract/para'),
                  'rights': ''.join(eml.find('dataset/intellectualRights/para').itertext()),
                  'licence': ulink.get('url'), 'licenceTitle': text('dataset/intellectualRights/para/ulink/citetitle')}))
)";

// Each test gets a fresh folder, tables and settings. A test may add or delete lots, or change the
// owner and licence, before it calls write(), which picks up the state of that moment.
class DarwinCoreTest : public ::testing::Test {
protected:
    // Leaves three lots in collez, the middle one deleted, so an export of the untouched fixture
    // has two rows.
    void SetUp() override
    {
        // The folder has to exist before the tables are created in it; the name Data is also where
        // the table tool test expects to find them.
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        const auto create = [&](const char* name) {
            return data::createTable(QString::fromLatin1(name), dir.file(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))));
        };
        carabidae = create("carabidae");
        // A row with an order and nothing else, ahead of the real species: looking up a lot's
        // taxon has to get past it.
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        carabidae->append({{QStringLiteral("phylum"), QStringLiteral("Arthropoda")},
                           {QStringLiteral("classe"), QStringLiteral("Insecta")},
                           {QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                           {QStringLiteral("genere"), QStringLiteral("Carabus")},
                           {QStringLiteral("specie"), QStringLiteral("italicus")},
                           {QStringLiteral("autspec"), QStringLiteral("Dejean, 1826")}});
        // Carries two authors. For a lot of the subspecies the export must give Bonelli, 1810, not
        // the author of the species.
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                           {QStringLiteral("genere"), QStringLiteral("Nebria")},
                           {QStringLiteral("specie"), QStringLiteral("brevicollis")},
                           {QStringLiteral("subsp"), QStringLiteral("abbreviata")},
                           {QStringLiteral("autspec"), QStringLiteral("(Fabricius, 1792)")},
                           {QStringLiteral("autsubsp"), QStringLiteral("Bonelli, 1810")}});
        comuni = create("comuni");
        // In capitals on purpose of the match: the lot below writes Forlì, and the export still
        // recognises the municipality and keeps the lot's own spelling.
        comuni->append({{QStringLiteral("citta"), QStringLiteral("FORLÌ")}, {QStringLiteral("prov"), QStringLiteral("FC")},
                        {QStringLiteral("regione"), QStringLiteral("Emilia-Romagna")}});
        collez = create("collez");
        // The fully filled lot. Its localita is a known municipality and goes to that term, which
        // leaves the label text for locality. Its uuid is fixed so that the test can expect an
        // exact occurrenceID.
        lot({{"taxon", "Carabus italicus"}, {"stato", "ITA"}, {"regione", "Emilia-Romagna"}, {"prov", "FC"},
             {"localita", "Forlì"}, {"etichetta", "Bosco di Scardavilla, 200 m"}, {"ambiente", "bosco"},
             {"cattura", "a vista"}, {"numero", "3"}, {"data", "12-15.VI.2019"}, {"legit", "M. Rossi"},
             {"uuid", "0b8a7c1e-3f2d-4e5a-9b6c-7d8e9f0a1b2c"}},
            44.2227, 12.0407);
        // A deleted lot is not exported but still holds its place in the table. Catalogue numbers
        // are the row's position counted from one, so the two live lots get 1 and 3.
        const int gone = lot({{"taxon", "Carabus italicus"}, {"data", "1.I.2000"}});
        collez->setDeleted(gone, true);
        // The lot of awkward values: a count that is no plain number, a date that cannot be read,
        // coordinates 0 and 0, which stand for none, and a tab in legit, which would split the row
        // of a tab-separated file unless the export turns it into a space.
        lot({{"taxon", "Nebria brevicollis abbreviata"}, {"stato", "FRA"}, {"localita", "Col de Tende"},
             {"numero", "2 m, 1 f"}, {"data", "estate 2018"}, {"legit", "M. Rossi\tG. Bianchi"}},
            0, 0);
        countries = {{QStringLiteral("ITA"), QStringLiteral("IT")}, {QStringLiteral("FRA"), QStringLiteral("FR")}};
    }

    // Appends a lot and returns its row index, counted from zero, which setDeleted() and value()
    // take. Coordinates left out are stored as 0, which the export treats as not given.
    int lot(std::initializer_list<std::pair<const char*, const char*>> values, double latitude = 0,
            double longitude = 0)
    {
        // Each lot its identifier, as the program gives it.
        dbf::RowValues row{{QStringLiteral("coordlat"), latitude}, {QStringLiteral("coordlong"), longitude},
                           {QStringLiteral("uuid"), data::newLotUuid()}};
        // Given values follow the defaults in the list, so a uuid passed by the caller stands
        // second and is the one that the table keeps. Values are read as UTF-8 because they hold
        // accented letters; field names are plain ASCII.
        for (const auto& [field, value] : values)
            row.emplace_back(QString::fromLatin1(field), QString::fromUtf8(value));
        return collez->append(row);
    }

    // Exports the tables as they are now. The sources hold plain pointers, so the fixture's tables
    // must still exist during the call.
    output::DarwinCoreArchive write(const QString& path)
    {
        output::CollectionSources sources;
        sources.collez = collez.get();
        sources.carabidae = carabidae.get();
        sources.comuni = comuni.get();
        sources.countryCodes = countries;
        // Only two provinces are known here, which lets a test use any other code as one without a
        // name.
        sources.provinceNames = {{QStringLiteral("FC"), QStringLiteral("Forlì-Cesena")},
                                 {QStringLiteral("AN"), QStringLiteral("Ancona")}};
        sources.owner = owner;
        sources.licence = licence;
        // A fixed day, because it ends up in the publication date and in the abstract, and both
        // are compared literally.
        sources.today = QDate(2025, 3, 10);
        return output::writeDarwinCoreArchive(sources, path);
    }

    // Runs the script on the archive and returns its JSON. If Python fails, the expectations
    // record it and the result is an empty object, so the caller's own checks fail after it. They
    // are EXPECT rather than ASSERT because ASSERT can only be used in a function that returns
    // void.
    QJsonObject read(const QString& path)
    {
        QProcess python;
        // Looks in /usr/bin alone; if there is no python3 there, the bare name leaves the search
        // to the PATH.
        const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        python.start(debian.isEmpty() ? QStringLiteral("python3") : debian,
                     {QStringLiteral("-c"), QString::fromUtf8(kReadArchive), path});
        EXPECT_TRUE(python.waitForFinished(60000));
        // The script exits with an error on a damaged zip, a missing member or XML that does not
        // parse, and its traceback becomes the message.
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

    // Declared before the tables, so it is destroyed after them and the folder outlives the
    // objects working on its files.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> carabidae, comuni, collez;
    // Three-letter country codes, as lots carry them, to the two-letter ones the export writes.
    QHash<QString, QString> countries;
    // The province is a code here and is published by name, FC as Forlì-Cesena; the street must
    // not be published at all.
    data::UserRecord owner{QStringLiteral("Mario Rossi"), QStringLiteral("Forlì"), QStringLiteral("Via Roma 1"),
                           QStringLiteral("47121"), QStringLiteral("FC"), QStringLiteral("mario.rossi@example.org")};
    output::DatasetLicence licence = output::DatasetLicence::CcBy;
};

// Covers the whole way from table rows to terms: first the archive's structure, then rules every
// row must meet, then the exact values of both lots.
TEST_F(DarwinCoreTest, AnIndependentReaderFindsEveryLotWithItsTerms)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString path = dir.file(QStringLiteral("vardelio-dwca.zip"));
    const output::DarwinCoreArchive archive = write(path);
    // Three lots were appended and one deleted. The unreadable date is "estate 2018"; its lot is
    // exported all the same.
    EXPECT_EQ(archive.lots, 2);
    EXPECT_EQ(archive.unreadableDates, 1);

    const QJsonObject got = read(path);
    // Array comparison is ordered, so the members must also stand in the zip in this sequence.
    EXPECT_EQ(got.value("names").toArray(), (QJsonArray{"occurrence.txt", "meta.xml", "eml.xml"}));
    EXPECT_EQ(got.value("terms").toArray(), got.value("header").toArray()); // every column mapped, in order
    EXPECT_EQ(got.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(got.value("metadata").toString(), QStringLiteral("eml.xml"));

    const QJsonArray rows = got.value("rows").toArray();
    // ASSERT, since the code below indexes both rows.
    ASSERT_EQ(rows.size(), 2);
    // A set drops duplicates, so two entries at the end prove that the two identifiers differ.
    QSet<QString> ids;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        for (const char* term : {"occurrenceID", "basisOfRecord", "scientificName", "kingdom", "taxonRank",
                                 "verbatimEventDate"})
            EXPECT_FALSE(row.value(term).toString().isEmpty()) << term;
        EXPECT_EQ(row.value("basisOfRecord").toString(), QStringLiteral("PreservedSpecimen"));
        ids.insert(row.value("occurrenceID").toString());
        // Coordinates are optional, but a row that has them must also name their datum.
        if (!row.value("decimalLatitude").toString().isEmpty()) {
            EXPECT_LE(qAbs(row.value("decimalLatitude").toString().toDouble()), 90.0);
            EXPECT_LE(qAbs(row.value("decimalLongitude").toString().toDouble()), 180.0);
            EXPECT_EQ(row.value("geodeticDatum").toString(), QStringLiteral("WGS84"));
        }
    }
    EXPECT_EQ(ids.size(), 2);

    const QJsonObject first = rows[0].toObject();
    // The values come from several tables: family and author from carabidae by the taxon, IT from
    // the country codes, Forlì-Cesena from the province names. Coordinates have six decimals, so
    // 44.2227 becomes 44.222700. A plain number such as 3 goes to individualCount and leaves both
    // organismQuantity terms empty.
    const std::pair<const char*, QString> carabus[] = {
        {"occurrenceID", "urn:uuid:0b8a7c1e-3f2d-4e5a-9b6c-7d8e9f0a1b2c"}, {"catalogNumber", "1"},
        {"institutionCode", "Mario Rossi"}, {"collectionCode", "Collezione di Mario Rossi"},
        {"scientificName", "Carabus italicus"},
        {"scientificNameAuthorship", "Dejean, 1826"}, {"family", "Carabidae"}, {"genus", "Carabus"},
        {"specificEpithet", "italicus"}, {"taxonRank", "species"}, {"countryCode", "IT"},
        {"stateProvince", "Emilia-Romagna"}, {"county", "Forlì-Cesena"}, {"municipality", "Forlì"},
        {"locality", "Bosco di Scardavilla, 200 m"}, {"decimalLatitude", "44.222700"},
        {"decimalLongitude", "12.040700"}, {"habitat", "bosco"}, {"samplingProtocol", "a vista"},
        {"individualCount", "3"}, {"organismQuantity", ""}, {"organismQuantityType", ""}, {"recordedBy", "M. Rossi"},
        {"eventDate", "2019-06-12/2019-06-15"}, {"verbatimEventDate", "12-15.VI.2019"}};
    for (const auto& [term, value] : carabus)
        EXPECT_EQ(first.value(term).toString(), value) << term;

    const QJsonObject second = rows[1].toObject();
    // The counterpart: "2 m, 1 f" is no plain number and moves to organismQuantity with its type,
    // missing coordinates leave the datum empty too, and Col de Tende appears as locality, with no
    // municipality.
    const std::pair<const char*, QString> nebria[] = {
        {"catalogNumber", "3"}, {"scientificNameAuthorship", "Bonelli, 1810"},
        {"infraspecificEpithet", "abbreviata"}, {"taxonRank", "subspecies"}, {"countryCode", "FR"},
        {"municipality", ""}, {"locality", "Col de Tende"}, {"decimalLatitude", ""}, {"geodeticDatum", ""},
        {"individualCount", ""}, {"organismQuantity", "2 m, 1 f"}, {"organismQuantityType", "individuals"},
        {"recordedBy", "M. Rossi G. Bianchi"},
        {"eventDate", ""}, {"verbatimEventDate", "estate 2018"}};
    for (const auto& [term, value] : nebria)
        EXPECT_EQ(second.value(term).toString(), value) << term;
    // This lot was given no uuid, so the one made by lot() shows here. The pattern asks for a
    // random UUID: version digit 4, then a variant digit of 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(second.value("occurrenceID").toString())
                    .hasMatch())
        << qPrintable(second.value("occurrenceID").toString());
}

// A province code names its province in county, for lots in Italy; elsewhere,
// or when no Italian province has the code, it stays as written.
TEST_F(DarwinCoreTest, TheCountyIsTheProvinceByItsName)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    // Lower case and no country: the code still matches AN, and a lot without stato counts as
    // Italian.
    lot({{"taxon", "Carabus italicus"}, {"prov", "an"}});
    lot({{"taxon", "Carabus italicus"}, {"stato", "ITA"}, {"prov", "ZZ"}});
    // AN would be Ancona in Italy, but for a French lot the same letters must stay untouched.
    lot({{"taxon", "Carabus italicus"}, {"stato", "FRA"}, {"prov", "AN"}});
    const QString path = dir.file(QStringLiteral("county.zip"));
    write(path);
    QStringList counties;
    for (const QJsonValue& row : read(path).value("rows").toArray())
        counties << row.toObject().value("county").toString();
    // The first two entries are the lots of SetUp, the second of which has no province; the rest
    // follow in the order they were added.
    EXPECT_EQ(counties, (QStringList{"Forlì-Cesena", "", "Ancona", "ZZ", "AN"}));
}

// What data portals require of a dataset's metadata, read back element by element.
TEST_F(DarwinCoreTest, TheMetadataCarryWhatADataPortalRequires)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString path = dir.file(QStringLiteral("eml.zip"));
    write(path);
    const QJsonObject eml = read(path);
    // ElementTree writes a qualified tag as the namespace in braces followed by the local name,
    // hence this form.
    EXPECT_EQ(eml.value("root").toString(), QStringLiteral("{eml://ecoinformatics.org/eml-2.1.1}eml"));
    EXPECT_EQ(eml.value("rootLanguage").toString(), QStringLiteral("ita"));
    // In the order of the EML schema.
    EXPECT_EQ(eml.value("dataset").toArray(), (QJsonArray{"title", "creator", "metadataProvider", "pubDate", "language",
                                                          "abstract", "intellectualRights", "contact"}));
    EXPECT_EQ(eml.value("title").toString(), QStringLiteral("Collezione di Mario Rossi"));
    EXPECT_EQ(eml.value("titleLanguage").toString(), QStringLiteral("ita"));
    // One owner fills all three roles, so each must carry the same data.
    for (const char* role : {"creator", "metadataProvider", "contact"}) {
        SCOPED_TRACE(role);
        const QJsonObject party = eml.value("party").toObject().value(role).toObject();
        EXPECT_EQ(party.value("name").toString(), QStringLiteral("Mario Rossi"));
        EXPECT_EQ(party.value("email").toString(), QStringLiteral("mario.rossi@example.org"));
        EXPECT_EQ(party.value("city").toString(), QStringLiteral("Forlì"));
        EXPECT_EQ(party.value("area").toString(), QStringLiteral("Forlì-Cesena"));
        EXPECT_EQ(party.value("country").toString(), QStringLiteral("IT"));
        EXPECT_TRUE(party.value("street").isNull()); // the street address is not published
    }
    EXPECT_EQ(eml.value("date").toString(), QStringLiteral("2025-03-10"));
    EXPECT_EQ(eml.value("language").toString(), QStringLiteral("ita"));
    const QString abstract = eml.value("abstract").toString();
    EXPECT_TRUE(abstract.contains(QStringLiteral("collezione entomologica privata di Mario Rossi"))) << qPrintable(abstract);
    // The number of lots leaves out the deleted one, and the date is in Italian order here but ISO
    // in pubDate.
    EXPECT_TRUE(abstract.contains(QStringLiteral(": 2 lotti, esportati con Vardelio il 10/03/2025."))) << qPrintable(abstract);
    EXPECT_EQ(eml.value("licence").toString(), QStringLiteral("http://creativecommons.org/licenses/by/4.0/legalcode"));
    EXPECT_EQ(eml.value("licenceTitle").toString(), QStringLiteral("Creative Commons Attribution (CC-BY) 4.0 License"));
    // The script joins all text within the paragraph, so the licence title inside the link counts
    // as part of the sentence.
    EXPECT_EQ(eml.value("rights").toString().toStdString(),
              "I dati sono distribuiti con la licenza Creative Commons Attribution (CC-BY) 4.0 License.");

    // Another licence chosen; an owner who gave no data still names a contact.
    licence = output::DatasetLicence::Cc0;
    // An empty record makes the next write() see an owner without name, address or email; the
    // archive at the same path is replaced.
    owner = {};
    write(path);
    const QJsonObject bare = read(path);
    EXPECT_EQ(bare.value("licence").toString(), QStringLiteral("http://creativecommons.org/publicdomain/zero/1.0/legalcode"));
    EXPECT_EQ(bare.value("title").toString(), QStringLiteral("Collezione entomologica"));
    const QJsonObject contact = bare.value("party").toObject().value("contact").toObject();
    // With no name to give, the contact is identified by a position instead.
    EXPECT_EQ(contact.value("position").toString(), QStringLiteral("Proprietario della collezione"));
    // The script reports an absent element as null and an empty one as an empty string, so this
    // demands that the element be left out altogether.
    EXPECT_TRUE(contact.value("name").isNull());
    EXPECT_TRUE(contact.value("email").isNull());
    // The same eight elements as with a full owner: missing data must not drop creator,
    // metadataProvider or contact.
    EXPECT_EQ(bare.value("dataset").toArray().size(), 8);
    const QJsonObject first = bare.value("rows").toArray().first().toObject();
    EXPECT_EQ(first.value("institutionCode").toString(), QString());
    EXPECT_EQ(first.value("collectionCode").toString(), QString());
}

// Identifier and catalogue number must survive changes elsewhere in the table, so that a later
// export can be matched with an earlier one.
TEST_F(DarwinCoreTest, TheSameLotKeepsItsIdentityFromOneExportToTheNext)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString path = dir.file(QStringLiteral("a.zip"));
    // Reads whatever archive is at path when called, so the first result has to be taken before
    // the second write() replaces it.
    const auto identities = [&] {
        QStringList ids;
        for (const QJsonValue& row : read(path).value("rows").toArray())
            ids << row.toObject().value("occurrenceID").toString() + u' '
                       + row.toObject().value("catalogNumber").toString();
        return ids;
    };
    write(path);
    const QStringList first = identities();
    // Deleting the first lot must not renumber the others: Nebria moves up to the first exported
    // row but keeps number 3.
    collez->setDeleted(0, true);
    const int added = lot({{"taxon", "Carabus italicus"}, {"data", "2020"}});
    write(path);
    // The new lot has row index 3, after the deleted ones, and so gets catalogue number 4. Its
    // expected identifier is read back from the table because lot() generated it.
    EXPECT_EQ(identities(), (QStringList{first[1], QStringLiteral("urn:uuid:%1 4").arg(collez->value(added, u"uuid").toString())}));
}

// The tool works from a folder instead of objects in memory, so whatever write() sets by hand must
// be there as files: the owner in user.dbf and the country codes in a text file.
TEST_F(DarwinCoreTest, TheTableToolWritesTheSameArchive)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    // The tool is a separate process that opens these same files, so the test lets go of them
    // first.
    for (auto* table : {&carabidae, &comuni, &collez})
        (*table)->close();
    // The table is a temporary, destroyed at the end of this statement and thus before the tool
    // starts.
    data::createTable(QStringLiteral("user"), dir.file(QStringLiteral("Data/user.dbf")))
        ->append({{QStringLiteral("nome"), QStringLiteral("Mario Rossi")}});
    QFile pairs(dir.file(QStringLiteral("Data/stati_iso2.txt")));
    ASSERT_TRUE(pairs.open(QIODevice::WriteOnly));
    // One pair a line, separated by a tab, with CRLF line ends.
    pairs.write("ITA\tIT\r\nFRA\tFR\r\n");
    // Closing writes out what QFile still buffers; the tool would otherwise find the file
    // incomplete.
    pairs.close();
    QProcess vdbf;
    const QString out = dir.file(QStringLiteral("tool.zip"));
    vdbf.start(QStringLiteral(VARDELIO_BINARY_DIR "/tools/vdbf" VARDELIO_EXE_SUFFIX),
               {QStringLiteral("export"), QStringLiteral("dwc"), dir.path(), out});
    ASSERT_TRUE(vdbf.waitForFinished(60000));
    EXPECT_EQ(vdbf.exitCode(), 0) << vdbf.readAllStandardError().toStdString();
    // The same figures as writeDarwinCoreArchive() returns for these lots, compared byte for byte,
    // so any change of wording in the tool has to be made here as well.
    EXPECT_EQ(vdbf.readAllStandardOutput(), QByteArray("Lotti esportati: 2; date non interpretabili: 1\n"));
    const QJsonArray rows = read(out).value("rows").toArray();
    ASSERT_EQ(rows.size(), 2);
    // IT can only come from the pairs file written above, since the tool does not see the
    // fixture's countries.
    EXPECT_EQ(rows[0].toObject().value("countryCode").toString(), QStringLiteral("IT"));
    EXPECT_EQ(rows[1].toObject().value("scientificNameAuthorship").toString(), QStringLiteral("Bonelli, 1810"));
}

// Reads the real shipped file, not test data: a change to the list of provinces has to be followed
// here.
TEST(ProvinceNamesTest, TheShippedPairsNameEveryProvinceAsIstatDoes)
{
    testkit::TempDir dir;
    // QFile::copy does not create folders, so Data must be there first. The reader is given the
    // parent folder and finds the file beneath it.
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QFile::copy(QStringLiteral(VARDELIO_SHIPPED_DIR "/Data/province_nomi.txt"), dir.file(QStringLiteral("Data/province_nomi.txt")));
    const QHash<QString, QString> names = data::shipped::readShippedPairs(dir.path(), data::shipped::kProvinceNamesFile);
    // An exact count, so that a province lost from or added to the file is noticed; the names
    // below check an accent, an apostrophe and a double name with a slash.
    EXPECT_EQ(names.size(), 107);
    EXPECT_EQ(names.value(QStringLiteral("FC")), QStringLiteral("Forlì-Cesena"));
    EXPECT_EQ(names.value(QStringLiteral("AQ")), QStringLiteral("L'Aquila"));
    EXPECT_EQ(names.value(QStringLiteral("BZ")), QStringLiteral("Bolzano/Bozen"));
    EXPECT_EQ(names.value(QStringLiteral("SU")), QStringLiteral("Sud Sardegna"));
}

// Checks the shipped list itself through the reader that turns it into the table of country codes.
TEST(CountryCodesTest, TheShippedPairsGiveTwoLetterCodes)
{
    testkit::TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QFile::copy(QStringLiteral(VARDELIO_SHIPPED_DIR "/Data/stati_iso2.txt"), dir.file(QStringLiteral("Data/stati_iso2.txt")));
    const QHash<QString, QString> codes = output::readCountryCodes(dir.path());
    EXPECT_EQ(codes.value(QStringLiteral("ITA")), QStringLiteral("IT"));
    EXPECT_EQ(codes.value(QStringLiteral("DEU")), QStringLiteral("DE"));
    // A lower bound only, so the list can gain or lose a few countries without breaking the test,
    // while a file cut short still fails.
    EXPECT_GT(codes.size(), 200);
}

} // namespace
