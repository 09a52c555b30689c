// Values written to a table and read back, through a fresh open of the files.
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

// Writes values of each field type through one table object and checks what comes back, mostly
// after the table has been closed and opened again. Most tests share a schema with one field of
// each type; for types without a factory call of their own here, a numeric field is built and its
// type replaced. Other tests cover refused values, code pages, field names in any case and the
// write stamp that tells changes from reads. Every test works in its own temporary directory.
Field ofType(const char* name, FieldType type, int width, int decimals = 0)
{
    Field f = Field::numeric(QString::fromLatin1(name), width, decimals);
    f.type = type;
    return f;
}

// The tests reach these fields by name, and their widths decide which values fit: a changed width
// or decimal count also changes the expected and refused values below.
std::vector<Field> allTypes()
{
    return {Field::character("nome", 10), Field::numeric("conta", 5),   Field::numeric("coord", 10, 6),
            Field::logical("in_coll"),    Field::date("quando"),        Field::integer("intero"),
            Field::autoKey("id", 1),      Field::memo("note"),          ofType("virgola", FieldType::Float, 12, 3),
            ofType("momento", FieldType::DateTime, 8), ofType("doppio", FieldType::Double, 8),
            ofType("prezzo", FieldType::Currency, 8)};
}

struct Case {
    const char* field;
    QVariant written;
    // An empty {} makes an invalid QVariant, whereas QString() makes a valid one, so an expected
    // empty string is still compared as such.
    QVariant expected; // invalid: same as written
};

} // namespace

TEST(DbfEngineValues, EveryWritableTypeRoundTrips)
{
    // Character fields come back padded to their 10 places, and numeric ones come back as doubles
    // even when an int was written. The coord field keeps 6 decimals, so 1.23456789 reads as
    // 1.234568. The lowest int is spelled -2147483647 - 1 because 2147483648 alone doesn't fit an
    // int.
    const Case cases[] = {
        {"nome", QStringLiteral("Forlì"), QStringLiteral("Forlì     ")},
        {"nome", QStringLiteral("città"), QStringLiteral("città     ")},
        {"nome", QStringLiteral("0123456789"), {}}, // exactly the width
        {"nome", QStringLiteral("€ uno"), QStringLiteral("€ uno     ")},
        {"nome", QString(), QStringLiteral("          ")},
        {"conta", 123, 123.0},
        {"conta", -9999, -9999.0},
        {"conta", QStringLiteral(" 42 "), 42.0},
        {"coord", 45.123456, {}},
        {"coord", -7.5, {}},
        {"coord", 1.23456789, 1.234568},
        {"in_coll", true, {}},
        {"in_coll", false, {}},
        {"quando", QDate(1987, 2, 28), {}},
        {"quando", QStringLiteral("05/11/2003"), QDate(2003, 11, 5)},
        {"intero", -2147483647 - 1, {}},
        {"intero", 2147483647, {}},
        {"note", QStringLiteral("riga uno\r\nriga due con è"), {}},
        {"note", QString(QStringLiteral("x")).repeated(1000), {}},
        {"note", QString(), QString()},
        {"virgola", -12.125, {}},
        {"momento", QDateTime(QDate(2003, 7, 14), QTime(23, 59, 58, 500)), {}},
        {"doppio", 1.0 / 3.0, {}},
        {"prezzo", 1234.5678, {}},
    };
    testkit::TempDir dir;
    const QString path = dir.file("prova.dbf");
    // Pairs each row number given by append with its case; the pointers stay good because the
    // array outlives the list.
    std::vector<std::pair<int, const Case*>> rows;
    {
        auto table = Table::create(path, allTypes());
        for (const Case& c : cases)
            rows.emplace_back(table->append({{c.field, c.written}}), &c);
    }
    // The creating table went out of scope with its block, so these values come from the files and
    // not from its memory.
    auto table = Table::open(path);
    ASSERT_EQ(table->rowCount(), int(std::size(cases)));
    for (const auto& [row, c] : rows) {
        const QVariant expected = c->expected.isValid() ? c->expected : c->written;
        const QVariant got = table->value(row, QString::fromLatin1(c->field));
        // The expected value picks the comparison: doubles may differ by 1e-9, while text, dates,
        // logicals and integers must match exactly.
        if (expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(got.toDouble(), expected.toDouble(), 1e-9) << c->field << " row " << row;
        else
            EXPECT_EQ(got, expected) << c->field << " row " << row;
    }
}

TEST(DbfEngineValues, BlankValuesReadAsNulls)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("vuota.dbf"), allTypes());
    // An append without values leaves the fields blank, apart from what the table fills in itself.
    const int row = table->append();
    EXPECT_TRUE(table->value(row, u"conta").isNull());
    EXPECT_TRUE(table->value(row, u"quando").isNull());
    EXPECT_TRUE(table->value(row, u"in_coll").isNull());
    // The record view returns a plain bool and can't express null, so a blank logical is false
    // here while value() above tells it apart.
    EXPECT_FALSE(table->row(row).logical(table->fieldIndex(u"in_coll")));
    // The integer field has no null to show for a blank row and reads as 0, unlike the numeric and
    // date fields above.
    EXPECT_EQ(table->value(row, u"intero").toInt(), 0);
    EXPECT_EQ(table->value(row, u"note").toString(), QString());
    EXPECT_EQ(table->row(row).trimmed(table->fieldIndex(u"nome")), QString());
}

