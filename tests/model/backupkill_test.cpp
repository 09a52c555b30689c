// A program killed at any moment of a backup, run as a real second process: the
// next start finds every copy whole, the earlier one or the new one, never a table
// file with the memo file of the other, and every generation a whole set.
#include "model/fixture.h"

#include "model/backup.h"
#include "model/generations.h"
#include "data/handover.h"
#include "data/leftovers.h"
#include "testkit/childkills.h"
#include "testkit/diskfaults.h"

#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <map>

// A kill at one exact moment: in a child told so, the rename that would put the
// file named by VARDELIO_KILL_AT_RENAME in place (the end of its path) kills the
// program instead. Every other rename goes ahead as usual. Windows renames through
// its own calls, which cannot be replaced like this.
#ifndef _WIN32
extern "C" int rename(const char* from, const char* to)
{
    if (!crashkit::role().isEmpty()) {
        const QByteArray doomed = qgetenv("VARDELIO_KILL_AT_RENAME");
        if (!doomed.isEmpty() && QByteArrayView(to).endsWith(doomed))
            crashkit::dieHard();
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
#endif

namespace {

namespace backup = model::backup;

QString appDirOf(const QString& tablePath) { return QFileInfo(tablePath).absoluteDir().absolutePath() + QStringLiteral("/.."); }

// The child: copies carabidae to Backup over and over until it is killed.
TEST(BackupKillChild, Copy)
{
    if (crashkit::role() != "backup")
        GTEST_SKIP() << "helper of the backup kill test";
    auto table = dbf::Table::open(crashkit::tablePath(), dbf::OpenMode::ReadOnly);
    crashkit::touch(crashkit::tablePath() + QStringLiteral(".ready"));
    for (int round = 0; round < 100000; ++round)
        backup::copyTable(*table, appDirOf(crashkit::tablePath()), backup::kItalian);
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
    testkit::killAtRandomMoments("BackupKillChild.Copy", "backup", source, source + QStringLiteral(".ready"), 30, 60, [&] {
        backup::finishInterruptedCopies(dir.path());
        const QStringList left = QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Files);
        for (const QString& name : left)
            ASSERT_TRUE(name == u"bk_carabidae.dbf" || name == u"bk_carabidae.fpt") << name.toStdString();
        if (!QFile::exists(copy))
            return; // killed before the first copy was in place
        ASSERT_EQ(testkit::contents(*dbf::Table::open(copy, dbf::OpenMode::ReadOnly)), expected);
    });
}

// The whole generation backup. The tables come in two versions whose memo text
// differs in length, backed up on alternate days, so that a copy's table file
// with the memo file of the other version shows.
constexpr char kVersions[] = "Versioni";
const QDate kFirstDay(2026, 11, 20);

int versionOf(const QDate& day) { return int(day.toJulianDay() % 2); }
QString versionFolder(const QString& appDir, int version) { return appDir + QStringLiteral("/%1/%2").arg(QLatin1String(kVersions)).arg(version); }

// The days of the dated folders in Backup, oldest first.
std::vector<QDate> generationDays(const QString& appDir)
{
    std::vector<QDate> days;
    for (const QString& name : QDir(appDir + QStringLiteral("/Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QDate day = QDate::fromString(name, Qt::ISODate); day.isValid())
            days.push_back(day);
    std::sort(days.begin(), days.end());
    return days;
}

// The child: one generation after another, each day twice (the second replaces the
// first), from the day after the newest one there, until it is killed.
TEST(BackupKillChild, Generations)
{
    if (crashkit::role() != "generations")
        GTEST_SKIP() << "helper of the generation kill test";
    const QString appDir = crashkit::tablePath();
    std::map<QString, std::unique_ptr<dbf::Table>> versions[2];
    for (int version : {0, 1})
        for (const QString& name : backup::backedUpTables())
            versions[version][name] =
                dbf::Table::open(versionFolder(appDir, version) + u'/' + name + QStringLiteral(".dbf"), dbf::OpenMode::ReadOnly);
    const std::vector<QDate> days = generationDays(appDir);
    crashkit::touch(appDir + QStringLiteral("/ready"));
    for (QDate day = days.empty() ? kFirstDay : days.back().addDays(1);; day = day.addDays(1))
        for (int again = 0; again < 2; ++again) {
            backup::GenerationWriter writer(appDir, day);
            for (const QString& name : backup::backedUpTables())
                writer.add(name, *versions[versionOf(day)][name]);
            writer.commit();
        }
}

TEST_F(BackupKill, AKillAtAnyMomentOfAGenerationLeavesEveryGenerationWhole)
{
    addControlRows();
    for (int i = 0; i < 120; ++i) {
        const dbf::RowValues note = {{QStringLiteral("collnote"), QStringLiteral("Nota %1. ").arg(i).repeated(i % 5 * 12)}};
        addItalian({.genus = QStringLiteral("Carabus"), .species = QStringLiteral("specie%1").arg(i), .extra = note});
        addWorld({.genus = QStringLiteral("Nebria"), .species = QStringLiteral("specie%1").arg(i), .extra = note});
        append(QStringLiteral("collez"), {{QStringLiteral("taxon"), QStringLiteral("Carabus specie%1").arg(i)},
                                          {QStringLiteral("localita"), QStringLiteral("Località %1").arg(i)}});
    }
    // Version 1 has other memo text, of other lengths, and other lots.
    std::map<QString, QStringList> expected[2];
    for (int version : {0, 1}) {
        for (const QString& name : backup::backedUpTables()) {
            auto table = dbf::Table::open(tablePath(name));
            for (int row = 0; version == 1 && row < table->rowCount(); ++row)
                table->setValue(row, name == u"collez" ? u"localita" : u"collnote",
                                name == u"collez" ? QStringLiteral("Altrove %1").arg(row)
                                                  : QStringLiteral("Altra nota %1").arg(row).repeated(row % 3 * 9 + 1));
            const QString copy = versionFolder(dir.path(), version) + u'/' + name + QStringLiteral(".dbf");
            QDir().mkpath(QFileInfo(copy).path());
            table->copyTo(copy);
            expected[version][name] = testkit::contents(*dbf::Table::open(copy, dbf::OpenMode::ReadOnly));
        }
    }
    for (const QString& name : backup::backedUpTables())
        ASSERT_NE(expected[0][name], expected[1][name]) << name.toStdString();
    // The files of one whole set of copies, as a generation holds them.
    QStringList setFiles;
    for (const QString& file : QDir(versionFolder(dir.path(), 0)).entryList(QDir::Files))
        setFiles << backup::copyName(file);
    setFiles.sort();
    ASSERT_TRUE(setFiles.contains(QStringLiteral("bk_carabidae.fpt"))) << setFiles.join(u' ').toStdString();

    const QString backupFolder = dir.file(QStringLiteral("Backup"));
    const auto copyIsAVersion = [&](const QString& folder, const QString& name, const std::vector<int>& versions) {
        const QStringList copy = testkit::contents(
            *dbf::Table::open(folder + u'/' + backup::copyName(name) + QStringLiteral(".dbf"), dbf::OpenMode::ReadOnly));
        return std::any_of(versions.begin(), versions.end(), [&](int v) { return copy == expected[v][name]; });
    };
    QString killedAt; // the copy whose memo file the child was killed before renaming
    const auto nextStart = [&] {
        if (!killedAt.isEmpty()) {
            // Its table file is in place, its memo file is not.
            EXPECT_TRUE(QFileInfo::exists(killedAt + QStringLiteral(".dbf.commit")));
            EXPECT_FALSE(QFileInfo::exists(killedAt + QStringLiteral(".dbf.new")));
            ASSERT_TRUE(QFileInfo::exists(killedAt + QStringLiteral(".fpt.new"))) << "not killed between the renames";
        }
        backup::finishInterruptedCopies(dir.path());
        backup::finishInterruptedGenerations(dir.path());

        // No draft, nor a generation half swapped in or half removed, is left.
        for (const QString& name : QDir(backupFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QDate::fromString(name, Qt::ISODate).isValid()) << name.toStdString();
        for (const QDate& day : generationDays(dir.path())) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            const QString folder = backup::generationFolder(dir.path(), day);
            ASSERT_EQ(QDir(folder).entryList(QDir::Files), setFiles);
            for (const QString& name : backup::backedUpTables())
                EXPECT_TRUE(copyIsAVersion(folder, name, {versionOf(day)})) << name.toStdString();
        }
        // The copies in Backup itself are replaced one by one, each whole.
        const QStringList loose = QDir(backupFolder).entryList(QDir::Files);
        for (const QString& file : loose)
            ASSERT_TRUE(setFiles.contains(file)) << file.toStdString();
        for (const QString& name : backup::backedUpTables())
            if (loose.contains(backup::copyName(name) + QStringLiteral(".dbf"))) {
                EXPECT_TRUE(copyIsAVersion(backupFolder, name, {0, 1})) << name.toStdString();
            }
    };
    const QString ready = dir.file(QStringLiteral("ready"));
    testkit::killAtRandomMoments("BackupKillChild.Generations", "generations", dir.path(), ready, 30, 150, nextStart);

    // And between the renames of one copy's table and memo files, in Backup itself
    // and in the draft of a generation.
#ifdef _WIN32
    ASSERT_FALSE(HasFatalFailure());
    GTEST_SKIP() << "the kills at random moments passed; a kill at one exact rename needs the C library's "
                    "rename, which Windows does not call";
#endif
    struct Moment {
        const char* copy; // the end of its path, without extension
        bool inBackup;
    };
    for (const Moment& moment : {Moment{"/Backup/bk_carabidae", true}, Moment{"/Backup/bk_wcarabidae", true},
                                 Moment{".new/bk_carabidae", false}}) {
        SCOPED_TRACE(moment.copy);
        ASSERT_FALSE(HasFatalFailure());
        qputenv("VARDELIO_KILL_AT_RENAME", QByteArray(moment.copy) + ".fpt");
        const std::vector<QDate> days = generationDays(dir.path());
        ASSERT_FALSE(days.empty());
        // The draft is the one of the day after the newest generation.
        killedAt = moment.inBackup ? dir.path() + QString::fromLatin1(moment.copy)
                                   : backup::generationFolder(dir.path(), days.back().addDays(1)) + QString::fromLatin1(moment.copy);
        const int ended = testkit::runToItsEnd("BackupKillChild.Generations", "generations", dir.path());
        qunsetenv("VARDELIO_KILL_AT_RENAME");
        ASSERT_EQ(ended, crashkit::kKilled);
        nextStart();
    }

    // The generations went on day after day, and the old ones were removed.
    const std::vector<QDate> days = generationDays(dir.path());
    ASSERT_FALSE(days.empty());
    EXPECT_GT(days.back(), kFirstDay.addDays(backup::kNewestKept)) << "too few generations were written";
    EXPECT_LE(days.size(), std::size_t(backup::kNewestKept + backup::kMonthsKept + 1));
    EXPECT_NE(days.front(), kFirstDay);
}

// The child: writes the backup date file over and over, another date each time.
TEST(BackupKillChild, DateFile)
{
    if (crashkit::role() != "datefile")
        GTEST_SKIP() << "helper of the date file kill test";
    const QString appDir = crashkit::tablePath();
    crashkit::touch(appDir + QStringLiteral("/ready"));
    for (int n = 0;; ++n)
        data::handover::writeBackupDate(appDir, kFirstDay.addDays(n % 400));
}

// A kill during the write of the date file leaves its temporary file beside it;
// the next start removes that, and only that, and finds the date readable.
TEST_F(BackupKill, AKillWhileTheDateFileIsWrittenLeavesNothingAfterTheNextStart)
{
    const QString backupFolder = dir.file(QStringLiteral("Backup"));
    QDir().mkpath(backupFolder);
    data::handover::writeBackupDate(dir.path(), kFirstDay);
    // Files of the user's with names near ours stay.
    const QStringList others = {QStringLiteral(".ultimo.mem.tmp"), QStringLiteral("ultimo.mem.0badcafe.tmp"),
                                QStringLiteral(".appunti.txt")};
    for (const QString& name : others)
        crashkit::touch(backupFolder + u'/' + name);
    const auto nextStart = [&](bool mustHaveLeft) {
        const QStringList before = QDir(backupFolder).entryList({QStringLiteral(".ultimo.mem.*.tmp")}, QDir::Files | QDir::Hidden);
        if (mustHaveLeft) {
            EXPECT_EQ(before.size(), 1) << "not killed before the rename";
        }
        data::leftovers::removeAll(dir.path());
        QStringList after = QDir(backupFolder).entryList(QDir::Files | QDir::Hidden);
        after.sort();
        QStringList expected = others + QStringList{QStringLiteral("ultimo.mem")};
        expected.sort();
        EXPECT_EQ(after, expected);
        const data::handover::Reading<QDate> date = data::handover::readBackupDate(dir.path());
        EXPECT_FALSE(date.unreadable);
        EXPECT_TRUE(date.value.has_value());
    };
    // At random moments.
    testkit::killAtRandomMoments("BackupKillChild.DateFile", "datefile", dir.path(), dir.file(QStringLiteral("ready")), 20,
                                 30, [&] { nextStart(false); });
#ifdef _WIN32
    ASSERT_FALSE(HasFatalFailure());
    GTEST_SKIP() << "the kills at random moments passed; a kill at one exact rename needs the C library's "
                    "rename, which Windows does not call";
#endif
    // And at the very moment the finished temporary file would take the name.
    qputenv("VARDELIO_KILL_AT_RENAME", "/Backup/ultimo.mem");
    const int ended = testkit::runToItsEnd("BackupKillChild.DateFile", "datefile", dir.path());
    qunsetenv("VARDELIO_KILL_AT_RENAME");
    ASSERT_EQ(ended, crashkit::kKilled);
    nextStart(true);
}

} // namespace
