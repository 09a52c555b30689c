// A damaged file is refused at open with a clear error and left as it was: never
// read in part (the first compaction or copy would make the loss permanent), never
// a crash. Harmless differences that other programs leave are read whole.
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace dbf;

namespace {

// Takes the bytes of a healthy three-row table and its memo file, breaks them at a chosen place,
// writes them under another name and opens the result with the engine. When the damage must be
// refused, the error code and table name are checked and the files must still hold the bytes that
// were written. When it is harmless, the table must open with the expected rows and readable
// values. The last three tests also write to a table left in an odd state and open it again, so
// they judge what reached the disk.
struct Files {
    QByteArray dbf;
    QByteArray fpt;
    bool hasFpt = true;
};

// Default for the refused cases, which have no rows to count. It is negative because 0 could be a
// real row count.
constexpr int anyRows = -1;

// One way to break the files. An empty openError means that the table must open, and rows is then
// the count it must show; otherwise open must throw exactly that code.
struct Damage {
    const char* what;
    std::function<void(Files&)> damage;
    std::optional<ErrorCode> openError;
    int rows = anyRows;
};

quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
// Read from the bytes as they are now, not from the healthy table. A damage that changes a length
// in the header therefore also moves what at() returns afterwards, so offsets are to be taken
// before such a change.
int headerLength(const Files& f) { return u16(f.dbf, 8); }
int recordLength(const Files& f) { return u16(f.dbf, 10); }
void putU16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void putU32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
// Offset of field (0-based) of row in the table file; the fields are nome C 8, n I, note M.
int at(const Files& f, int row, int fieldOffset) { return headerLength(f) + row * recordLength(f) + fieldOffset; }
// The deletion byte, 8 bytes of nome and 4 of n come first, so the memo pointer starts at byte 13
// of a record. With its own 4 bytes a record is 17 long, and the pointer of row 1 lies at header
// length + 17 + 13.
constexpr int noteOffset = 1 + 8 + 4;

// The inner block destroys the table before its files are read, so the bytes are those of a closed
// table. Rows are named r0, r1 and r2, which later checks use to tell that records are read in
// order and at the right offset.
Files goodFiles(const testkit::TempDir& dir)
{
    const QString path = dir.file("sana.dbf");
    {
        auto table = Table::create(path, {Field::character("nome", 8), Field::integer("n"), Field::memo("note")});
        for (int i = 0; i < 3; ++i)
            table->append({{"nome", QStringLiteral("r%1").arg(i)}, {"n", i}, {"note", QStringLiteral("memo %1").arg(i)}});
    }
    Files files;
    QFile dbf(path), fpt(dir.file("sana.fpt"));
    dbf.open(QIODevice::ReadOnly);
    fpt.open(QIODevice::ReadOnly);
    files.dbf = dbf.readAll();
    files.fpt = fpt.readAll();
    return files;
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion leaves this function but not the calling test. The file is closed on return,
// so the engine can open it right after.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(DbfEngineDamage, ErrorOrReadablePart)
{
    // The descriptors are 32 bytes each and start at byte 32, with the field width at their byte
    // 16: 32 + 16 is the width of nome, 64 + 16 that of n, and 32 + 3 * 32 the terminator after
    // the third. In the first 32 bytes, the record count is at 4, the header length at 8 and the
    // record length at 10.
    const Damage cases[] = {
        {"empty file", [](Files& f) { f.dbf.clear(); }, ErrorCode::NotATable},
        {"cut in the fixed header", [](Files& f) { f.dbf.truncate(20); }, ErrorCode::Damaged},
        {"cut in the descriptors", [](Files& f) { f.dbf.truncate(50); }, ErrorCode::Damaged},
        {"cut before the records", [](Files& f) { f.dbf.truncate(headerLength(f) - 1); }, ErrorCode::Damaged},
        {"cut in the second record", [](Files& f) { f.dbf.truncate(at(f, 1, 5)); }, ErrorCode::Damaged},
        {"last byte of the last record missing", [](Files& f) { f.dbf.truncate(at(f, 3, -1)); }, ErrorCode::Damaged},
        {"count larger than the file", [](Files& f) { putU32(f.dbf, 4, 1000000); }, ErrorCode::Damaged},
        {"count one larger than the records", [](Files& f) { putU32(f.dbf, 4, 4); }, ErrorCode::Damaged},
        {"count smaller than the records", [](Files& f) { putU32(f.dbf, 4, 1); }, ErrorCode::Damaged},
        {"count one smaller than the records", [](Files& f) { putU32(f.dbf, 4, 2); }, ErrorCode::Damaged},
        {"end mark missing", [](Files& f) { f.dbf.chop(1); }, std::nullopt, 3},
        {"slack after the end mark", [](Files& f) { f.dbf += QByteArray(700, ' '); }, std::nullopt, 3},
        {"append cut before its record was counted",
         [](Files& f) {
             // Two of three records are counted and the end mark is gone, so the file ends right
             // after a whole record that open must ignore. With the same count but the end mark in
             // place, the case further up is refused.
             putU32(f.dbf, 4, 2);
             f.dbf.chop(1);
         },
         std::nullopt, 2},
        {"append cut inside its record",
         [](Files& f) {
             putU32(f.dbf, 4, 2);
             f.dbf.truncate(at(f, 2, 5));
         },
         std::nullopt, 2},
        {"record not beginning with a blank or the mark", [](Files& f) { f.dbf[at(f, 1, 0)] = 'r'; }, ErrorCode::Damaged},
        {"unknown version", [](Files& f) { f.dbf[0] = char(0x99); }, ErrorCode::NotATable},
        {"record length zero", [](Files& f) { putU16(f.dbf, 10, 0); }, ErrorCode::Damaged},
        {"record length shorter than the fields", [](Files& f) { putU16(f.dbf, 10, 10); }, ErrorCode::Damaged},
        {"record length longer than the fields", [](Files& f) { putU16(f.dbf, 10, 40); }, ErrorCode::Damaged},
        {"record length one too large", [](Files& f) { putU16(f.dbf, 10, quint16(recordLength(f) + 1)); }, ErrorCode::Damaged},
        {"header length one too large", [](Files& f) { putU16(f.dbf, 8, quint16(headerLength(f) + 1)); }, ErrorCode::Damaged},
        {"header length one too small", [](Files& f) { putU16(f.dbf, 8, quint16(headerLength(f) - 1)); }, ErrorCode::Damaged},
        {"header length past the end", [](Files& f) { putU16(f.dbf, 8, 60000); }, ErrorCode::Damaged},
        {"header length cutting a descriptor", [](Files& f) { putU16(f.dbf, 8, 32 + 32 + 16); }, ErrorCode::Damaged},
        {"header length inside the fixed header", [](Files& f) { putU16(f.dbf, 8, 20); }, ErrorCode::Damaged},
        {"zero-length field", [](Files& f) { f.dbf[32 + 16] = 0; }, ErrorCode::Damaged},
        {"integer field narrower than its type", [](Files& f) { f.dbf[64 + 16] = 2; }, ErrorCode::Damaged},
        {"huge field widths", [](Files& f) { f.dbf[32 + 16] = char(255); f.dbf[64 + 16] = char(255); }, ErrorCode::Damaged},
        {"terminator overwritten", [](Files& f) { f.dbf[32 + 3 * 32] = 'X'; }, std::nullopt, 3},
        {"no field at all", [](Files& f) { f.dbf[32] = 0x0D; }, ErrorCode::Damaged},
        {"memo pointer past the end", [](Files& f) { putU32(f.dbf, at(f, 1, noteOffset), 99999); }, ErrorCode::MemoDamaged},
        {"memo pointer of a deleted row past the end",
         [](Files& f) {
             // Marking a row deleted does not excuse its memo pointer: it is checked at open like
             // the others.
             f.dbf[at(f, 2, 0)] = '*';
             putU32(f.dbf, at(f, 2, noteOffset), 99999);
         },
         ErrorCode::MemoDamaged},
        {"memo pointer into the memo header", [](Files& f) { putU32(f.dbf, at(f, 2, noteOffset), 1); }, ErrorCode::MemoDamaged},
        {"memo length overrunning the file",
         [](Files& f) {
             // The table stores the block number little-endian, the memo file its lengths
             // big-endian. Blocks are 64 bytes and the length follows 4 bytes into the memo, so
             // block 8 would have it at byte 516. The value written is still positive as a signed
             // 32-bit number, so it tests the comparison with the file size.
             const quint32 block = qFromLittleEndian<quint32>(f.dbf.constData() + at(f, 0, noteOffset));
             qToBigEndian<quint32>(0x7FFFFFF0, f.fpt.data() + block * 64 + 4);
         },
         ErrorCode::MemoDamaged},
        {"memo file cut short", [](Files& f) { f.fpt.truncate(100); }, ErrorCode::MemoDamaged},
        {"memo file cut inside the last memo", [](Files& f) { f.fpt.chop(60); }, ErrorCode::MemoDamaged},
        {"memo file missing", [](Files& f) { f.hasFpt = false; }, ErrorCode::MemoMissing},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempDir dir;
        Files files = goodFiles(dir);
        c.damage(files);
        const QString path = dir.file("rotta.dbf");
        write(path, files.dbf);
        if (files.hasFpt)
            write(dir.file("rotta.fpt"), files.fpt);
        std::unique_ptr<Table> table;
        try {
            // A refusal is judged in the handler, which then moves on to the next case; the checks
            // below the handler run for tables that opened.
            table = Table::open(path);
        } catch (const TableError& e) {
            EXPECT_EQ(e.table(), QStringLiteral("rotta"));
            EXPECT_TRUE(e.message().contains(QStringLiteral("rotta"))) << e.message().toStdString();
            // This must come before the code is compared, since openError may be empty and is
            // dereferenced there.
            ASSERT_TRUE(c.openError.has_value()) << "refused: " << e.message().toStdString();
            EXPECT_EQ(e.code(), *c.openError) << e.message().toStdString();
            EXPECT_EQ(read(path), files.dbf) << "the refused table was written";
            if (files.hasFpt) {
                EXPECT_EQ(read(dir.file("rotta.fpt")), files.fpt) << "the refused memo file was written";
            }
            continue;
        }
        ASSERT_FALSE(c.openError.has_value()) << "opened a table that should be refused";
        if (c.rows != anyRows) {
            EXPECT_EQ(table->rowCount(), c.rows);
        }
        // A table that opens reads every value, memos included.
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int field = 0; field < table->schema().count(); ++field) {
                try {
                    // The results are dropped because the point is that neither the typed value
                    // nor the text form throws.
                    table->value(r, field);
                    table->row(r).text(field);
                } catch (const TableError& e) {
                    ADD_FAILURE() << "row " << r << ": " << e.message().toStdString();
                }
            }
        }
        if (c.rows != anyRows && table->schema().has(u"nome")) {
            for (int r = 0; r < table->rowCount(); ++r) {
                EXPECT_EQ(table->row(r).trimmed(table->fieldIndex(u"nome")), QStringLiteral("r%1").arg(r));
            }
        }
    }
}