TEST(DbfEngineValues, RefusedValuesLeaveTheRowUnchanged)
{
    struct Refusal {
        const char* field;
        QVariant value;
        ErrorCode code;
    };
    // Each value misses by a definite rule: 123456 has six digits for a width of 5, 12345.0 with
    // its 6 decimals needs 12 places out of 10, 2147483648.0 is one above the largest 32 bit
    // integer, and February has no 31st.
    const Refusal refusals[] = {
        {"nome", QStringLiteral("01234567890"), ErrorCode::BadValue}, // one past the width
        {"nome", QStringLiteral("Łódź"), ErrorCode::Unencodable},
        {"nome", QStringLiteral("中"), ErrorCode::Unencodable},
        {"note", QStringLiteral("ł"), ErrorCode::Unencodable},
        {"conta", 123456, ErrorCode::BadValue},
        {"conta", QStringLiteral("dodici"), ErrorCode::BadValue},
        {"coord", 12345.0, ErrorCode::BadValue},
        {"quando", QStringLiteral("31/02/2020"), ErrorCode::BadValue},
        {"intero", 2147483648.0, ErrorCode::BadValue},
        {"intero", 1.5, ErrorCode::BadValue},
        {"in_coll", QStringLiteral("forse"), ErrorCode::BadValue},
        {"id", 7, ErrorCode::BadValue}, // keys belong to the table
    };
    testkit::TempDir dir;
    auto table = Table::create(dir.file("rifiuti.dbf"), allTypes());
    const int row = table->append({{"nome", QStringLiteral("prima")}, {"conta", 1}});
    for (const Refusal& r : refusals) {
        try {
            // The first value is good and the second one bad, so a row written field by field
            // would already hold "dopo" when the error comes. The whole call has to be refused
            // before anything is stored.
            table->setValues(row, {{"nome", QStringLiteral("dopo")}, {r.field, r.value}});
            ADD_FAILURE() << "accepted " << r.field << " = " << r.value.toString().toStdString();
        } catch (const TableError& e) {
            EXPECT_EQ(e.code(), r.code) << r.field;
            EXPECT_EQ(e.table(), QStringLiteral("rifiuti"));
            // For text the code page can't hold, the message must name the field and show the
            // offending character, which in these cases is the first one.
            if (r.code == ErrorCode::Unencodable) {
                EXPECT_TRUE(e.message().contains(r.value.toString().left(1))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QLatin1String(r.field))) << e.message().toStdString();
            }
        }
    }
    // Closes the table first, so the check below reads what really reached the file.
    table.reset();
    auto again = Table::open(dir.file("rifiuti.dbf"));
    EXPECT_EQ(again->row(0).trimmed(again->fieldIndex(u"nome")), QStringLiteral("prima"));
}

TEST(DbfEngineValues, TextIsStoredInTheTableCodePage)
{
    struct Page {
        int number;
        quint8 mark;
        QString text;
        QByteArray bytes;
    };
    // The same letters have different bytes in each page: ì is EC in 1252 but 8D in 850. The space
    // before \x80 is part of the text and also ends the hex escape before it.
    const Page pages[] = {
        {1252, 0x03, QStringLiteral("Forlì €"), QByteArray("Forl\xEC \x80")},
        {850, 0x02, QStringLiteral("Forlì"), QByteArray("Forl\x8D")},
        {437, 0x01, QStringLiteral("città"), QByteArray("citt\x85")},
    };
    for (const Page& p : pages) {
        testkit::TempDir dir;
        const QString path = dir.file("cp.dbf");
        {
            auto table = Table::create(path, {Field::character("nome", 8)}, p.number);
            table->append({{"nome", p.text}});
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Byte 29 of a DBF header holds the mark of the code page.
        EXPECT_EQ(quint8(bytes[29]), p.mark);
        EXPECT_TRUE(bytes.contains(p.bytes)) << p.number;
        auto table = Table::open(path);
        // No page number is passed to open, so it has to be found again from the mark in the
        // header.
        EXPECT_EQ(table->codePage().number(), p.number);
        EXPECT_EQ(table->row(0).trimmed(0), p.text);
    }
}

TEST(DbfEngineValues, FieldNamesAreCaseBlind)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("Nomi.DBF"), {Field::character("Genere", 20)});
    // The table name is the file name without its extension, in lower case.
    EXPECT_EQ(table->name(), QStringLiteral("nomi"));
    EXPECT_EQ(table->schema().field(0).name, QStringLiteral("genere"));
    table->append({{"GENERE", QStringLiteral("Carabus")}});
    // Created as "Genere", written as "GENERE" and looked up as "GeNeRe": all three must lead to
    // the same field.
    EXPECT_EQ(table->row(0).trimmed(table->requireField(u"GeNeRe")), QStringLiteral("Carabus"));
    try {
        // A name the table lacks must throw; coming back normally counts as a failure.
        table->requireField(u"specie");
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::NoSuchField);
    }
}

