#pragma once
#include "support/web/webaddress.h"

#include <QString>

namespace support::web {

// The map buttons of the entry page: puts the lot's coordinates on the
// clipboard, then, when there is a connection, opens the lot's map page in the
// browser; without one the user is told and nothing is opened.
void openLotMap(const LotPlace& lot);

// The web search of the taxon menus: opens the results for the text, among
// the forum's pages only when forum is set. No connection check: the browser
// answers for itself.
void websearch(const QString& text, bool forum);

} // namespace support::web
