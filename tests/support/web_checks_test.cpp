// The connection check, the update checks and the map of a lot, against a web
// server of the test on the loopback address.
#include "support/web/connection.h"
#include "support/web/mapviews.h"
#include "support/web/updatecheck.h"
#include "support/web/versions.h"
#include "support/web/websettings.h"
#include "support/web_fixture.h"

#include "platform/services/scriptedchecks.h"
#include "platform/services/scriptedservices.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;
using support::web::WebSettings;

const QString kNoConnection = QStringLiteral("Connessione Internet mancante!");
// Ends in a full stop, unlike the message for an old copy that cannot be removed, which its test
// therefore spells out.
const QString kFailed = QStringLiteral("Ricerca aggiornamenti non riuscita.\nRiprovare più tardi.");
const QString kUpToDate =
    QStringLiteral("La versione installata di Vardelio è aggiornatata.\nAl momento non ci sono nuovi aggiornamenti.");

// A version one major step past the installed one.
QString nextMajor()
{
    // Derived from the installed version, so it stays newer when that one is raised: 1.6.10 gives
    // "2.0.0".
    return QString::number(support::web::installedVersion().section(u'.', 0, 0).toInt() + 1) + QStringLiteral(".0.0");
}

QString onRequestQuestion(const QString& version)
{
    return QStringLiteral("E' disponibile un aggiornamento di Vardelio \nalla versione ") + version
           + QStringLiteral("\nClicca su Sì per accedere alla pagina web del download.\n\n"
                            "N.B. Per aggiornare Vardelio, chiudilo prima di avviare\nil file di aggiornamento.");
}

// Differs from the question of the check on request, so a test can tell which of the two checks
// asked.
QString atStartQuestion(const QString& version)
{
    return QStringLiteral("E' disponibile un aggiornamento\nalla versione ") + version
           + QStringLiteral("\nClicca su Sì per leggere le specifiche in rete.");
}

// Runs the web code against a loopback server, with scripted services in place of real message
// boxes, browser and clipboard, and a temporary folder as the application's directory. A test
// first sets the site and the connection state, then queues the user's answers, runs the check and
// compares the recorded messages.
class WebCheckTest : public ::testing::Test {
protected:
    // The product site is the loopback server unless a test moves it.
    void install(const QUrl& site)
    {
        WebSettings web = WebSettings::built();
        web.productSite = site;
        web.mapService = QUrl(QStringLiteral("http://maps.example"));
        // Keeps the tests with a silent site short, since each request to it lasts until this
        // time-out.
        web.requestTimeoutMs = 400;
        // The member is read at each call, so a test can change it after install() and the next
        // check sees the new state. An empty value means the system cannot tell.
        web.connectedState = [this] { return connected; };
        // emplace() destroys the previous settings scope before it builds the new one, so two
        // scopes never overlap when a test installs again.
        installed.emplace(web);
    }
    // Members are built by now, so the server can give its address.
    void SetUp() override { install(server.url()); }

    void publish(const QString& text) { server.serve("/Update/Update.txt", text.toUtf8()); }
    // Where the checks put the file they fetch, below the application directory they are given.
    QString downloaded() const { return folder.file(QStringLiteral("TEMP/ReadOnline.txt")); }

    struct Shown {
        MessageIcon icon;
        MessageButtons buttons;
        QString title;
        QString text;
    };
    // The user closes each message as expected: OK, or No to a question.
    void answer(const std::vector<Shown>& expected)
    {
        // Answers are queued in the order of the expected messages and before the check runs,
        // because the check needs them while it is running. With No to each question no page
        // opens; the test of the Yes answer queues its own.
        for (const Shown& shown : expected)
            services.answerNextMessage(shown.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok);
    }
    void TearDown() override { EXPECT_TRUE(platform::checks::noProblems(services)); }

