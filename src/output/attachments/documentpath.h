#pragma once
#include <QString>

namespace output {

// Longest path a document row holds.
inline constexpr int kDocumentPathLimit = 120;

// The path as stored: a file inside the application folder relative to it,
// with backslashes as the tables have always held them ("Documenti\nota.pdf");
// any other file with its full path.
QString storedDocumentPath(const QString& appDir, const QString& chosen);

// The file a stored path names: a relative path is taken from the application folder.
QString documentFile(const QString& appDir, const QString& stored);

// Whether the attachments window refuses the file: programs and web pages
// (".exe", ".com", ".php", ".htm", ".html", in any letter case).
bool isRefusedDocumentType(const QString& chosen);

// Why the chosen file cannot be linked, in Italian, for an information box:
// its name is one Windows keeps for a device, where the collection's folder
// may go and where opening it would reach the device. Empty when it can.
QString deviceDocumentRefusal(const QString& chosen);

} // namespace output
