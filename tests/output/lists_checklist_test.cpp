/*
 * Checks the lists drawn from a checklist table: which rows appear, in what order, and how their
 * lines look in a saved file and on paper. A fixture writes a small table to a temporary folder,
 * and a ChecklistList reads it for the Italian or the world side. The choices passed to it decide
 * the sort keys, the row filter and the columns. Files have a simple and an aligned form, and
 * column widths depend on the longest names in the table, so the sample rows and the expected
 * widths belong together.
 */
#include "output/lists/checklistlist.h"
#include "output/lists/listfile.h"

#include "data/layouts.h"
#include "data/rules.h"
#include "testkit/tempdir.h"
#include "testkit/listfiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Filled by position in the sample rows, so a new field belongs at the end, with a default, or the
// values shift.
struct Row {
    const char* subfamily;
    const char* genus;
    const char* subgenus;
    const char* species;
    const char* subspecies;
    const char* taxon;
    const char* number = "";
    const char* males = "";
    const char* females = "";
    const char* offer = "";
};

// 11 letters and 39 blanks. The padding matters: the paper test expects it unchanged in the
// heading.
const QString kUser = QStringLiteral("Mario Rossi").leftJustified(50); // nome as stored

// The control row, then taxa out of every order; a genus row without taxon.
const std::vector<Row>& rows()
{
    // Built on the first call and shared by the tests, which is why a test that needs other rows
    // changes a copy.
    static const std::vector<Row> rows = {
        {"", "", "", "", "", ""},
        {"Nebriinae", "Nebria", "", "brevicollis", "", "brevicollis (Fabricius, 1792)", "2", "1", "1", "1"},
        {"Carabinae", "Carabus", "Orinocarabus", "alysidotus", "", "alysidotus Illiger, 1798"},
        {"Carabinae", "Carabus", "", "italicus", "", "italicus Dejean, 1826", "1", "", "1"},
        {"Trechinae", "Bembidion", "", "", "", ""},
        {"Carabinae", "Carabus", "", "auratus", "lotharingus", "auratus lotharingus Dejean, 1826"},
    };
    return rows;
}

// Each test gets its own fixture object and so its own folder; files of one test cannot be seen by
// another.
class ChecklistListTest : public ::testing::Test {
protected:
    std::unique_ptr<dbf::Table> table(const char* layout, const std::vector<Row>& content)
    {
        // The layout name is also the file name, so a test can have one table of each layout at a
        // time.
        auto t = data::createTable(QString::fromLatin1(layout), folder.file(QString::fromLatin1(layout) + ".dbf"));
        for (const Row& r : content) {
            const auto u = [](const char* s) { return QString::fromUtf8(s); };
            // A row without genus stands for the control row and gets no family either, so the
            // lists have to leave it out and take the family name from another row.
            const bool control = QByteArray(r.genus).isEmpty();
            t->append({{QStringLiteral("famiglia"), control ? QString() : QStringLiteral("Carabidae")},
                       {QStringLiteral("subfam"), u(r.subfamily)},
                       {QStringLiteral("genere"), u(r.genus)},
                       {QStringLiteral("subgen"), u(r.subgenus)},
                       {QStringLiteral("specie"), u(r.species)},
                       {QStringLiteral("subsp"), u(r.subspecies)},
                       {QStringLiteral("taxa"), data::composeTaxa(u(r.genus), u(r.subgenus))},
                       {QStringLiteral("taxon"), u(r.taxon)},
                       {QStringLiteral("numero"), u(r.number)},
                       {QStringLiteral("in_collm"), u(r.males)},
                       {QStringLiteral("in_collf"), u(r.females)},
                       {QStringLiteral("offer"), u(r.offer)}});
        }
        return t;
    }

    // Turns the selected rows into short names so that a test can compare content and order
    // together. The subspecies is left out: "auratus lotharingus" shows as "Carabus auratus". For
    // the genus row the last trim removes the blank before the missing species.
    QStringList names(const output::ChecklistList& list, const dbf::Table& t, const output::ChecklistListChoices& c)
    {
        QStringList out;
        for (int row : list.select(c))
            out << data::trimRight(t.row(row).trimmed(t.requireField(u"taxa")) + u' '
                                   + t.row(row).trimmed(t.requireField(u"specie")));
        return out;
    }

    // Outlives the tables, which are locals of the test bodies and are destroyed before the
    // fixture.
    testkit::TempDir folder;
};

