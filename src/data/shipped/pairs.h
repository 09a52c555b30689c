#pragma once
#include <QHash>
#include <QString>

namespace data::shipped {

// Files of pairs shipped beside the look-up tables, one pair a line as
// "key<tab>value" in UTF-8 (lines end in CR LF).
inline constexpr char kCountryCodesFile[] = "stati_iso2.txt";   // ISO 3166-1 alpha-3 -> alpha-2, "ITA\tIT"
inline constexpr char kProvinceNamesFile[] = "province_nomi.txt"; // province code -> ISTAT name, "FC\tForlì-Cesena"

// The pairs of the file in appDir's Data folder, else of the copy inside the
// program (a Data folder of an older version lacks the file); keys in upper
// case. Empty when neither can be read.
QHash<QString, QString> readShippedPairs(const QString& appDir, const char* fileName);

} // namespace data::shipped
