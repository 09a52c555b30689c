/*
 * Builds the addresses of the map, the search and the product site, and the texts of coordinates
 * that go into them. Typed text is first split into words and encoded, then appended to a
 * service's base address, so the builders pass only encoded tails to the last step. Nothing is
 * opened or requested here.
 */
#include "webaddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace support::web {
namespace {

// Each word percent-encoded on its own, so that nothing typed ("&", "#",
// "/", "%", "+") can end the path or the query value it stands in.
QByteArray joinedWords(const QStringList& words, const QByteArray& keep = {})
{
    QByteArrayList encoded;
    for (const QString& word : words)
        encoded << QUrl::toPercentEncoding(word, keep);
    // The separator is added after the encoding: a "+" between words stays bare, while a typed one
    // has become %2B.
    return encoded.join('+');
}

// The service's address followed by an already encoded path and query.
QUrl below(const QUrl& service, const QByteArray& encodedTail)
{
    QByteArray base = service.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Each tail brings its own leading slash, so those at the end of the base go, or the path
    // would hold two in a row.
    while (base.endsWith('/'))
        base.chop(1);
    // StrictMode gives an invalid URL for a malformed tail instead of mending it, so tails must
    // arrive fully encoded.
    return QUrl::fromEncoded(base + encodedTail, QUrl::StrictMode);
}

} // namespace

bool hasMapPlace(const LotPlace& lot)
{
    return !lot.locality.trimmed().isEmpty() || (lot.latitude > 0 && lot.longitude != 0);
}

QString coordinatesText(double latitude, double longitude)
{
    return QString::number(latitude, 'f', 6) + QStringLiteral(", ") + QString::number(longitude, 'f', 6);
}

QString decimalDegrees(double value)
{
    QString text = QString::number(value, 'f', 6);
    qsizetype leading = 0;
    // Stops at the first other character: 13.25 stays "13.250000", 0 gives ".000000", and -0.5
    // keeps its zero behind the minus sign.
    while (leading < text.size() && (text[leading] == u' ' || text[leading] == u'0'))
        ++leading;
    return text.mid(leading);
}

QString degreesMinutesSeconds(double value)
{
    const double degrees = std::trunc(value);
    // The fraction of a degree in minutes: 43.51 leaves 0.51, thus 30.6 minutes, of which 30 are
    // whole and the remaining 0.6 gives 36 seconds.
    const double m = (value - degrees) * 60;
    const double minutes = std::trunc(m);
    const long long seconds = std::llround((m - minutes) * 60);
    return QStringLiteral("%1°%2'%3''")
        .arg(static_cast<long long>(degrees))
        .arg(static_cast<long long>(minutes))
        .arg(seconds);
}

QUrl lotMapAddress(const LotPlace& lot, const WebSettings& web)
{
    // Only a latitude above 0 gets here, which is why the letter N below can be fixed; other lots
    // go on to their locality.
    if (lot.latitude > 0 && lot.longitude != 0) {
        // Our own text: the apostrophes of minutes and seconds stay readable.
        // West of Greenwich the degrees stay positive and the letter says W.
        const QString longitude = lot.longitude < 0 ? degreesMinutesSeconds(-lot.longitude) + u'W'
                                                    : degreesMinutesSeconds(lot.longitude) + u'E';
        const QByteArray place = joinedWords({degreesMinutesSeconds(lot.latitude) + u'N', longitude}, "'");
        // The part after "@" repeats the point in decimal degrees, where a western longitude keeps
        // its minus sign instead of the letter W.
        return below(web.mapService, "/maps/place/" + place + "/@" + decimalDegrees(lot.latitude).toLatin1() + ','
                                         + decimalDegrees(lot.longitude).toLatin1() + ",320000m");
    }
    const QString locality = lot.locality.trimmed();
    if (!locality.isEmpty()) {
        // The province becomes one more word at the end: "Numana" with "AN" gives "Numana+AN".
        QStringList words = locality.split(u' ');
        const QString province = lot.province.trimmed();
        if (!province.isEmpty())
            words << province;
        return below(web.mapService, "/maps/place/" + joinedWords(words));
    }
    return below(web.mapService, "/maps");
}

QUrl webSearchAddress(const QString& text, bool forum, const WebSettings& web)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Any run of white space counts as one separator, and a blank text gives an empty query.
    const QByteArray words = joinedWords(text.split(blanks, Qt::SkipEmptyParts));
    if (!forum)
        return below(web.searchService, "/search?&q=" + words);
    // The colon is exempt from encoding so that the "site:" operator stays as it is; the "+"
    // before it is added only when words precede it.
    const QByteArray site = QUrl::toPercentEncoding(QStringLiteral("site:") + web.forumHost, ":");
    return below(web.searchService, "/search?domains?&q=" + words + (words.isEmpty() ? "" : "+") + site);
}

QUrl updateFileAddress(const WebSettings& web)
{
    return below(web.productSite, "/Update/Update.txt");
}

QUrl downloadPageAddress(const WebSettings& web)
{
    return below(web.productSite, "/Download/Aggiornamenti/");
}

} // namespace support::web
