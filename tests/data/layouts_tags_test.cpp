/*
 * Checks the sort orders defined for the working lists and the collection table. The tests fill a
 * small table, build a dbf::Index from a tag and read a column in index order, so a mistake shows
 * as a wrong sequence or a wrong set of rows. The world tags are also checked for the rows they
 * leave out, the Italian ones for ordering by several fields, and the collection ones for
 * upper-case keys.
 */
#include "data/layouts.h"

#include "testkit/tempdir.h"

#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <gtest/gtest.h>

namespace {

using dbf::RowValues;

// The result refers into tags, so that vector must outlive its use. Case counts in the name, hence
// "Base" for elenco but "base1" for welenco.
const dbf::IndexTag& tagNamed(const std::vector<dbf::IndexTag>& tags, const char* name)
{
    for (const dbf::IndexTag& tag : tags)
        if (tag.name == QLatin1String(name))
            return tag;
    throw std::logic_error(std::string("no tag ") + name);
}

QStringList column(const dbf::RecordSource& source, const std::vector<int>& order, const char* field)
{
    QStringList out;
    // The order vector holds row numbers in index sequence, so the output shows the sorting and
    // not the order of storage.
    for (int row : order) {
        const dbf::RecordView view = source.row(row);
        out << view.trimmed(view.schema().indexOf(QString::fromLatin1(field)));
    }
    return out;
}

// Fixture with six world taxa in a table and a welenco list filled from it after the appends. Rows
// are numbered from 0 in the order they are appended, so rows 2 and 5 are the two subspecies to be
// hidden.
class WorldTags : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = data::createTable("wcarabidae", dir.file("wcarabidae.dbf"));
        struct Row {
            const char* taxa;
            const char* specie;
            const char* subsp;
        };
        const Row rows[] = {
            {"Carabus (Orinocarabus)", "alpestris", ""},          // species
            {"Carabus (Orinocarabus)", "alpestris", "alpestris"}, // nominotypical
            {"Carabus (Orinocarabus)", "alpestris", "hoppei"},    // other subspecies: hidden
            {"Carabus", "auratus", "auratusaffinis"},             // begins with the species: shown
            {"Carabus", "auronitens", "   "},                     // blanks only: a species
            {"Abax", "ater", "lombardus"},                        // hidden
        };
        for (const Row& row : rows)
            table->append({{"famiglia", "Carabidae"}, {"taxa", row.taxa}, {"specie", row.specie},
                           {"subsp", row.subsp}});
        welenco = dbf::RowSet(*table, data::welencoFields());
        welenco.fill();
    }

    // Members are destroyed in reverse order: the list first, then the table it was built from,
    // and the folder with the file last.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> table;
    dbf::RowSet welenco;
};

TEST_F(WorldTags, TagsEndingInTwoHideNonNominotypicalSubspecies)
{
    const auto tags = data::welencoTags();
    for (const char* stem : {"base", "taxa", "specie"}) {
        const dbf::Index all(welenco, tagNamed(tags, (std::string(stem) + "1").c_str()));
        const dbf::Index species(welenco, tagNamed(tags, (std::string(stem) + "2").c_str()));
        EXPECT_EQ(all.size(), 6) << stem;
        EXPECT_EQ(species.size(), 4) << stem;
        for (int hidden : {2, 5})
            EXPECT_EQ(species.positionOf(hidden), -1) << stem << " row " << hidden;
    }
}

TEST_F(WorldTags, KeysJoinStoredFieldsWithTheirPadding)
{
    // Padding makes "Carabus" + blanks sort before "Carabus (Orinocarabus)"; Abax is hidden.
    const dbf::Index taxa(welenco, tagNamed(data::welencoTags(), "taxa2"));
    // Both taxa keys agree through "Carabus "; the next character is a padding blank (0x20) in one
    // and a bracket (0x28) in the other, so the blank sorts first.
    EXPECT_EQ(column(welenco, taxa.order(), "specie"),
              (QStringList{"auratus", "auronitens", "alpestris", "alpestris"}));
    const dbf::Index bySpecies(welenco, tagNamed(data::welencoTags(), "specie1"));
    // All six rows are indexed here: three alpestris, then ater, auratus and auronitens. The two
    // ends stay the same however the equal alpestris names are ordered among themselves.
    EXPECT_EQ(column(welenco, bySpecies.order(), "specie").first(), QString("alpestris"));
    EXPECT_EQ(column(welenco, bySpecies.order(), "specie").last(), QString("auronitens"));
}

