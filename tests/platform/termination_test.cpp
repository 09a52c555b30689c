/*
 * Raises the end-of-session signals in the test process itself and checks that a living watch
 * turns them into one Qt signal on the main thread. Once the watch is destroyed, the default
 * handling must be back. The tests are built only where the system is not Windows.
 */
#include "platform/termination.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>

namespace {

TEST(TerminationWatch, EachEndOfSessionSignalBecomesOneRequestOnTheMainThread)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A new watch for each signal, because requested() stays true once a request has come.
        platform::TerminationWatch watch;
        bool onMainThread = false;
        QObject::connect(&watch, &platform::TerminationWatch::terminationRequested, [&onMainThread] {
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        QSignalSpy requests(&watch, &platform::TerminationWatch::terminationRequested);
        EXPECT_FALSE(watch.requested());
        ::raise(signal);
        ::raise(signal); // the shutdown is under way already
        // The request arrives through the event loop, which wait() runs; nothing is counted before
        // that.
        ASSERT_TRUE(requests.wait(60000)) << signal;
        QTest::qWait(50); // room for a wrong second request
        EXPECT_EQ(requests.count(), 1) << signal;
        EXPECT_TRUE(watch.requested());
        EXPECT_TRUE(onMainThread);
    }
}

TEST(TerminationWatch, AWatchThatIsGoneGivesTheSignalsBackToTheSystem)
{
    { platform::TerminationWatch watch; }
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction current = {};
        // With a null new action, sigaction only reads the current one.
        ASSERT_EQ(::sigaction(signal, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signal;
    }
}

} // namespace
#endif
