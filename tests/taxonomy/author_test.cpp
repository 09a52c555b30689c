#include "taxonomy/rules/author.h"

#include <gtest/gtest.h>

namespace {

using taxonomy::rules::formatAutore;

struct AuthorCase {
    const char* typed;
    const char* expected;
};

void expectAll(std::initializer_list<AuthorCase> cases)
{
    for (const AuthorCase& c : cases) {
        EXPECT_EQ(formatAutore(QString::fromUtf8(c.typed)).toStdString(), std::string(c.expected))
            << "typed: [" << c.typed << "]";
    }
}

TEST(FormatAutore, DocumentedExamples)
{
    expectAll({
        {"neri,1758", "Neri, 1758"},
        {"neri & GALLO,1758", "Neri & Gallo, 1758"},
        {"neri&gallo", "Neri& Gallo"},
        {"(NERI e gallo,1758)", "(Neri e Gallo, 1758)"},
        {"gallo (1758)", "(1758)"},
        {"(neri, 1758", "()"},
        {"", ""},
    });
}

TEST(FormatAutore, BracketBoundaries)
{
    expectAll({
        {"()", "()"},
        {"(n)", "(N)"},               // a one-letter content keeps its letter
        {"(neri)", "(Neri)"},
        {"(neri) 1758", "(Neri)"},    // text after the brackets is dropped
        {"x(neri)y", "(Neri)"},       // and before them
        {"(neri))", "(Neri)"},        // only up to the first ")"
        {"(neri)(gallo)", "(Neri)"},  // only the first pair
        {"((neri))", "((neri)"},      // the content starts at the first "("
        {")neri(", "()"},             // a ")" before the "(" does not close it
        {"neri (", "()"},             // "(" as last character
        {"(1758", "()"},
        {"neri)", "Neri)"},           // a ")" alone is plain text
        {"( neri , 1758 )", "( Neri , 1758 )"},
        {"(neri,1758)   ", "(Neri, 1758)"},
    });
}

TEST(FormatAutore, BlanksAndJoiningWords)
{
    expectAll({
        {"   ", ""},
        {"  neri   gallo  ", "Neri Gallo"},
        {"neri ,1758", "Neri , 1758"},
        {"neri,,1758", "Neri, , 1758"},
        {"neri && gallo", "Neri & & Gallo"},
        {"neri E gallo", "Neri e Gallo"},
        {"NERI ET GALLO", "Neri et Gallo"},
        {"neri e e gallo", "Neri e e Gallo"},     // adjacent joining words both fall
        {"neri et et e gallo", "Neri et et e Gallo"},
        {"neri et al.", "Neri et Al."},
        {"e neri", "E Neri"},         // only a word between blanks is a joining word
        {"neri e", "Neri E"},
        {"neri, emery & ettore", "Neri, Emery & Ettore"},
        {"d'ORBIGNY, 1835", "D'orbigny, 1835"},
        {"ménétriés,1832", "Ménétriés, 1832"},
        {"Neri, 1758", "Neri, 1758"},  // already normal: unchanged
    });
}

TEST(FormatAutore, NormalisingTwiceChangesNothing)
{
    for (const char* typed : {"neri & GALLO,1758", "(NERI e gallo,1758)", "neri&gallo", "gallo (1758)",
                              "(neri, 1758", "NERI ET GALLO"}) {
        const QString once = formatAutore(QString::fromUtf8(typed));
        EXPECT_EQ(formatAutore(once), once) << typed;
    }
}

} // namespace
