#pragma once
#include <QString>

namespace data::shipped {

// Where the executable carries its copy of the shipped Data folder.
inline constexpr char kEmbeddedData[] = ":/shipped/Data";

enum class DataFolderResult {
    Existing, // Data was already there and has not been touched
    Created,  // Data has been created from the embedded copy
    Failed,   // no Data, and it could not be created (see the warning logged)
};

// Creates appDir/Data from the embedded copy when it does not exist. The copy
// is assembled in a scratch folder beside it and renamed into place, so an
// interrupted first start never leaves a half-filled Data that later starts
// would take as complete.
DataFolderResult ensureDataFolder(const QString& appDir, const QString& embeddedData = kEmbeddedData);

} // namespace data::shipped
