#pragma once
#include "platform/services/errorhook.h"

namespace platform {
class Services;
}

namespace windows {

// The global error hook: logs the error in the application folder, shows
// `werrori` modally and returns when it has closed, by which time the
// application is on its shutdown path.
void errhand(const platform::ErrorReport& report);
void errhand(const platform::ErrorReport& report, platform::Services& services);

// Installs errhand as the hook that every unhandled error reaches.
void installErrhand();

// Where the three error files go: the application folder, which is the
// current folder once start-up has settled it, unless set here.
void setErrorFolder(const QString& folder);
QString errorFolder();

} // namespace windows