    void expectMessages(const std::vector<Shown>& expected, const char* why)
    {
        // Different counts must end the comparison here, or the loop would read past the end of
        // the recorded messages. An empty list is a real expectation too: nothing may have been
        // shown.
        ASSERT_EQ(services.messages().size(), expected.size()) << why << "\n" << services.describe().toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& shown = services.messages()[i];
            EXPECT_EQ(shown.icon, expected[i].icon) << why;
            EXPECT_EQ(shown.buttons, expected[i].buttons) << why;
            EXPECT_EQ(shown.title, expected[i].title) << why;
            EXPECT_EQ(shown.text, expected[i].text) << why;
        }
    }

    // One outcome of a check: what the site holds and says, and the messages shown.
    struct CheckCase {
        const char* why;
        std::optional<QString> published; // nullopt: no file on the site (404)
        // What the system reports: connected, not connected, or unable to tell, in which case the
        // site itself is tried.
        std::optional<bool> connected;
        bool siteAnswers;
        std::vector<Shown> messages;
    };
    // Runs the check against a site set up as the case says and checks its messages.
    template <typename Check>
    void runCase(const CheckCase& c, webtest::LoopbackServer& site, Check check)
    {
        // Drops the messages and opened addresses of the previous case, which would otherwise be
        // counted in this one.
        services.forget();
        if (c.published)
            site.serve("/Update/Update.txt", c.published->toUtf8());
        // A closed port refuses the connection, which is not the same as the 404 of a running site
        // without the file.
        install(c.siteAnswers ? site.url() : webtest::LoopbackServer::closedPort());
        connected = c.connected;
        answer(c.messages);
        check(folder.path());
        expectMessages(c.messages, c.why);
    }

    // The order of the members matters, as they are destroyed in reverse: the web settings go
    // first, while the state their callback reads still exists, and the services go after the
    // scope that installed them.
    testkit::TempDir folder;
    platform::ScriptedServices services;
    platform::ScopedServices scoped{services};
    webtest::LoopbackServer server;
    std::optional<bool> connected = true;
    std::optional<support::web::ScopedWebSettings> installed;
};

TEST_F(WebCheckTest, TheCheckOnRequestTellsEveryOutcomeInItsWords)
{
    const QString newer = nextMajor();
    const QString installedVersion = support::web::installedVersion();
    const Shown upToDate{MessageIcon::Information, MessageButtons::Ok, QStringLiteral("Vardelio v.") + installedVersion,
                         kUpToDate};
    const Shown failed{MessageIcon::Information, MessageButtons::Ok, QString(), kFailed};
    const Shown offline{MessageIcon::Critical, MessageButtons::Ok, QString(), kNoConnection};
    // A site that is away leads to two different messages. If the system reports a connection, it
    // is a failed download; if the system cannot tell, the site is the only evidence and its
    // silence means there is no connection.
    const CheckCase cases[] = {
        {"newer", newer + QStringLiteral("\r\n"), true, true,
         {{MessageIcon::Information, MessageButtons::YesNo, QStringLiteral("Vardelio Update"),
           onRequestQuestion(newer)}}},
        {"the same version with a line break", installedVersion + QStringLiteral("\r\n"), true, true, {upToDate}},
        {"older", QStringLiteral("0.9.99"), true, true, {upToDate}},
        {"no file on the site", std::nullopt, true, true, {failed}},
        {"no connection", installedVersion, false, true, {offline}},
        {"nothing listens at the site", installedVersion, true, false, {failed}},
        {"the system cannot tell, the site answers", installedVersion, std::nullopt, true, {upToDate}},
        {"the system cannot tell, the site is away", installedVersion, std::nullopt, false, {offline}},
    };
    for (const CheckCase& c : cases) {
        // A new server for each row, so no file or request of an earlier row remains. The row
        // without a file depends on this.
        webtest::LoopbackServer site;
        runCase(c, site, [](const QString& appDir) { support::web::checkupdate(appDir); });
        EXPECT_TRUE(services.openedUrls().isEmpty()) << c.why;
        EXPECT_FALSE(QFile::exists(downloaded())) << c.why << ": the downloaded file is gone after reading";
        // An empty optional is not equal to false, so this covers only the row where the system
        // denies a connection and not those where it cannot tell.
        if (c.connected == false) {
            EXPECT_TRUE(site.requests().isEmpty()) << c.why << ": no request without a connection";
        }
    }
}

