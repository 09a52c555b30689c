/*
 * Keeps one process-wide pointer to the web settings in force, which starts at the built-in ones
 * and which a scoped object turns to its own copy and later back.
 */
#include "websettings.h"

namespace support::web {
namespace {

const WebSettings*& current()
{
    static const WebSettings builtIn = WebSettings::built();
    static const WebSettings* installed = &builtIn;
    return installed;
}

} // namespace

WebSettings WebSettings::built()
{
    WebSettings built;
    built.mapService = QUrl(QStringLiteral(VARDELIO_MAP_SERVICE));
    built.searchService = QUrl(QStringLiteral(VARDELIO_SEARCH_SERVICE));
    built.forumHost = QStringLiteral(VARDELIO_FORUM_HOST);
    built.productSite = QUrl(QStringLiteral(VARDELIO_WEBSITE));
    return built;
}

const WebSettings& settings()
{
    return *current();
}

ScopedWebSettings::ScopedWebSettings(WebSettings replacement)
    : previous_(current()), installed_(std::move(replacement))
{
    current() = &installed_;
}

// Scopes must end in reverse order of creation, or the pointer is left on settings already
// destroyed.
ScopedWebSettings::~ScopedWebSettings()
{
    current() = previous_;
}

} // namespace support::web
