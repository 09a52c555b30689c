/*
 * Hands map and search addresses to the browser through the platform services; the addresses
 * themselves are built elsewhere.
 */
#include "mapviews.h"

#include "support/web/connection.h"

#include "platform/services/services.h"

namespace support::web {

void openLotMap(const LotPlace& lot)
{
    platform::Services& services = platform::services();
    // Copied before the connection check, so that the coordinates are on the clipboard even when
    // no map can be opened.
    services.setClipboardText(coordinatesText(lot.latitude, lot.longitude));
    if (!checkinternetconnection()) {
        services.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                         QStringLiteral("Non c'è connessione Internet.\nVisualizzazione della mappa impossibile."));
        return;
    }
    services.openUrl(lotMapAddress(lot)); // a browser that does not open is not reported
}

void websearch(const QString& text, bool forum)
{
    platform::services().openUrl(webSearchAddress(text, forum));
}

} // namespace support::web