TEST_F(WebCheckTest, TheSilentCheckSpeaksOnlyOfANewerVersionOrAMissingConnection)
{
    const QString newer = nextMajor();
    // The same outcomes as on request, but an up-to-date version, a missing file and a site that
    // is away pass without a message.
    const CheckCase cases[] = {
        {"newer", newer, true, true,
         {{MessageIcon::Information, MessageButtons::YesNo, QStringLiteral("Vardelio Update"),
           atStartQuestion(newer)}}},
        {"the same version", support::web::installedVersion() + QStringLiteral("\r\n"), true, true, {}},
        {"no file on the site", std::nullopt, true, true, {}},
        {"nothing listens at the site", newer, true, false, {}},
        {"no connection", newer, false, true,
         {{MessageIcon::Critical, MessageButtons::Ok, QString(), kNoConnection}}},
    };
    for (const CheckCase& c : cases) {
        webtest::LoopbackServer site;
        runCase(c, site, [](const QString& appDir) { support::web::autoupdate(appDir); });
        // The progress text is expected in every row, even without a connection.
        EXPECT_EQ(services.currentProgress(), "Controllo aggiornamenti...") << c.why;
        EXPECT_TRUE(services.openedUrls().isEmpty()) << c.why;
    }
}

// Yes opens the site's download page; the request asked past every cache and
// the file of the download is gone once read.
TEST_F(WebCheckTest, YesOpensTheDownloadPage)
{
    publish(nextMajor());
    for (bool onRequest : {false, true}) {
        services.forget();
        services.answerNextMessage(Answer::Yes);
        if (onRequest)
            support::web::checkupdate(folder.path());
        else
            support::web::autoupdate(folder.path());
        ASSERT_EQ(services.openedUrls().size(), 1) << onRequest;
        EXPECT_EQ(services.openedUrls().front(), server.url().resolved(QUrl(QStringLiteral("/Download/Aggiornamenti/"))));
    }
    // One request for each round: when the system reports a connection, the site is asked for the
    // file alone, without a separate probe.
    ASSERT_EQ(server.requests().size(), 2);
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/Update/Update.txt");
        EXPECT_EQ(request.headers.value("cache-control"), "no-cache");
        EXPECT_EQ(request.headers.value("pragma"), "no-cache");
    }
    EXPECT_FALSE(QFile::exists(downloaded()));
    EXPECT_TRUE(platform::checks::noProblems(services));
}

// What an earlier check left in TEMP never stands in for the site's answer;
// when it cannot be removed the check on request says so.
TEST_F(WebCheckTest, AnOldDownloadIsNeverRead)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("TEMP")));
    QFile old(downloaded());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old copy names a newer version while the site publishes the installed one. Reading the
    // old copy would therefore bring up the question instead of the up-to-date message.
    old.write(nextMajor().toUtf8());
    old.close();
    publish(support::web::installedVersion());
    const std::vector<Shown> upToDate{{MessageIcon::Information, MessageButtons::Ok,
                                       QStringLiteral("Vardelio v.") + support::web::installedVersion(), kUpToDate}};
    answer(upToDate);
    support::web::checkupdate(folder.path());
    expectMessages(upToDate, "an old newer copy");
    EXPECT_FALSE(QFile::exists(downloaded()));

    services.forget();
    // A directory with something in it takes the place of the file and cannot be removed as a
    // file. The path is free for it only because the check above has deleted its download.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("TEMP/ReadOnline.txt/stuck")));
    const std::vector<Shown> stays{{MessageIcon::Information, MessageButtons::Ok, QString(),
                                    QStringLiteral("Ricerca aggiornamenti non riuscita.\nRiprovare più tardi")}};
    answer(stays);
    support::web::checkupdate(folder.path());
    expectMessages(stays, "an old copy that cannot be removed");
    // The single request belongs to the first half of the test.
    EXPECT_TRUE(server.requests().size() == 1) << "nothing is fetched while the old copy stays";
}

