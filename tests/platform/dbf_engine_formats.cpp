// Tables made by other programs: older dBase and FoxPro versions, Visual FoxPro types
// that we read but do not write, structural index files and companion files.
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

// Lays out tables byte by byte as other programs write them and checks that the engine reads them:
// text and binary memo pointers, several code pages, a header without terminator, null flags. The
// layout helper takes field descriptions and ready-made records, and the tests put memo or index
// files beside the result. The dBase III table with a memo must refuse changes, while the Visual
// FoxPro one must take them and keep its null flags right. The last tests cover index and
// companion files, and errors for missing or existing tables.
struct RawField {
    const char* name;
    char type;
    int width;
    int decimals = 0;
    quint8 flags = 0;
};

// A table file laid out by hand, as another program would write it.
QByteArray rawTable(quint8 version, const std::vector<RawField>& fields, const std::vector<QByteArray>& records,
                    quint8 codePageMark = 0x03, bool terminator = true)
{
    // These versions have 263 more header bytes after the terminator, left zero here. Seven fields
    // give 32 + 224 + 1 + 263 = 520; four fields in an older version give 32 + 128 + 1 = 161.
    const bool vfp = version == 0x30 || version == 0x31 || version == 0x32;
    const int headerLength = 32 + 32 * int(fields.size()) + (terminator ? 1 : 0) + (vfp ? 263 : 0);
    // Starts at 1 for the deletion byte, which precedes the fields in each record.
    int recordLength = 1;
    for (const RawField& f : fields)
        recordLength += f.width;
    QByteArray bytes(headerLength, '\0');
    bytes[0] = char(version);
    bytes[1] = char(124); // a dBase III writer's year - 1900
    bytes[2] = 5;
    bytes[3] = 17;
    qToLittleEndian<quint32>(quint32(records.size()), bytes.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), bytes.data() + 10);
    bytes[29] = char(codePageMark);
    for (size_t i = 0; i < fields.size(); ++i) {
        char* d = bytes.data() + 32 + 32 * int(i);
        // Copies up to ten characters and a closing zero into the 11 bytes before the type.
        // _NullFlags has exactly ten, so it just fits.
        qstrncpy(d, fields[i].name, 11);
        d[11] = fields[i].type;
        // The width is a single byte, so a field here can be at most 255 wide.
        d[16] = char(fields[i].width);
        d[17] = char(fields[i].decimals);
        d[18] = char(fields[i].flags);
    }
    if (terminator)
        bytes[32 + 32 * int(fields.size())] = 0x0D;
    for (const QByteArray& r : records) {
        // A record of the wrong size would shift all those after it. This is an EXPECT because an
        // ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(r.size(), recordLength);
        bytes += r;
    }
    return bytes; // no end-of-file mark, as some writers leave it out
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Serves integer fields and both halves of a date-time value: the day number and the milliseconds.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// Holds a currency value as a whole number of ten-thousandths.
QByteArray le64(qint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian<qint64>(v, b.data());
    return b;
}

QByteArray leDouble(double v)
{
    QByteArray b(8, '\0');
    qToLittleEndian<double>(v, b.data());
    return b;
}

// The write must throw a TableError with the code ReadOnly. An exception of another type is not
// caught here and fails the test that called.
void expectReadOnly(const std::function<void()>& write)
{
    try {
        write();
        ADD_FAILURE() << "wrote to a table of an older format";
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ReadOnly);
    }
}

} // namespace

TEST(DbfEngineFormats, DBaseThreeWithDbtMemo)
{
    testkit::TempDir dir;
    // Each record is 1 + 8 + 5 + 10 + 8 = 32 bytes. The memo pointer is ten characters of text,
    // right-aligned, so row 0 ends in a pointer of 1 followed by the date 20240229.
    write(dir.file("VECCHIA.DBF"),
          rawTable(0x83, {{"GENERE", 'C', 8}, {"CONTA", 'N', 5, 1}, {"NOTE", 'M', 10}, {"DATA", 'D', 8}},
                   {QByteArray(" Carabus  12.5         120240229"), QByteArray("*Nebria   -0.3         0        ")},
                   0x57));
    // Block 0 is the header, and its first number says that block 2 is the next free one.
    QByteArray dbt(512, '\0');
    qToLittleEndian<quint32>(2, dbt.data());
    // Block 1 starts at byte 512, where row 0 points. The two 0x1A bytes end the text, and the
    // zeros after them must not be read as part of it.
    dbt += QByteArray("testo dbt\r\nriga due\x1A\x1A").leftJustified(512, '\0');
    write(dir.file("VECCHIA.DBT"), dbt);

    auto table = Table::open(dir.file("vecchia.dbf")); // the name as the program spells it
    EXPECT_EQ(table->name(), QStringLiteral("vecchia"));
    // The code page mark 0x57 in the header selects 1252.
    EXPECT_EQ(table->codePage().number(), 1252);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->row(0).trimmed(0), QStringLiteral("Carabus"));
    EXPECT_DOUBLE_EQ(table->value(0, u"conta").toDouble(), 12.5);
    EXPECT_EQ(table->memoText(0, 2), QStringLiteral("testo dbt\r\nriga due"));
    EXPECT_EQ(table->value(0, u"data").toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(table->isDeleted(1));
    // A pointer of 0 means no memo and reads as empty text, while the blank date below reads as
    // null.
    EXPECT_EQ(table->memoText(1, 2), QString());
    EXPECT_TRUE(table->value(1, u"data").isNull());
    // The table was opened in the default mode, so the refusal comes from its format and not from
    // the way it was opened.
    expectReadOnly([&] { table->setValue(0, u"genere", "Bembidion"); });
    expectReadOnly([&] { table->append(); });
    expectReadOnly([&] { table->pack(); });
}

