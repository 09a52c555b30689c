// Readers with which the builder of the shipped data reads its sources.
#include "csv.h"
#include "failure.h"
#include "mocatalog.h"

#include <QtEndian>
#include <gtest/gtest.h>

using builddata::BuildFailure;

namespace {

TEST(ShippedSourcesCsv, ReadsQuotedFieldsAndLineEnds)
{
    // Text as it stands in the file, and the records and fields it must be split into.
    struct Case {
        const char* text;
        std::vector<QStringList> records;
    };
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},                      // no final line end
        {"\xEF\xBB\xBF" "a\n", {{"a"}}},                              // byte-order mark
        {"a,,c\n\n", {{"a", "", "c"}}},                               // empty field, blank line
        {"\"x,\"\"y\"\"\",2\n", {{"x,\"y\"", "2"}}},                  // separator and quotes inside
        {"\"two\r\nlines\",2\n", {{"two\rlines", "2"}}},              // memo text: CR as stored
        {"\"\",\"\"\n", {{"", ""}}},
        {"Forl\xC3\xAC,\xC3\xA8\n", {{QString::fromUtf8("Forlì"), QString::fromUtf8("è")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(builddata::parseCsv(c.text, "t.csv"), c.records);
    }
}

TEST(ShippedSourcesCsv, RefusesBrokenQuoting)
{
    // In turn: a quote that is never closed, text after a closing quote, and a quote opening in
    // the middle of an unquoted field.
    for (const char* text : {"a,\"b\n", "a,\"b\"c\n", "a,b\"c\"\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(builddata::parseCsv(text, "t.csv"), BuildFailure);
    }
}

// A catalogue with the header, one translation, one untranslated message and
// one message with context, in the given byte order.
QByteArray catalog(bool bigEndian)
{
    // The ids stand in byte order, as the MO format requires. The byte 4 separates a context from
    // its message, so the last id is not plain "Italy".
    const std::vector<std::pair<QByteArray, QByteArray>> messages = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"Germany", "Germania"},
        {"Peru", ""},
        {QByteArray("ctx\x04Italy"), "Italia (contesto)"},
    };
    // Appends one 32-bit number in the chosen byte order; all numbers of the catalogue go through
    // here.
    const auto word = [&](QByteArray& out, quint32 value) {
        char bytes[4];
        if (bigEndian)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    // With four messages the table of ids starts at 28, right after seven header words, the table
    // of translations at 28 + 32 = 60, and the texts at 60 + 32 = 92.
    const quint32 count = quint32(messages.size());
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    quint32 textAt = translations + 8 * count;
    QByteArray head, tables, texts;
    // The ids come first, then the translations, so that the entries fill the two tables in the
    // order of their offsets.
    for (bool original : {true, false}) {
        for (const auto& message : messages) {
            const QByteArray& text = original ? message.first : message.second;
            // The stored length leaves out the closing zero byte, but the offset has to step over
            // it: the empty id is at 92, "Germany" with length 7 at 93, and "Peru" at 93 + 8 =
            // 101.
            word(tables, quint32(text.size()));
            word(tables, textAt);
            texts += text + '\0';
            textAt += quint32(text.size()) + 1;
        }
    }
    // The magic number is written in the same byte order as the rest, which lets a reader
    // recognise the order.
    word(head, 0x950412de);
    // Revision 0, the number of messages, the offsets of the two tables, and an absent hash table.
    for (quint32 value : {0u, count, originals, translations, 0u, 0u})
        word(head, value);
    return head + tables + texts;
}

TEST(ShippedSourcesMo, ReadsTranslationsInEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const auto italian = builddata::MoCatalog::fromBytes(catalog(bigEndian), "t.mo");
        EXPECT_EQ(italian.translate("Germany"), QString("Germania"));
        EXPECT_FALSE(italian.translate("Peru").has_value());   // untranslated
        EXPECT_FALSE(italian.translate("Italy").has_value());  // only with its context
        EXPECT_FALSE(italian.translate("").has_value());       // the header
        // Of the four messages only Germany counts.
        EXPECT_EQ(italian.size(), 1);
    }
}

TEST(ShippedSourcesMo, RefusesWhatIsNotACatalog)
{
    const QByteArray good = catalog(false);
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'x';
    QByteArray textPastEnd = good;
    // The table of ids starts at 28, its first entry takes 8 bytes, and the length of the second
    // takes 4 more, so the offset is at byte 40. The new value, 1048576, lies far beyond the end.
    qToLittleEndian(quint32(1u << 20), textPastEnd.data() + 28 + 8 + 4); // offset of the second id
    // Cutting at 40 bytes keeps the header but breaks off inside the table of ids, after the
    // length of the second entry.
    for (const QByteArray& bytes : {QByteArray("short"), wrongMagic, good.left(40), textPastEnd}) {
        EXPECT_THROW(builddata::MoCatalog::fromBytes(bytes, "t.mo"), BuildFailure);
    }
}

TEST(ShippedSourcesMo, ReadsTheInstalledItalianCountryNames)
{
    // Reads the catalogue installed on the system; without it fromFile throws, as the last check
    // shows for another path, and the test fails.
    const auto italian = builddata::MoCatalog::fromFile("/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo");
    EXPECT_EQ(italian.translate("Italy"), QString("Italia"));
    EXPECT_EQ(italian.translate("Switzerland"), QString("Svizzera"));
    EXPECT_THROW(builddata::MoCatalog::fromFile("/nonexistent/it.mo"), BuildFailure);
}

} // namespace