// A site that accepts the connection and never answers counts as a failed
// download once the time-out has passed.
TEST_F(WebCheckTest, ASiteThatNeverAnswersIsAFailedDownload)
{
    // The system reports a connection here, so it is the download itself that runs into the
    // time-out: the check on request reports it, the one at start stays quiet.
    server.keepSilent();
    const std::vector<Shown> failed{{MessageIcon::Information, MessageButtons::Ok, QString(), kFailed}};
    answer(failed);
    support::web::checkupdate(folder.path());
    expectMessages(failed, "silent site");
    services.forget();
    support::web::autoupdate(folder.path());
    expectMessages({}, "silent site at start");
}

TEST_F(WebCheckTest, TheConnectionCheckAsksTheSystemFirst)
{
    enum class Site { Answers, Away, Silent };
    struct Case {
        std::optional<bool> system;
        Site site;
        bool connected;
    } cases[] = {
        {true, Site::Away, true},
        {false, Site::Answers, false},
        {std::nullopt, Site::Answers, true},
        {std::nullopt, Site::Away, false},
        {std::nullopt, Site::Silent, false},
    };
    // A definite answer from the system settles the matter in both directions: true holds although
    // the site is away, and false holds although it answers. Only without such an answer does the
    // site decide, and one that stays silent past the time-out counts as no connection.
    for (const Case& c : cases) {
        services.forget();
        webtest::LoopbackServer silent;
        silent.keepSilent();
        install(c.site == Site::Answers ? server.url()
                : c.site == Site::Away  ? webtest::LoopbackServer::closedPort()
                                        : silent.url());
        connected = c.system;
        std::vector<Shown> expected;
        // The check shows the message itself, so a caller that gets false need not repeat it.
        if (!c.connected)
            expected.push_back({MessageIcon::Critical, MessageButtons::Ok, QString(), kNoConnection});
        answer(expected);
        EXPECT_EQ(support::web::checkinternetconnection(), c.connected);
        expectMessages(expected, c.connected ? "connected" : "offline");
    }
}

TEST_F(WebCheckTest, TheMapOfALotOpensOnlyWithAConnection)
{
    const support::web::LotPlace lot{43.5, 13.25, QStringLiteral("Ancona"), QStringLiteral("AN")};
    // A marker, so that the coordinates found afterwards must have been copied by the call.
    services.setClipboardText(QStringLiteral("something else"));
    support::web::openLotMap(lot);
    EXPECT_EQ(services.clipboardText(), "43.500000, 13.250000");
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls().front().toString(),
              "http://maps.example/maps/place/43°30'0''N+13°15'0''E/@43.500000,13.250000,320000m");
    EXPECT_TRUE(services.messages().empty());

    services.forget();
    // Emptied again, or the coordinates left from the first half would satisfy the check below.
    services.setClipboardText(QString());
    // Takes effect without another install(), as the settings ask for this value at each check.
    connected = false;
    // Two messages in this order: first the one of the connection check, then the one of the map,
    // which cannot be shown.
    const std::vector<Shown> offline{
        {MessageIcon::Critical, MessageButtons::Ok, QString(), kNoConnection},
        {MessageIcon::Information, MessageButtons::Ok, QString(),
         QStringLiteral("Non c'è connessione Internet.\nVisualizzazione della mappa impossibile.")}};
    answer(offline);
    support::web::openLotMap(lot);
    EXPECT_EQ(services.clipboardText(), "43.500000, 13.250000") << "the coordinates are copied all the same";
    EXPECT_TRUE(services.openedUrls().isEmpty());
    expectMessages(offline, "offline map");
}

} // namespace
