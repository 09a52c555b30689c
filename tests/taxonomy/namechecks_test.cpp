/*
 * Checks the rules applied to a name typed for a taxon: refusal of a new name its genus already
 * has, the milder treatment in the modify window, and the lock on the species box. The name checks
 * take a forbidden-name list built beforehand from the world table, so the genus and any allowed
 * names are fixed when that list is made. The lock instead counts rows directly in whatever table
 * or list it is given.
 */
#include "taxonomy/rules/namechecks.h"

#include "checklists_fixture.h"

namespace {

using namespace taxonomy::rules;

// Compared as a whole, so a change of icon, buttons, title or text makes the refused cases fail.
const Message kForbidden{platform::MessageIcon::Information, platform::MessageButtons::Ok,
                         QString::fromUtf8("Nome non ammesso"),
                         QString::fromUtf8("Nome non utilizzabile; già presente nello stesso genere")};

class NameChecks : public Checklists {
protected:
    // The order matters: the lock test deletes row 2, counted from zero, which is "kraussi".
    void SetUp() override
    {
        addWorld({
            {"Carabus", "", "auratus", "", "Linnaeus, 1761"},
            {"Carabus", "", "auronitens", "auronitens", "Fabricius, 1792"},
            {"Carabus", "", "auronitens", "kraussi", "Lapouge, 1924"},
        });
    }
};

TEST_F(NameChecks, NewNameRefusedWhenTheGenusHasIt)
{
    // No allowed names are passed, so "auratus", "auronitens" and "kraussi" are all forbidden.
    const ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus");
    struct Case {
        const char* typed;
        Trim trim;
        bool refused;
        const char* value;
    };
    // Typed names are put in lower case before the lookup: "AURATUS" meets "auratus" and is
    // refused. A refused name gives an empty value, an accepted one its lower-case form, with
    // outer blanks kept or removed according to trim.
    const Case cases[] = {
        {"AURATUS", Trim::No, true, ""},
        {"Kraussi", Trim::No, true, ""},
        {"Nuovus", Trim::No, false, "nuovus"},
        {" Nuovus ", Trim::No, false, " nuovus "}, // the new-taxon boxes do not trim
        {" Nuovus ", Trim::Yes, false, "nuovus"},  // the renaming box does
        {" auratus ", Trim::Yes, true, ""},
        // The nominotypical subspecies of a species the world table has is refused.
        {"auronitens", Trim::No, true, ""},
    };
    for (const Case& c : cases) {
        const NewNameCheck check = checkNewName(QString::fromUtf8(c.typed), list, c.trim);
        EXPECT_EQ(check.refused(), c.refused) << c.typed;
        EXPECT_EQ(check.value, QString::fromUtf8(c.value)) << c.typed;
        // The message is dereferenced for refused names alone; an accepted one need not have any.
        if (c.refused)
            EXPECT_EQ(*check.message, kForbidden) << c.typed;
    }
}

TEST_F(NameChecks, ModifyWindowSpeciesAndSubspeciesBoxes)
{
    // The modify window of Carabus auronitens kraussi allows its own names.
    const ForbiddenNameList list = creaListaForbiddenName(world(), u"Carabus", u"auronitens", u"kraussi");
    // One visit to a box: onFocus is the text it held on entry, value what it must hold on
    // leaving, and restored tells whether the entry text was put back.
    struct Case {
        NameRank rank;
        const char* typed;
        const char* onFocus;
        const char* value;
        const char* message; // text of the message box, "" for none
        const char* hint;    // nullptr: hint line untouched
        bool restored;
    };
    // The ranks differ on a forbidden name: "AURATUS" typed as species stays as "auratus" with a
    // warning, while "auratus" typed as subspecies gives way to "kraussi". An empty or blank box
    // goes back to its entry text with a message box and no hint.
    const Case cases[] = {
        {NameRank::Species, "", "auronitens", "auronitens", "Nome della specie non valido", nullptr, true},
        {NameRank::Species, "   ", "auronitens", "auronitens", "Nome della specie non valido", nullptr, true},
        {NameRank::Subspecies, "", "kraussi", "kraussi", "Nome della sottospecie non valido", nullptr, true},
        // Retyping the taxon's own names is accepted.
        {NameRank::Species, "Auronitens ", "auronitens", "auronitens", "", "", false},
        {NameRank::Subspecies, " kraussi", "kraussi", "kraussi", "", "", false},
        // A name of the genus: the species stays with a warning, the subspecies goes back.
        {NameRank::Species, "AURATUS", "auronitens", "auratus", "", "ATTENZIONE: nome già presente nel genere", false},
        {NameRank::Subspecies, "auratus", "kraussi", "kraussi", "", "Nome non consentito, già presente nel genere",
         true},
        {NameRank::Species, "novus", "auronitens", "novus", "", "", false},
    };
    for (const Case& c : cases) {
        const ModifyNameCheck check = checkModifyName(c.rank, QString::fromUtf8(c.typed), QString::fromUtf8(c.onFocus), list);
        EXPECT_EQ(check.value, QString::fromUtf8(c.value)) << c.typed;
        EXPECT_EQ(check.restored, c.restored) << c.typed;
        // Tests the first character, so "" means that no message box is expected.
        if (*c.message) {
            ASSERT_TRUE(check.message) << c.typed;
            EXPECT_EQ(*check.message, (Message{platform::MessageIcon::Information, platform::MessageButtons::Ok,
                                               "Errore", QString::fromUtf8(c.message)}));
        } else {
            EXPECT_FALSE(check.message) << c.typed;
        }
        // An empty hint and an absent one are different results: "" expects a hint that is present
        // but blank, nullptr expects none.
        if (c.hint)
            EXPECT_EQ(check.hint, std::optional<QString>(QString::fromUtf8(c.hint))) << c.typed;
        else
            EXPECT_FALSE(check.hint) << c.typed;
    }
}

// The lock depends on how many rows share both genus and species, compared whole with trailing
// blanks ignored: "auron" matches neither "auronitens" row and stays unlocked.
TEST_F(NameChecks, SpeciesLockWhenTheSpeciesHasSeveralRows)
{
    // The world table: auronitens has two rows, auratus one.
    struct Case {
        const char* genus;
        const char* species;
        bool locked;
    };
    const Case cases[] = {
        {"Carabus", "auronitens", true},
        {"Carabus   ", "auronitens  ", true},
        {"Carabus", "auratus", false},
        {"Carabus", "auron", false},   // equal, not begins-with
        {"Carab", "auronitens", false},
        {"Cychrus", "auronitens", false},
    };
    for (const Case& c : cases) {
        const SpeciesLock lock = speciesLock(world(), QString::fromUtf8(c.genus), QString::fromUtf8(c.species));
        EXPECT_EQ(lock.locked, c.locked) << c.genus << " " << c.species;
        // The tooltip explains the lock, so it must be present exactly when the box is locked.
        EXPECT_EQ(lock.tooltip.isEmpty(), !c.locked);
    }
    EXPECT_EQ(speciesLock(world(), u"Carabus", u"auronitens").tooltip,
              QString::fromUtf8("Specie non monotipica; per cambiare nome \nusare la procedura di cambio nome."));

    // A deleted row does not count; the working list is counted as well as the table.
    world().setDeleted(2, true);
    // Deleting "kraussi" leaves one visible "auronitens" row in the world table, one too few for a
    // lock.
    EXPECT_FALSE(speciesLock(world(), u"Carabus", u"auronitens").locked);
    addItalian({"Carabus", "", "auronitens", "auronitens", "Fabricius, 1792"});
    addItalian({"Carabus", "", "auronitens", "kraussi", "Lapouge, 1924"});
    // Both Italian rows are in place before elenco() fills the list, which therefore counts two,
    // whatever the world table holds.
    EXPECT_TRUE(speciesLock(elenco(), u"Carabus", u"auronitens").locked);
    // A default RowSet has no rows to count, so nothing is locked.
    EXPECT_FALSE(speciesLock(dbf::RowSet(), u"Carabus", u"auronitens").locked);
}

} // namespace
