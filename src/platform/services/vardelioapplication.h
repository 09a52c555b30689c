#pragma once
#include <QApplication>

namespace platform {

// The application object: a net under every event handler, so that an
// exception escaping one reaches the error hook instead of ending the process.
class VardelioApplication : public QApplication {
public:
    VardelioApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The net itself, usable with any QApplication: delivers the event with
// QApplication's own notify and reports whatever escapes.
bool notifyGuarded(QApplication& application, QObject* receiver, QEvent* event);

// "window.control" for the handler's owner, as the error log names it.
QString handlerName(const QObject* receiver);

} // namespace platform
