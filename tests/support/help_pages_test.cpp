/*
 * Checks the help pages carried as resources under :/help, and the functions that find them. The
 * first tests read the HTML as text, to catch broken links, pages the index leaves out and missing
 * subjects. The others go from topic number to address, and from search words to the pages found.
 * Pages can be read only after they are registered, which the first test brings about by asking
 * for a page address.
 */
#include "support/help/helppages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A page that cannot be opened gives an empty string, so a missing page shows up in the callers as
// a text that was not found.
QString carried(const QString& name)
{
    QFile file(QStringLiteral(":/help/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The carried pages hold together: every page is listed in the index, every
// link leads to a carried page or out to the web, nothing is fetched from outside.
TEST(HelpPages, ThePagesHoldTogetherAndFetchNothing)
{
    support::help::pageUrl(1); // registers the pages
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
    // Without this, an empty listing would let the loop below pass without checking a page.
    ASSERT_GT(pages.size(), 30);
    const QString index = carried(QStringLiteral("index.html"));
    // The backslash before the last quote keeps the bracket and quote from closing the raw string
    // early. To the expression it is still a plain quote.
    const QRegularExpression link(QStringLiteral(R"(href="([^"]*)\")"));
    // Matches src or url as a word of its own, followed by an equals sign or an opening bracket,
    // as in src="a.png" or url(a.png). A plain link uses href and does not match.
    const QRegularExpression source(QStringLiteral(R"(\b(?:src|url)\s*[=(])"));
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString text = carried(name);
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"it\">")));
        EXPECT_FALSE(text.contains(source)) << "no image or other resource is loaded";
        // The index need not link to itself.
        if (name != QLatin1String("index.html"))
            EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(name)));
        EXPECT_FALSE(support::help::titleOf(QUrl(QStringLiteral("qrc:/help/") + name)).isEmpty());
        for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
            // Drops the part after the hash, so "15.html#note" is looked up as "15.html". Whether
            // the anchor exists in that page is not checked.
            const QString target = match.captured(1).section(u'#', 0, 0);
            // "http" also covers https. These addresses leave the carried pages, so there is no
            // file to look for.
            if (target.startsWith(QLatin1String("http")) || target.startsWith(QLatin1String("mailto:")))
                continue;
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target)) << target.toStdString();
        }
    }
}

// The index names the common tasks, and the page on undo says what an
// undone new row leaves until the program closes.
TEST(HelpPages, TheIndexListsTheTasks)
{
    const QString index = carried(QStringLiteral("index.html"));
    for (const char* task : {"Registrare una raccolta", "Correggere un taxon", "Annullare e ripetere",
                             "Stampare i cartellini", "Esportare per un portale di dati",
                             "Ripristinare una copia di sicurezza", "Stampare senza stampante"})
        EXPECT_TRUE(index.contains(QString::fromUtf8(task))) << task;
    const QString undo = carried(QStringLiteral("annullare.html"));
    for (const char* said : {"Ctrl+Z", "Ctrl+Y", "segnata come cancellata", "compattazione"})
        EXPECT_TRUE(undo.contains(QString::fromUtf8(said))) << said;
}

TEST(HelpPages, ATopicWithoutAPageGetsTheIndex)
{
    EXPECT_EQ(support::help::pageUrl(15), QUrl(QStringLiteral("qrc:/help/15.html")));
    // Zero, a negative number and a number without a page all lead to the index instead of an
    // address that shows nothing.
    for (int topic : {0, -3, 98})
        EXPECT_EQ(support::help::pageUrl(topic), support::help::indexUrl()) << topic;
    EXPECT_TRUE(support::help::isHelpAddress(support::help::pageUrl(15)));
    EXPECT_FALSE(support::help::isHelpAddress(QUrl(QStringLiteral("https://www.example.org/"))));
    // The qrc scheme alone is not enough: the path must also lie under /help/.
    EXPECT_FALSE(support::help::isHelpAddress(QUrl(QStringLiteral("qrc:/altro/15.html"))));
}

TEST(HelpPages, TheSearchFindsEveryWordCaseAndAccentsAside)
{
    // Pages in neither list may be found or not, so a case fails only over the pages it names.
    struct Case {
        const char* words;
        QStringList includes;
        QStringList excludes;
    };
    // The second case has capitals, an accent and two blanks between its words, and the third
    // leaves the accent out; both must find 15.html and 17.html. The last two show that all words
    // are required: "darwin core" finds 31.html, while "darwin ornitorinco" must not, though one
    // of its words is there.
    const Case cases[] = {
        {"videotastiera", {QStringLiteral("1.html"), QStringLiteral("10.html")}, {QStringLiteral("32.html")}},
        {"MODALITÀ  cattura", {QStringLiteral("15.html"), QStringLiteral("17.html")}, {QStringLiteral("33.html")}},
        {"modalita", {QStringLiteral("15.html"), QStringLiteral("17.html")}, {}},
        {"darwin core", {QStringLiteral("31.html"), QStringLiteral("portale.html")}, {QStringLiteral("15.html")}},
        {"darwin ornitorinco", {}, {QStringLiteral("31.html")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        QStringList found;
        // Only the file name of each hit is kept, to compare with the short names in the cases.
        for (const support::help::Found& page : support::help::search(QString::fromUtf8(c.words)))
            found << page.page.fileName();
        for (const QString& page : c.includes)
            EXPECT_TRUE(found.contains(page)) << page.toStdString() << " in " << found.join(u' ').toStdString();
        for (const QString& page : c.excludes)
            EXPECT_FALSE(found.contains(page)) << page.toStdString();
    }
    // Blanks hold no word to look for, and the answer is no page rather than all of them.
    EXPECT_TRUE(support::help::search(QStringLiteral("   ")).isEmpty());
    // The search's own address carries its words and its page names them, escaped.
    const QUrl address = support::help::searchUrl(QStringLiteral("a&b <c>"));
    EXPECT_TRUE(support::help::isSearchUrl(address));
    // The ampersand would end a query value and the blank is not allowed in an address, so the
    // words come back whole only if they were encoded on the way in.
    EXPECT_EQ(support::help::wordsOf(address), QStringLiteral("a&b <c>"));
    // Unescaped, the words would be read as a tag and vanish from the page.
    EXPECT_TRUE(support::help::searchPage(QStringLiteral("<c>")).contains(QStringLiteral("Ricerca: &lt;c&gt;")));
}

} // namespace
