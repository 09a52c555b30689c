/*
 * Serves the help pages embedded as resources: maps topic numbers to addresses and answers a
 * search with a page built on the fly. A search travels as an address: searchUrl packs the words,
 * isSearchUrl recognises it, wordsOf unpacks them and searchPage renders what search finds.
 * Nothing is cached, so a search reads and parses the pages again. Resources must be registered
 * before they are read, which readPage, pagesInIndexOrder and pageUrl do themselves.
 */
#include "helppages.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrlQuery>

// Resources of a static library must be registered by name, outside any namespace.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace support::help {

namespace {

const QString kRoot = QStringLiteral("qrc:/help/");
// Sits in the pages' folder so that relative links resolve: from /help/cerca, "12.html" leads to
// /help/12.html.
const QString kSearchPath = QStringLiteral("/help/cerca");

QString resourcePath(const QUrl& page) { return u':' + page.path(); }

QString readPage(const QUrl& page)
{
    registerHelpPages();
    QFile file(resourcePath(page));
    // A page that cannot be opened reads as empty, so it has no title and matches no search.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The pages in the order the index names them, the index last.
QList<QUrl> pagesInIndexOrder()
{
    QList<QUrl> pages;
    // The match stops at ".html", so "12.html#note" counts as 12.html; barring the colon leaves
    // out links with a scheme.
    const QRegularExpression link(QStringLiteral(R"(href="([^"#:]+\.html))"));
    for (const QRegularExpressionMatch& match : link.globalMatch(readPage(indexUrl()))) {
        const QUrl page(kRoot + match.captured(1));
        if (!pages.contains(page))
            pages << page;
    }
    registerHelpPages();
    // Adds pages the index does not link to, in name order; index.html is among them unless it
    // links to itself.
    for (const QString& name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QUrl page(kRoot + name);
        if (!pages.contains(page))
            pages << page;
    }
    return pages;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

QString foldedForSearch(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    // Query and page text both pass through here, so "citta" finds "Città".
    for (const QChar c : text) {
        // A precomposed letter decomposes into its base letter and marks: the base stands for it.
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        plain += decomposed.isEmpty() ? c.toLower() : decomposed.front().toLower();
    }
    return plain;
}

QUrl indexUrl() { return QUrl(kRoot + QStringLiteral("index.html")); }

QUrl pageUrl(int topic)
{
    registerHelpPages();
    const QUrl page(kRoot + QStringLiteral("%1.html").arg(topic));
    // Zero, negative numbers and topics without a page all lead to the index.
    return topic > 0 && QFile::exists(resourcePath(page)) ? page : indexUrl();
}

bool isHelpAddress(const QUrl& url)
{
    // Search addresses pass too, as /help/cerca starts with /help/; isSearchUrl tells them apart.
    return url.scheme() == QLatin1String("qrc") && url.path().startsWith(QLatin1String("/help/"));
}

QString titleOf(const QUrl& page)
{
    // The group is lazy so that the optional suffix stays out of the title; a greedy one would
    // take it in.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)(?: - Guida di Vardelio)?</title>"));
    const QRegularExpressionMatch match = title.match(readPage(page));
    return match.hasMatch() ? plainTextOf(match.captured(1)) : QString();
}

QUrl searchUrl(const QString& words)
{
    QUrl url(QStringLiteral("qrc:") + kSearchPath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("parole"), words);
    url.setQuery(query);
    return url;
}

bool isSearchUrl(const QUrl& url) { return url.scheme() == QLatin1String("qrc") && url.path() == kSearchPath; }

QString wordsOf(const QUrl& search)
{
    return QUrlQuery(search).queryItemValue(QStringLiteral("parole"), QUrl::FullyDecoded);
}

QList<Found> search(const QString& words)
{
    const QStringList wanted = foldedForSearch(words).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<Found> found;
    // all_of is true for an empty list, so without this a blank search would match every page.
    if (wanted.isEmpty())
        return found;
    for (const QUrl& page : pagesInIndexOrder()) {
        const QString text = foldedForSearch(plainTextOf(readPage(page)));
        // Plain substring test, with the words in any order: "art" also matches "parte".
        const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& word) { return text.contains(word); });
        if (all)
            found << Found{page, titleOf(page)};
    }
    return found;
}

QString searchPage(const QString& words)
{
    const QList<Found> found = search(words);
    QString html = QStringLiteral("<!DOCTYPE html><html lang=\"it\"><head><meta charset=\"utf-8\">"
                                  "<title>Ricerca - Guida di Vardelio</title>"
                                  "<link rel=\"stylesheet\" href=\"style.css\"></head><body>");
    // The words come from the user and would otherwise be read as HTML.
    html += QStringLiteral("<h1>Ricerca: %1</h1>").arg(escaped(words.simplified()));
    if (found.isEmpty()) {
        html += QStringLiteral("<p>Nessuna pagina della guida contiene tutte le parole cercate. Provare con meno "
                               "parole, o con parole diverse, oppure tornare all'<a href=\"index.html\">indice</a>.</p>");
    } else {
        html += QStringLiteral("<p>%1 che contengono tutte le parole cercate:</p><ul>")
                    .arg(found.size() == 1 ? QStringLiteral("Una pagina") : QStringLiteral("%1 pagine").arg(found.size()));
        // Both values go into one arg call, so a "%2" inside a file name or title is not replaced
        // in turn.
        for (const Found& page : found)
            html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(page.page.fileName(), escaped(page.title));
        html += QStringLiteral("</ul>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace support::help
