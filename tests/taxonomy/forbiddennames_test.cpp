#include "taxonomy/rules/forbiddennames.h"

#include "checklists_fixture.h"

namespace {

using namespace taxonomy::rules;

class ForbiddenNames : public Checklists {
protected:
    void SetUp() override
    {
        addWorld({"", "", "", "", ""}); // control row
        addWorld({
            {"Carabus", "", "auratus", "", "Linnaeus, 1761"},                   // monotypic
            {"Carabus", "", "auratus", "", "Linnaeus, 1761"},                   // a duplicate row
            {"Carabus", "Chrysocarabus", "auronitens", "auronitens", "Fabricius, 1792"}, // nominotypical
            {"Carabus", "Chrysocarabus", "auronitens", "kraussi", "Lapouge, 1924"},
            {"Carabus", "Orinocarabus", "concolor", "bernhardinus", "Born, 1902"}, // no nominotypical row
            {"Carabusella", "", "minor", "", "Neri, 1900"},                    // a genus beginning with Carabus
            {"Cychrus", "", "italicus", "", "Bonelli, 1810"},
            {"Car", "", "brevis", "", "Neri, 1901"},                           // a genus Carabus begins with
        });
        const int deleted = addWorld({"Carabus", "", "olympiae", "", "Sella, 1855"});
        world().setDeleted(deleted, true);
    }

    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }
};

TEST_F(ForbiddenNames, OneNamePerWorldRowOfTheGenus)
{
    const ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus");
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(list.rows().name(), QString("forbiddenName"));
    EXPECT_EQ(sorted(list.names()),
              QStringList({"auratus", "auronitens", "bernhardinus", "kraussi", "minor"}));
    // The row keeps species and subspecies beside the name.
    ASSERT_EQ(list.rows().schema().count(), 3);
    EXPECT_EQ(list.rows().schema().field(0).name, QString("specie"));
}

TEST_F(ForbiddenNames, WhichTypedNamesAreRefused)
{
    const ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus  ");
    struct Case {
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {"auratus", true},       // a monotypic species contributes its name
        {"auronitens", true},    // so does a nominotypical subspecies row
        {"kraussi", true},
        {"concolor", false},     // known only through a non-nominotypical subspecies
        {"bernhardinus", true},
        {" auratus  ", true},    // both sides trimmed
        {"Auratus", false},      // case counts
        {"aura", false},         // exactly the name, not a part of it
        {"italicus", false},     // another genus
        {"brevis", false},       // "Car" does not begin with "Carabus"
        {"olympiae", false},     // deleted rows are invisible
        {"", false},             // the control row belongs to no genus
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.contains(QString::fromUtf8(c.typed)), c.refused) << c.typed;
}

TEST_F(ForbiddenNames, AllowedNamesLetTheTaxonKeepItsOwnNames)
{
    const ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus", u"auronitens", u"kraussi");
    EXPECT_EQ(sorted(list.names()), QStringList({"auratus", "bernhardinus", "minor"}));
    EXPECT_FALSE(list.contains(u"auronitens"));
    EXPECT_FALSE(list.contains(u"kraussi"));
    EXPECT_TRUE(list.contains(u"auratus"));

    // Only one allowed name: the species alone, or the subspecies alone.
    EXPECT_EQ(sorted(creaListaForbiddenName(world(), u"Carabus", u"auratus").names()),
              QStringList({"auronitens", "bernhardinus", "kraussi", "minor"}));
    EXPECT_EQ(sorted(creaListaForbiddenName(world(), u"Carabus", {}, u"bernhardinus").names()),
              QStringList({"auratus", "auronitens", "kraussi", "minor"}));
}

TEST_F(ForbiddenNames, GenusAbsentFromTheWorldTableForbidsNothing)
{
    for (const char* genus : {"Nebria", "Carabusx", "Ł"}) { // "Ł" has no byte in the code page
        const ForbiddenNameList list = creaListaForbiddenName(world(), QString::fromUtf8(genus));
        EXPECT_TRUE(list.isOpen()) << genus;
        EXPECT_EQ(list.rows().rowCount(), 0) << genus;
        EXPECT_FALSE(list.contains(u"auratus")) << genus;
    }
}

TEST_F(ForbiddenNames, ClosingEmptiesTheList)
{
    ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus");
    list.close();
    EXPECT_FALSE(list.isOpen());
    EXPECT_FALSE(list.contains(u"auratus"));
    EXPECT_FALSE(ForbiddenNameList().contains(u"auratus"));
}

} // namespace
