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
#else
#include <windows.h>

namespace {

// Waits until the watch has asked for the shutdown, then a little more for a wrong second request.
void expectOneRequest(const QSignalSpy& requests, const platform::TerminationWatch& watch)
{
    for (int waited = 0; waited < 60000 && requests.count() == 0; waited += 10)
        QTest::qWait(10);
    QTest::qWait(50);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(watch.requested());
}

// Ctrl+C in the console the program was started from (a console of its own
// here, since the one a test runner gives may take no events).
TEST(TerminationWatch, ACtrlCInTheConsoleBecomesOneRequestOnTheMainThread)
{
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    platform::TerminationWatch watch;
    bool onMainThread = false;
    QObject::connect(&watch, &platform::TerminationWatch::terminationRequested, [&onMainThread] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    QSignalSpy requests(&watch, &platform::TerminationWatch::terminationRequested);
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)); // the shutdown is under way already
    expectOneRequest(requests, watch);
    EXPECT_TRUE(onMainThread);
}

// Log-off and shutdown end the session with WM_ENDSESSION (wParam true);
// a session whose end was called off (false) goes on.
TEST(TerminationWatch, TheEndOfTheSessionBecomesOneRequestAndACalledOffEndNone)
{
    platform::TerminationWatch watch;
    QSignalSpy requests(&watch, &platform::TerminationWatch::terminationRequested);
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_ENDSESSION, FALSE, 0));
    QTest::qWait(100);
    EXPECT_EQ(requests.count(), 0);
    EXPECT_FALSE(watch.requested());
    for (int window = 0; window < 2; ++window) // it comes once for every top-level window
        ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_ENDSESSION, TRUE, 0));
    expectOneRequest(requests, watch);
}

} // namespace
#endif
