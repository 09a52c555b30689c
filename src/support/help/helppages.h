#pragma once
#include <QList>
#include <QString>
#include <QUrl>

namespace support::help {

// The help pages travel inside the executable, one per topic number
// ("29.html"), the pages of the common tasks and their index ("index.html"),
// which is what a topic without a page gets.
QUrl indexUrl();
// The page of the topic; the index when the topic has none.
QUrl pageUrl(int topic);
// Whether the address is one of the carried pages (or the search of them);
// anything else is for the shell.
bool isHelpAddress(const QUrl& url);
// The title of a carried page, as its <title> gives it before " - Guida di Vardelio".
QString titleOf(const QUrl& page);

// The search of the pages: an address that the help window shows as the page of
// the pages holding every word typed, case and accents aside.
QUrl searchUrl(const QString& words);
bool isSearchUrl(const QUrl& url);
QString wordsOf(const QUrl& search);

struct Found {
    QUrl page;
    QString title;
};
// Lower case without accents, one character for one: "Modalità" gives "modalita".
QString foldedForSearch(const QString& text);
// The pages holding every word of words, the index's order first; none for no word.
QList<Found> search(const QString& words);
// The search's page, plain HTML linking each page found.
QString searchPage(const QString& words);

} // namespace support::help