// Decoding and encoding again must give back all 256 bytes, including those that code page 1252
// leaves without a character. Otherwise text that was only read and written back could change on
// the file.
TEST(DbfEngineValues, CodePagesHoldEveryByteExactly)
{
    for (const int number : {1252, 850, 437}) {
        const CodePage& page = CodePage::forNumber(number);
        EXPECT_EQ(page.number(), number);
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = page.decode(all);
        // encode returns an optional, so a refusal to encode any one of the characters fails this
        // comparison too.
        EXPECT_EQ(page.encode(text), std::optional<QByteArray>(all)) << number;
    }
    const CodePage& cp1252 = CodePage::forNumber(1252);
    EXPECT_EQ(cp1252.upper(0xE0), 0xC0); // à -> À
    EXPECT_EQ(cp1252.upper(0xFF), 0x9F); // ÿ -> Ÿ
    EXPECT_EQ(cp1252.upper(0xDF), 0xDF); // ß has no single upper case
    EXPECT_EQ(cp1252.upper('a'), 'A');
    // upper works on bytes of its own page, so the same letter à is E0 in 1252 and 85 in 850.
    EXPECT_EQ(CodePage::forNumber(850).upper(0x85), 0xB7); // à -> À in 850
    EXPECT_EQ(CodePage::numberForMark(0x57), 1252);
    EXPECT_EQ(CodePage::numberForMark(0x00), 1252);
    EXPECT_EQ(CodePage::numberForMark(0xC8), 1252); // 1250 is not held: read as 1252
    // A page number that isn't held falls back to 1252, as an unknown mark does above.
    EXPECT_EQ(CodePage::forNumber(866).number(), 1252);
}

TEST(DbfEngineValues, EveryChangeMovesTheWriteStampAndReadsLeaveIt)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("timbro.dbf"), allTypes());
    auto other = Table::create(dir.file("altro.dbf"), allTypes());
    const int row = table->append({{"nome", QStringLiteral("prima")}});
    table->append({{"nome", QStringLiteral("seconda")}});
    // A copy of the first record as it is now, needed because the changes below rewrite that row.
    const QByteArray image(table->row(row).bytes(), table->schema().recordLength());
    // The order matters. The saved image has the record length of the present schema, so it is
    // used before addField makes records longer. The count goes from 2 rows to 5 by three appends,
    // truncate takes off the last, and pack then drops row 1, marked deleted earlier, leaving 3.
    // Row 0 keeps its place throughout.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"setValue", [&] { table->setValue(row, u"nome", QStringLiteral("dopo")); }},
        {"setValues", [&] { table->setValues(row, {{"conta", 3}, {"in_coll", true}}); }},
        {"append", [&] { table->append(); }},
        {"appendFrom", [&] { table->appendFrom(table->row(row)); }},
        {"setDeleted", [&] { table->setDeleted(1, true); }},
        {"restoreRecord", [&] { table->restoreRecord(row, image); }},
        {"appendRecord", [&] { table->appendRecord(image); }},
        {"truncate", [&] { table->truncate(table->rowCount() - 1); }},
        {"pack", [&] { table->pack(); }},
        {"addField", [&] { table->addField(Field::character("extra", 4)); }},
        {"write to another table", [&] { other->append(); }},
    };
    // Starts with the stamp from before the first change, so a return to that one would be caught
    // as well.
    std::vector<quint64> seen{table->writeStamp()};
    for (const auto& [what, change] : changes) {
        const quint64 before = table->writeStamp();
        {
            (void)table->value(row, u"nome");
            (void)table->row(0).isDeleted();
            (void)table->select([](const RecordView&) { return true; });
        }
        // A value, a deletion mark and a full select have just been read, and none of them may
        // count as a change.
        EXPECT_EQ(table->writeStamp(), before) << "reads moved the stamp before " << what;
        change();
        // The name is made a std::string because comparing two char pointers would compare
        // addresses, not text.
        if (std::string(what) == "write to another table") {
            EXPECT_EQ(table->writeStamp(), before) << what;
            EXPECT_NE(other->writeStamp(), before) << "two tables never share a stamp";
            continue;
        }
        EXPECT_NE(table->writeStamp(), before) << what;
        // Differing from the last stamp isn't enough. restoreRecord brings row 0 back to its
        // earlier contents, yet the stamp must still be new, or someone who kept an old stamp
        // would take the table for unchanged.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), table->writeStamp()), seen.end()) << what << ": a stamp came back";
        seen.push_back(table->writeStamp());
    }
}
