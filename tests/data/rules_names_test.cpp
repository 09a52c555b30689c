/*
 * Runs tables of cases through the functions that compose taxon names from separate columns, and
 * through those that compare, trim and search text. The name cases mix plain parts with padded
 * ones, because dbf text columns are filled up with blanks that must not reach the composed name.
 * The comparison cases go through both the QString functions and their counterparts on stored
 * bytes, which have to agree. The search cases work on bytes in code page 1252. The tests share no
 * state, and the loops over cases print the inputs of a failing row.
 */
#include "data/rules.h"

#include <gtest/gtest.h>

namespace {

using namespace data;

// Inputs as the columns hold them, padding included, and the text they must give.
struct TaxaCase {
    const char* genus;
    const char* subgenus;
    const char* expected;
};

// Both parts are trimmed at both ends before they are joined, and an empty subgenus brings no
// brackets. Two empty parts give an empty text.
TEST(ComposeTaxa, GenusAloneOrWithSubgenusInBrackets)
{
    const TaxaCase cases[] = {
        {"Carabus", "", "Carabus"},
        {"Carabus            ", "                    ", "Carabus"}, // padded fields
        {"Carabus", "Orinocarabus", "Carabus (Orinocarabus)"},
        {"Carabus   ", "Orinocarabus   ", "Carabus (Orinocarabus)"},
        {" Carabus", " Chaetocarabus ", "Carabus (Chaetocarabus)"},
        {"", "", ""},
    };
    for (const TaxaCase& c : cases)
        EXPECT_EQ(composeTaxa(c.genus, c.subgenus), QString(c.expected)) << c.genus << "|" << c.subgenus;
}

TEST(ComposeTaxa, SameAsWritingBracketsThenRemovingEmptyPair)
{
    // The older way: G + " (" + S + ")" with "()" removed; only padding differs.
    for (const char* subgenus : {"", "Megodontus"}) {
        // With no subgenus this builds "Carabus ()", which the replacement cuts to "Carabus " and
        // trimRight to "Carabus". With Megodontus there is no empty pair, so the text stays
        // "Carabus (Megodontus)".
        QString old = QString("Carabus") + " (" + subgenus + ")";
        old.replace("()", "");
        EXPECT_EQ(composeTaxa("Carabus", subgenus), trimRight(old));
    }
}

// Unlike the world list, the Italian table keeps separate authors for species and subspecies, so
// the rule has to choose between them.
struct ItalianCase {
    const char* species;
    const char* speciesAuthor;
    const char* subspecies;
    const char* subspeciesAuthor;
    const char* expected;
};

// The presence of a subspecies decides which author is written, not whether that author is filled
// in: lotharingus without an author gives "auratus lotharingus", and Linnaeus is still dropped. A
// subspecies column of blanks counts as empty.
TEST(ComposeItalianTaxon, SpeciesAuthorOnlyWithoutSubspecies)
{
    const ItalianCase cases[] = {
        {"auratus", "Linnaeus, 1761", "", "", "auratus Linnaeus, 1761"},
        {"auratus   ", "Linnaeus, 1761    ", "      ", "", "auratus Linnaeus, 1761"},
        // A subspecies drops the species author.
        {"auronitens", "Fabricius, 1792", "kraussi", "Lapouge, 1924", "auronitens kraussi Lapouge, 1924"},
        {"auronitens ", "Fabricius, 1792", " kraussi ", " Lapouge, 1924 ", "auronitens kraussi Lapouge, 1924"},
        // Nominotypical subspecies: the species author sits in autsubsp too.
        {"olympiae", "Sella, 1855", "olympiae", "Sella, 1855", "olympiae olympiae Sella, 1855"},
        // An empty author leaves no trailing blank once stored.
        {"auratus", "", "", "", "auratus"},
        {"auratus", "Linnaeus", "lotharingus", "", "auratus lotharingus"},
    };
    for (const ItalianCase& c : cases)
        EXPECT_EQ(composeItalianTaxon(c.species, c.speciesAuthor, c.subspecies, c.subspeciesAuthor),
                  QString(c.expected))
            << c.species << "|" << c.subspecies;
}

// The world list has a single author column, which is written whether or not there is a
// subspecies.
struct WorldCase {
    const char* species;
    const char* subspecies;
    const char* author;
    const char* expected;
};

// A missing subspecies must not leave its two separating blanks side by side. Runs of blanks
// inside a part shrink to one as well, so "Neri    e  Gallo" becomes "Neri e Gallo".
TEST(ComposeWorldTaxon, EmptySubspeciesLeavesExactlyOneBlank)
{
    const WorldCase cases[] = {
        {"auratus", "", "Linnaeus, 1761", "auratus Linnaeus, 1761"},
        {"auratus            ", "                     ", "Linnaeus, 1761   ", "auratus Linnaeus, 1761"},
        {"auratus", "honnoratii", "Dejean, 1826", "auratus honnoratii Dejean, 1826"},
        {"auratus", "auratus", "Linnaeus, 1761", "auratus auratus Linnaeus, 1761"},
        {"auratus", "", "", "auratus"},
        {"auratus", "", "Neri   Gallo, 1758", "auratus Neri Gallo, 1758"},     // a run of three in a part
        {"auratus", "lotharingus", "Neri    e  Gallo", "auratus lotharingus Neri e Gallo"},
    };
    for (const WorldCase& c : cases)
        EXPECT_EQ(composeWorldTaxon(c.species, c.subspecies, c.author), QString(c.expected))
            << c.species << "|" << c.subspecies;
}

// No author here: the name in the collection consists of genus, species and subspecies.
struct CollectionCase {
    const char* genus;
    const char* species;
    const char* subspecies;
    const char* expected;
};

// Padding is removed from each part before joining; otherwise a genus filled up to 20 characters
// would put a wide gap in the name.
TEST(CollectionName, SingleBlanksAndNoTrailingBlank)
{
    const CollectionCase cases[] = {
        {"Carabus", "auratus", "", "Carabus auratus"},
        {"Carabus             ", "auratus             ", "                     ", "Carabus auratus"},
        {"Carabus", "auronitens", "kraussi", "Carabus auronitens kraussi"},
        {" Carabus ", " auronitens ", " kraussi ", "Carabus auronitens kraussi"},
    };
    for (const CollectionCase& c : cases) {
        const QString name = collectionName(c.genus, c.species, c.subspecies);
        EXPECT_EQ(name, QString(c.expected));
        EXPECT_FALSE(name.endsWith(' '));
    }
}

// One pair of texts with the answers of three comparisons. The order of a and b matters for
// begins, where b is the beginning looked for.
struct ComparisonCase {
    const char* a;
    const char* b;
    bool query;
    bool begins;
    bool equal;
};

// Query match holds when either text begins with the other, so "Car" and "Carabus" match both ways
// round. Begins-with asks this in one direction, and exact equality wants the same length too. An
// empty text therefore matches everything under query match but equals just another empty one.
TEST(TextComparison, QueryMatchBeginsWithAndExactEquality)
{
    const ComparisonCase cases[] = {
        // a (stored, trimmed)  b (choice)       query  begins equal
        {"Carabus", "", true, true, false},          // empty choice keeps every value
        {"", "", true, true, true},                  // ... an empty value too
        {"", "Carabus", true, false, false},         // an empty value passes every choice under query match
        {"Carabus", "Car", true, true, false},       // first letters
        {"Car", "Carabus", true, false, false},      // trimmed A shorter than B never begins with it
        {"Carabus", "Carabus", true, true, true},
        {"Carabus", "Carabus ", true, false, false}, // trailing blank of B counts for begins-with
        {"Carabus ", "Carabus ", true, true, true},
        {"Carabus", "carabus", false, false, false}, // case counts
        {"Calosoma", "Carabus", false, false, false},
        {"Carabussi", "Carabus", true, true, false}, // a genus whose name begins with the chosen one
    };
    for (const ComparisonCase& c : cases) {
        const QString a(c.a), b(c.b);
        EXPECT_EQ(queryMatch(a, b), c.query) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(queryMatch(b, a), c.query) << "query match is symmetric";
        EXPECT_EQ(beginsWith(a, b), c.begins) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(exactlyEqual(a, b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';

        // Stored bytes follow the same rules.
        const QByteArray ba = QByteArray(c.a), bb = QByteArray(c.b);
        // The views do not own their bytes, so ba and bb are named variables that outlive these
        // calls.
        EXPECT_EQ(queryMatch(QByteArrayView(ba), QByteArrayView(bb)), c.query) << c.a << "|" << c.b;
        EXPECT_EQ(beginsWith(QByteArrayView(ba), QByteArrayView(bb)), c.begins) << c.a << "|" << c.b;
    }
}

// Blanks go from the right end alone; a text of nothing but blanks becomes empty.
TEST(TextComparison, TrimRightKeepsLeadingAndInnerBlanks)
{
    EXPECT_EQ(trimRight(u"  Carabus  auratus   "), QString("  Carabus  auratus"));
    EXPECT_EQ(trimRight(u"     "), QString());
    EXPECT_EQ(trimRight(u""), QString());
}

TEST(TextComparison, TrimmedBytesDropsBlanksAndNuls)
{
    // The length is given because the text ends in two zero bytes: 2 blanks, 7 letters, 1 blank
    // and 2 zeros make 12. Without it the array would stop before the first zero and the case
    // would not test them.
    const QByteArray stored("  auratus \0\0", 12);
    EXPECT_EQ(trimmedBytes(stored), QByteArrayView("auratus"));
    EXPECT_TRUE(trimmedBytes("      ").isEmpty());
}

// The search has to fold case by the code page, not by ASCII rules, or "MÜLLER" would miss the
// stored "müllerianus". It does not fold spelling, so "mueller" is not found.
TEST(TextComparison, ContainsUpperIgnoresCaseInTheCodePage)
{
    const dbf::CodePage& cp = dbf::CodePage::forNumber(1252);
    // In this code page ü is one byte, so the value has 27 bytes, the last three of them blanks.
    // Those blanks count: a needle ending in "1862" and three blanks is found at the very end, one
    // with four is not.
    const QByteArray taxon = *cp.encode(u"müllerianus Schaum, 1862   ");
    const struct {
        const char16_t* needle;
        bool found;
    } cases[] = {
        {u"MÜLLER", true}, {u"müller", true}, {u"schaum", true}, {u"1862", true},
        {u"", true},       {u"mueller", false}, {u"carabus", false}, {u"1862    x", false},
        // letters looked for eight bytes at a time: near, past and at the very end
        {u"S", true}, {u"z", false}, {u"ianus s", true}, {u"SCHAUM, 1862   ", true}, {u"m, 1862    ", false},
        {u"müllerianus Schaum, 1862    and more", false},
    };
    for (const auto& c : cases) {
        // The needle is encoded in the same code page as the value, since the search compares
        // bytes.
        const std::optional<QByteArray> needle = encodeForComparison(QStringView(c.needle), cp, true);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(needle);
        EXPECT_EQ(containsUpper(taxon, *needle, cp), c.found) << QString::fromUtf16(c.needle).toStdString();
    }
    // The smallest cases: a match on the last byte, a needle whose first letter matches there but
    // whose second would lie past the end, and an empty value.
    EXPECT_TRUE(containsUpper("xA", "A", cp));
    EXPECT_FALSE(containsUpper("xA", "AB", cp));
    EXPECT_FALSE(containsUpper("", "A", cp));
}

TEST(TextComparison, TextOutsideTheCodePageCannotBeEncoded)
{
    // Code page 1252 has no Ω. The result is empty rather than a text with a substitute character,
    // which could match values it should not.
    EXPECT_FALSE(encodeForComparison(u"Ωmega", dbf::CodePage::forNumber(1252)));
}

} // namespace
