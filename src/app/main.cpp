#include "app/startup.h"
#include "browser/window/checklistwindow.h"
#include "data/shipped/datafolder.h"
#include "platform/services/services.h"
#include "platform/services/vardelioapplication.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    platform::VardelioApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    data::shipped::ensureDataFolder(QCoreApplication::applicationDirPath());

    app::Startup::Options options;
    options.appDir = QCoreApplication::applicationDirPath();
    options.makeMainWindow = [appDir = options.appDir](const QString& caption) {
        return std::make_unique<browser::ChecklistWindow>(appDir, caption, platform::services());
    };
    app::Startup startup(options);
    if (!startup.run())
        return 0;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&startup] { startup.shutDown(); });
    application.exec();
    return 0;
}
