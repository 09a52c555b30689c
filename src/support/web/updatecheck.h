#pragma once
#include <QString>

namespace support::web {

// The silent check at start: says something only when a newer version is
// published (or when there is no connection), and then offers its page.
void autoupdate(const QString& appDir);

// The check on request ("Controlla aggiornamenti"): always tells the outcome.
// Like every box of the web support, its boxes stand over the active window.
void checkupdate(const QString& appDir);

} // namespace support::web
