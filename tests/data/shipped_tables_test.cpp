/*
 * Checks the data folder that ships with the program, without changing it. Small helpers open a
 * table read-only and give its fields as text without the trailing padding. The tests built on
 * them compare each table with its layout in code, then the tables with one another: provinces
 * with regions, municipalities with provinces, demo lots with the look-up tables. The last two
 * compare the folder with the copy embedded in the executable and have a separate Python reader
 * confirm the figures. The tests share no state, as each opens what it needs, so they can run in
 * any order.
 */
#include "data/layouts.h"
#include "data/rules.h"
#include "data/shipped/datafolder.h"
#include "platform/dbf/table.h"
#include "testkit/linuxtools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kShippedData = QStringLiteral(VARDELIO_SHIPPED_DIR "/Data");
// Both the layout test and the test with the other reader go through this list, so a table added
// to the shipped set has to be entered here to be covered by them. Each name must also be known to
// data::layoutOf.
const QString kShippedTables[] = {"carabidae", "wcarabidae", "collez", "stati",
                                  "comuni",    "province",   "cattura", "user"};

// Each call opens the file anew, and the table is closed when the returned pointer goes away.
std::unique_ptr<dbf::Table> openShipped(const QString& name)
{
    return dbf::Table::open(QDir(kShippedData).filePath(name + ".dbf"), dbf::OpenMode::ReadOnly);
}

// Character fields are padded to their width, so the end is trimmed before any comparison. Leading
// blanks are kept and would show up as a difference.
QString text(const dbf::Table& table, int row, const char* field)
{
    return data::trimRight(table.value(row, QString::fromLatin1(field)).toString());
}

// The list has one entry per physical row, so an index into it is also a row number. Rows marked
// deleted would be included; the layout test makes sure that there are none.
QStringList column(const dbf::Table& table, const char* field)
{
    QStringList values;
    for (int row = 0; row < table.rowCount(); ++row)
        values << text(table, row, field);
    return values;
}

TEST(ShippedTables, EveryTableHasItsLayoutAndNoDeletedRows)
{
    for (const QString& name : kShippedTables) {
        SCOPED_TRACE(name.toStdString());
        const auto table = openShipped(name);
        const std::vector<dbf::Field> expected = data::layoutOf(name);
        const std::vector<dbf::Field>& actual = table->schema().fields();
        // This has to stop the test, since the loop below uses the index of expected for actual as
        // well.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].name, expected[i].name);
            EXPECT_EQ(actual[i].type, expected[i].type) << expected[i].name.toStdString();
            EXPECT_EQ(actual[i].width, expected[i].width) << expected[i].name.toStdString();
            EXPECT_EQ(actual[i].decimals, expected[i].decimals) << expected[i].name.toStdString();
            EXPECT_EQ(actual[i].isAutoIncrement(), expected[i].isAutoIncrement()) << expected[i].name.toStdString();
        }
        // rowCount() takes in rows marked deleted, which is what lets this loop find them.
        for (int row = 0; row < table->rowCount(); ++row)
            EXPECT_FALSE(table->isDeleted(row)) << row;
    }
    // These two hold attachments and the links to them. The structure upgrade creates them in the
    // user's folder, so they are not part of the shipped set.
    EXPECT_FALSE(QFileInfo::exists(QDir(kShippedData).filePath("allegati.dbf")));
    EXPECT_FALSE(QFileInfo::exists(QDir(kShippedData).filePath("pivot.dbf")));
    // The user table ships with its layout but no rows.
    EXPECT_EQ(openShipped("user")->rowCount(), 0);
}

