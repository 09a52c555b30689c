#include "termination.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#else
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

// The console events arrive on a thread of the system's and are handed to the
// main thread; the end of the session arrives as window messages on the main
// thread itself, seen through a native event filter before Qt handles them.
class TerminationWatch::Source : public QAbstractNativeEventFilter {
public:
    explicit Source(TerminationWatch& watch) : watch_(watch)
    {
        active = &watch;
        SetConsoleCtrlHandler(onConsoleEvent, TRUE);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~Source() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        SetConsoleCtrlHandler(onConsoleEvent, FALSE);
        active = nullptr;
        // The shutdown path is behind us: a console handler may let the system end the process.
        SetEvent(shutdownPassed());
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG" && type != "windows_dispatcher_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // WM_QUERYENDSESSION is left to Qt, which does not object: the session may
        // still be kept going by another program, so nothing is closed yet. Once
        // WM_ENDSESSION returns the process is ended, so the shutdown path runs now;
        // Qt's own handling then emits aboutToQuit. It comes once per top-level window.
        if (msg->message == WM_ENDSESSION && msg->wParam)
            watch_.take();
        return false;
    }

private:
    // Created once and never closed: a console handler may still wait on it
    // while the watch goes away.
    static HANDLE shutdownPassed()
    {
        static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return event;
    }

    static BOOL WINAPI onConsoleEvent(DWORD event)
    {
        switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
        }
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return FALSE;
        QMetaObject::invokeMethod(
            application, [] {
                if (active)
                    active->take();
            },
            Qt::QueuedConnection);
        // For these the system ends the process as soon as the handler returns (or
        // when its grace time is over): wait for the shutdown path to be done.
        if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
            WaitForSingleObject(shutdownPassed(), INFINITE);
        return TRUE;
    }

    static inline TerminationWatch* active = nullptr; // read and written on the main thread only
    TerminationWatch& watch_;
};

#else

namespace {

int signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Only async-signal-safe work here: one byte down the socket pair.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

// A signal handler may do almost nothing: it writes to a socket pair whose
// other end wakes the main thread's event loop.
class TerminationWatch::Source {
public:
    explicit Source(TerminationWatch& watch)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
            return;
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &watch, [&watch] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
            watch.take();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : kSignals)
            ::sigaction(signal, &action, nullptr);
    }

    ~Source()
    {
        if (!notifier_)
            return;
        for (int signal : kSignals)
            ::signal(signal, SIG_DFL);
        notifier_.reset();
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

#endif

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent), source_(std::make_unique<Source>(*this)) {}

TerminationWatch::~TerminationWatch() = default;

void TerminationWatch::take()
{
    if (requested_)
        return;
    requested_ = true;
    emit terminationRequested();
}

} // namespace platform
