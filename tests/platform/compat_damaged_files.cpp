// Damaged and unusual files must give a TableError (or read cleanly), never a
// crash, a hang or a huge allocation. Cases found by the fuzz target are
// marked as such; the rest are damages a file can suffer in practice.
#include "../../tools/fuzz/read_every_value.h"
#include "compat/table_bytes.h"
#include "testkit/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using compat::FieldBytes;
using compat::fptBytes;
using compat::le32;
using compat::tableBytes;
using dbf::ErrorCode;

// Clean: opens and reads; Error: a TableError (of the given code, if any);
// Either: no crash is all that is asked.
enum class Expect { Clean, Error, Either };

struct DamagedCase {
    const char* name;
    std::function<QByteArray(QByteArray* memo)> build; // table bytes; memo left empty: no memo file
    Expect expect;
    std::optional<ErrorCode> code = std::nullopt;
};

// A valid Visual FoxPro table with a memo: the base that most cases damage.
QByteArray memoTable(QByteArray* memo, int blockSize = 64)
{
    std::vector<quint32> blocks;
    *memo = fptBytes(blockSize, {"Forl\xec", QByteArray(100, 'x')}, &blocks);
    return tableBytes(0x30, {{"NOME", 'C', 8}, {"NOTE", 'M', 4}},
                      {" uno     " + le32(blocks[0]), " due     " + le32(blocks[1])}, 0x02);
}

