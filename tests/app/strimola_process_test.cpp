#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The real executable copied alone into an empty folder: it brings its own
// Data, and each test has its own runtime folder for the single-instance guard.
class StrimolaProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QStringLiteral(VARDELIO_BINARY_DIR "/app/Strimola");
        ASSERT_TRUE(QFile::copy(built, executable()));
    }

    void TearDown() override
    {
        for (auto& process : processes_) {
            process->kill();
            process->waitForFinished();
        }
    }

    QString executable() const { return app_.file(QStringLiteral("Strimola")); }

    QProcess& start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start(executable(), {});
        EXPECT_TRUE(process->waitForStarted(5000));
        processes_.push_back(std::move(process));
        return *processes_.back();
    }

    // Start-up has passed the guard once it has upgraded the tables.
    bool waitUntilPastTheGuard() const
    {
        for (int i = 0; i < 200; ++i) {
            if (QFile::exists(app_.file(QStringLiteral("Data/pivot.dbf"))))
                return true;
            QThread::msleep(25);
        }
        return false;
    }

    void touch(const QString& name) const
    {
        QFile file(app_.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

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
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.state(), QProcess::Running);

    touch(QStringLiteral("multiplerun.mem"));
    QProcess& allowed = start();
    EXPECT_FALSE(allowed.waitForFinished(1500)) << "the copy allowed by multiplerun.mem must keep running";
    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("multiplerun.mem"))));

    QProcess& next = start();
    EXPECT_TRUE(next.waitForFinished(10000)) << "the permission is used up by one start";
}

// The system ends a session's programs with SIGTERM: the copy leaves through
// its shutdown path (closing steps, tables closed) and ends normally.
TEST_F(StrimolaProcessTest, ASystemShutdownEndsTheCopyThroughItsShutdownPath)
{
    QProcess& copy = start();
    ASSERT_TRUE(waitUntilPastTheGuard());
    QThread::msleep(500);
    copy.terminate();
    ASSERT_TRUE(copy.waitForFinished(10000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("ERRORI.txt"))));
}

} // namespace
