#pragma once
#include <QString>
#include <QUrl>

namespace support::web {

// Fetches the address past every cache (nothing may come from an old copy)
// and writes the body to the file. False on any error of the request, on a
// time-out and when the file cannot be written.
bool downloadToFile(const QUrl& address, const QString& filePath, int timeoutMs);

// The server at the address answered at all (any HTTP status) within the time.
bool answers(const QUrl& address, int timeoutMs);

} // namespace support::web