// The engine's own damage tests cover cut files, bad counts, lengths and memo
// pointers; these are the cases beyond them.
const DamagedCase cases[] = {
    {"unknown field type", [](QByteArray*) { return tableBytes(0x30, {{"NOME", 'Z', 3}}, {" abc"}); },
     Expect::Either},
    {"numbers, logicals and dates that are not", [](QByteArray*) {
         return tableBytes(0x30, {{"N", 'N', 6, 2}, {"OK", 'L', 1}, {"D", 'D', 8}, {"T", 'T', 8}},
                           {" 1a.-+ X20241399\xff\xff\xff\x7f\xff\xff\xff\xff", " ------\x01" "00000000" + QByteArray(8, '\0')});
     },
     Expect::Clean},
    {"memo block size zero", [](QByteArray* memo) {
         auto b = memoTable(memo);
         (*memo)[6] = 0;
         (*memo)[7] = 0;
         return b;
     },
     Expect::Either},
    {"memo block size one (unaligned blocks)", [](QByteArray* memo) { return memoTable(memo, 1); }, Expect::Clean},
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, GivesTableErrorOrReadsCleanly)
{
    const DamagedCase& c = GetParam();
    testkit::TempDir dir;
    QByteArray memo;
    const QByteArray table = c.build(&memo);
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("t.dbf"), table}, std::pair{QStringLiteral("t.fpt"), memo}}) {
        if (bytes.isEmpty() && name != u"t.dbf")
            continue;
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::optional<ErrorCode> got;
    QString message;
    try {
        const auto opened = dbf::Table::open(dir.file(QStringLiteral("t.dbf")), dbf::OpenMode::ReadOnly);
        fuzzing::readEveryValue(*opened);
    } catch (const dbf::TableError& error) {
        got = error.code();
        message = error.message();
    }
    switch (c.expect) {
    case Expect::Clean:
        EXPECT_FALSE(got.has_value()) << int(*got) << " " << qPrintable(message);
        break;
    case Expect::Error:
        ASSERT_TRUE(got.has_value()) << "no error";
        if (c.code) {
            EXPECT_EQ(int(*got), int(*c.code)) << qPrintable(message);
        }
        EXPECT_FALSE(message.isEmpty());
        break;
    case Expect::Either:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace

namespace {

// A damaged next-free field in the memo header (here the largest block number)
// must not make a write jump to a far offset, nor wrap around and write over
// the memos of other rows.
TEST(DamagedMemoHeader, NextFreeBlockPastTheEndNeitherGrowsTheFileNorOverwritesMemos)
{
#ifdef Q_OS_WIN
    // Where files are not sparse, the faulty write would really fill 256 GB.
    GTEST_SKIP() << "needs sparse files to fail safely";
#endif
    testkit::TempDir dir;
    const QString path = dir.file(QStringLiteral("collez.dbf"));
    const QStringList notes = {QStringLiteral("prima"), QStringLiteral("seconda"), QStringLiteral("terza")};
    {
        auto table = dbf::Table::create(path, {dbf::Field::character(QStringLiteral("nome"), 8),
                                               dbf::Field::memo(QStringLiteral("note"))});
        for (const QString& note : notes)
            table->append({{QStringLiteral("note"), note}});
    }
    QFile memo(dir.file(QStringLiteral("collez.fpt")));
    ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
    memo.write(QByteArray("\xff\xff\xff\xff", 4));
    memo.close();

    const QString longNote = QStringLiteral("Sotto corteccia di faggio. ").repeated(10);
    QStringList expected = notes;
    try {
        auto table = dbf::Table::open(path);
        table->setValue(0, 1, QStringLiteral("riscritta"));
        expected[0] = QStringLiteral("riscritta");
        table->setValue(1, 1, longNote);
        expected[1] = longNote;
    } catch (const dbf::TableError& error) {
        // Refusing the write is a fine answer, as long as nothing was damaged.
        EXPECT_EQ(error.code(), ErrorCode::MemoDamaged) << qPrintable(error.message());
    }
    // The memo of the untouched third row, looked at in the file itself: through the
    // engine, a block overwritten by text could claim a length of gigabytes.
    const auto table = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    const quint32 block = qFromLittleEndian<quint32>(table->row(2).raw(1).data());
    ASSERT_TRUE(memo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(memo.seek(qint64(block) * 64));
    EXPECT_EQ(memo.read(13), QByteArray("\0\0\0\1\0\0\0\5terza", 13)) << "the third row's memo was overwritten";
    memo.close();

    const qint64 size = QFileInfo(memo.fileName()).size();
    ASSERT_LT(size, 64 * 1024) << "the memo file jumped far past its data";
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->memoText(row, 1).toStdString(), expected[row].toStdString()) << "row " << row;
}

} // namespace

namespace {

// Found by fuzz_write. A table whose descriptors repeat a field name (a damaged
// or foreign file; Visual FoxPro never writes one) may be refused, but a write
// by field number must reach that field, and pack must not fill the second
// field with the first one's data.
TEST(DuplicateFieldNames, WritesAndPackKeepEachFieldsOwnData)
{
    testkit::TempDir dir;
    const QString path = dir.file(QStringLiteral("doppio.dbf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tableBytes(0x30, {{"NOME", 'C', 5}, {"NOME", 'C', 5}}, {" abcdeuvwxy", "*fghijklmno"}));
    file.close();
    try {
        auto table = dbf::Table::open(path);
        table->setValue(0, 1, QStringLiteral("zzzzz"));
        EXPECT_EQ(table->row(0).raw(0).toByteArray(), QByteArray("abcde")) << "the write went to the other field";
        EXPECT_EQ(table->row(0).raw(1).toByteArray(), QByteArray("zzzzz"));
        table->pack();
        ASSERT_EQ(table->rowCount(), 1);
        ASSERT_EQ(table->schema().count(), 2);
        EXPECT_EQ(table->row(0).raw(0).toByteArray(), QByteArray("abcde"));
        EXPECT_EQ(table->row(0).raw(1).toByteArray(), QByteArray("zzzzz")) << "pack copied the other field";
    } catch (const dbf::TableError& error) {
        EXPECT_EQ(error.code(), ErrorCode::Damaged) << qPrintable(error.message());
    }
}

} // namespace

namespace {

// Found by fuzz_write. A memo descriptor too narrow for a block number (here
// width 0) may make the table refused, but a memo write must not be accepted
// and then lost.
TEST(NarrowMemoField, WriteIsRefusedOrReadsBack)
{
    testkit::TempDir dir;
    const QString path = dir.file(QStringLiteral("stretto.dbf"));
    // The record is longer than the fields, so the empty memo descriptor is still read
    // as one: a third descriptor gives the length and is then cut off by the terminator.
    QByteArray table = tableBytes(0x30, {{"NOME", 'C', 8}, {"NOTE", 'M', 0}, {"PAD", 'C', 4}},
                                  {QByteArray(" uno     \0\0\0\0", 13)}, 0x02);
    table[32 + 2 * 32] = 0x0D;
    std::vector<quint32> blocks;
    for (const auto& [name, bytes] :
         {std::pair{path, table}, std::pair{dir.file(QStringLiteral("stretto.fpt")), fptBytes(64, {}, &blocks)}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    try {
        auto table = dbf::Table::open(path);
        table->setValue(0, 1, QStringLiteral("testo"));
        EXPECT_EQ(table->memoText(0, 1).toStdString(), "testo") << "the write was accepted and lost";
    } catch (const dbf::TableError& error) {
        EXPECT_EQ(error.code(), ErrorCode::Damaged) << qPrintable(error.message());
    }
}

} // namespace

namespace {

// Found by fuzz_write. A descriptor whose name is all blanks reads as a field
// without a name; a rebuild writes that name as NUL bytes, which a reader takes
// for the end of the descriptors, so the field and every field after it vanish.
// Refusing such a table is fine; losing the fields after pack is not.
TEST(BlankFieldName, PackKeepsTheFieldsAfterIt)
{
    testkit::TempDir dir;
    const QString path = dir.file(QStringLiteral("anonimo.dbf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tableBytes(0x30, {{"NOME", 'C', 5}, {"     ", 'C', 3}, {"DOPO", 'C', 4}}, {" abcdexyzdopo"}));
    file.close();
    try {
        dbf::Table::open(path)->pack();
    } catch (const dbf::TableError& error) {
        EXPECT_EQ(error.code(), ErrorCode::Damaged) << qPrintable(error.message());
        return;
    }
    const auto table = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    ASSERT_EQ(table->schema().count(), 3);
    EXPECT_EQ(table->row(0).raw(2).toByteArray(), QByteArray("dopo"));
}

} // namespace