TEST(DbfEngineFormats, FoxProTwoWithFptAndTextPointers)
{
    testkit::TempDir dir;
    write(dir.file("fox.dbf"), rawTable(0xF5, {{"NOME", 'C', 6}, {"NOTE", 'M', 10}, {"OK", 'L', 1}},
                                        {QByteArray(" Ab\x85   " "         8" "T"), QByteArray(" x     " "          " "?")},
                                        0x01));
    // The memo header is 512 bytes and blocks are 64, so the block added after it is number 512 /
    // 64 = 8, the number written as text in row 0.
    QByteArray fpt(512, '\0');
    qToBigEndian<quint32>(10, fpt.data());
    qToBigEndian<quint16>(64, fpt.data() + 6);
    QByteArray block(64, '\0');
    // A block begins with its type, 1 for text, and the length of the text in bytes, both
    // big-endian. The text follows at byte 8.
    qToBigEndian<quint32>(1, block.data());
    qToBigEndian<quint32>(6, block.data() + 4);
    memcpy(block.data() + 8, "citt\x85!", 6);
    fpt += block;
    write(dir.file("fox.FPT"), fpt);

    auto table = Table::open(dir.file("fox.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(table->version(), 0xF5);
    EXPECT_EQ(table->codePage().number(), 437);
    // Byte 0x85 is à in code page 437, which the mark 0x01 selects. The memo text below goes
    // through the same code page.
    EXPECT_EQ(table->row(0).trimmed(0), QStringLiteral("Abà"));
    EXPECT_EQ(table->memoText(0, 1), QStringLiteral("città!"));
    EXPECT_TRUE(table->value(0, u"ok").toBool());
    // A question mark in a logical field stands for a value not filled in, so it reads as null and
    // not as false.
    EXPECT_TRUE(table->value(1, u"ok").isNull());
}

TEST(DbfEngineFormats, DBaseThreeWithoutTerminator)
{
    testkit::TempDir dir;
    // The header is 32 + 64 = 96 bytes, and byte 96 is already the blank that opens the record.
    // The descriptors must be counted from the header length, as no 0x0D ends them.
    write(dir.file("senza.dbf"), rawTable(0x03, {{"A", 'C', 2}, {"B", 'N', 3}}, {QByteArray(" x  42")}, 0x00, false));
    auto table = Table::open(dir.file("senza.dbf"));
    ASSERT_EQ(table->schema().count(), 2);
    // value keeps the padding of a character field, unlike trimmed.
    EXPECT_EQ(table->value(0, u"a").toString(), QStringLiteral("x "));
    EXPECT_EQ(table->value(0, u"b").toInt(), 42);
}

TEST(DbfEngineFormats, VisualFoxProTypesAndNullFlags)
{
    // desc V(10) has varlength bit 0; n I nullable has null bit 1.
    const std::vector<RawField> fields = {{"NOME", 'C', 5},      {"QUANDO", 'T', 8, 0, 0x04}, {"PESO", 'B', 8, 2, 0x04},
                                          {"PREZZO", 'Y', 8, 4}, {"DESC", 'V', 10},           {"N", 'I', 4, 0, 0x02},
                                          {"_NullFlags", '0', 1, 0, 0x05}};
    // A date-time is stored as a Julian day number and the milliseconds since midnight; 10:20:30
    // gives 37,230,000.
    const qint32 day = qint32(QDate(2024, 3, 5).toJulianDay());
    const qint32 ms = ((10 * 60 + 20) * 60 + 30) * 1000;
    // The flag byte 3 sets both bits. Bit 0 says that DESC is shorter than its field and has its
    // length, 3, in the last of its ten bytes; bit 1 makes N null, whatever its four bytes hold.
    QByteArray first = " uno  " + le32(day) + le32(ms) + leDouble(2.5) + le64(123456) + QByteArray("abc\0\0\0\0\0\0\x03", 10)
                       + le32(0) + QByteArray(1, '\x03');
    // With both bits clear, DESC uses all ten bytes, so the final 9 is text and not a length, and
    // N is 7. Eight zero bytes make QUANDO null.
    QByteArray second = " due  " + QByteArray(8, '\0') + leDouble(-1) + le64(0) + QByteArray("0123456789") + le32(7)
                        + QByteArray(1, '\0');
    testkit::TempDir dir;
    write(dir.file("vfp.dbf"), rawTable(0x32, fields, {first, second}));
    auto table = Table::open(dir.file("vfp.dbf"));
    const Schema& s = table->schema();
    // The flags column is hidden but still counted in the schema, so code that goes through the
    // fields by index meets it.
    EXPECT_TRUE(s.field(s.count() - 1).isHidden());
    EXPECT_FALSE(s.field(0).isHidden());
    EXPECT_EQ(table->value(0, u"quando").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_DOUBLE_EQ(table->value(0, u"peso").toDouble(), 2.5);
    // 123456 ten-thousandths are 12.3456.
    EXPECT_DOUBLE_EQ(table->value(0, u"prezzo").toDouble(), 12.3456);
    EXPECT_EQ(table->value(0, u"desc").toString(), QStringLiteral("abc"));
    EXPECT_TRUE(table->value(0, u"n").isNull());
    EXPECT_TRUE(table->value(1, u"quando").isNull());
    EXPECT_EQ(table->value(1, u"desc").toString(), QStringLiteral("0123456789"));
    EXPECT_EQ(table->value(1, u"n").toInt(), 7);

    // Writes keep the null flags right, and survive a column change.
    table->setValue(0, u"n", 5);
    table->setValue(1, u"n", QVariant());
    // Both column changes rebuild the records, so the null and length bits have to be carried over
    // to the new layout for the values read after reopening to agree.
    table->addField(Field::character("extra", 2));
    table->dropField(u"peso");
    table.reset();
    table = Table::open(dir.file("vfp.dbf"));
    EXPECT_EQ(table->value(0, u"n").toInt(), 5);
    EXPECT_TRUE(table->value(1, u"n").isNull());
    EXPECT_EQ(table->value(0, u"desc").toString(), QStringLiteral("abc"));
    // The hidden column is still last, so extra went in before it.
    EXPECT_TRUE(table->schema().field(table->schema().count() - 1).isHidden());
}

TEST(DbfEngineFormats, StructuralIndexFlagWithAndWithoutIndexFile)
{
    for (const bool withIndex : {false, true}) {
        testkit::TempDir dir;
        const QString path = dir.file("indice.dbf");
        // The temporary table closes at the end of the statement, before the header is patched by
        // hand.
        Table::create(path, {Field::character("a", 3)})->append({{"a", "x"}});
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Bit 0 of byte 28 says that the table has a structural index.
            file.seek(28);
            file.write("\x01", 1);
        }
        // The content is all zeros, so the table opens and takes a write without a usable index.
        if (withIndex)
            write(dir.file("INDICE.CDX"), QByteArray(1024, '\0'));
        auto table = Table::open(path);
        EXPECT_EQ(table->rowCount(), 1);
        EXPECT_EQ(QFile::exists(dir.file("INDICE.CDX")), withIndex); // reading leaves it alone
        // An index left in place would no longer match the changed data, so the first write
        // removes the file and clears the flag. Without an index file the flag alone is cleared.
        table->setValue(0, u"a", "y");
        EXPECT_FALSE(QFile::exists(dir.file("INDICE.CDX")));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Read while the table is still open: the flag is cleared on disk by the write itself and
        // not at closing. The other bits of the byte are not checked.
        EXPECT_EQ(file.readAll().at(28) & 0x01, 0);
    }
}

TEST(DbfEngineFormats, RemoveTableFilesTakesEveryCompanion)
{
    testkit::TempDir dir;
    for (const char* name : {"carabidae.dbf", "carabidae.FPT", "carabidae.fpt", "Carabidae.Cdx", "carabidae.BAK",
                             "carabidae.tbk", "carabidae.dbt", "collez.dbf", "carabidae2.fpt"})
        write(dir.file(name), "x");
    // Companions are matched by the whole base name and without regard to case: Carabidae.Cdx
    // goes, carabidae2.fpt stays although it begins the same way.
    removeTableFiles(dir.file("carabidae.dbf"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList {"carabidae2.fpt", "collez.dbf"}));
    removeTableFiles(dir.file("manca.dbf")); // nothing there: no complaint
}

TEST(DbfEngineFormats, MissingTable)
{
    testkit::TempDir dir;
    try {
        Table::open(dir.file("manca.dbf"));
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FileNotFound);
        EXPECT_EQ(e.table(), QStringLiteral("manca"));
    }
    // Closed at once, so the second create meets an existing file and not one held open.
    Table::create(dir.file("doppia.dbf"), {Field::character("a", 1)}).reset();
    try {
        Table::create(dir.file("doppia.dbf"), {Field::character("a", 1)});
        ADD_FAILURE();
    } catch (const TableError& e) {
        // Creating over an existing table is refused, not taken as leave to replace it.
        EXPECT_EQ(e.code(), ErrorCode::CannotOpen);
    }
}
