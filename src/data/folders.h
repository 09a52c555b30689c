#pragma once
#include <QString>
#include <optional>

namespace data::folders {

// Folders of the application folder.
inline constexpr char kData[] = "Data";
inline constexpr char kTemp[] = "TEMP";
inline constexpr char kLists[] = "Liste";
inline constexpr char kBackup[] = "Backup";
inline constexpr char kDocuments[] = "Documenti";

// appDir/folder.
QString path(const QString& appDir, const char* folder);
// appDir/folder/fileName.
QString filePath(const QString& appDir, const char* folder, const QString& fileName);
// Creates appDir/folder when missing; false when it cannot be created.
bool ensure(const QString& appDir, const char* folder);

// A bare file name looked for along the search path: the application folder,
// then Data, TEMP and Liste. The path of the first existing file, or nullopt.
std::optional<QString> findOnSearchPath(const QString& appDir, const QString& fileName);

} // namespace data::folders