TEST(ShippedTables, ProvincesNameEveryRegionByItsPresenceField)
{
    const auto province = openShipped("province");
    EXPECT_EQ(province->rowCount(), 107);
    const QStringList fields = data::regionFields();
    // The first map goes from province code to region name, such as "TO" to "Piemonte", and serves
    // again below for the municipalities. The second goes from region name to presence field, such
    // as "Emilia-Romagna" to "emilrom".
    QHash<QString, QString> regionOfProvince;
    QHash<QString, QString> fieldOfRegion;
    for (int row = 0; row < province->rowCount(); ++row) {
        const QString code = text(*province, row, "sigla");
        const QString region = text(*province, row, "regione");
        const QString field = text(*province, row, "abbr");
        EXPECT_EQ(code.size(), 2) << code.toStdString();
        EXPECT_TRUE(fields.contains(field)) << code.toStdString() << " " << field.toStdString();
        EXPECT_FALSE(regionOfProvince.contains(code)) << code.toStdString();
        regionOfProvince.insert(code, region);
        // one field per region name, whichever province is found first
        EXPECT_EQ(fieldOfRegion.value(region, field), field) << region.toStdString();
        fieldOfRegion.insert(region, field);
    }
    // Several provinces lead to the same region, but the map holds each region once. Comparing
    // sets shows both that no presence field is left without a province and that no unknown field
    // is used.
    const QList<QString> reached = fieldOfRegion.values();
    EXPECT_EQ(QSet<QString>(reached.begin(), reached.end()), QSet<QString>(fields.begin(), fields.end()));
    // These names contain an apostrophe or a hyphen, and their field names are shortened, so they
    // cannot be derived from one another by a simple rule.
    EXPECT_EQ(fieldOfRegion.value("Valle d'Aosta"), "valdao");
    EXPECT_EQ(fieldOfRegion.value("Trentino-Alto Adige"), "trent");
    EXPECT_EQ(fieldOfRegion.value("Emilia-Romagna"), "emilrom");
    EXPECT_EQ(regionOfProvince.value("TO"), "Piemonte");
    EXPECT_EQ(regionOfProvince.value("SU"), "Sardegna");

    const auto comuni = openShipped("comuni");
    EXPECT_GT(comuni->rowCount(), 7500);
    // Mismatches are counted instead of being reported one by one, so a wrong table gives one
    // failure and not thousands. A province code missing from the map yields an empty region,
    // which counts as a mismatch if the municipality names one.
    int mismatched = 0;
    for (int row = 0; row < comuni->rowCount(); ++row) {
        if (regionOfProvince.value(text(*comuni, row, "prov")) != text(*comuni, row, "regione"))
            ++mismatched;
    }
    EXPECT_EQ(mismatched, 0) << "municipalities whose region differs from their province's";
    const QStringList towns = column(*comuni, "citta");
    EXPECT_TRUE(towns.contains("Roma"));
    // The accent shows that text outside ASCII is decoded properly from the table.
    EXPECT_TRUE(towns.contains(QString::fromUtf8("Forlì")));
}

TEST(ShippedTables, CountriesCarryItalianNamesAndAlpha3Codes)
{
    const auto stati = openShipped("stati");
    EXPECT_GT(stati->rowCount(), 240);
    QHash<QString, QString> nameOf;
    for (int row = 0; row < stati->rowCount(); ++row) {
        const QString code = text(*stati, row, "ext_sigla");
        EXPECT_EQ(code.size(), 3);
        // The test of the demo lots turns a lot's state into upper case before looking it up among
        // these codes, so they have to be in upper case themselves.
        EXPECT_EQ(code, code.toUpper());
        EXPECT_FALSE(text(*stati, row, "stato").isEmpty()) << code.toStdString();
        nameOf.insert(code, text(*stati, row, "stato"));
    }
    EXPECT_EQ(nameOf.value("ITA"), "Italia");
    EXPECT_EQ(nameOf.value("DEU"), "Germania");
    EXPECT_EQ(nameOf.value("CHE"), "Svizzera");
    EXPECT_EQ(nameOf.value("VAT"), QString::fromUtf8("Città del Vaticano"));
    EXPECT_EQ(nameOf.value("BOL"), "Bolivia");
}

TEST(ShippedTables, CaptureMethodsFitTheEntryAndOfferTheShortcuts)
{
    // The table is a temporary that lasts until the end of this statement; column() has copied the
    // values by then.
    const QStringList methods = column(*openShipped("cattura"), "cattura");
    EXPECT_TRUE(methods.contains("A vista"));
    EXPECT_TRUE(methods.contains("Trappole a caduta"));
    for (const QString& method : methods) {
        EXPECT_FALSE(method.isEmpty());
        // The builder refuses a longer method with the same limit of 20 characters, so a failure
        // here means that the shipped file did not pass through that check.
        EXPECT_LE(method.size(), 20) << method.toStdString();
    }
    // A set drops duplicates, so equal sizes mean that no method is listed twice.
    EXPECT_EQ(QSet<QString>(methods.begin(), methods.end()).size(), methods.size());
}

