/*
 * Builds a small table on disk and runs output::CollectionList over it, from the values offered
 * for filtering to the saved and printed lines. The fixture fills the table anew for each test,
 * which then makes a list on it, selects with a filter where needed and compares the rows or
 * lines. Saved lists go through output::writeListFile and are compared whole with stored files.
 * The order in which SetUp enters the lots matters, since tests rely on it.
 */
#include "output/lists/collectionlist.h"
#include "output/lists/listfile.h"

#include "data/layouts.h"
#include "testkit/tempdir.h"
#include "testkit/listfiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Lot {
    const char* taxon;
    const char* state;
    const char* region;
    const char* province;
    const char* place;
    const char* details;
    const char* number = "";
    const char* collector = "";
    const char* mark = "";
};

// Four lots, entered out of taxon order, and one deleted lot.
class CollectionListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        collez = data::createTable(QStringLiteral("collez"), folder.file(QStringLiteral("collez.dbf")));
        // The last entry must stay last: it is the one deleted below, through the index left by
        // the final append. Its ZZZ, ZZ and "!" would show up in the results if deleted rows were
        // read. The first entry is row 0, which the lotLines test uses.
        const Lot lots[] = {
            {"Carabus italicus", "ITA", "Piemonte", "TO", "Torino", "Parco del Valentino", "3", "M. Rossi"},
            {"Abax parallelus", "ITA", "Lombardia", "BG", "Bergamo", "", "", "", "!"},
            {"Nebria brevicollis", "FRA", "Savoie", "", "Chambéry", "Mont Revard", "1", "P. Bianchi"},
            {"Carabus italicus", "ITA", "Piemonte", "CN", "Cuneo", "Valle Stura", "2"},
            {"Aaaa cancellato", "ZZZ", "Zona", "ZZ", "Nessuna", "", "", "", "!"},
        };
        for (const Lot& lot : lots) {
            const auto u = [](const char* s) { return QString::fromUtf8(s); };
            last = collez->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                   {QStringLiteral("taxon"), u(lot.taxon)},
                                   {QStringLiteral("stato"), u(lot.state)},
                                   {QStringLiteral("regione"), u(lot.region)},
                                   {QStringLiteral("prov"), u(lot.province)},
                                   {QStringLiteral("localita"), u(lot.place)},
                                   {QStringLiteral("etichetta"), u(lot.details)},
                                   {QStringLiteral("numero"), u(lot.number)},
                                   {QStringLiteral("legit"), u(lot.collector)},
                                   {QStringLiteral("notyet"), u(lot.mark)}});
        }
        collez->setDeleted(last, true);
    }

    // Keeps the order of the selection, so a comparison checks the sorting too. The locality is
    // added because two lots share the taxon Carabus italicus.
    QStringList selectedTaxa(const output::CollectionList& list)
    {
        QStringList taxa;
        for (int row : list.selection())
            taxa << collez->row(row).trimmed(collez->requireField(u"taxon")) + u'/'
                        + collez->row(row).trimmed(collez->requireField(u"localita"));
        return taxa;
    }

    // Declared before the table so that it is destroyed after it: members go in reverse order, and
    // collez has its file in this folder.
    testkit::TempDir folder;
    std::unique_ptr<dbf::Table> collez;
    int last = -1;
};

// ITA is held by three live lots and listed once, the deleted lot's ZZZ is missing, and the empty
// province of the Savoie lot gives no blank entry.
TEST_F(CollectionListTest, TheFilterListsOfferTheDistinctValuesOfTheLotsAscending)
{
    const output::CollectionList list(*collez);
    EXPECT_EQ(list.states(), (QStringList{"FRA", "ITA"}));
    EXPECT_EQ(list.regions(), (QStringList{"Lombardia", "Piemonte", "Savoie"}));
    EXPECT_EQ(list.provinces(), (QStringList{"BG", "CN", "TO"}));
}

