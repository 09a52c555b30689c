// The web addresses of the map views and the web search, and the version comparison.
#include "support/web/versions.h"
#include "support/web/webaddress.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace support::web;

// The search service ends in a slash and the other addresses do not; the expected results show a
// single slash after the host in both cases.
WebSettings testSites()
{
    WebSettings web;
    web.mapService = QUrl(QStringLiteral("http://maps.example"));
    web.searchService = QUrl(QStringLiteral("http://search.example/"));
    web.forumHost = QStringLiteral("forum.example");
    web.productSite = QUrl(QStringLiteral("http://site.example"));
    return web;
}

TEST(MapAddress, CoordinatesWinThenLocalityThenTheMapsPage)
{
    struct Case {
        double latitude, longitude;
        const char* locality;
        const char* province;
        const char* address; // as the browser shows it
    } cases[] = {
        {43.5, 13.25, "Ancona", "AN",
         "http://maps.example/maps/place/43°30'0''N+13°15'0''E/@43.500000,13.250000,320000m"},
        {43.5, 0, "Monte Conero", "AN", "http://maps.example/maps/place/Monte+Conero+AN"},
        {0, 13.25, "  Sirolo  ", "", "http://maps.example/maps/place/Sirolo"},
        {-12.5, 13.25, "", "", "http://maps.example/maps"},
        {43.5, 0, "", "AN", "http://maps.example/maps"},
        // 9.99999: 59 minutes and 59.96 seconds, which round to 60.
        {0.5, 9.99999, "", "", "http://maps.example/maps/place/0°30'0''N+9°59'60''E/@.500000,9.999990,320000m"},
        {45.51, 12.25, "", "", "http://maps.example/maps/place/45°30'36''N+12°15'0''E/@45.510000,12.250000,320000m"},
        // West of Greenwich: positive degrees and W; the decimals keep their sign.
        {40.2575, -5.275, "Ávila", "",
         "http://maps.example/maps/place/40°15'27''N+5°16'30''W/@40.257500,-5.275000,320000m"},
        {40.25, -0.999999, "", "", "http://maps.example/maps/place/40°15'0''N+0°59'60''W/@40.250000,-0.999999,320000m"},
    };
    for (const Case& c : cases) {
        const LotPlace lot{c.latitude, c.longitude, QString::fromUtf8(c.locality), QString::fromUtf8(c.province)};
        EXPECT_EQ(lotMapAddress(lot, testSites()).toString(), QString::fromUtf8(c.address))
            << c.latitude << " " << c.longitude << " " << c.locality;
        EXPECT_EQ(hasMapPlace(lot), QString::fromUtf8(c.address) != QLatin1String("http://maps.example/maps"));
    }
}

