#pragma once
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"

#include <QDateTime>
#include <QStringList>

namespace support {

// The listings written when an unhandled error ends the application.
QStringList variableListing(const platform::ErrorReport& report, const platform::ErrorContext& context,
                            const QDateTime& when);
QStringList statusListing(const platform::ErrorContext& context, const QDateTime& when,
                          const QString& applicationFolder);

// Appends the record to ERRORI.txt and replaces errmemo.txt and errstat.txt in
// `folder` (CR LF line ends, UTF-8). Returns false when a file could not be written;
// the window opens all the same.
bool writeErrorFiles(const QString& folder, const platform::ErrorReport& report,
                     const platform::ErrorContext& context, const QDateTime& when);

} // namespace support
