#pragma once
#include <QString>

class QWidget;

namespace support::web {

// The silent check at start: says something only when a newer version is
// published (or when there is no connection), and then offers its page.
void autoupdate(const QString& appDir, QWidget* parent = nullptr);

// The check on request ("Controlla aggiornamenti"): always tells the outcome.
void checkupdate(const QString& appDir, QWidget* parent = nullptr);

} // namespace support::web
