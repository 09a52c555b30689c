#pragma once
#include <QString>

namespace support::web {

// The version of this build, major.minor.revision (e.g. 1.6.10).
QString installedVersion();

// True when the published version text is newer than the installed one:
// compared part by part as numbers (leading digits only; a missing part or
// one without digits counts as 0), so 1.6.9 is older than 1.6.10.
bool checknumversion(const QString& published, const QString& installed = installedVersion());

} // namespace support::web
