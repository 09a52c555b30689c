// The plain rules of the entry page: coordinates, the converter, the cascade
// over the ISTAT lists and the row of a new lot with its new-for-region mark.
#include "collection/coordinates.h"
#include "collection/newlot.h"
#include "collection/places.h"

#include "data/layouts.h"
#include "testkit/tempdir.h"

#include <QSet>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using collection::Conversion;

// Both checks look at the upper side only, so -95 passes as a latitude and as a longitude.
// Latitude stops at 90 and takes it; longitude still takes 179 and refuses 179.5.
TEST(CoordinatesTest, BoundsAreInclusiveAndThereIsNoLowerOne)
{
    struct Case {
        double value;
        bool latitude, longitude;
    };
    const Case cases[] = {
        {90, true, true},         {90.000001, false, true}, {179, false, true},
        {179.5, false, false},    {-95, true, true},        {0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collection::latitudeAccepted(c.value), c.latitude) << c.value;
        EXPECT_EQ(collection::longitudeAccepted(c.value), c.longitude) << c.value;
    }
}

TEST(CoordinatesTest, ShownWithSixDecimalsBlankWhenZeroAndCopiedWithAComma)
{
    // Zero doubles as the value of a coordinate not given, so it shows as blank and not as
    // 0.000000; the reading below closes the circle by turning blank text into 0.
    EXPECT_EQ(collection::coordinateText(0), QString());
    EXPECT_EQ(collection::coordinateText(43.5), QStringLiteral("43.500000"));
    EXPECT_EQ(collection::coordinateText(-0.25), QStringLiteral("-0.250000"));
    EXPECT_EQ(collection::copiedCoordinates(43.5, 13.25), QStringLiteral("43.500000, 13.250000"));
    EXPECT_EQ(collection::coordinateValue(QStringLiteral(" 12.5")), 12.5);
    for (const char* empty : {"", "-", ".", "  "})
        EXPECT_EQ(collection::coordinateValue(QString::fromLatin1(empty)), 0.0) << empty;
}

