#pragma once
#include <QObject>
#include <memory>

namespace platform {

// Turns the system's requests to end the program into one signal of the main
// thread, so that a shutdown of the system ends the application through its
// own shutdown path instead of killing it mid-way. On Linux these are SIGTERM,
// SIGHUP and SIGINT; on Windows the console events (Ctrl+C, Ctrl+Break, closing
// the console, log-off, shutdown) and the end of the session.
// One watch at a time per process.
class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

    bool requested() const { return requested_; }

signals:
    // Emitted once, for the first request; later ones find the shutdown under way.
    void terminationRequested();

private:
    class Source; // the system's half, one per platform
    void take();

    std::unique_ptr<Source> source_;
    bool requested_ = false;
};

} // namespace platform
