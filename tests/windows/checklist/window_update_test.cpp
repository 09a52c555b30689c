// The update check that the main window runs, silently, at its first activation.
#include "windows/window_fixture.h"

#include "support/web/versions.h"
#include "support/web/websettings.h"
#include "support/web_fixture.h"

namespace {

using platform::Answer;

// The base SetUp opens the window, so by the time a test body starts the question has already been
// asked and answered. Whatever the check will need has to be prepared in this class's own SetUp,
// ahead of the base call.
class FirstActivationUpdateTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        // Raises the major number by one and drops the rest: an installed 2.5.1 gives "2", then 3,
        // then "3.0.0".
        const QString newer =
            QString::number(support::web::installedVersion().section(u'.', 0, 0).toInt() + 1) + QStringLiteral(".0.0");
        server.serve("/Update/Update.txt", newer.toUtf8() + "\r\n");
        question = QStringLiteral("E' disponibile un aggiornamento\nalla versione ") + newer
                   + QStringLiteral("\nClicca su Sì per leggere le specifiche in rete.");
        // The progress text is gone once activation ends, so it is sampled while the question is
        // being asked.
        services.onMessage([this](const platform::ScriptedServices::Message&) {
            progressWhileAsked = services.currentProgress();
        });
        services.answerNextMessage(Answer::Yes);
        // Comes last because it runs the first activation; the served file, the handler and the
        // answer must be in place before it.
        WindowTest::SetUp();
    }

    support::web::WebSettings siteOnLoopback()
    {
        support::web::WebSettings settings = support::web::WebSettings::built();
        settings.productSite = server.url();
        settings.requestTimeoutMs = 2000;
        settings.connectedState = [] { return std::optional<bool>(true); };
        return settings;
    }

    webtest::LoopbackServer server;
    // Must stay below the server: members are built in declaration order, and siteOnLoopback()
    // reads the server's address.
    support::web::ScopedWebSettings onLoopback{siteOnLoopback()};
    QString question;
    QString progressWhileAsked;
};

TEST_F(FirstActivationUpdateTest, ANewerVersionIsOfferedOnceAtTheFirstActivation)
{
    ASSERT_EQ(services.messages().size(), 1u) << services.describe().toStdString();
    const auto& asked = services.messages().front();
    EXPECT_EQ(asked.title, "Vardelio Update");
    EXPECT_EQ(asked.icon, platform::MessageIcon::Information);
    EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(progressWhileAsked, "Controllo aggiornamenti...");
    EXPECT_EQ(services.currentProgress(), QString()) << "cleared when the first activation ends";
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls().front().path(), "/Download/Aggiornamenti/");

    window->activate(); // later activations check no more
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(server.requests().size(), 1);
}

} // namespace