// Exactly one control row, the composed names of every other row follow the rules.
TEST(ShippedTables, ChecklistsHaveOneControlRowAndComposedNames)
{
    const auto italian = openShipped("carabidae");
    // The rows below are checked by other means, so this confirms that data::controlRow finds a
    // control row in the shipped table too.
    ASSERT_TRUE(data::controlRow(*italian, true).has_value());
    int controls = 0;
    for (int row = 0; row < italian->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(*italian, row, "phylum"), "Arthropoda");
        EXPECT_EQ(text(*italian, row, "classe"), "Insecta");
        // An empty taxon marks the control row. It is counted and left out of the name checks,
        // since it has no parts to compose a name from.
        if (text(*italian, row, "taxon").isEmpty()) {
            ++controls;
            EXPECT_TRUE(text(*italian, row, "taxa").isEmpty());
            EXPECT_TRUE(text(*italian, row, "genere").isEmpty());
            EXPECT_TRUE(text(*italian, row, "specie").isEmpty());
            EXPECT_EQ(text(*italian, row, "ordine"), "Coleoptera");
            continue;
        }
        // The stored names are redundant: they are composed again from their parts and must match
        // exactly, including the spaces between the parts.
        EXPECT_EQ(text(*italian, row, "taxa"), data::composeTaxa(text(*italian, row, "genere"), text(*italian, row, "subgen")));
        // The Italian list keeps one author for the species and another for the subspecies, while
        // the world list further down has a single author column. That is why two composing
        // functions are used.
        EXPECT_EQ(text(*italian, row, "taxon"),
                  data::composeItalianTaxon(text(*italian, row, "specie"), text(*italian, row, "autspec"),
                                            text(*italian, row, "subsp"), text(*italian, row, "autsubsp")));
    }
    EXPECT_EQ(controls, 1);

    const auto world = openShipped("wcarabidae");
    ASSERT_TRUE(data::controlRow(*world, true).has_value());
    // The counter is used again for the second table, so it must start from zero.
    controls = 0;
    for (int row = 0; row < world->rowCount(); ++row) {
        SCOPED_TRACE(row);
        if (text(*world, row, "taxon").isEmpty()) {
            ++controls;
            EXPECT_TRUE(text(*world, row, "famiglia").isEmpty());
            EXPECT_TRUE(text(*world, row, "genere").isEmpty());
            // This word in the control row has a meaning for the program: in the upgrade tests, a
            // world table that carries it makes the structure upgrade call its data update.
            EXPECT_EQ(text(*world, row, "tribu"), "NODUPL");
            continue;
        }
        EXPECT_EQ(text(*world, row, "taxa"), data::composeTaxa(text(*world, row, "genere"), text(*world, row, "subgen")));
        EXPECT_EQ(text(*world, row, "taxon"),
                  data::composeWorldTaxon(text(*world, row, "specie"), text(*world, row, "subsp"),
                                          text(*world, row, "autore")));
    }
    EXPECT_EQ(controls, 1);
}

// The demo lots must be found again through the look-up tables (region -> presence field).
TEST(ShippedTables, DemoLotsUseTheNamesOfTheLookUpTables)
{
    // The look-up columns are read once, before the loop, so that the tables are not opened again
    // for each lot.
    const QStringList regions = column(*openShipped("province"), "regione");
    const QStringList provinces = column(*openShipped("province"), "sigla");
    const QStringList states = column(*openShipped("stati"), "ext_sigla");
    const auto collez = openShipped("collez");
    for (int row = 0; row < collez->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QString region = text(*collez, row, "regione");
        const QString province = text(*collez, row, "prov");
        const QString state = text(*collez, row, "stato");
        // An empty field is accepted, as a lot need not name a place. Region and province must
        // match the look-up tables letter for letter, while the state may be written in either
        // case.
        EXPECT_TRUE(region.isEmpty() || regions.contains(region)) << region.toStdString();
        EXPECT_TRUE(province.isEmpty() || provinces.contains(province)) << province.toStdString();
        EXPECT_TRUE(state.isEmpty() || states.contains(state.toUpper())) << state.toStdString();
    }
}

