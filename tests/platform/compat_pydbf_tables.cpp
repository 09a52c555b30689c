// Tables written by python3-dbf (Visual FoxPro, FoxPro 2.x and dBase III
// flavours) read by our engine with the values python3-dbf put in them.
#include "compat/compat_support.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using compat::runProcess;

TEST(PythonDbfTables, ReadByEngineWithTheWrittenValues)
{
    if (const auto missing = compat::pythonMissing())
        GTEST_SKIP() << qPrintable(*missing);
    testkit::TempDir dir;
    const auto made = runProcess(compat::python, {compat::scriptPath(QStringLiteral("make_pydbf_fixtures.py")), dir.path()});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    QFile file(dir.file(QStringLiteral("expected.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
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

} // namespace
