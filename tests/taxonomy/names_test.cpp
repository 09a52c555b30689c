/*
 * Checks how typed names are recased, tested for letters and compared, mostly by looping over
 * tables of inputs and expected results. The table texts are UTF-8 literals decoded into QString
 * first, so accented names take the same path as plain ones. The checks don't stop at a failure
 * and the loops print their input, so a failing row names itself and the later rows still run. The
 * comparison table puts equality, begins-with and query match side by side on one pair, because
 * they differ in how they treat a shorter name.
 */
#include "taxonomy/rules/names.h"

#include <gtest/gtest.h>

namespace {

using namespace taxonomy::rules;

struct CasingCase {
    const char* typed;
    const char* species; // speciesNameAsTyped, trimmed
    const char* genus;   // genusNameAsTyped, trimmed
};

TEST(TypedNames, SpeciesLowerCaseGenusProperCase)
{
    // The genus form lowers what follows the first letter as well as raising that letter:
    // "oRINOCARABUS" gives "Orinocarabus". Input of blanks alone ends as the empty string.
    const CasingCase cases[] = {
        {"Auratus", "auratus", "Auratus"},
        {"AURATUS", "auratus", "Auratus"},
        {" carabus ", "carabus", "Carabus"},
        {"oRINOCARABUS", "orinocarabus", "Orinocarabus"},
        {"Ménétriési", "ménétriési", "Ménétriési"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const CasingCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(speciesNameAsTyped(typed), QString::fromUtf8(c.species)) << c.typed;
        EXPECT_EQ(genusNameAsTyped(typed), QString::fromUtf8(c.genus)) << c.typed;
    }
}

TEST(TypedNames, UntrimmedBoxesKeepTheirBlanks)
{
    // The capital goes to the first letter, not to the first character, so a leading blank doesn't
    // use it up.
    EXPECT_EQ(speciesNameAsTyped(u" Auratus ", Trim::No), QString(" auratus "));
    EXPECT_EQ(genusNameAsTyped(u" carabus", Trim::No), QString(" Carabus"));
}

TEST(TypedNames, ProperCaseWordByWord)
{
    // An apostrophe begins no new word, so the O of "d'ORBIGNY" is lowered.
    const std::pair<const char*, const char*> cases[] = {
        {"neri gallo", "Neri Gallo"},
        {"NERI  GALLO", "Neri  Gallo"}, // blanks are kept
        {"d'ORBIGNY", "D'orbigny"},
        {"van der LINDEN", "Van Der Linden"},
        {"1758 neri", "1758 Neri"},
        {"neri-gallo", "Neri-gallo"},  // only blanks separate words
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(properCase(QString::fromUtf8(typed)), QString::fromUtf8(expected)) << typed;
}

TEST(TypedNames, LettersOnly)
{
    EXPECT_TRUE(isLettersOnly(u"auratus"));
    EXPECT_TRUE(isLettersOnly(u"ménétriési"));
    // Empty text passes, so this check alone doesn't prove that a name was given.
    EXPECT_TRUE(isLettersOnly(u""));
    EXPECT_FALSE(isLettersOnly(u"aura tus"));
    EXPECT_FALSE(isLettersOnly(u"auratus2"));
    EXPECT_FALSE(isLettersOnly(u"auratus."));
}

struct CompareCase {
    const char* a;
    const char* b;
    bool equal;
    // This one has a direction: "Carabus" begins with "Car", but not the reverse.
    bool aBeginsWithB;
    bool queryMatch;
};

TEST(NameComparisons, TrailingBlanksIgnoredCaseCounts)
{
    const CompareCase cases[] = {
        {"Carabus", "Carabus", true, true, true},
        {"Carabus     ", "Carabus", true, true, true},
        {"Carabus", "Carabus  ", true, true, true},
        {"Carabus", "carabus", false, false, false},
        {"Carabus", "Car", false, true, true},
        {"Car", "Carabus", false, false, true},  // a query match holds either way
        {"Carabus", "", false, true, true},      // an empty given name matches every stored one
        {"", "Carabus", false, false, true},
        {" Carabus", "Carabus", false, false, false}, // leading blanks are content
        {"Cychrus", "Carabus", false, false, false},
    };
    for (const CompareCase& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(namesEqual(a, b), c.equal) << c.a << "|" << c.b;
        EXPECT_EQ(nameBeginsWith(a, b), c.aBeginsWithB) << c.a << "|" << c.b;
        EXPECT_EQ(namesQueryMatch(a, b), c.queryMatch) << c.a << "|" << c.b;
    }
}

TEST(NameComparisons, NominotypicalRepeatsTheSpecies)
{
    EXPECT_TRUE(isNominotypical(u"auratus", u"auratus"));
    EXPECT_TRUE(isNominotypical(u"auratus   ", u"auratus"));
    EXPECT_FALSE(isNominotypical(u"auratus", u"lotharingus"));
    EXPECT_FALSE(isNominotypical(u"auratus", u"auratusi"));
    // Without a subspecies nothing is repeated, so the answer is false even when the species is
    // empty too.
    EXPECT_FALSE(isNominotypical(u"auratus", u""));
    EXPECT_FALSE(isNominotypical(u"", u""));
}

} // namespace
