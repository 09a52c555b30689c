/*
 * Shows the help pages in one reusable window. Each way to a page, whether a topic, a link, a
 * search or the history, ends in the browser's source; the browser loads that address, making
 * search pages on the fly, and then reports the change to pageShown. A search leaves its words in
 * highlight_, and the first page shown after the results uses them up to select the word in its
 * text.
 */
#include "windows/support/help/helpwindow.h"

#include "platform/services/services.h"
#include "windows/support/commandbutton.h"
#include "support/help/helppages.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace windows {

namespace {

// Becomes null by itself when the window is destroyed, so current() then gives nullptr and the
// next open makes a new window.
QPointer<HelpWindow> theWindow;

// Reads the carried pages, and makes the page of a search when it is asked for.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // The words travel in the address, so going back to a search page, or reloading it, can make
    // it again from the address alone.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && support::help::isSearchUrl(name))
            return support::help::searchPage(support::help::wordsOf(name));
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

HelpWindow* HelpWindow::open(int topic)
{
    if (!theWindow) {
        theWindow = new HelpWindow;
        // The one help window ends with the program, not with the window that opened it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, theWindow, &QObject::deleteLater);
    }
    HelpWindow* window = theWindow;
    window->showTopic(topic);
    // A modal window blocks every window but its own: the help it opened stays
    // usable as one of them.
    QWidget* modal = QApplication::activeModalWidget();
    // Null when no modal window is up, which also unties the help from a modal window it was tied
    // to earlier.
    QWindow* modalHandle = modal && modal != window ? modal->window()->windowHandle() : nullptr;
    // Forces the native window into being: before the first show windowHandle() would be null, and
    // the next line uses it.
    window->winId();
    // Hidden only when the parent really changes; a help window already tied to the right one
    // stays on the screen.
    if (window->windowHandle()->transientParent() != modalHandle) {
        window->hide();
        window->windowHandle()->setTransientParent(modalHandle);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow* HelpWindow::current() { return theWindow; }

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("Guida di Vardelio"));
    // Closing only hides the window, so its page and history are still there at the next open.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* index = commandButton("cmdIndice", QStringLiteral("Indice"), QStringLiteral("Torna all'indice della guida"), this);
    back_ = commandButton("cmdIndietro", QStringLiteral("Indietro"), QStringLiteral("Pagina precedente (Alt+Sinistra)"), this);
    forward_ = commandButton("cmdAvanti", QStringLiteral("Avanti"), QStringLiteral("Pagina successiva (Alt+Destra)"), this);
    words_ = new QLineEdit(this);
    words_->setObjectName(QStringLiteral("txtCerca"));
    words_->setPlaceholderText(QStringLiteral("Parole da cercare"));
    words_->setToolTip(QStringLiteral("Cerca le pagine che contengono tutte le parole scritte"));
    words_->setClearButtonEnabled(true);
    auto* find = commandButton("cmdCerca", QStringLiteral("Cerca"), QStringLiteral("Cerca nella guida"), this);
    auto* close = commandButton("cmdChiudi", QStringLiteral("Chiudi"), QString(), this);

    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("brwPagina"));
    // The browser must not follow links by itself: each click goes through follow, which tells
    // help pages from other addresses.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(index);
    tools->addWidget(back_);
    tools->addWidget(forward_);
    tools->addSpacing(12);
    tools->addWidget(words_, 1);
    tools->addWidget(find);
    tools->addSpacing(12);
    tools->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(browser_, 1);

    connect(index, &QPushButton::clicked, this, [this] { browser_->setSource(support::help::indexUrl()); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    connect(words_, &QLineEdit::returnPressed, this, [this] { search(words_->text()); });
    connect(find, &QPushButton::clicked, this, [this] { search(words_->text()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The shortcuts click the buttons instead of moving the browser directly, so they do nothing
    // while the button is disabled.
    for (const auto& [keys, target] : {std::pair{QKeySequence::Back, back_}, std::pair{QKeySequence::Forward, forward_}})
        connect(new QShortcut(keys, this), &QShortcut::activated, target, &QPushButton::click);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        words_->setFocus();
        words_->selectAll();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // The browser signals only later changes of its history, so the empty history at the start is
    // set here by hand.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    resize(720, 600);
    // Keeps a margin on small screens: 1024 by 600 available gives 720 by 520. Without a screen
    // the size above stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        resize(std::min(720, room.width() - 40), std::min(640, room.height() - 80));
    }
}

QUrl HelpWindow::page() const { return browser_->source(); }

// A page already shown is not set again, which leaves the reader's place in it. The focus goes to
// the browser so that the keys scroll the text.
void HelpWindow::showTopic(int topic)
{
    const QUrl page = support::help::pageUrl(topic);
    if (browser_->source() != page)
        browser_->setSource(page);
    browser_->setFocus();
}

void HelpWindow::search(const QString& words)
{
    // Blanks alone start no search; the cursor just goes to the box.
    if (words.trimmed().isEmpty()) {
        words_->setFocus();
        return;
    }
    // Runs of blanks become one and the ends are trimmed, so "  lago   alpino " is searched as
    // "lago alpino" and pageShown can cut the first word at the first space.
    highlight_ = words.simplified();
    browser_->setSource(support::help::searchUrl(words.simplified()));
}

void HelpWindow::follow(const QUrl& link)
{
    // Links in a page may be relative, and the test needs the whole address, so the link is
    // resolved against the current page first.
    const QUrl target = browser_->source().resolved(link);
    if (support::help::isHelpAddress(target)) {
        browser_->setSource(target);
        return;
    }
    platform::services().openUrl(link);
}

void HelpWindow::pageShown(const QUrl& page)
{
    // A page opened from a search shows the first place of the first word
    // searched, found as the search found it, case and accents aside.
    if (support::help::isSearchUrl(page) || highlight_.isEmpty())
        return;
    const QString word = support::help::foldedForSearch(highlight_.section(u' ', 0, 0));
    // Cleared before the text is searched, so the words serve for one page only, found or not.
    highlight_.clear();
    // The place found in the folded text is used as a position in the document, so folding must
    // keep one character for each character. A four-letter word found at 120 is selected from 120
    // to 124.
    const qsizetype at = support::help::foldedForSearch(browser_->toPlainText()).indexOf(word);
    if (at < 0 || word.isEmpty())
        return;
    QTextCursor cursor(browser_->document());
    cursor.setPosition(int(at));
    // Keeping the anchor at the start is what turns the move into a selection.
    cursor.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
    browser_->setTextCursor(cursor);
    browser_->ensureCursorVisible();
}

} // namespace windows
