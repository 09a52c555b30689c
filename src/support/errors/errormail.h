#pragma once
#include "platform/services/errorhook.h"

#include <QUrl>

namespace support {

// The error report as a mailto: address for the user's mail program. Every
// character outside the unreserved set is percent-encoded (UTF-8), so that
// "&", "=", "#", "%" or a line break in a message cannot break the address.
QUrl errorReportMail(const platform::ErrorReport& report, const QString& version,
                     const QString& address, const QString& displayName);

// The body alone, before encoding.
QString errorReportBody(const platform::ErrorReport& report, const QString& version);

// With the build's maintainer address and this build's version.
QUrl errorReportMail(const platform::ErrorReport& report);

} // namespace support
