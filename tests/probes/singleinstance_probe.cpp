// A stand-in for the application in single-instance tests: takes the guard
// for a version given on the command line and reports what happens on stdout.
#include "platform/singleinstance.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString version = app.arguments().value(1, QStringLiteral("1.0.0"));
    const QString caption = QStringLiteral("Vardelio (v.") + version + QStringLiteral(" - Checklist italiana 12/2024) ");
    QTextStream out(stdout);

    platform::SingleInstanceGuard guard(platform::SingleInstanceGuard::instanceName(caption));
    if (!guard.tryRun()) {
        out << "refused" << Qt::endl;
        return 3;
    }
    QWidget window;
    window.setWindowTitle(caption);
    window.showMinimized();
    guard.setWindow(&window);
    QObject::connect(&guard, &platform::SingleInstanceGuard::raiseRequested, &app, [&] {
        // The guard restores the window in its own slot, connected before this one.
        QTimer::singleShot(0, &app, [&] {
            out << "raised minimized=" << (window.isMinimized() ? 1 : 0) << Qt::endl;
            app.quit();
        });
    });
    out << "running minimized=" << (window.isMinimized() ? 1 : 0) << Qt::endl;
    QTimer::singleShot(20000, &app, &QApplication::quit);
    return app.exec();
}