TEST(ItalianTags, OrderingsOfElenco)
{
    testkit::TempDir dir;
    const auto table = data::createTable("carabidae", dir.file("carabidae.dbf"));
    struct Row {
        const char* famiglia;
        const char* subfam;
        const char* taxa;
        const char* taxon;
    };
    const Row rows[] = {
        {"Carabidae", "Harpalinae", "Abax", "ater Villers, 1789"},
        {"Carabidae", "Carabinae", "Carabus", "auratus Linnaeus, 1761"},
        {"Carabidae", "Carabinae", "Calosoma", "sycophanta Linnaeus, 1758"},
        {"Cicindelidae", "Cicindelinae", "Cicindela", "campestris Linnaeus, 1758"},
        {"", "", "", ""}, // control row
    };
    for (const Row& row : rows)
        table->append({{"famiglia", row.famiglia}, {"subfam", row.subfam}, {"taxa", row.taxa}, {"taxon", row.taxon}});
    dbf::RowSet elenco(*table, data::elencoFields());
    elenco.fill();

    const auto tags = data::elencoTags();
    ASSERT_EQ(tags.size(), 3u);
    const dbf::Index base(elenco, tagNamed(tags, "Base"));
    // Family comes first, then subfamily, then taxa: Carabinae precedes Harpalinae, so Calosoma
    // and Carabus stand before Abax, and Cicindelidae ends the list. The blank control row sorts
    // ahead of the filled ones.
    EXPECT_EQ(column(elenco, base.order(), "taxa"),
              (QStringList{"", "Calosoma", "Carabus", "Abax", "Cicindela"}));
    const dbf::Index taxa(elenco, tagNamed(tags, "taxa"));
    EXPECT_EQ(column(elenco, taxa.order(), "taxa"), (QStringList{"", "Abax", "Calosoma", "Carabus", "Cicindela"}));
    const dbf::Index taxon(elenco, tagNamed(tags, "taxon"));
    // Displays taxa but is sorted by taxon: ater, auratus, campestris, sycophanta.
    EXPECT_EQ(column(elenco, taxon.order(), "taxa"), (QStringList{"", "Abax", "Carabus", "Cicindela", "Calosoma"}));
}

TEST(CollezTags, OneUpperCaseFieldEach)
{
    testkit::TempDir dir;
    const auto table = data::createTable("collez", dir.file("collez.dbf"));
    for (const char* place : {"bormio", "CERVINIA", "Alagna Valsesia"})
        table->append({{"localita", place}, {"etichetta", place}});
    const auto tags = data::collezTags();
    QStringList names;
    for (const dbf::IndexTag& tag : tags) {
        names << tag.name;
        EXPECT_TRUE(tag.upperCase) << tag.name.toStdString();
        EXPECT_EQ(tag.keyFields.size(), 1) << tag.name.toStdString();
        EXPECT_FALSE(tag.condition) << tag.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{"taxon", "stato", "regione", "prov", "comune", "etichetta"}));
    EXPECT_EQ(tagNamed(tags, "comune").keyFields, QStringList{"localita"});

    const dbf::Index comune(*table, tagNamed(tags, "comune"));
    // By plain character codes CERVINIA would precede bormio; as upper-case keys they compare as
    // BORMIO and CERVINIA.
    EXPECT_EQ(column(*table, comune.order(), "localita"), (QStringList{"Alagna Valsesia", "bormio", "CERVINIA"}));
    // A lower-case beginning is enough to find the key. The result is a position in the index, not
    // a row number: CERVINIA is row 1 but stands at position 2.
    EXPECT_EQ(comune.seek(u"cerv"), 2);
}

} // namespace
