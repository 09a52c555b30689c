#include "model/worldlookup.h"

#include "checklists_fixture.h"

namespace {

using namespace model;
using data::handover::worldMatchText;

class TrovaInWorld : public Checklists {
protected:
    void SetUp() override
    {
        addWorld({
            {"Carabus", "Orinocarabus", "concolor", "bernhardinus", "Born, 1902"}, // 0
            {"Carabus", "", "auratus", "", "Linnaeus, 1761"},                      // 1
            {"Carabus", "Chrysocarabus", "auronitens", "auronitens", "Fabricius, 1792"}, // 2
            {"Carabus", "Chrysocarabus", "auronitens", "kraussi", "Lapouge, 1924"}, // 3
            {"Cychrus", "", "italicus", "", "Bonelli, 1810"},                      // 4
        });
    }

    // welenco as a world filter leaves it: only the rows that pass.
    dbf::RowSet filteredWelenco(const std::function<bool(const dbf::RecordView&)>& filter)
    {
        dbf::RowSet list(world(), data::welencoFields());
        list.fill(filter);
        return list;
    }

    // The Italian taxon, looked up from its row in elenco.
    WorldLookup lookUp(const Taxon& taxon, const dbf::RecordSource& welenco, const dbf::Index* ordering = nullptr)
    {
        const int row = addItalian(taxon);
        return trovainworld(elenco().row(row), welenco, ordering ? &ordering->order() : nullptr);
    }

    struct Case {
        Taxon italian;
        const char* result;
        int row; // in welenco
    };
    void expectAll(std::initializer_list<Case> cases, const dbf::RecordSource& welenco,
                   const dbf::Index* ordering = nullptr)
    {
        for (const Case& c : cases) {
            const WorldLookup found = lookUp(c.italian, welenco, ordering);
            const std::string name = std::string(c.italian.genere) + " (" + c.italian.subgen + ") " + c.italian.specie
                                     + " " + c.italian.subsp;
            EXPECT_EQ(worldMatchText(found.match), QString(c.result)) << name;
            EXPECT_EQ(found.row, c.row) << name;
        }
    }
};

TEST_F(TrovaInWorld, FiveResultsOnTheWholeList)
{
    const dbf::RowSet welenco = this->welenco();
    expectAll({
        {{"Carabus", "Chrysocarabus", "auronitens", "kraussi", ""}, "OkSubsp", 3},
        {{"Carabus", "Chrysocarabus", "auronitens", "auronitens", ""}, "OkSubsp", 2},
        // No such subspecies: the species is found, at its first row.
        {{"Carabus", "Chrysocarabus", "auronitens", "italicus", ""}, "OkSpecie", 2},
        {{"Carabus", "Chrysocarabus", "auronitens", "", ""}, "OkSpecie", 2},
        {{"Carabus", "", "auratus", "", ""}, "OkSpecie", 1},
        {{"Carabus", "", "auratus", "lotharingus", ""}, "OkSpecie", 1},
        {{"Carabus", "Chrysocarabus", "olympiae", "", ""}, "OkSubgen", 2},
        // Without a subgenus the subgenus step takes the first row of the genus.
        {{"Carabus", "", "violaceus", "", ""}, "OkSubgen", 0},
        {{"Carabus", "Megodontus", "violaceus", "", ""}, "OkGenere", 0},
        {{"Leistus", "", "spinibarbis", "", ""}, "NonTrovato", -1},
        // Begins-with: the stored names start with the Italian ones.
        {{"Carab", "Chryso", "auron", "kra", ""}, "OkSubsp", 3},
        {{"Carabus", "", "auratusi", "", ""}, "OkSubgen", 0},
    },
              welenco);
}

TEST_F(TrovaInWorld, GenusHiddenByTheWorldFilterIsNotFound)
{
    const QString kept = QStringLiteral("Carabus");
    const dbf::RowSet onlyCarabus = filteredWelenco([&](const dbf::RecordView& row) {
        return row.trimmed(row.schema().indexOf(u"genere")) == kept;
    });
    expectAll({{{"Cychrus", "", "italicus", "", ""}, "NonTrovato", -1}}, onlyCarabus);
    expectAll({{{"Cychrus", "", "italicus", "", ""}, "OkSpecie", 4}}, welenco());
    // A filter that hides the subspecies row leaves the species.
    const dbf::RowSet withoutKraussi = filteredWelenco([](const dbf::RecordView& row) {
        return row.trimmed(row.schema().indexOf(u"subsp")) != QLatin1String("kraussi");
    });
    expectAll({{{"Carabus", "Chrysocarabus", "auronitens", "kraussi", ""}, "OkSpecie", 2}}, withoutKraussi);
    expectAll({{{"Carabus", "", "auratus", "", ""}, "NonTrovato", -1}}, dbf::RowSet(world(), data::welencoFields()));
}

TEST_F(TrovaInWorld, FirstRowInTheGridOrdering)
{
    dbf::RowSet welenco = this->welenco();
    const std::vector<dbf::IndexTag> tags = data::welencoTags();
    const auto tag = [&](const char* name) {
        for (const dbf::IndexTag& t : tags) {
            if (t.name == QLatin1String(name))
                return t;
        }
        throw std::logic_error("no tag");
    };
    const dbf::Index taxa1(welenco, tag("taxa1"));
    // In taxa order "Carabus auratus" comes before the Orinocarabus row.
    expectAll({{{"Carabus", "Megodontus", "violaceus", "", ""}, "OkGenere", 1}}, welenco, &taxa1);
    // The ordering that hides other subspecies hides kraussi as well.
    const dbf::Index taxa2(welenco, tag("taxa2"));
    expectAll({{{"Carabus", "Chrysocarabus", "auronitens", "kraussi", ""}, "OkSpecie", 2}}, welenco, &taxa2);
}

TEST_F(TrovaInWorld, RowsMarkedDeletedAreSkipped)
{
    // A list filled by row numbers keeps the deletion mark of its rows.
    world().setDeleted(3, true);
    dbf::RowSet welenco(world(), data::welencoFields());
    welenco.fillRows({0, 1, 2, 3, 4});
    ASSERT_TRUE(welenco.row(3).isDeleted());
    expectAll({{{"Carabus", "Chrysocarabus", "auronitens", "kraussi", ""}, "OkSpecie", 2}}, welenco);
}

TEST_F(TrovaInWorld, SameSearchRepositionsTheWorldGrid)
{
    // The grid, reading the result, finds the row again at the depth reported.
    const dbf::RowSet welenco = this->welenco();
    const TaxonName italian{"Carabus", "Chrysocarabus", "auronitens", "italicus"};
    const WorldLookup found = trovainworld(italian, welenco);
    EXPECT_EQ(firstWorldMatch(italian, found.match, welenco), found.row);
    EXPECT_EQ(firstWorldMatch(italian, data::handover::WorldMatch::Subspecies, welenco), -1);
    EXPECT_EQ(firstWorldMatch(italian, data::handover::WorldMatch::NotFound, welenco), -1);
}

} // namespace
