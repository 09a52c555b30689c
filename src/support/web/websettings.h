#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace support::web {

// The web addresses the application uses, fixed by the build; tests install
// their own (a loopback server, a scripted connected state).
struct WebSettings {
    QUrl mapService;    // its /maps/place/ and /maps pages
    QUrl searchService; // its /search page
    QString forumHost;  // the forum searched by the forum search
    QUrl productSite;   // /Update/Update.txt and /Download/Aggiornamenti/
    // No request keeps the user waiting longer than this.
    int requestTimeoutMs = 5000;
    // Replaces the system's connected state when set: true or false is the
    // answer, nullopt "the system cannot tell".
    std::function<std::optional<bool>()> connectedState;

    static WebSettings built();
};

const WebSettings& settings();

// Installs settings for the lifetime of a scope.
class ScopedWebSettings {
public:
    explicit ScopedWebSettings(WebSettings replacement);
    ~ScopedWebSettings();
    ScopedWebSettings(const ScopedWebSettings&) = delete;
    ScopedWebSettings& operator=(const ScopedWebSettings&) = delete;

private:
    const WebSettings* previous_;
    WebSettings installed_;
};

} // namespace support::web
