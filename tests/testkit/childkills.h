#pragma once
#include "platform/crash/child.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

// A program killed at random moments: the helper test runs in a child process,
// signals that it has begun by creating ready, and is killed within withinMs.
namespace testkit {

// One round: runs the helper until the kill; false when it never got ready or
// ended by itself (a failure is then reported).
inline bool runAndKill(const char* helperTest, const QByteArray& role, const QString& target, const QString& ready,
                       int withinMs)
{
    QFile::remove(ready);
    const crashkit::Child child = crashkit::spawnSelf(helperTest, role, target);
    EXPECT_TRUE(crashkit::started(child));
    if (!crashkit::started(child))
        return false;
    const bool started = crashkit::waitForFile(ready);
    EXPECT_TRUE(started) << "the child did not begin";
    if (started)
        QThread::msleep(QRandomGenerator::global()->bounded(withinMs));
    crashkit::killHard(child);
    const int ended = crashkit::waitFor(child);
    EXPECT_EQ(ended, crashkit::kKilled) << "the child ended before it was killed";
    return started && ended == crashkit::kKilled;
}

// Kills the helper rounds times, and hands each round's leftovers to check, which
// does what the next start would and looks at the result; stops at the first fatal
// failure.
template <typename Check>
void killAtRandomMoments(const char* helperTest, const QByteArray& role, const QString& target, const QString& ready,
                         int rounds, int withinMs, Check check)
{
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        if (!runAndKill(helperTest, role, target, ready, withinMs))
            return;
        check();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Runs the helper until it ends by itself (killed by what the helper was told),
// at most timeoutMs; gives how it ended, as crashkit::waitFor does.
inline int runToItsEnd(const char* helperTest, const QByteArray& role, const QString& target, int timeoutMs = 30000)
{
    const crashkit::Child child = crashkit::spawnSelf(helperTest, role, target);
    if (!crashkit::started(child))
        return -1000;
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        int how = 0;
        if (crashkit::ended(child, &how))
            return how;
        QThread::msleep(5);
    }
    crashkit::killHard(child);
    crashkit::waitFor(child);
    return -1000;
}

} // namespace testkit
