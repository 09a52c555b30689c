/*
 * Runs copies of the probe program as separate processes to test that a second copy of the same
 * version gives way to the first. The tests follow each copy through the lines it prints and its
 * exit code. Waiting for the "running" line matters: the probe prints it only once it holds the
 * guard, so the next copy cannot win a race.
 */
#include "testkit/tempdir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kProbe = QStringLiteral(VARDELIO_BINARY_DIR "/tests/singleinstance_probe" VARDELIO_EXE_SUFFIX);

// Each test gets its own runtime folder, so copies of other tests never meet.
class SingleInstanceTest : public ::testing::Test {
protected:
    // The environment has to be set before the process starts, since a running one no longer picks
    // it up. The caller owns the process.
    std::unique_ptr<QProcess> start(const QString& version)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // Where Windows keeps it: the user's temporary folder.
        env.insert(QStringLiteral("TMP"), runtime_.path());
        env.insert(QStringLiteral("TEMP"), runtime_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(kProbe, {version});
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // Returns a null string when no full line comes, either because 10 seconds pass without output
    // or because the process has ended. The caller's comparison then fails instead of hanging.
    static QString nextLine(QProcess& process)
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    // Shared by the copies one test starts, which is how they find each other.
    testkit::TempDir runtime_;
};

TEST_F(SingleInstanceTest, SecondCopyOfSameVersionRaisesTheFirstAndEnds)
{
    auto first = start(QStringLiteral("1.6.10"));
    ASSERT_EQ(nextLine(*first), QStringLiteral("running minimized=1"));

    auto second = start(QStringLiteral("1.6.10"));
    ASSERT_TRUE(second->waitForFinished(10000));
    // The probe returns 3 when tryRun refuses it.
    EXPECT_EQ(second->exitCode(), 3);
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()).trimmed(), QStringLiteral("refused"));

    // The first copy started minimized, so 0 here means its window was restored. It then quits by
    // itself and needs no kill.
    EXPECT_EQ(nextLine(*first), QStringLiteral("raised minimized=0"));
    first->waitForFinished(5000);
}

TEST_F(SingleInstanceTest, CopyOfAnotherVersionRuns)
{
    auto first = start(QStringLiteral("1.6.10"));
    ASSERT_EQ(nextLine(*first), QStringLiteral("running minimized=1"));
    auto other = start(QStringLiteral("1.7.0"));
    EXPECT_EQ(nextLine(*other), QStringLiteral("running minimized=1"));
    // Left alone, each probe would run for 20 seconds before it quits.
    other->kill();
    first->kill();
    other->waitForFinished();
    first->waitForFinished();
}

TEST_F(SingleInstanceTest, GuardOfAKilledCopyDoesNotBlockTheNextStart)
{
    auto first = start(QStringLiteral("1.6.10"));
    ASSERT_EQ(nextLine(*first), QStringLiteral("running minimized=1"));
    // A killed process gets no chance to release its guard. Waiting for its end makes sure the
    // next copy meets only what it left behind.
    first->kill();
    first->waitForFinished();
    auto next = start(QStringLiteral("1.6.10"));
    EXPECT_EQ(nextLine(*next), QStringLiteral("running minimized=1"));
    next->kill();
    next->waitForFinished();
}

} // namespace
