#pragma once
#include <QString>

namespace output {

// The ISO 8601 form of a collecting date written freely in collez.data: a day
// ("12.VI.2019", "12/6/2019", "12-06-2019"), a range of days or months
// ("12-15.VI.2019", "28.V-3.VI.2019", "V-VI.2019"), a month ("VI.2019",
// "6/2019") or a year ("2019"); months in Arabic or Roman numerals. A date
// typed in ISO 8601 already ("2019-06-12", "2019-06", "2019-06-12/2019-06-15")
// stays as it is. Empty when the text cannot be read.
QString isoEventDate(const QString& written);

} // namespace output
