// Damaged and unusual files must give a TableError (or read cleanly), never a
// crash, a hang or a huge allocation. Cases found by the fuzz target are
// marked as such; the rest are damages a file can suffer in practice.
#include "../../tools/fuzz/read_every_value.h"
#include "compat/table_bytes.h"
#include "testkit/tempdir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using compat::FieldBytes;
using compat::fptBytes;
using compat::le32;
using compat::putBE32;
using compat::putLE16;
using compat::putLE32;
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

QByteArray plainTable()
{
    return tableBytes(0x30, {{"NOME", 'C', 8}, {"N", 'N', 6, 2}, {"OK", 'L', 1}, {"D", 'D', 8}},
                      {" uno       1.50T20240229", "*due     ******?        "});
}

const DamagedCase cases[] = {
    {"empty file", [](QByteArray*) { return QByteArray(); }, Expect::Error},
    {"header cut short", [](QByteArray*) { return plainTable().left(20); }, Expect::Error},
    {"unknown version byte", [](QByteArray*) { auto b = plainTable(); b[0] = 0x7F; return b; }, Expect::Error, ErrorCode::NotATable},
    {"records cut short", [](QByteArray*) { return plainTable().chopped(10); }, Expect::Error, ErrorCode::Damaged},
    {"record count far beyond the file", [](QByteArray*) { auto b = plainTable(); putLE32(b, 4, 0x7FFFFFFF); return b; },
     Expect::Error, ErrorCode::Damaged},
    {"header length inside the descriptors", [](QByteArray*) { auto b = plainTable(); putLE16(b, 8, 40); return b; },
     Expect::Error},
    {"record length smaller than the fields", [](QByteArray*) { auto b = plainTable(); putLE16(b, 10, 5); return b; },
     Expect::Error},
    {"record length zero", [](QByteArray*) { auto b = plainTable(); putLE16(b, 10, 0); return b; }, Expect::Error},
    {"field of width zero", [](QByteArray*) { return tableBytes(0x30, {{"NOME", 'C', 0}}, {" "}); },
     Expect::Either},
    {"unknown field type", [](QByteArray*) { return tableBytes(0x30, {{"NOME", 'Z', 3}}, {" abc"}); },
     Expect::Either},
    {"numbers, logicals and dates that are not", [](QByteArray*) {
         return tableBytes(0x30, {{"N", 'N', 6, 2}, {"OK", 'L', 1}, {"D", 'D', 8}, {"T", 'T', 8}},
                           {" 1a.-+ X20241399\xff\xff\xff\x7f\xff\xff\xff\xff", " ------\x01" "00000000" + QByteArray(8, '\0')});
     },
     Expect::Clean},
    {"deletion byte zero", [](QByteArray*) { auto b = plainTable(); b[b.indexOf(" uno")] = '\0'; return b; },
     Expect::Clean},
    {"no end-of-file mark", [](QByteArray*) { return plainTable().chopped(1); }, Expect::Clean},
    {"memo file missing", [](QByteArray* memo) { auto b = memoTable(memo); memo->clear(); return b; },
     Expect::Error, ErrorCode::MemoMissing},
    {"memo block past the end", [](QByteArray* memo) {
         auto b = memoTable(memo);
         putLE32(b, b.indexOf(" due") + 9, 100000);
         return b;
     },
     Expect::Error, ErrorCode::MemoDamaged},
    {"memo length past the end", [](QByteArray* memo) {
         auto b = memoTable(memo);
         putBE32(*memo, 512 + 64 + 4, 0xFFFFFFF0u);
         return b;
     },
     Expect::Error, ErrorCode::MemoDamaged},
    {"memo pointer into the memo header", [](QByteArray* memo) {
         auto b = memoTable(memo);
         putLE32(b, b.indexOf(" uno") + 9, 1);
         return b;
     },
     Expect::Either},
    {"memo file shorter than its header", [](QByteArray* memo) {
         auto b = memoTable(memo);
         memo->truncate(100);
         return b;
     },
     Expect::Error, ErrorCode::MemoDamaged},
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
