/*
 * Turns a plain F1 key press into a help page: the event filter starts from the focus, topicFor
 * climbs the parents to the first positive topic, and open records it and shows its page.
 */
#include "contexthelp.h"

#include "windows/support/help/helpwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace windows {

ContextHelp::ContextHelp(QObject* parent) : QObject(parent) {}

int ContextHelp::topicFor(const QObject* widget)
{
    for (const QObject* object = widget; object; object = object->parent()) {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(object)) {
            // Without a current cell the index is invalid and its data converts to 0, so the
            // search goes on with the grid's own property.
            const int cellTopic = view->currentIndex().data(kTopicRole).toInt();
            if (cellTopic > 0)
                return cellTopic;
        }
        const QVariant topic = object->property(kTopicProperty);
        if (topic.isValid() && topic.toInt() > 0)
            return topic.toInt();
    }
    return 0;
}

void ContextHelp::open(int topic)
{
    lastTopic_ = topic;
    HelpWindow::open(topic);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        QObject* focus = QApplication::focusWidget();
        open(topicFor(focus ? focus : watched));
        // The key is consumed, so the focused widget does not see this F1.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace windows
