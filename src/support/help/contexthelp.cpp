#include "contexthelp.h"

#include "platform/services/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace support {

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
    const QString path = QDir(appDir_).filePath(QLatin1String(kHelpFile));
    platform::Services& services = platform::services();
    if (!QFileInfo::exists(path)) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QStringLiteral("Guida"),
                         QStringLiteral("Il file della guida ") + QLatin1String(kHelpFile)
                             + QStringLiteral(" non si trova nella cartella del programma."));
        return;
    }
    services.openFile(path);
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

} // namespace support
