/*
 * Builds sorted indexes over tables and row sets and checks the row order, the position lookups
 * and the prefix search they give. The tests fill a table with create(), describe the key with
 * tag() (fields, then an optional row condition and upper-case folding) and compare order() with
 * the expected row numbers. order() runs by position and holds row numbers of the source, while
 * positionOf() and seek() answer with positions, or -1 when there is none. After changing the
 * source, the tests call rebuild() before they read the index again.
 */
#include "rowset_fixture.h"

#include "platform/dbf/errors.h"

#include <QRandomGenerator>

#include <algorithm>

using dbf::Index;
using dbf::RecordView;
using dbf::RowSet;

namespace {

std::vector<int> rowsOf(const Index& index) { return index.order(); }

} // namespace

class IndexTest : public ChecklistTable {};

TEST_F(IndexTest, KeysCompareAsStoredBytesPaddingIncluded)
{
    // genere + specie: the padding of genere decides before specie does.
    create({{"Abax ater", "x"}, {"Abax", "zz"}, {"Abaxa", "a"}, {"Abax", "aa"}, {"abax", "a"}, {"Abax", "zz"}});
    // Both fields are 20 bytes wide, which gives the key length of 40. After "Abax" the padded
    // rows go on with a second blank where "Abax ater" has an "a", so they sort before it whatever
    // their species. Rows 1 and 5 have equal keys and keep their physical order.
    Index index(*table, tag("taxa", {"genere", "specie"}));
    EXPECT_EQ(rowsOf(index), std::vector<int>({3, 1, 5, 0, 2, 4}));
    EXPECT_EQ(index.keyLength(), 40);
    EXPECT_EQ(index.keyAt(0).toByteArray(), QByteArray("Abax                aa                  "));
    // positionOf() must be the exact inverse of order().
    for (int p = 0; p < index.size(); ++p)
        EXPECT_EQ(index.positionOf(index.order()[size_t(p)]), p);
}

TEST_F(IndexTest, UpperCaseTagFoldsInTheCodePageAndKeepsPhysicalOrderOnTies)
{
    create({{"àrea", ""}, {"Bembidion", ""}, {"ÀREA", ""}, {"bembidion", ""}, {"Àrea", ""}, {"zabrus", ""}});
    // In the plain tag "ÀREA" precedes "Àrea" because 'R' is below 'r', and "àrea" comes last.
    Index plain(*table, tag("genere", {"genere"}));
    Index upper(*table, tag("upper", {"genere"}, {}, true));
    // Bytes: 'B' < 'b' < 'z' < 'À' < 'à'.
    EXPECT_EQ(rowsOf(plain), std::vector<int>({1, 3, 5, 2, 4, 0}));
    // Folded, rows 0, 2 and 4 have the same key and fall back to physical order, as do rows 1 and
    // 3.
    EXPECT_EQ(rowsOf(upper), std::vector<int>({1, 3, 5, 0, 2, 4}));
    EXPECT_EQ(upper.keyAt(3).first(4).toByteArray(), QByteArray("\xc0REA"));
    // The searched text is folded like the keys, so "àre" finds the first of three equal keys at
    // position 3. The plain tag matches only row 0, at position 5.
    EXPECT_EQ(upper.seek(u"àre"), 3);
    EXPECT_EQ(plain.seek(u"àre"), 5);
}

TEST_F(IndexTest, ConditionAndDeletionLeaveRowsOut)
{
    // The world list's second tags: subspecies empty or, trimmed, beginning with the trimmed species.
    create({{"Carabus", "ater", ""},
            {"Carabus", "ater", "ater"},
            {"Carabus", "ater", "sub"},
            {"Carabus", "atra", "atrata"},
            {"Carabus", "ater", "at"},
            {"Carabus", "ater", "", "", true},
            {"Amara", "ovata", "ovata"}});
    const int specie = table->fieldIndex(u"specie");
    const int subsp = table->fieldIndex(u"subsp");
    // Row 2 fails because "sub" does not begin with "ater", and row 4 because "at" is shorter than
    // the species. Row 3 stays, since "atrata" begins with "atra". Row 5 meets the condition but
    // is marked deleted.
    Index hidden(*table, tag("taxa2", {"genere", "specie"}, [specie, subsp](const RecordView& row) {
                     const QString s = row.trimmed(subsp);
                     return s.isEmpty() || s.startsWith(row.trimmed(specie));
                 }));
    EXPECT_EQ(rowsOf(hidden), std::vector<int>({6, 0, 1, 3}));
    // A row left out by the condition, a deleted row and a row number that does not exist all give
    // -1.
    EXPECT_EQ(hidden.positionOf(2), -1);
    EXPECT_EQ(hidden.positionOf(5), -1);
    EXPECT_EQ(hidden.positionOf(99), -1);

    Index all(*table, tag("taxa1", {"genere", "specie"}));
    EXPECT_EQ(rowsOf(all), std::vector<int>({6, 0, 1, 2, 4, 3}));

    // Row 0 leaves and row 5 returns. Row 5 shares its key with rows 1, 2 and 4, so it is placed
    // after them by physical order.
    table->setDeleted(0, true);
    table->setDeleted(5, false);
    all.rebuild();
    EXPECT_EQ(rowsOf(all), std::vector<int>({6, 1, 2, 4, 5, 3}));
}

