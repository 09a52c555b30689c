// A program killed at any moment of a backup copy, run as a real second process:
// the next start finds the copy whole, the earlier one or the new one, never a
// table file with the memo file of the other.
#include "model/fixture.h"

#include "model/backup.h"
#include "platform/crash/child.h"
#include "testkit/diskfaults.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString appDirOf(const QString& tablePath) { return QFileInfo(tablePath).absoluteDir().absolutePath() + QStringLiteral("/.."); }

// The child: copies carabidae to Backup over and over until it is killed.
TEST(BackupKillChild, Copy)
{
    if (crashkit::role() != "backup")
        GTEST_SKIP() << "helper of the backup kill test";
    auto table = dbf::Table::open(crashkit::tablePath(), dbf::OpenMode::ReadOnly);
    crashkit::touch(crashkit::tablePath() + QStringLiteral(".ready"));
    for (int round = 0; round < 100000; ++round)
        model::backup::copyTable(*table, appDirOf(crashkit::tablePath()), model::backup::kItalian);
    _exit(0);
}

class BackupKill : public modeltest::ModelTest {};

TEST_F(BackupKill, AKillAtAnyMomentLeavesTheCopyWholeForTheNextStart)
{
    addControlRows();
    for (int i = 0; i < 400; ++i)
        addItalian({.genus = QStringLiteral("Carabus"), .species = QStringLiteral("specie%1").arg(i),
                    .extra = {{QStringLiteral("collnote"), QStringLiteral("Nota %1. ").arg(i).repeated(i % 7 * 10)}}});
    const QString source = tablePath(QStringLiteral("carabidae"));
    const QStringList expected = testkit::contents(*dbf::Table::open(source, dbf::OpenMode::ReadOnly));
    const QString copy = dir.file(QStringLiteral("Backup/bk_carabidae.dbf"));
    const QString ready = source + QStringLiteral(".ready");
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(ready);
        const pid_t child = crashkit::spawnSelf("BackupKillChild.Copy", "backup", source);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(crashkit::waitForFile(ready));
        QThread::msleep(QRandomGenerator::global()->bounded(60));
        kill(child, SIGKILL);
        EXPECT_EQ(crashkit::waitFor(child), -SIGKILL) << "the child ended before it was killed";

        model::backup::finishInterruptedCopies(dir.path());
        const QStringList left = QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Files);
        for (const QString& name : left)
            ASSERT_TRUE(name == u"bk_carabidae.dbf" || name == u"bk_carabidae.fpt") << name.toStdString();
        if (!QFile::exists(copy))
            continue; // killed before the first copy was in place
        ASSERT_EQ(testkit::contents(*dbf::Table::open(copy, dbf::OpenMode::ReadOnly)), expected);
    }
}

} // namespace
