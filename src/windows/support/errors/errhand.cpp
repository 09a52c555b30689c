#include "windows/support/errors/errhand.h"

#include "platform/services/errorcontext.h"
#include "platform/services/services.h"
#include "support/errors/errorlog.h"
#include "windows/support/errors/werrori.h"

#include <QDir>
#include <QtDebug>

namespace windows {

namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setErrorFolder(const QString& folder) { chosenFolder() = folder; }

QString errorFolder() { return chosenFolder().isEmpty() ? QDir::currentPath() : chosenFolder(); }

void errhand(const platform::ErrorReport& report) { errhand(report, platform::services()); }

void errhand(const platform::ErrorReport& report, platform::Services& services)
{
    // An error raised while the window is up (a timer, a late event) only goes
    // to the log: the application is already on its way out.
    static bool reporting = false;
    platform::ErrorContext& context = platform::errorContext();
    context.abortPrinting();
    if (!support::writeErrorFiles(errorFolder(), report, context, services.now()))
        qWarning() << "error files could not be written in" << errorFolder();
    if (reporting)
        return;
    reporting = true;
    WErrori window(report, services);
    window.exec();
    reporting = false;
}

void installErrhand()
{
    platform::installErrorHook([](const platform::ErrorReport& report) { errhand(report); });
}

} // namespace windows
