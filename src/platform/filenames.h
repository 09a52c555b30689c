#pragma once
#include <QString>

namespace platform {

// Longest file name, in characters, that Windows takes in a folder.
inline constexpr qsizetype kLongestFileName = 255;

// Whether the file system of this computer takes a file of this name, as far
// as its length goes: Windows counts the characters, the file systems of Linux
// count the bytes of the name as the system encodes it.
bool fileNameLengthFits(const QString& fileName);

} // namespace platform
