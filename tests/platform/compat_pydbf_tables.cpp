// Tables written by python3-dbf (Visual FoxPro, FoxPro 2.x and dBase III
// flavours) read by our engine with the values python3-dbf put in them.
#include "compat/compat_support.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using compat::runProcess;

// The fixtures with the values they hold, in a fresh folder; empty on failure.
QJsonObject makeFixtures(const testkit::TempDir& dir)
{
    const auto made = runProcess(compat::python, {compat::scriptPath(QStringLiteral("make_pydbf_fixtures.py")), dir.path()});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    QFile file(dir.file(QStringLiteral("expected.json")));
    if (made.exitCode != 0 || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(PythonDbfTables, ReadByEngineWithTheWrittenValues)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    if (const auto missing = compat::pythonMissing())
        GTEST_SKIP() << qPrintable(*missing);
    testkit::TempDir dir;
    const QJsonObject expected = makeFixtures(dir);
    ASSERT_FALSE(expected.isEmpty());

    // Version bytes as python3-dbf writes them for each flavour.
    const std::map<QString, int> versions = {
        {QStringLiteral("vfp_mixed.dbf"), 0x30}, {QStringLiteral("vfp_block1.dbf"), 0x30},
        {QStringLiteral("vfp_block64.dbf"), 0x30}, {QStringLiteral("fox_memo.dbf"), 0xF5},
        {QStringLiteral("db3_memo.dbf"), 0x83},  {QStringLiteral("db3_plain.dbf"), 0x03},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        try {
            const auto table = dbf::Table::open(dir.file(it.key()), dbf::OpenMode::ReadOnly);
            ASSERT_TRUE(versions.count(it.key())) << "no version listed for this fixture";
            EXPECT_EQ(table->version(), versions.at(it.key()));
            EXPECT_EQ(table->codePage().number(), 1252);
            const QStringList diffs = compat::differences(it.value().toObject(), compat::dumpTable(*table));
            EXPECT_TRUE(diffs.isEmpty()) << qPrintable(diffs.join(u'\n'));
        } catch (const dbf::TableError& error) {
            ADD_FAILURE() << "TableError " << int(error.code()) << ": " << qPrintable(error.message());
        }
    }
}

// Our pack rewrites a Visual FoxPro table and its memo in place: python3-dbf
// and python3-dbfread must still read it, with the deleted rows gone. The
// older formats are read-only for us and must refuse clearly.
TEST(PythonDbfTables, PackedByEngineStillReadByPython)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    if (const auto missing = compat::pythonMissing())
        GTEST_SKIP() << qPrintable(*missing);
    testkit::TempDir dir;
    const QJsonObject expected = makeFixtures(dir);
    ASSERT_FALSE(expected.isEmpty());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        const bool visualFoxPro = it.key().startsWith(u"vfp_");
        try {
            auto table = dbf::Table::open(dir.file(it.key()), dbf::OpenMode::Exclusive);
            table->pack();
            table->close();
            EXPECT_TRUE(visualFoxPro) << "an older format was rewritten";
        } catch (const dbf::TableError& error) {
            EXPECT_FALSE(visualFoxPro) << qPrintable(error.message());
            EXPECT_EQ(error.code(), dbf::ErrorCode::ReadOnly) << qPrintable(error.message());
            continue;
        }
        QJsonObject packed = it.value().toObject();
        packed[u"deleted"] = QJsonArray();
        for (const QString& reader : {QStringLiteral("dbfread"), QStringLiteral("dbf")}) {
            SCOPED_TRACE(qPrintable(reader));
            const auto dumped = runProcess(compat::python, {compat::scriptPath(QStringLiteral("dump_table.py")), reader,
                                                            dir.file(it.key())});
            ASSERT_EQ(dumped.exitCode, 0) << dumped.err.constData();
            const QStringList diffs = compat::differences(packed, QJsonDocument::fromJson(dumped.out).object());
            EXPECT_TRUE(diffs.isEmpty()) << qPrintable(diffs.join(u'\n'));
        }
    }
}

} // namespace
