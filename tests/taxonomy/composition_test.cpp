/*
 * Checks how names become the composed taxa and taxon columns, whether the resulting row fits its
 * table, and how a composed taxon is edited in place. The composition functions produce row
 * values, and checkFits compares these with the widths and code page of a table or working list,
 * giving a message for the first kind of trouble and nothing when the row fits. The in-place
 * functions work on the finished text alone, so their tests need no table.
 */
#include "model/workinglist.h"
#include "taxonomy/rules/composition.h"

#include "checklists_fixture.h"

namespace {

using namespace taxonomy::rules;

// A missing field records a failure without stopping the test; the empty string returned then lets
// the remaining comparisons run.
QString valueOf(const dbf::RowValues& values, const char* field)
{
    for (const auto& [name, value] : values) {
        if (name == QLatin1String(field))
            return value.toString();
    }
    ADD_FAILURE() << "no value for " << field;
    return {};
}

TEST(Composition, ItalianRowValues)
{
    // Expected columns for one set of names; the names come in the order genus, subgenus, species,
    // species author, subspecies, subspecies author.
    struct Case {
        ItalianNames names;
        const char* taxa;
        const char* taxon;
    };
    // The taxon carries the author of the lowest rank alone: with "kraussi" present, "Fabricius,
    // 1792" drops out and "Lapouge, 1924" stays. A subspecies repeating the species name is still
    // written, hence "olympiae olympiae".
    const Case cases[] = {
        {{"Carabus ", "", "auratus", "Linnaeus, 1761", "", ""}, "Carabus", "auratus Linnaeus, 1761"},
        {{"Carabus", "Chrysocarabus", "auronitens", "Fabricius, 1792", "kraussi", "Lapouge, 1924"},
         "Carabus (Chrysocarabus)", "auronitens kraussi Lapouge, 1924"},
        {{"Carabus", "", "olympiae", "Sella, 1855", "olympiae", "Sella, 1855"}, "Carabus",
         "olympiae olympiae Sella, 1855"},
        // One author for the lowest rank, as the modify window holds it.
        {{"Carabus", "", "auratus", "Neri, 1758", "", "Neri, 1758"}, "Carabus", "auratus Neri, 1758"},
        {{"Carabus", "", "auratus", "Neri, 1758", "lotharingus", "Neri, 1758"}, "Carabus",
         "auratus lotharingus Neri, 1758"},
    };
    for (const Case& c : cases) {
        const dbf::RowValues values = italianNameValues(c.names);
        EXPECT_EQ(valueOf(values, "taxa"), QString(c.taxa));
        EXPECT_EQ(valueOf(values, "taxon"), QString(c.taxon));
        // The first case has "Carabus " with a trailing blank, so this proves that the stored
        // genus is trimmed as well as the composed one.
        EXPECT_EQ(valueOf(values, "genere"), c.names.genere.trimmed());
        // The composed pair and the row values have to agree, whichever of the two a caller uses.
        EXPECT_EQ(composeItalian(c.names), (ComposedNames{c.taxa, c.taxon}));
    }
}

// World names hold one author. Without a subspecies the taxon has a single blank between "auratus"
// and its author, not the two that plain joining would leave.
TEST(Composition, WorldRowValuesCollapseTheEmptySubspecies)
{
    const WorldNames species{"Carabus", "", "auratus", "", "Linnaeus, 1761"};
    EXPECT_EQ(composeWorld(species), (ComposedNames{"Carabus", "auratus Linnaeus, 1761"}));
    const WorldNames subspecies{"Carabus", "Orinocarabus", "concolor", "bernhardinus", "Born, 1902"};
    const dbf::RowValues values = worldNameValues(subspecies);
    EXPECT_EQ(valueOf(values, "taxa"), QString("Carabus (Orinocarabus)"));
    EXPECT_EQ(valueOf(values, "taxon"), QString("concolor bernhardinus Born, 1902"));
    EXPECT_EQ(valueOf(values, "autore"), QString("Born, 1902"));
}

class FitCheck : public Checklists {};

TEST_F(FitCheck, ItalianTaxonOverSixtyFiveIsRefusedBeforeTheTableIs)
{
    // The longest names the boxes accept: a species of 20 and an author of 60 compose to 81.
    const ItalianNames longest{"Carabus", "", QString(20, u'a'), QString(60, u'b'), "", ""};
    const dbf::RowValues values = italianNameValues(longest);
    const std::optional<Message> message = checkFits(italian(), values);
    // Stops the test here if there is no message, since the lines below dereference it.
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, QString("Nome troppo lungo"));
    EXPECT_EQ(message->icon, platform::MessageIcon::Information);
    EXPECT_EQ(message->buttons, platform::MessageButtons::Ok);
    EXPECT_TRUE(message->text.startsWith(QString::fromUtf8(
        "Il nome composto del taxon è troppo lungo: 81 caratteri, al massimo 65.\n")))
        << message->text.toStdString();
    // The table would refuse the write anyway; the check only lets the window say why.
    EXPECT_THROW(italian().append(values), dbf::TableError);
}

