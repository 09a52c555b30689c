#include "app/startup.h"
#include "windows/checklist/checklistwindow.h"
#include "platform/services/errorhook.h"
#include "platform/services/services.h"
#include "platform/services/vardelioapplication.h"
#include "platform/termination.h"
#include "platform/translations/italiantranslations.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    platform::VardelioApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    platform::installItalianTranslations(); // before any window, so that Qt's own dialogs read in Italian
    // A shutdown of the system takes the same way out as the close button.
    platform::TerminationWatch termination;
    QObject::connect(&termination, &platform::TerminationWatch::terminationRequested, [] { platform::shutdown(); });

    app::Startup::Options options;
    options.appDir = QCoreApplication::applicationDirPath();
    options.makeMainWindow = [](const QString& caption, data::OpenTables& tables) {
        return std::make_unique<windows::ChecklistWindow>(tables, caption, platform::services());
    };
    app::Startup startup(options);
    if (!startup.run())
        return 0;
    if (termination.requested()) // it came before the shutdown path was in place
        return 0;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&startup] { startup.shutDown(); });
    application.exec();
    return 0;
}
