#pragma once
#include <QString>

namespace support::help {

// The help pages lie in the folder Help of the application folder, one per
// topic number ("29.html") beside their index ("index.html"), which is what
// a topic without a page gets. The executable carries the pages and puts them
// there (again, when one is missing or differs) before opening one.
inline constexpr const char* kFolder = "Help";

QString indexPath(const QString& appDir);
// Writes the carried pages into appDir/Help; false when the folder cannot take them.
bool placePages(const QString& appDir);
// The page of the topic; the index when the topic has none.
QString pagePath(const QString& appDir, int topic);

} // namespace support::help