TEST_F(ChecklistListTest, TheItalianListNamesEveryRowWithATaxaTheWorldOneEveryRowWithATaxon)
{
    // The same six rows go into both tables, so a difference between the lists comes from the
    // side. The control row drops out of both; Bembidion has a taxa but no taxon and stays in the
    // Italian list alone.
    const auto italian = table("carabidae", rows());
    const auto world = table("wcarabidae", rows());
    const output::ChecklistList italianList(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    const output::ChecklistList worldList(*world, world->schema(), output::ChecklistList::Side::World);
    const QStringList withoutTaxon = {"Carabus (Orinocarabus) alysidotus", "Carabus auratus", "Carabus italicus",
                                      "Nebria brevicollis"};
    EXPECT_EQ(names(italianList, *italian, {}).join(u','), (QStringList{"Bembidion"} + withoutTaxon).join(u','));
    EXPECT_EQ(names(worldList, *world, {}).join(u','), withoutTaxon.join(u','));
    EXPECT_EQ(italianList.shownCount(), 5);
    // Nebria brevicollis is the one row with a value in offer.
    EXPECT_EQ(italianList.offerCount(), 1);
}

TEST_F(ChecklistListTest, TheFirstCharacterOfTheOrderChoosesTheKeys)
{
    // Orders 1 and 3 ignore the subgenus, so alysidotus comes first among the Carabus. Orders 2
    // and 4 sort by it before the species, and an empty subgenus precedes Orinocarabus, which puts
    // alysidotus last. With the subfamily in front, Trechinae sends Bembidion to the end. An order
    // that starts with no known digit sorts like order 1.
    const auto italian = table("carabidae", rows());
    const output::ChecklistList list(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    const struct {
        const char* order;
        QStringList names;
    } cases[] = {
        {"1. genere+specie",
         {"Bembidion", "Carabus (Orinocarabus) alysidotus", "Carabus auratus", "Carabus italicus", "Nebria brevicollis"}},
        {"2. genere+sottogenere+specie",
         {"Bembidion", "Carabus auratus", "Carabus italicus", "Carabus (Orinocarabus) alysidotus", "Nebria brevicollis"}},
        {"3. subfam+genere+specie",
         {"Carabus (Orinocarabus) alysidotus", "Carabus auratus", "Carabus italicus", "Nebria brevicollis", "Bembidion"}},
        {"4. subfam+genere+subgen+specie",
         {"Carabus auratus", "Carabus italicus", "Carabus (Orinocarabus) alysidotus", "Nebria brevicollis", "Bembidion"}},
        {"x", {"Bembidion", "Carabus (Orinocarabus) alysidotus", "Carabus auratus", "Carabus italicus", "Nebria brevicollis"}},
    };
    for (const auto& c : cases) {
        output::ChecklistListChoices choices;
        choices.order = QString::fromLatin1(c.order);
        EXPECT_EQ(names(list, *italian, choices).join(u','), c.names.join(u',')) << c.order;
    }
}

TEST_F(ChecklistListTest, SavedListsMatchTheExpectedFilesByteForByte)
{
    const auto italian = table("carabidae", rows());
    const output::ChecklistList list(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    const QString simple = folder.file(QStringLiteral("simple.txt"));
    // Subfamily alone keeps the simple form, which has no subfamily.
    output::ChecklistListChoices subfamily;
    subfamily.subfamily = true;
    // The last argument of fileLines is false for a list that starts its file, which brings the
    // user and title lines.
    output::writeListFile(simple, list.fileLines(subfamily, kUser, QStringLiteral("lista_scambi"), false), false);
    // Comparing raw bytes covers what a comparison of lines would miss: encoding, line ends and
    // trailing blanks.
    EXPECT_EQ(testkit::contentOf(simple), testkit::expectedList("checklist_simple.txt"));

    // M/F without numero: the aligned form with the two sex counts, after the family line.
    output::ChecklistListChoices sexes;
    sexes.sexes = true;
    sexes.family = true;
    const QString aligned = folder.file(QStringLiteral("aligned.txt"));
    output::writeListFile(aligned, list.fileLines(sexes, kUser, QStringLiteral("maschi_femmine"), false), false);
    EXPECT_EQ(testkit::contentOf(aligned), testkit::expectedList("checklist_sexes.txt"));

    // Appended: no user line, no title line.
    const QStringList appended = list.fileLines(sexes, kUser, QStringLiteral("maschi_femmine"), true);
    // The rule now comes first. The family is stored as "Carabidae" and printed in capitals, with
    // an empty line after it.
    EXPECT_EQ(appended.mid(0, 3), (QStringList{QString(24, u'-'), "Famiglia: CARABIDAE", ""}));
    // No user: no user line.
    EXPECT_EQ(list.fileLines({}, QString(50, u' '), QStringLiteral("t"), false).mid(0, 2),
              (QStringList{"t", QString(24, u'-')}));
}

TEST_F(ChecklistListTest, AlignedColumnsFollowTheChoices)
{
    const auto italian = table("carabidae", rows());
    const output::ChecklistList list(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    // One more than the longest taxa, "Carabus (Orinocarabus)", which is in this table although
    // the line tested is another.
    const QString taxa = QStringLiteral("Carabus").leftJustified(23); // the longest taxa is 22
    // Species, a blank and the subspecies, empty here, share a column of 24. With the blank
    // between the columns and six places for the number, the whole line has 23 + 1 + 24 + 6 = 54
    // characters.
    const QString species = QStringLiteral("italicus ").leftJustified(24);
    output::ChecklistListChoices number, descriptor, subfamily, offerForm;
    number.number = true;
    // The descriptor puts the whole taxon, author and year included, in place of species and
    // subspecies, and the column takes its width from the longest one.
    descriptor.number = descriptor.descriptor = true;
    // The number is needed for the subfamily to show, since a file with the subfamily alone keeps
    // the simple form.
    subfamily.number = subfamily.subfamily = true;
    // Gives the aligned columns without a number, so the line ends after the 24 places of the
    // species.
    offerForm.alignedForm = true;
    const struct {
        const char* what;
        output::ChecklistListChoices choices;
        QString line;
    } cases[] = {
        {"numero", number, taxa + u' ' + species + QStringLiteral(" 1    ")},
        // The longest taxon is 32: "auratus lotharingus Dejean, 1826".
        {"descrittore", descriptor, taxa + u' ' + QStringLiteral("italicus Dejean, 1826").leftJustified(32) + QStringLiteral(" 1    ")},
        {"sottofamiglia", subfamily, QStringLiteral("Carabinae ") + taxa + u' ' + species + QStringLiteral(" 1    ")},
        {"scambio", offerForm, taxa + u' ' + species},
    };
    for (const auto& c : cases) {
        const QStringList lines = list.fileLines(c.choices, kUser, QStringLiteral("t"), true);
        // The whole line must match, trailing blanks included, but its place in the list is free.
        EXPECT_TRUE(lines.contains(c.line)) << c.what << "\n" << qPrintable(lines.join(u'\n'));
    }
}

TEST_F(ChecklistListTest, WithShortGenusNamesTheGenusColumnIs21Wide)
{
    // A copy, so the shared rows stay as the other tests expect them.
    std::vector<Row> shortNames = rows();
    // Index 2 counts the control row as 0. Without this row the longest taxa is "Bembidion" with 9
    // letters, yet the column stays at 21: that is its least width.
    shortNames.erase(shortNames.begin() + 2); // Carabus (Orinocarabus)
    const auto italian = table("carabidae", shortNames);
    const output::ChecklistList list(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    output::ChecklistListChoices exchange;
    // Leaves the one row with an offer and prints the offered number. That row has 2 in numero and
    // 1 in offer, so the 1 in the expected line cannot come from numero.
    exchange.exchangeOnly = exchange.offeredNumber = true;
    const QStringList lines = list.fileLines(exchange, kUser, QStringLiteral("t"), true);
    // Comparing the complete list also shows that without the family choice nothing stands between
    // the rule and the first row.
    EXPECT_EQ(lines, (QStringList{QString(24, u'-'), QStringLiteral("Nebria").leftJustified(21) + u' '
                                                         + QStringLiteral("brevicollis ").leftJustified(24)
                                                         + QStringLiteral(" 1    ")}));
}

TEST_F(ChecklistListTest, PaperCarriesTheUserTheLongRuleAndTheSubfamilyOnAlignedLines)
{
    const auto italian = table("carabidae", rows());
    const output::ChecklistList list(*italian, italian->schema(), output::ChecklistList::Side::Italian);
    output::ChecklistListChoices subfamily;
    subfamily.subfamily = true;
    // Asked for here to show that paper ignores it: a family line would change the count below.
    subfamily.family = true; // a file-only line
    const QStringList lines = list.printLines(subfamily, kUser);
    // Four heading lines and the five rows that have a taxa.
    ASSERT_EQ(lines.size(), 4 + 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"", u'\t' + kUser, u'\t' + QString(38, u'-'), ""}));
    // The default order puts Bembidion first. It has no species, so that column is 24 blanks, and
    // without a number choice nothing follows it.
    EXPECT_EQ(lines[4], QStringLiteral("\tTrechinae ") + QStringLiteral("Bembidion").leftJustified(23) + u' '
                            + QString(24, u' '));
    // The two blanks after the bracket are the last place of the 23-wide column and the separator
    // between the columns.
    EXPECT_EQ(lines[5], QStringLiteral("\tCarabinae Carabus (Orinocarabus)  ") + QStringLiteral("alysidotus ").leftJustified(24));
}

} // namespace