TEST(MapAddress, DegreesAndDecimalsAsTheAddressWritesThem)
{
    // 45.508333 has 0.508333 x 60 = 30.49998 minutes, so 30 whole ones; the remaining 0.49998 x 60
    // = 29.9988 seconds round to 30. Minutes are cut and only seconds are rounded. The decimals
    // have six places.
    struct Case {
        double value;
        const char* dms;
        const char* decimals;
    } cases[] = {
        {43.5, "43°30'0''", "43.500000"},       {13.25, "13°15'0''", "13.250000"},
        {0.75, "0°45'0''", ".750000"},          {9.99999, "9°59'60''", "9.999990"},
        {100.000001, "100°0'0''", "100.000001"}, {45.508333, "45°30'30''", "45.508333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(degreesMinutesSeconds(c.value), QString::fromUtf8(c.dms)) << c.value;
        EXPECT_EQ(decimalDegrees(c.value), QString::fromUtf8(c.decimals)) << c.value;
    }
    EXPECT_EQ(coordinatesText(43.5, 13.25), "43.500000, 13.250000");
}

// Whatever the user typed stays inside the place or the query value it stands in.
TEST(WebAddress, TypedTextNeverChangesTheAddressStructure)
{
    // Holds the delimiters of query, fragment and path, a percent sign, a plus and letters outside
    // ASCII, in seven words. Both addresses join words with "+", so a typed plus must arrive
    // escaped.
    const QString typed = QStringLiteral("a&b=c #d ?e /f %g +h Łomża");
    const QStringList words = typed.split(u' ');

    // Zero coordinates force the branch that uses the locality.
    const QUrl place = lotMapAddress({0, 0, typed, QStringLiteral("AN")}, testSites());
    EXPECT_EQ(place.host(), "maps.example");
    EXPECT_FALSE(place.hasQuery());
    EXPECT_FALSE(place.hasFragment());
    const QByteArray encodedPath = place.path(QUrl::FullyEncoded).toLatin1();
    ASSERT_TRUE(encodedPath.startsWith("/maps/place/"));
    // The path is split while still encoded, since after decoding a typed "+" would look like a
    // separator. 12 is the length of "/maps/place/"; the seven typed words and the province make
    // eight pieces.
    const QList<QByteArray> placeWords = encodedPath.mid(12).split('+');
    ASSERT_EQ(placeWords.size(), words.size() + 1) << encodedPath.constData();
    for (qsizetype i = 0; i < words.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(placeWords[i])), words[i]);
    EXPECT_EQ(placeWords.back(), "AN");

    for (bool forum : {false, true}) {
        const QUrl search = webSearchAddress(typed, forum, testSites());
        EXPECT_EQ(search.host(), "search.example");
        EXPECT_EQ(search.path(), "/search");
        EXPECT_FALSE(search.hasFragment());
        const QUrlQuery query(search);
        // The part before the "&" counts as an item of its own, named "domains?" for the forum and
        // empty otherwise. With "q" that makes two, and a raw "&" from the typed text would make
        // more.
        const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
        ASSERT_EQ(items.size(), 2) << search.toEncoded().constData();
        EXPECT_EQ(items[0].first, forum ? "domains?" : "");
        EXPECT_EQ(items[1].first, "q");
        QStringList queried;
        for (const QString& word : items[1].second.split(u'+'))
            queried << QString::fromUtf8(QByteArray::fromPercentEncoding(word.toLatin1()));
        // A forum search differs in its words only by the closing "site:" term, which is not part
        // of what the user typed.
        EXPECT_EQ(queried, forum ? words + QStringList{QStringLiteral("site:forum.example")} : words) << forum;
    }
}

TEST(WebAddress, SearchEverywhereOrOnTheForumOnly)
{
    // The double blank and the closing one leave no empty words: a single "+" joins the two names.
    EXPECT_EQ(webSearchAddress(QStringLiteral("Carabus  auratus "), false, testSites()).toEncoded(),
              "http://search.example/search?&q=Carabus+auratus");
    EXPECT_EQ(webSearchAddress(QStringLiteral("Carabus auratus"), true, testSites()).toEncoded(),
              "http://search.example/search?domains?&q=Carabus+auratus+site:forum.example");
    EXPECT_EQ(updateFileAddress(testSites()).toEncoded(), "http://site.example/Update/Update.txt");
    EXPECT_EQ(downloadPageAddress(testSites()).toEncoded(), "http://site.example/Download/Aggiornamenti/");
}

TEST(Versions, ComparedPartByPartAsNumbers)
{
    struct Case {
        const char* published;
        const char* installed;
        bool newer;
    } cases[] = {
        {"1.6.9", "1.6.10", false},   {"1.7.0", "1.6.10", true},  {"2.0.0", "1.6.10", true},
        {"1.6.10\r\n", "1.6.10", false}, {"1.6.11\r\n", "1.6.10", true}, {"1.6", "1.6.10", false},
        {"1.6.10.3", "1.6.2", true},   {"x.y.z", "0.0.0", false},   {"", "1.6.10", false},
        {"1.10", "1.9.99", true},      {"<html>", "1.6.10", false}, {"1.6.20b", "1.6.10", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checknumversion(QString::fromUtf8(c.published), QString::fromUtf8(c.installed)), c.newer)
            << c.published << " against " << c.installed;
    // With one argument the comparison is against the installed version.
    EXPECT_FALSE(checknumversion(installedVersion())) << "the installed version is not newer than itself";
    EXPECT_EQ(installedVersion(), VARDELIO_VERSION);
}

} // namespace
