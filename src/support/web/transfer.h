#pragma once
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

namespace support::web {

// Fetches the address past every cache (nothing may come from an old copy)
// and writes the body to the file. False on any error of the request, when
// the deadline passes first and when the file cannot be written.
bool downloadToFile(const QUrl& address, const QString& filePath, QDeadlineTimer deadline);

// The server at the address answered at all (any HTTP status) before the deadline.
bool answers(const QUrl& address, QDeadlineTimer deadline);

} // namespace support::web
