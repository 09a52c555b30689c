/*
 * Decides whether the internet can be reached, asking in order the state function of the settings
 * or else Qt's network information, and the product site only when the first answer is undecided.
 * A negative result is shown to the user here, so callers need only the bool.
 */
#include "connection.h"

#include "support/web/transfer.h"
#include "support/web/websettings.h"

#include "platform/services/services.h"

#include <QNetworkInformation>
#include <optional>

namespace support::web {
namespace {

// What the system says; nullopt when it has no backend that can tell.
std::optional<bool> systemConnectedState()
{
    // instance() is null until a backend is loaded, so loading is tried only while there is none.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    default: // disconnected, or only a local network
        return false;
    }
}

} // namespace

bool checkinternetconnection()
{
    return checkinternetconnection(QDeadlineTimer(settings().requestTimeoutMs));
}

bool checkinternetconnection(QDeadlineTimer deadline)
{
    const WebSettings& web = settings();
    std::optional<bool> connected = web.connectedState ? web.connectedState() : systemConnectedState();
    // From here on connected holds a value, which the dereference below relies on.
    if (!connected)
        connected = answers(web.productSite, deadline);
    if (*connected)
        return true;
    platform::services().message(platform::MessageIcon::Critical, platform::MessageButtons::Ok, QString(),
                                 QStringLiteral("Connessione Internet mancante!"));
    return false;
}

} // namespace support::web