TEST(DbfEngineDamage, ZeroDeletionByteCountsAsNotDeleted)
{
    testkit::TempDir dir;
    Files files = goodFiles(dir);
    // A zero is accepted in place of the blank, unlike the letter in the table of cases above,
    // which is refused.
    files.dbf[at(files, 1, 0)] = '\0';
    write(dir.file("zero.dbf"), files.dbf);
    write(dir.file("zero.fpt"), files.fpt);
    auto table = Table::open(dir.file("zero.dbf"));
    EXPECT_FALSE(table->isDeleted(1));
    EXPECT_EQ(table->select({}).size(), size_t(3));
}

TEST(DbfEngineDamage, AppendAfterAShortCountOverwritesTheUncountedRecord)
{
    // A crash between writing an appended record and counting it leaves a record past
    // the count, without the end mark: it is not part of the table, and the next
    // append takes its place.
    testkit::TempDir dir;
    Files files = goodFiles(dir);
    putU32(files.dbf, 4, 2);
    files.dbf.chop(1);
    write(dir.file("corta.dbf"), files.dbf);
    write(dir.file("corta.fpt"), files.fpt);
    {
        auto table = Table::open(dir.file("corta.dbf"));
        ASSERT_EQ(table->rowCount(), 2);
        table->append({{"nome", "nuova"}});
    }
    auto table = Table::open(dir.file("corta.dbf"));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->row(2).trimmed(0), QStringLiteral("nuova"));
    // The size is that of the healthy file: three records and the end mark. Had the new record
    // gone after the uncounted one, the file would be 17 bytes longer.
    EXPECT_EQ(QFileInfo(dir.file("corta.dbf")).size(), headerLength(files) + 3 * recordLength(files) + 1);
}