TEST(CoordinatesTest, OneReaderTakesTheDecimalCommaAsThePoint)
{
    // The optional keeps two outcomes apart: blank or unfinished text is a readable 0, while text
    // that is no number gives nullopt. In 44,15,3 both commas become points, and 44.15.3 is not a
    // number.
    const struct {
        const char* typed;
        std::optional<double> value;
    } cases[] = {
        {"44,15", 44.15}, {"44.15", 44.15}, {" -9,5 ", -9.5}, {"", 0.0}, {"-", 0.0}, {",", 0.0},
        {"44,15,3", std::nullopt}, {"abc", std::nullopt}, {"1e3x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collection::readCoordinate(QString::fromLatin1(c.typed)), c.value) << c.typed;
        // The plain reader agrees with the optional one on readable text and falls back to 0 on
        // the rest, so it cannot tell abc from a blank box.
        EXPECT_EQ(collection::coordinateValue(QString::fromLatin1(c.typed)), c.value.value_or(0.0)) << c.typed;
    }
}

TEST(ConverterTest, ConvertsOrRefusesAsAWhole)
{
    // Latitude and longitude count only for a converted outcome; the zeros in the other rows are
    // fillers the loop does not compare.
    struct Case {
        collection::Sexagesimal typed;
        bool errorShowing;
        Conversion::Outcome outcome;
        double latitude, longitude;
    };
    using O = Conversion::Outcome;
    const auto s = [](const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
        return collection::Sexagesimal{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
                                       QString::fromLatin1(d), QString::fromLatin1(e), QString::fromLatin1(f)};
    };
    // 45 30 36 gives 45 + 30/60 + 36/3600 = 45.51, and 7 degrees with 36 seconds gives 7.01. The
    // limits are probed from both sides: 89 and 179 degrees, 59 minutes and 59.9 seconds convert,
    // whereas 90 or 180 degrees, 60 minutes and 59.95 seconds are out of range. One bad part is
    // enough to refuse both coordinates.
    const Case cases[] = {
        {s("45", "30", "36", "12", "15", "0"), false, O::Converted, 45.51, 12.25},
        {s("45", "", "", "7", "", "36"), false, O::Converted, 45, 7.01}, // empty parts count as 0
        {s("45", "30", "36", "", "15", "0"), false, O::Closed, 0, 0},    // no longitude degrees
        {s("", "30", "36", "12", "15", "0"), false, O::Closed, 0, 0},
        {s("45", "30", "36", "12", "15", "0"), true, O::Closed, 0, 0},   // the error label still shows
        {s("90", "0", "0", "12", "0", "0"), false, O::OutOfRange, 0, 0},
        {s("45", "60", "0", "12", "0", "0"), false, O::OutOfRange, 0, 0},
        {s("45", "0", "60", "12", "0", "0"), false, O::OutOfRange, 0, 0},
        {s("45", "0", "59.9", "180", "0", "0"), false, O::OutOfRange, 0, 0},
        {s("45", "0", "0", "12", "0", "59.95"), false, O::OutOfRange, 0, 0},
        {s("89", "59", "59.9", "179", "59", "59.9"), false, O::Converted, 89 + 59 / 60.0 + 59.9 / 3600,
         179 + 59 / 60.0 + 59.9 / 3600},
    };
    for (const Case& c : cases) {
        const Conversion result = collection::convert(c.typed, c.errorShowing);
        const QString name = c.typed.latDegrees + u'/' + c.typed.longDegrees;
        EXPECT_EQ(result.outcome, c.outcome) << qPrintable(name);
        if (c.outcome == O::Converted) {
            // The sums of sixtieths and of 3600ths are not exact in binary, hence a tolerance and
            // no equality.
            EXPECT_NEAR(result.latitude, c.latitude, 1e-9) << qPrintable(name);
            EXPECT_NEAR(result.longitude, c.longitude, 1e-9) << qPrintable(name);
        }
    }
}

TEST(ProperCaseTest, EveryWordBeginsUpperCase)
{
    // A slash and a hyphen start a new word just as a space does, and the letters after the first
    // go to lower case. Small linking words get no exception: IN becomes In, DEGLI becomes Degli.
    const std::pair<const char*, const char*> cases[] = {
        {"SAN GIOVANNI IN FIORE", "San Giovanni In Fiore"},
        {"bolzano/bozen", "Bolzano/Bozen"},
        {"VILLA SANTA LUCIA DEGLI ABRUZZI", "Villa Santa Lucia Degli Abruzzi"},
        {"CASTEL SAN PIETRO-ROMANO", "Castel San Pietro-Romano"},
        {"forlì", "Forlì"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(collection::properCase(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
}

// Gives each test fresh tables in a folder of its own, with a small set of states, towns and
// provinces and one taxon. The province table is the link between place and taxon: its abbr value
// names the carabidae field that holds the taxon's presence in that region.
class PlacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto make = [&](const char* name) {
            return data::createTable(QString::fromLatin1(name), dir.file(QString::fromLatin1(name) + QStringLiteral(".dbf")));
        };
        stati = make("stati");
        comuni = make("comuni");
        province = make("province");
        carabidae = make("carabidae");
        user = make("user");
        // Appended out of alphabetical order, so a list that comes back ordered was sorted by the
        // code under test.
        for (const auto& [name, code] : {std::pair{"Italia", "ITA"}, {"Francia", "FRA"}, {"Austria", "AUT"}})
            stati->append({{QStringLiteral("stato"), QString::fromLatin1(name)},
                           {QStringLiteral("ext_sigla"), QString::fromLatin1(code)}});
        // append returns the new row's number, which setDeleted then marks. The row keeps its
        // values, so a lookup that ignored the mark would find Albania.
        stati->setDeleted(stati->append({{QStringLiteral("stato"), QStringLiteral("Albania")},
                                         {QStringLiteral("ext_sigla"), QStringLiteral("ALB")}}),
                          true);
        // Names are in capitals, and PI, FI and Toscana repeat, which gives the tests of proper
        // case and of distinct lists something to work on.
        const char* towns[][3] = {
            {"PISA", "PI", "Toscana"},         {"FIRENZE", "FI", "Toscana"},   {"CASCINA", "PI", "Toscana"},
            {"BORGO SAN LORENZO", "FI", "Toscana"}, {"ROMA", "RM", "Lazio"},    {"AOSTA", "AO", "Valle d'Aosta"},
        };
        for (const auto& t : towns)
            comuni->append({{QStringLiteral("citta"), QString::fromLatin1(t[0])},
                            {QStringLiteral("prov"), QString::fromLatin1(t[1])},
                            {QStringLiteral("regione"), QString::fromLatin1(t[2])}});
        const char* provinces[][3] = {{"FI", "Toscana", "tosc"}, {"PI", "Toscana", "tosc"},
                                      {"RM", "Lazio", "lazio"}, {"AO", "Valle d'Aosta", "valdao"}};
        for (const auto& p : provinces)
            province->append({{QStringLiteral("sigla"), QString::fromLatin1(p[0])},
                              {QStringLiteral("regione"), QString::fromLatin1(p[1])},
                              {QStringLiteral("abbr"), QString::fromLatin1(p[2])}});
        // Present in Tuscany, doubtful in Latium, not recorded in the Aosta Valley.
        italicus = carabidae->append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                                      {QStringLiteral("specie"), QStringLiteral("italicus")},
                                      {QStringLiteral("tosc"), QStringLiteral("1")},
                                      {QStringLiteral("lazio"), QStringLiteral("?")}});
    }

    // Declared before the tables, so it is destroyed after them: the tables are gone before the
    // folder that holds their files.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> stati, comuni, province, carabidae, user;
    int italicus = -1;
};

TEST_F(PlacesTest, TheCascadeListsAreOrderedAndDistinct)
{
    const std::vector<collection::State> shown = collection::states(*stati);
    ASSERT_EQ(shown.size(), 3u) << "a deleted state is not offered";
    EXPECT_EQ(shown[0].name, QStringLiteral("Austria"));
    EXPECT_EQ(shown[2].code, QStringLiteral("ITA"));
    EXPECT_EQ(collection::stateName(*stati, QStringLiteral("fra")), QStringLiteral("Francia"));
    EXPECT_EQ(collection::stateName(*stati, QStringLiteral("ALB")), QString());
    EXPECT_EQ(collection::stateName(*stati, QString()), QString());
    EXPECT_EQ(collection::stateCode(*stati, QStringLiteral("Italia")), QStringLiteral("ITA"));
    EXPECT_TRUE(collection::isItaly(QStringLiteral("ITALIA  ")));
    EXPECT_FALSE(collection::isItaly(QStringLiteral("Francia")));

    EXPECT_EQ(collection::regions(*comuni),
              (QStringList{QStringLiteral("Lazio"), QStringLiteral("Toscana"), QStringLiteral("Valle d'Aosta")}));
    // Toscana has three towns but two provinces: PI, shared by Pisa and Cascina, is listed once.
    // The region is matched in any case.
    EXPECT_EQ(collection::provincesOf(*comuni, QStringLiteral("toscana")),
              (QStringList{QStringLiteral("FI"), QStringLiteral("PI")}));
    EXPECT_EQ(collection::municipalitiesOf(*comuni, QStringLiteral("FI")),
              (QStringList{QStringLiteral("Borgo San Lorenzo"), QStringLiteral("Firenze")}));
    // No province chosen gives no towns, not the whole list.
    EXPECT_TRUE(collection::municipalitiesOf(*comuni, QString()).isEmpty());
}

TEST_F(PlacesTest, AMunicipalityOrAProvinceGivesItsPlace)
{
    EXPECT_EQ(collection::regionOfProvince(*province, QStringLiteral("rm")), QStringLiteral("Lazio"));
    EXPECT_EQ(collection::regionOfProvince(*province, QStringLiteral("XX")), QString());
    // The typed code is trimmed and matched in any case, and the answer carries the table's own
    // RM.
    const auto rome = collection::placeOfProvince(*province, QStringLiteral(" rm"));
    ASSERT_TRUE(rome) << "a typed code in any case";
    EXPECT_EQ(rome->province, QStringLiteral("RM"));
    EXPECT_EQ(rome->region, QStringLiteral("Lazio"));
    EXPECT_FALSE(collection::placeOfProvince(*province, QStringLiteral("XX")));
    const auto cascina = collection::placeOfMunicipality(*comuni, QStringLiteral("Cascina"), QStringLiteral("PI"));
    ASSERT_TRUE(cascina);
    EXPECT_EQ(cascina->region, QStringLiteral("Toscana"));
    EXPECT_EQ(cascina->province, QStringLiteral("PI"));
    // A province given along with the town must agree with it; left blank, as for Roma below, the
    // name alone is enough.
    EXPECT_FALSE(collection::placeOfMunicipality(*comuni, QStringLiteral("Cascina"), QStringLiteral("FI")));
    EXPECT_TRUE(collection::placeOfMunicipality(*comuni, QStringLiteral("Roma"), QString()));
}

TEST_F(PlacesTest, TheDefaultCollectorIsTheUsersLegit)
{
    EXPECT_EQ(collection::defaultCollector(*user), QString());
    user->append({{QStringLiteral("legit"), QStringLiteral("M. Rossi")}});
    EXPECT_EQ(collection::defaultCollector(*user), QStringLiteral("M. Rossi"));
}

// The marker for an absent field differs from an empty string, so a test expecting a blank also
// proves that the row carries the field.
QString valueOf(const dbf::RowValues& row, const char* field)
{
    for (const auto& [name, value] : row)
        if (name == QLatin1String(field))
            return value.toString();
    return QStringLiteral("<none>");
}

TEST_F(PlacesTest, ANewLotCarriesTheMarkWhereTheTaxonIsNotRecorded)
{
    struct Case {
        const char* region;
        const char* state;
        const char* mark;
        const char* storedState;
    };
    // The region leads to a province row, its abbr to a field of the taxon's row, and the content
    // of that field to the mark. Lazio gives lazio, which holds ?, so the lot is marked; Toscana
    // gives tosc, which holds 1, so it is not. In these cases a blank state becomes ITA only along
    // with a mark.
    const Case cases[] = {
        {"Lazio", "", "!", "ITA"},          // doubtful there: the blank state becomes Italy
        {"Valle d'Aosta", "", "!", "ITA"},  // not recorded
        {"Toscana", "", "", ""},            // recorded: nothing to flag, the state stays blank
        {"Lazio", "FRA", "!", "FRA"},       // a state chosen is kept
        {"", "", "", ""},                   // no region, no mark
        {"Sardegna", "", "", ""},           // no province row: no presence field to read
    };
    for (const Case& c : cases) {
        collection::LotBoxes boxes;
        boxes.region = QString::fromUtf8(c.region);
        boxes.state = QString::fromLatin1(c.state);
        const dbf::RowValues row = collection::newLotRow(boxes, QStringLiteral("Coleoptera"),
                                                         QStringLiteral("Carabus italicus"), *province, *carabidae,
                                                         italicus);
        EXPECT_EQ(valueOf(row, "notyet"), QString::fromLatin1(c.mark)) << c.region;
        EXPECT_EQ(valueOf(row, "stato"), QString::fromLatin1(c.storedState)) << c.region;
        EXPECT_EQ(valueOf(row, "taxon"), QStringLiteral("Carabus italicus"));
        EXPECT_EQ(valueOf(row, "ordine"), QStringLiteral("Coleoptera"));
    }
    // -1 stands for a taxon without a row; Lazio would otherwise earn the mark, as in the cases
    // above.
    collection::LotBoxes noTaxon;
    noTaxon.region = QStringLiteral("Lazio");
    EXPECT_EQ(valueOf(collection::newLotRow(noTaxon, {}, {}, *province, *carabidae, -1), "notyet"), QString())
        << "without the taxon's row there is nothing to compare";
}

// Each new lot its own identifier: a random UUID as collez.uuid holds it.
TEST_F(PlacesTest, ANewLotGetsAnIdentifierOfItsOwn)
{
    QSet<QString> seen;
    for (int n = 0; n < 100; ++n) {
        // The arguments are the same on each pass, so an identifier derived from them would repeat
        // and leave the set smaller than 100.
        const QString uuid = valueOf(collection::newLotRow({}, {}, {}, *province, *carabidae, italicus), "uuid");
        // 36 characters are 32 hexadecimal digits and four hyphens, so the form is the one without
        // braces.
        ASSERT_EQ(uuid.size(), 36) << qPrintable(uuid);
        ASSERT_EQ(QUuid::fromString(uuid).version(), QUuid::Random) << qPrintable(uuid);
        ASSERT_EQ(uuid, uuid.toLower());
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST_F(PlacesTest, AFreeLocalityIsStoredOverTheChosenMunicipality)
{
    collection::LotBoxes boxes;
    boxes.municipality = QStringLiteral("Cascina");
    EXPECT_EQ(valueOf(collection::newLotRow(boxes, {}, {}, *province, *carabidae, italicus), "localita"),
              QStringLiteral("Cascina"));
    boxes.locality = QStringLiteral("Monte Pisano");
    EXPECT_EQ(valueOf(collection::newLotRow(boxes, {}, {}, *province, *carabidae, italicus), "localita"),
              QStringLiteral("Monte Pisano"));
    // Blanks alone count as no locality, and the municipality, still set from the start, comes
    // back.
    boxes.locality = QStringLiteral("   ");
    EXPECT_EQ(valueOf(collection::newLotRow(boxes, {}, {}, *province, *carabidae, italicus), "localita"),
              QStringLiteral("Cascina"));
}

} // namespace
