#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace app {

// Turns the end-of-session signals of the system (SIGTERM, SIGHUP, SIGINT)
// into an event of the main thread, so that a shutdown of the system ends the
// application through its own shutdown path instead of killing it mid-way.
class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

    bool requested() const { return requested_; }

signals:
    void terminationRequested();

private:
    void takeSignal();

    std::unique_ptr<QSocketNotifier> notifier_;
    bool requested_ = false;
};

} // namespace app
