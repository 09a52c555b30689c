/*
 * Waits for the next key press, mouse press or wheel turn through an event filter on the
 * application object, which arm() installs and disarm() removes.
 */
#include "platform/services/nextaction.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

NextActionWatcher::NextActionWatcher(std::function<void()> onAction) : onAction_(std::move(onAction)) {}

NextActionWatcher::~NextActionWatcher() { disarm(); }

void NextActionWatcher::arm()
{
    if (armed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    armed_ = true;
}

void NextActionWatcher::disarm()
{
    if (!armed_)
        return;
    // The watcher may outlive the application object; then there is no filter left to remove, only
    // the flag to reset.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    armed_ = false;
}

bool NextActionWatcher::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Disarmed before the callback, so the callback may arm the watcher again.
        disarm();
        onAction_();
        break;
    default:
        break;
    }
    return false;
}

} // namespace platform
