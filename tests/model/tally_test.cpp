/*
 * Checks how typed specimen counts become one total: the rows of a case, held or not, go through a
 * fresh SpecimenTally whose text is read once at the end, and the reading of a leading number is
 * checked on its own.
 */
#include "model/tally.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    bool held;
    const char* count;
};

struct Case {
    const char* name;
    std::vector<Row> rows;
    const char* expected;
};

QString tally(const std::vector<Row>& rows)
{
    model::SpecimenTally tally;
    // Each count is padded with blanks to five characters, so an empty one arrives as five blanks,
    // while "circa" already has that length.
    for (const Row& row : rows)
        tally.add(row.held, QByteArray(row.count).leftJustified(5, ' '));
    return tally.text();
}

TEST(SpecimenCount, CountsAsTypedAndPlusMarksAsTensWithApproximateMark)
{
    // A plus mark in any row brings the ~, but just held rows add to the sum: 5, + and ++ give 5 +
    // 10 + 20 = ~35.
    const Case cases[] = {
        {"empty list", {}, "0"},
        {"digits summed", {{true, "3"}, {true, "12"}}, "15"},
        {"marks count 10, 20, 30", {{true, "5"}, {true, "+"}, {true, "++"}}, "~35"},
        {"three plus", {{true, "+++"}}, "~30"},
        {"a mark outside the collection only marks", {{false, "+"}, {true, "2"}, {true, "3"}}, "~5"},
        {"rows not held do not count", {{false, "7"}, {true, "1"}}, "1"},
        {"leading blanks skipped, trailing text ignored", {{true, "  4"}, {true, "2 es."}}, "6"},
        {"no leading number counts 0", {{true, "circa"}, {true, ""}}, "0"},
        {"a number then a mark counts the number", {{true, "3+"}}, "~3"},
        {"decimals rounded half away from zero", {{true, "1.5"}, {true, "1"}}, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tally(c.rows), QString::fromLatin1(c.expected)) << c.name;
}

TEST(SpecimenCount, LeadingNumberReadsTheStartOfATypedCount)
{
    EXPECT_EQ(model::leadingNumber(QStringLiteral("12")), 12);
    EXPECT_EQ(model::leadingNumber(QStringLiteral(" 3x")), 3);
    EXPECT_EQ(model::leadingNumber(QStringLiteral("+")), 0);
    EXPECT_EQ(model::leadingNumber(QStringLiteral("0")), 0);
    EXPECT_EQ(model::leadingNumber(QStringLiteral("abc")), 0);
}

} // namespace
