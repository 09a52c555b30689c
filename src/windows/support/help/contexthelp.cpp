#include "contexthelp.h"

#include "support/help/helppages.h"
#include "platform/services/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace windows {

ContextHelp::ContextHelp(QString appDir, QObject* parent) : QObject(parent), appDir_(std::move(appDir)) {}

int ContextHelp::topicFor(const QObject* widget)
{
    for (const QObject* object = widget; object; object = object->parent()) {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(object)) {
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
    platform::Services& services = platform::services();
    support::help::placePages(appDir_); // a folder that cannot take them may still hold them from before
    const QString page = support::help::pagePath(appDir_, topic);
    if (!QFileInfo::exists(page)) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QStringLiteral("Guida"),
                         QStringLiteral("Le pagine della guida non si trovano nella cartella Help del programma."));
        return;
    }
    services.openFile(page);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        QObject* focus = QApplication::focusWidget();
        open(topicFor(focus ? focus : watched));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace windows