TEST(DbfEngineDamage, NoteWrittenIntoAMemoFileCutInsideItsHeaderReadsBack)
{
    // The block size sits in bytes 6-7: a file cut before them must not be
    // read back with another block size than the one the note was written with.
    for (const int kept : {0, 4, 7}) {
        SCOPED_TRACE(kept);
        testkit::TempDir dir;
        Files files = goodFiles(dir);
        // Keeping 7 bytes leaves byte 6 but not byte 7, so in none of the three cases is the block
        // size complete.
        files.fpt.truncate(kept);
        // No row points into the cut file, so nothing is lost and the table opens.
        for (int row = 0; row < 3; ++row)
            putU32(files.dbf, at(files, row, noteOffset), 0);
        write(dir.file("corto.dbf"), files.dbf);
        write(dir.file("corto.fpt"), files.fpt);
        {
            auto table = Table::open(dir.file("corto.dbf"));
            table->setValue(1, u"note", QStringLiteral("nota nuova"));
        }
        auto table = Table::open(dir.file("corto.dbf"));
        EXPECT_EQ(table->memoText(1, 2), QStringLiteral("nota nuova"));
    }
}

TEST(DbfEngineDamage, AppendDropsTheSlackAfterTheEndMark)
{
    // Slack would otherwise follow the appended record, and a crash before the end
    // mark is written would leave what reads as records past the count.
    testkit::TempDir dir;
    Files files = goodFiles(dir);
    // A blank is also how a record that is not deleted begins, so 700 of them could pass for 41
    // records of 17 bytes.
    files.dbf += QByteArray(700, ' ');
    write(dir.file("lasco.dbf"), files.dbf);
    write(dir.file("lasco.fpt"), files.fpt);
    // The table is a temporary that is destroyed at the end of this statement, so the next open
    // reads what was left on disk.
    Table::open(dir.file("lasco.dbf"))->append({{"nome", "nuova"}});
    auto table = Table::open(dir.file("lasco.dbf"));
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->row(3).trimmed(0), QStringLiteral("nuova"));
    EXPECT_EQ(QFileInfo(dir.file("lasco.dbf")).size(), headerLength(files) + 4 * recordLength(files) + 1);
}