// Pins the limit from both sides. The last check composes 20 + 1 + 18 + 1 + 50 = 90 characters,
// too many for the Italian taxon but accepted by the world one.
TEST_F(FitCheck, ExactlyTheWidthFitsOneMoreDoesNot)
{
    // taxon = species + " " + author: 20 + 1 + 44 = 65 fits, an author of 45 does not.
    const QString species(20, u'a');
    EXPECT_FALSE(checkFits(italian(), italianNameValues({"Carabus", "", species, QString(44, u'b'), "", ""})));
    EXPECT_TRUE(checkFits(italian(), italianNameValues({"Carabus", "", species, QString(45, u'b'), "", ""})));
    // Trailing blanks are padding, not length.
    EXPECT_FALSE(checkFits(italian(), {{"taxon", QString(65, u'x') + "    "}}));
    // The world taxon is wider: the same names fit there.
    EXPECT_FALSE(checkFits(world(), worldNameValues({"Carabus", "", species, QString(18, u'c'), QString(50, u'b')})));
}

// Rows with a single value show that checkFits needs no complete row, and that the message names
// the field at fault rather than the taxon.
TEST_F(FitCheck, EachNameFieldIsNamedInTheMessage)
{
    struct Case {
        const char* field;
        int length;
        const char* subject;
    };
    // Every length exceeds the width of its field; "autspec", for instance, gets 61 where an
    // author of 60 is still accepted by the boxes.
    const Case cases[] = {
        {"specie", 21, "Il nome della specie"},
        {"subsp", 22, "Il nome della sottospecie"},
        {"autspec", 61, "L'autore della specie"},
        {"taxa", 44, "Il nome composto di genere e sottogenere"},
    };
    for (const Case& c : cases) {
        const std::optional<Message> message = checkFits(italian(), {{c.field, QString(c.length, u'x')}});
        ASSERT_TRUE(message) << c.field;
        EXPECT_TRUE(message->text.startsWith(QString::fromUtf8(c.subject) + QString::fromUtf8(" è troppo lungo")))
            << message->text.toStdString();
    }
}

// The names here are short, so the refusal comes from the letter and not from a width. The message
// quotes the character so the user can find it.
TEST_F(FitCheck, CharacterOutsideTheCodePageIsRefused)
{
    const dbf::RowValues values = italianNameValues({"Carabus", "", "auratus", "Łomnicki, 1890", "", ""});
    const std::optional<Message> message = checkFits(italian(), values);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, QString("Carattere non ammesso"));
    EXPECT_TRUE(message->text.contains(QString::fromUtf8("«Ł»"))) << message->text.toStdString();
    // Accented letters of the code page pass.
    EXPECT_FALSE(checkFits(italian(), italianNameValues({"Carabus", "", "auratus", "Ménétriés, 1832", "", ""})));
}

TEST_F(FitCheck, WorksOnTheWorkingListToo)
{
    // A working list has a schema of its own, and the same limit of 65 must hold when the check
    // reads widths from there.
    model::WorkingList list(italian(), data::elencoTags(), QStringLiteral("elenco"), QStringLiteral("idcarab"));
    EXPECT_TRUE(checkFits(list, {{"taxon", QString(66, u'x')}}));
    // A logical value has no text to measure, and a field the list lacks is skipped, even with 99
    // characters.
    EXPECT_FALSE(checkFits(list, {{"taxon", QString(65, u'x')}, {"selez", true}, {"unknown", QString(99, u'x')}}));
}

// The two functions undo each other: "x Author" becomes "x x Author" and then "x Author" again.
// Removing the first word of a one-word or empty taxon leaves an empty string.
TEST(InPlaceTaxon, NominotypicalAddedAndRemoved)
{
    EXPECT_EQ(taxonWithNominotypical(u"auratus Linnaeus, 1761   ", u"auratus  "),
              QString("auratus auratus Linnaeus, 1761"));
    EXPECT_EQ(taxonWithoutFirstWord(u"auratus auratus Linnaeus, 1761  "), QString("auratus Linnaeus, 1761"));
    EXPECT_EQ(taxonWithoutFirstWord(taxonWithNominotypical(u"x Author", u"x")), QString("x Author"));
    EXPECT_EQ(taxonWithoutFirstWord(u"auratus"), QString());
    EXPECT_EQ(taxonWithoutFirstWord(u""), QString());
}

// Renaming a species must touch the first word alone and compare it whole, otherwise "xb Author"
// would turn into "zb Author" when "x" becomes "z".
TEST(InPlaceTaxon, LeadingSpeciesNameReplacedAsAWholeWord)
{
    struct Case {
        const char* taxon;
        const char* oldName;
        const char* newName;
        const char* expected;
    };
    // Blanks around both names and after the taxon are dropped: "x Author   " with "x  " and " z "
    // gives "z Author". When the first word differs, the text comes back as it was.
    const Case cases[] = {
        {"x y Author", "x", "z", "z y Author"},
        {"x Author", "x", "xa", "xa Author"},
        {"x x Author", "x", "xa", "xa x Author"},         // only the leading name
        {"x xb Author", "x", "xa", "xa xb Author"},        // a subspecies containing the name stays
        {"xb Author", "x", "z", "xb Author"},              // not the same word
        {"x", "x", "z", "z"},
        {"x Author   ", "x  ", " z ", "z Author"},
        {"y Author", "x", "z", "y Author"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(taxonWithLeadingNameReplaced(QString::fromUtf8(c.taxon), QString::fromUtf8(c.oldName),
                                               QString::fromUtf8(c.newName)),
                  QString::fromUtf8(c.expected))
            << c.taxon;
    }
}

} // namespace
