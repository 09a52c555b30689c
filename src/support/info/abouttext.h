#pragma once
#include <QString>
#include <optional>

namespace support {

// The four lines, an empty line and the version, shared by the splash and the about window.
QString aboutText(const QString& version);
// Trimmed, lower case with the first letter of each word in upper case.
QString properName(const QString& text);
// The name and the town as the splash and the about window show them: in
// proper case, or "utente ??" and "città ??" when the user table is missing.
QString shownUserName(const std::optional<QString>& name);
QString shownUserTown(const std::optional<QString>& town);

} // namespace support