TEST_F(IndexTest, EqualKeysKeepPhysicalOrderAtAnySize)
{
    static const char* const genera[] = {"Abax", "Amara", "Carabus", "Nebria", "Zabrus"};
    std::vector<Taxon> taxa;
    // A fixed seed gives the same rows on each run. The 3000 rows share at most 15 different keys,
    // so long runs of ties put the physical order to the test.
    QRandomGenerator random(7);
    for (int i = 0; i < 3000; ++i)
        taxa.emplace_back(genera[random.bounded(5)], QStringLiteral("s%1").arg(random.bounded(3)));
    create(taxa);
    Index index(*table, tag("taxa", {"genere", "specie"}));

    std::vector<int> expected(taxa.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = int(i);
    // Sorting by QString agrees with the index's byte order here because the texts are plain ASCII
    // and no genus is the beginning of another.
    const auto key = [&](int r) { return std::make_pair(taxa[size_t(r)].genere, taxa[size_t(r)].specie); };
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return key(a) < key(b); });
    EXPECT_EQ(rowsOf(index), expected);
}

TEST_F(IndexTest, SeekFindsTheFirstKeyBeginningWithTheText)
{
    create({{"Bembidion", "lampros"},
            {"Abax", "ater"},
            {"Abaxa", "b"},
            {"Abax ater", "c"},
            {"Carabus", "auratus"},
            {"Carabus", "auronitens"},
            {"Abax", "parallelus"}});
    Index index(*table, tag("taxa", {"genere", "specie"}));
    // Order: Abax/ater, Abax/parallelus, Abax ater, Abaxa, Bembidion, Carabus/auratus, Carabus/auronitens.
    ASSERT_EQ(rowsOf(index), std::vector<int>({1, 6, 3, 2, 0, 4, 5}));

    // A text that reaches into the second field must fill the first to its 20 bytes, as the stored
    // key does.
    const QString abaxPadded = QStringLiteral("Abax").leftJustified(20);
    const QString carabusPadded = QStringLiteral("Carabus").leftJustified(20);
    // Positions are places in the order above, not row numbers. The empty text begins every key
    // and so finds position 0. "aur" after the padded genus fits both Carabus rows and gives the
    // first, 5, while "auro" fits only 6. Padded genus, ten letters and ten blanks make exactly 40
    // bytes; one blank more can match nothing.
    const struct {
        QString prefix;
        int position;
    } cases[] = {
        {"", 0},
        {"A", 0},
        {"Abax", 0},
        {"Abax ", 0},           // trailing blank of the text counts, and padding supplies it
        {"Abax a", 2},          // only "Abax ater" has an "a" after the blank
        {"Abaxa", 3},
        {"Abac", -1},
        {"abax", -1},           // case counts in a plain tag
        {"B", 4},
        {"Bembidion lampros", -1}, // the genus padding sits between the two fields
        {"Bembidion" + QString(11, ' ') + "lampros", 4},
        {carabusPadded + "auro", 6},
        {carabusPadded + "aur", 5},
        {abaxPadded + "parallelus", 1},
        {abaxPadded + "parallelusX", -1},
        {abaxPadded + "parallelus" + QString(10, ' '), 1}, // exactly the whole key
        {abaxPadded + "parallelus" + QString(11, ' '), -1}, // longer than any key
        {"Z", -1},
        {QStringLiteral("Жук"), -1}, // no byte for it in the code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(index.seek(c.prefix), c.position) << '"' << c.prefix.toStdString() << '"';
}

TEST_F(IndexTest, OrdersAListAndFollowsItsChanges)
{
    create({{"Carabus", "auratus"}, {"Abax", "ater"}, {"Nebria", "brevicollis"}, {"Amara", "aenea"}});
    // The list holds its fields in another order than the key names them, so the index has to find
    // them by name.
    RowSet list(*table, {"specie", "genere", "idcarab"});
    list.fill();
    Index index(list, tag("taxa", {"genere", "specie"}));
    EXPECT_EQ(rowsOf(index), std::vector<int>({1, 3, 0, 2}));
    EXPECT_EQ(index.seek(u"Am"), 1);

    // Removing row 2 moves Amara from 3 to 2, and the appended Bembidion becomes row 3. With row 0
    // renamed to "Aaaa", the list now stands in key order already.
    list.setValue(0, u"genere", QStringLiteral("Aaaa"));
    list.remove(2);
    list.append({{"genere", QStringLiteral("Bembidion")}});
    index.rebuild();
    EXPECT_EQ(rowsOf(index), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(index.positionOf(3), 3);
    EXPECT_EQ(index.seek(u"Nebria"), -1);

    // With no keys left even the empty text finds nothing, though otherwise it matches the first
    // key.
    list.clear();
    index.rebuild();
    EXPECT_TRUE(index.order().empty());
    EXPECT_EQ(index.seek(u""), -1);
    EXPECT_EQ(index.positionOf(0), -1);
}

TEST_F(IndexTest, IntegerKeysOrderByValue)
{
    // The table lends only its structure here; the values are appended to the list.
    create({});
    RowSet list(*table, {"idcarab", "genere"});
    for (int value : {300, -5, 3, 0, -70000, 65536})
        list.append({{"idcarab", value}});
    // Comparing the little-endian bytes as they are stored would put 65536 before 3 and the
    // negative numbers after small positive ones. The order has to follow the signed values:
    // -70000, -5, 0, 3, 300, 65536.
    Index index(list, tag("id", {"idcarab"}));
    EXPECT_EQ(rowsOf(index), std::vector<int>({4, 1, 3, 2, 0, 5}));
}

TEST_F(IndexTest, UnknownKeyFieldIsRefused)
{
    create({{"Abax", "ater"}});
    try {
        // One unknown field is enough to refuse the whole tag, although genere exists.
        Index index(*table, tag("tribu", {"genere", "tribu"}));
        ADD_FAILURE() << "accepted";
    } catch (const dbf::TableError& e) {
        EXPECT_EQ(e.code(), dbf::ErrorCode::NoSuchField);
        EXPECT_TRUE(e.message().contains("tribu"));
    }
}
