#pragma once
#include "support/web/websettings.h"

#include <QString>
#include <QUrl>

namespace support::web {

// What the entry page shows of a lot and the map needs of it.
struct LotPlace {
    double latitude = 0;  // decimal degrees north, 0 when unknown
    double longitude = 0; // decimal degrees east, 0 when unknown
    QString locality;
    QString province; // its code, e.g. "AN"
};

// A lot can be shown on the map: it has a locality, or a latitude above 0
// together with a longitude other than 0.
bool hasMapPlace(const LotPlace& lot);

// The coordinates as the copy button puts them on the clipboard: "43.500000, 13.250000".
QString coordinatesText(double latitude, double longitude);

// 6 decimals without leading blanks and zeros: 0.5 gives ".500000".
QString decimalDegrees(double value);

// Whole degrees, minutes and rounded seconds: 43.5 gives 43°30'0''. Seconds
// that round to 60 stay 60.
QString degreesMinutesSeconds(double value);

// The map page of a lot: its coordinates' place, else its locality's place,
// else the map service's /maps page.
QUrl lotMapAddress(const LotPlace& lot, const WebSettings& web = settings());

// The search service's results for the words of the text; with forum set,
// only among the forum's pages.
QUrl webSearchAddress(const QString& text, bool forum, const WebSettings& web = settings());

// The published version file and the download page of the product site.
QUrl updateFileAddress(const WebSettings& web = settings());
QUrl downloadPageAddress(const WebSettings& web = settings());

} // namespace support::web
