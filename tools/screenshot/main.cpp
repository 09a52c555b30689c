// vardelio_screenshot OUTPUT_FOLDER: writes splash.png and werrori.png.
#include "platform/services/scriptedservices.h"
#include "windows/support/errors/werrori.h"
#include "windows/support/splash/splashwindow.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

namespace {

bool save(QWidget& window, const QString& path)
{
    window.show();
    // Let the window manager place and paint it before grabbing.
    for (int i = 0; i < 20; ++i) {
        // Twenty rounds of 10 ms give the window at least 200 ms of event handling. Both calls
        // matter: sleeping alone would deliver no show or paint events.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // The .png suffix of the path selects the image format; a failed write only returns false,
    // leaving main to turn it into the exit code.
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    windows::SplashWindow splash(QStringLiteral("mario rossi"), QStringLiteral("torino"), 60000);
    bool ok = save(splash, out.filePath(QStringLiteral("splash.png")));
    splash.hide();

    platform::ErrorReport report;
    report.number = 1005;
    report.message = QStringLiteral("La tabella collez è danneggiata: il file è più corto di quanto dichiara l'intestazione.");
    report.statement = QStringLiteral("evento MouseButtonRelease");
    report.procedure = QStringLiteral("CHECKLIST.cmdAggiungi");
    report.line = 0;
    platform::ScriptedServices services;
    windows::WErrori window(report, services);
    // save stands left of && so that this window is captured even when the splash failed. With ok
    // false and this save true, the result stays false and the program exits with 1.
    ok = save(window, out.filePath(QStringLiteral("werrori.png"))) && ok;
    return ok ? 0 : 1;
}
