#include "app/startup.h"
#include "platform/services/vardelioapplication.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>

namespace {

// Until the checklist browser takes its place: a main window whose close box
// takes the shutdown path like every other exit.
class PlaceholderMainWindow : public QMainWindow {
public:
    explicit PlaceholderMainWindow(const QString& caption)
    {
        setObjectName(QStringLiteral("CHECKLIST"));
        setWindowTitle(caption);
        setMinimumSize(1100, 564);
    }
};

} // namespace

int main(int argc, char** argv)
{
    platform::VardelioApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);

    app::Startup::Options options;
    options.appDir = QCoreApplication::applicationDirPath();
    options.makeMainWindow = [](const QString& caption) {
        return std::make_unique<PlaceholderMainWindow>(caption);
    };
    app::Startup startup(options);
    if (!startup.run())
        return 0;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&startup] { startup.shutDown(); });
    application.exec();
    return 0;
}
