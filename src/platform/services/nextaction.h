#pragma once
#include <QObject>
#include <functional>

namespace platform {

// Calls its callback once, at the next key or mouse press anywhere in the
// application. The event itself goes on to its receiver: the notice vanishes,
// the action still happens.
class NextActionWatcher : public QObject {
public:
    explicit NextActionWatcher(std::function<void()> onAction);
    ~NextActionWatcher() override;
    void arm();
    void disarm();
    bool armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onAction_;
    bool armed_ = false;
};

} // namespace platform
