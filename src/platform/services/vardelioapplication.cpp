/*
 * Catches what escapes an event handler and turns it into an error report naming the receiver and
 * the event. Events that Qt delivers through notify go on to notifyGuarded, which records a
 * pressed key, runs QApplication's own delivery and reports only after a failed one.
 */
#include "platform/services/vardelioapplication.h"

#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaEnum>
#include <QWidget>
#include <optional>

namespace platform {

VardelioApplication::VardelioApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VardelioApplication::notify(QObject* receiver, QEvent* event)
{
    return notifyGuarded(*this, receiver, event);
}

namespace {

QString nameOf(const QObject* object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// A type without an enumerator falls back to its number: QEvent::User + 1 gives "1001".
QString eventName(const QEvent* event)
{
    const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    const char* key = types.valueToKey(event->type());
    return key ? QString::fromLatin1(key) : QString::number(int(event->type()));
}

} // namespace

// A control "ok" in the window "main" gives "main.ok", the window itself just "main". Objects
// without a name go by their class name, and a null receiver gives an empty string.
QString handlerName(const QObject* receiver)
{
    if (!receiver)
        return {};
    QString name = nameOf(receiver);
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        const QWidget* window = widget->window();
        if (window != widget)
            name = nameOf(window) + QLatin1Char('.') + name;
    }
    return name;
}

bool notifyGuarded(QApplication& application, QObject* receiver, QEvent* event)
{
    // Recorded before delivery, so a report about a handler that fails on this key can already
    // show it.
    if (event->type() == QEvent::KeyPress)
        errorContext().setLastKey(
            QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()).toString(QKeySequence::PortableText));

    std::optional<ErrorReport> failure;
    try {
        // The qualified call bypasses the override; a virtual call on a VardelioApplication would
        // come straight back here without end.
        return application.QApplication::notify(receiver, event);
    } catch (...) {
        // The exception is current only inside the catch, so the report has to be built here.
        failure = reportForCurrentException(handlerName(receiver),
                                            QStringLiteral("evento %1").arg(eventName(event)));
    }
    // Reported outside the catch: the hook opens a modal window with its own event loop.
    reportError(*failure);
    return false;
}

} // namespace platform