TEST_F(CollectionListTest, EachFilterKeepsTheLotsMeetingItAndIsDescribedForTheFile)
{
    // The lots come by taxon, and the two Carabus lots keep their order of entry, Torino before
    // Cuneo. The case of the state counts, so "IT" finds ITA and "ita" nothing, while "piem" finds
    // Piemonte. Two blanks meet between PIEMONTE and prov because the region part ends with one
    // and the province part begins with one.
    const struct {
        output::LotFilter filter;
        QStringList lots;
        const char* description;
    } cases[] = {
        {{}, {"Abax parallelus/Bergamo", "Carabus italicus/Torino", "Carabus italicus/Cuneo", "Nebria brevicollis/Chambéry"}, ""},
        {{.state = "ITA"}, {"Abax parallelus/Bergamo", "Carabus italicus/Torino", "Carabus italicus/Cuneo"}, "Stato=ITA "},
        {{.state = "IT"}, {"Abax parallelus/Bergamo", "Carabus italicus/Torino", "Carabus italicus/Cuneo"}, "Stato=IT "},
        {{.state = "ita"}, {}, "Stato=ita "},
        {{.region = "piem"}, {"Carabus italicus/Torino", "Carabus italicus/Cuneo"}, "Regione: PIEM "},
        {{.province = "TO"}, {"Carabus italicus/Torino"}, " prov: TO "},
        // Found only in the details, and across the blank joining locality and details.
        {{.words = "valentino"}, {"Carabus italicus/Torino"}, " Località: VALENTINO"},
        {{.words = "torino parco  "}, {"Carabus italicus/Torino"}, " Località: TORINO PARCO"},
        {{.words = "chambéry"}, {"Nebria brevicollis/Chambéry"}, " Località: CHAMBÉRY"},
        // Typed words are data, not patterns.
        {{.words = "Parco%"}, {}, " Località: PARCO%"},
        {{.words = "*"}, {}, " Località: *"},
        {{.onlyNew = true}, {"Abax parallelus/Bergamo"}, " - Non presenti nella checklist italiana"},
        {{.state = "FRA", .onlyNew = true}, {}, "Stato=FRA  - Non presenti nella checklist italiana"},
        {{.region = "Piemonte", .province = "CN", .words = "stura"},
         {"Carabus italicus/Cuneo"},
         "Regione: PIEMONTE  prov: CN  Località: STURA"},
    };
    output::CollectionList list(*collez);
    for (const auto& c : cases) {
        list.select(c.filter);
        EXPECT_EQ(selectedTaxa(list), c.lots) << qPrintable(c.description);
        EXPECT_EQ(output::CollectionList::describe(c.filter), QString::fromUtf8(c.description));
    }
}

TEST_F(CollectionListTest, ALotGivesItsTaxonLineAndOnlyTheLinesThatHoldSomething)
{
    output::LotColumns none;
    none.state = none.region = none.province = none.locality = none.details = false;
    output::LotColumns detailsOnly = none;
    detailsOnly.details = true;
    output::LotColumns collectorOnly = none;
    collectorOnly.collector = true;
    // Each expected result ends with an empty line. Number and collector are off by default: row 0
    // has both, yet the defaults print neither. The details alone stand after four blanks, as many
    // as the columns that come before them: state, region, province and locality.
    const struct {
        const char* what;
        output::LotColumns columns;
        QStringList lines;
    } cases[] = {
        {"defaults", {}, {"\tCarabus italicus", "\t\tITA Piemonte TO Torino Parco del Valentino ", ""}},
        {"nothing ticked", none, {"\tCarabus italicus", ""}},
        {"details only", detailsOnly, {"\tCarabus italicus", "\t\t    Parco del Valentino ", ""}},
        {"collector only", collectorOnly, {"\tCarabus italicus", "\t\t   leg. M. Rossi", ""}},
    };
    // Nothing is selected here: lotLines takes a table row, so 0 is the Torino lot and not Abax,
    // the first by taxon.
    const output::CollectionList list(*collez);
    for (const auto& c : cases)
        EXPECT_EQ(list.lotLines(0, c.columns), c.lines) << c.what;
}

TEST_F(CollectionListTest, SavedListsMatchTheExpectedFilesByteForByte)
{
    output::CollectionList list(*collez);
    list.select({});
    const QString path = folder.file(QStringLiteral("lotti.txt"));
    // The flags given to fileLines and writeListFile must agree: false means a title and a fresh
    // file, true an empty line and text added to the old content.
    output::writeListFile(path, list.fileLines(QStringLiteral("lotti"), false, QString(), {}), false);
    EXPECT_EQ(testkit::contentOf(path), testkit::expectedList("collection_default.txt"));

    // Appended: an empty line instead of the title, the filter line, the counts and collectors.
    const output::LotFilter italy{.state = "ITA"};
    list.select(italy);
    output::LotColumns counts;
    counts.state = counts.region = counts.province = counts.locality = counts.details = false;
    counts.number = counts.collector = true;
    output::writeListFile(path, list.fileLines(QStringLiteral("lotti"), true, output::CollectionList::describe(italy), counts),
                          true);
    EXPECT_EQ(testkit::contentOf(path), testkit::expectedList("collection_appended.txt"));

    // On paper: the lots alone.
    list.select({});
    QStringList lots = list.printLines({});
    // Four lots of three lines each: taxon, data and an empty line. With the ITA filter still
    // selected there would be nine.
    EXPECT_EQ(lots.size(), 12);
    EXPECT_EQ(lots.front(), QStringLiteral("\tAbax parallelus"));
}

} // namespace
