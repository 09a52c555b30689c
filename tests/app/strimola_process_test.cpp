#include "testkit/tempdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Generous, for a loaded machine: each wait ends as soon as its condition holds.
constexpr int kLongWaitMs = 60000;

// The real executable copied alone into an empty folder: it brings its own
// Data, and each test has its own runtime folder for the single-instance guard.
class StrimolaProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QStringLiteral(VARDELIO_BINARY_DIR "/app/Strimola" VARDELIO_EXE_SUFFIX);
        ASSERT_TRUE(QFile::copy(built, executable()));
    }

    void TearDown() override
    {
        for (auto& process : processes_) {
            process->kill();
            process->waitForFinished();
        }
    }

    QString executable() const { return app_.file(QStringLiteral("Strimola" VARDELIO_EXE_SUFFIX)); }

    QProcess& start() { return start(executable()); }

    QProcess& start(const QString& program)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // Where Windows keeps it: the user's temporary folder.
        env.insert(QStringLiteral("TMP"), runtime_.path());
        env.insert(QStringLiteral("TEMP"), runtime_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(program, {});
        EXPECT_TRUE(process->waitForStarted(kLongWaitMs));
        processes_.push_back(std::move(process));
        return *processes_.back();
    }

    // Until the file exists (or, with present false, until it is gone).
    bool waitForFile(const QString& name, bool present = true) const
    {
        QElapsedTimer clock;
        clock.start();
        while (QFile::exists(app_.file(name)) != present) {
            if (clock.hasExpired(kLongWaitMs))
                return false;
            QThread::msleep(25);
        }
        return true;
    }

    // Start-up has passed the guard once it has upgraded the tables.
    bool waitUntilPastTheGuard() const { return waitForFile(QStringLiteral("Data/pivot.dbf")); }

    testkit::TempDir app_;
    testkit::TempDir runtime_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(StrimolaProcessTest, SecondCopyEndsAtOnceUnlessMultipleRunAllowsOne)
{
    QProcess& first = start();
    ASSERT_TRUE(waitUntilPastTheGuard());
    EXPECT_TRUE(QDir(app_.file(QStringLiteral("Data"))).exists());

    QProcess& second = start();
    ASSERT_TRUE(second.waitForFinished(kLongWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The extra copy works on a collection of its own: the running copy holds
    // the tables of its folder, and a copy there is told they are in use.
    testkit::TempDir other;
    const QString otherProgram = other.file(QStringLiteral("Strimola" VARDELIO_EXE_SUFFIX));
    ASSERT_TRUE(QFile::copy(executable(), otherProgram));
    QFile permission(other.file(QStringLiteral("multiplerun.mem")));
    ASSERT_TRUE(permission.open(QIODevice::WriteOnly));
    permission.close();
    QProcess& allowed = start(otherProgram);
    QElapsedTimer clock;
    clock.start();
    while (permission.exists() && !clock.hasExpired(kLongWaitMs))
        QThread::msleep(25);
    EXPECT_FALSE(permission.exists()) << "the allowed copy uses up the permission";
    EXPECT_FALSE(allowed.waitForFinished(1500)) << "the copy allowed by multiplerun.mem must keep running";

    QProcess& next = start(otherProgram);
    EXPECT_TRUE(next.waitForFinished(kLongWaitMs)) << "the permission is used up by one start";
    EXPECT_EQ(next.exitStatus(), QProcess::NormalExit) << "sent away by the guard, not by a box it cannot show";
}

// A copy that the guard sends away writes nothing before it ends, not even
// the Data it would create in a folder of its own that has none yet.
TEST_F(StrimolaProcessTest, ACopySentAwayByTheGuardLeavesItsFolderAsItFoundIt)
{
    QProcess& first = start();
    ASSERT_TRUE(waitUntilPastTheGuard());

    testkit::TempDir other;
    ASSERT_TRUE(QFile::copy(executable(), other.file(QStringLiteral("Strimola" VARDELIO_EXE_SUFFIX))));
    QProcess& second = start(other.file(QStringLiteral("Strimola" VARDELIO_EXE_SUFFIX)));
    ASSERT_TRUE(second.waitForFinished(kLongWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Strimola" VARDELIO_EXE_SUFFIX)});
    EXPECT_EQ(first.state(), QProcess::Running);
}

// The system ends a session's programs with SIGTERM: the copy leaves through
// its shutdown path (closing steps, tables closed) and ends normally.
TEST_F(StrimolaProcessTest, ASystemShutdownEndsTheCopyThroughItsShutdownPath)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows ends a session's programs through messages to their windows, and a copy on the "
                    "offscreen platform has none; TerminationWatch's tests send it the message";
#endif
    QProcess& copy = start();
    // The main window writes the backup date as it loads the tables.
    ASSERT_TRUE(waitForFile(QStringLiteral("Backup/ultimo.mem")));
    copy.terminate();
    ASSERT_TRUE(copy.waitForFinished(kLongWaitMs));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("ERRORI.txt"))));
}

} // namespace