TEST(ShippedTables, TheExecutableCarriesTheSameSet)
{
    const QDir embedded(QString::fromLatin1(data::shipped::kEmbeddedData));
    // The shipped folder is filtered by file type, but the embedded one is listed without a
    // filter. A stray file of another type in the executable therefore makes the lists differ.
    // Both are sorted by name, so their order can be compared too.
    const QStringList files = QDir(kShippedData).entryList({"*.dbf", "*.fpt", "*.txt"}, QDir::Files, QDir::Name);
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(embedded.entryList(QDir::Files, QDir::Name), files);
    for (const QString& name : files) {
        QFile shipped(QDir(kShippedData).filePath(name));
        QFile carried(embedded.filePath(name));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly) && carried.open(QIODevice::ReadOnly));
        // Comparing inside EXPECT_TRUE keeps the contents of whole files out of the failure
        // message; the name is enough to find the file.
        EXPECT_TRUE(shipped.readAll() == carried.readAll()) << name.toStdString();
    }
}

// An independent dBase reader must find the same figures in the shipped files.
TEST(ShippedTables, AnotherDbaseReaderReadsThem)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        GTEST_SKIP() << "python3 missing";
    QProcess check;
    check.start(python, {QStringLiteral(VARDELIO_SOURCE_DIR "/tools/builddata/check_shipped.py"), kShippedData});
    ASSERT_TRUE(check.waitForFinished(120000));
    // The script ends with 77 when it lacks its dBase library. That is a reason to skip the test;
    // any other code but 0 is a failure.
    if (check.exitCode() == 77)
        GTEST_SKIP() << "python3-dbfread missing";
    ASSERT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    // The report has one object per table, with the field names, the counts of rows and deleted
    // rows, and the values of some columns. Output that is not valid JSON gives an empty object,
    // which the first ASSERT_FALSE in the loop catches.
    const QJsonObject report = QJsonDocument::fromJson(check.readAllStandardOutput()).object();

    for (const QString& name : kShippedTables) {
        const QJsonObject table = report.value(name).toObject();
        ASSERT_FALSE(table.isEmpty()) << name.toStdString();
        QStringList fields;
        for (const QJsonValue& field : table.value("fields").toArray())
            fields << field.toString();
        QStringList expected;
        // Field names are compared here with their order. Types and widths are left to the layout
        // test.
        for (const dbf::Field& field : data::layoutOf(name))
            expected << field.name;
        EXPECT_EQ(fields, expected) << name.toStdString();
        EXPECT_EQ(table.value("deleted").toInt(), 0) << name.toStdString();
    }
    EXPECT_GT(report.value("comuni").toObject().value("rows").toInt(), 7500);

    const QJsonObject province = report.value("province").toObject();
    EXPECT_EQ(province.value("rows").toInt(), 107);
    const QStringList fields = data::regionFields();
    // The set counts different fields, so the 107 provinces must come down to exactly 20.
    QSet<QString> reached;
    for (const QJsonValue& field : province.value("values").toObject().value("abbr").toArray()) {
        EXPECT_TRUE(fields.contains(field.toString())) << field.toString().toStdString();
        reached.insert(field.toString());
    }
    EXPECT_EQ(reached.size(), 20);

    const QJsonObject stati = report.value("stati").toObject();
    EXPECT_GT(stati.value("rows").toInt(), 240);
    const QJsonArray codes = stati.value("values").toObject().value("ext_sigla").toArray();
    const QJsonArray names = stati.value("values").toObject().value("stato").toArray();
    // The two arrays run in parallel, one entry per row, so the position of a code is also that of
    // its name. indexOf gives -1 for a missing code, and the assertion stops the test before that
    // is used as an index.
    const qsizetype italy = codes.toVariantList().indexOf(QVariant(QStringLiteral("ITA")));
    ASSERT_GE(italy, 0);
    EXPECT_EQ(names.at(italy).toString(), "Italia");
}

} // namespace
