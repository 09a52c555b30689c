/*
 * Stands in for the desktop in tests by taking answers from queues and recording what was asked.
 * Each kind of question has its own first-in, first-out script, so answers must be queued before
 * the call that needs them, while the order between kinds does not matter. A question that finds
 * its queue empty gets a fallback answer and an entry in problems_. Calling problems() adds to
 * these entries whatever is still queued, and describe() puts the records and problems into one
 * text.
 */
#include "platform/services/scriptedservices.h"

#include <QPrinter>
#include <QtDebug>

namespace platform {

// The clock starts at a fixed moment and moves only through setNow() and advanceClock(), so
// results that depend on the date repeat from run to run. The watcher takes notices down as the
// real services do.
ScriptedServices::ScriptedServices()
    : now_(QDate(2024, 12, 10), QTime(10, 30, 0)), noticeWatcher_([this] { clearNotice(); })
{
}

// Answers still queued at this point count as problems too, so a script longer than the test
// needed is reported even if every question was answered.
ScriptedServices::~ScriptedServices()
{
    const QStringList left = problems();
    if (!left.isEmpty())
        qWarning().noquote() << "ScriptedServices:" << left.join(QStringLiteral("; "));
}

void ScriptedServices::answerNextMessage(Answer answer) { messageScript_.push_back(answer); }
void ScriptedServices::answerNextOpenFile(const QString& path) { openFileScript_.push_back(path); }

void ScriptedServices::answerNextPrinterDialog(bool accepted, PrinterAdjust adjust)
{
    printerScript_.push_back({accepted, std::move(adjust)});
}

void ScriptedServices::answerNextPageSetup(bool accepted, PrinterAdjust adjust)
{
    pageSetupScript_.push_back({accepted, std::move(adjust)});
}

// Takes one of two ways: through other services if they are set, leaving the script and onMessage_
// untouched, or else from the script.
Answer ScriptedServices::message(MessageIcon icon, MessageButtons buttons, const QString& title,
                                 const QString& text, QWidget* parent)
{
    if (messagesThrough_) {
        // Recorded before it shows, so that a box that opens while it is up comes after it.
        messages_.push_back({icon, buttons, title, text, Answer::Ok, true});
        // An index, not a reference: a box opened during the call below appends to messages_ and
        // may move its elements. If this one is at 0 and the nested one at 1, the answer still
        // lands in entry 0. Until then the entry holds Ok as a placeholder.
        const size_t at = messages_.size() - 1;
        const Answer answer = messagesThrough_->message(icon, buttons, title, text, parent);
        messages_[at].answer = answer;
        return answer;
    }
    const QList<Answer> possible = answersOf(buttons);
    // Starts out with the first button as the answer, which stands if nothing is queued.
    Message shown{icon, buttons, title, text, possible.first(), !messageScript_.empty()};
    if (shown.scripted) {
        shown.answer = messageScript_.front();
        messageScript_.pop_front();
        // An answer that the box does not offer is noted but still returned, so the caller may
        // receive a value outside its button set.
        if (!possible.contains(shown.answer))
            problems_ << QStringLiteral("scripted answer %1 is not a button of %2")
                             .arg(toString(shown.answer), platform::describe(shown));
    } else {
        problems_ << QStringLiteral("unscripted %1").arg(platform::describe(shown));
    }
    // Recorded before the handler runs, so the handler finds this box in messages(). Its answer is
    // already taken from the queue: one queued by the handler goes to the next box, not to this
    // one.
    messages_.push_back(shown);
    if (onMessage_)
        onMessage_(shown);
    return shown.answer;
}

// The history in notices_ keeps every text, while currentNotice_ holds only the one now showing.
// Arming the watcher lets a test check that a key press removes it.
void ScriptedServices::showNotice(const QString& text, QWidget*)
{
    notices_ << text;
    currentNotice_ = text;
    noticeWatcher_.arm();
}

void ScriptedServices::clearNotice()
{
    noticeWatcher_.disarm();
    currentNotice_.clear();
}

void ScriptedServices::showProgress(const QString& text)
{
    progressTexts_ << text;
    currentProgress_ = text;
}

void ScriptedServices::clearProgress() { currentProgress_.clear(); }

// With no script the answer stays empty, which callers see as a cancelled dialog.
QString ScriptedServices::openFileName(const QString& caption, const QString& folder,
                                       const QString& filters, QWidget*)
{
    FileDialog dialog{caption, folder, filters, QString(), !openFileScript_.empty()};
    if (dialog.scripted) {
        dialog.answer = openFileScript_.front();
        openFileScript_.pop_front();
    } else {
        problems_ << QStringLiteral("unscripted open-file dialog \"%1\" (cancelled)").arg(caption);
    }
    fileDialogs_.push_back(dialog);
    return dialog.answer;
}

// Serves the printer, page set-up and preview questions, each with its own queue. An empty queue
// counts as cancelled.
bool ScriptedServices::answerPrinter(std::deque<PrinterAnswer>& script, QPrinter& printer,
                                     const char* what)
{
    if (script.empty()) {
        problems_ << QStringLiteral("unscripted %1 (cancelled)").arg(QLatin1String(what));
        return false;
    }
    // Moved out before pop_front() destroys the element, so that adjust is still there to be
    // called.
    PrinterAnswer answer = std::move(script.front());
    script.pop_front();
    // A refused dialog leaves the printer as it was, even if an adjust was scripted.
    if (answer.accepted && answer.adjust)
        answer.adjust(printer);
    return answer.accepted;
}

// The count goes up for unscripted dialogs as well, since it tells how often the window asked.
bool ScriptedServices::choosePrinter(QPrinter& printer, QWidget*)
{
    ++printerDialogs_;
    return answerPrinter(printerScript_, printer, "printer dialog");
}

bool ScriptedServices::pageSetup(QPrinter& printer, QWidget*)
{
    ++pageSetups_;
    return answerPrinter(pageSetupScript_, printer, "page set-up dialog");
}

void ScriptedServices::answerNextPreview(bool printed, PrinterAdjust adjust)
{
    previewScript_.push_back({printed, std::move(adjust)});
}

// The adjustment comes before painting, so a PDF file chosen in it is already in force when paint
// runs. Painting happens once, and only if the user prints; a test of a refused preview never
// reaches paint.
bool ScriptedServices::printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget*)
{
    ++previews_;
    if (!answerPrinter(previewScript_, printer, "print preview"))
        return false;
    paint(printer);
    return true;
}

bool ScriptedServices::printerAvailable(const QPrinter& printer) const
{
    // The machine of a test has no printer: unless told otherwise, one is pretended.
    if (!noPrinter_)
        return true;
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The address is recorded even when the scripted result is a failure.
bool ScriptedServices::openUrl(const QUrl& url)
{
    openedUrls_ << url;
    return openUrlResult_;
}

// Builds the list afresh and changes nothing, so it can be called at any time; before the test
// ends, answers still waiting for their question are listed too. Unused message and file answers
// get a line each, the printer kinds one line with a count: two left give "2 scripted printer
// answers never asked for".
QStringList ScriptedServices::problems() const
{
    QStringList all = problems_;
    for (Answer left : messageScript_)
        all << QStringLiteral("scripted message answer %1 never asked for").arg(toString(left));
    for (const QString& left : openFileScript_)
        all << QStringLiteral("scripted open-file answer \"%1\" never asked for").arg(left);
    if (!printerScript_.empty())
        all << QStringLiteral("%1 scripted printer answers never asked for").arg(printerScript_.size());
    if (!pageSetupScript_.empty())
        all << QStringLiteral("%1 scripted page set-up answers never asked for").arg(pageSetupScript_.size());
    if (!previewScript_.empty())
        all << QStringLiteral("%1 scripted print previews never shown").arg(previewScript_.size());
    return all;
}

// Lines are grouped by kind, not by time, so the order between a notice and a message cannot be
// read from them. Printer dialogs and previews show up only through their problems.
QString ScriptedServices::describe() const
{
    QStringList lines;
    for (const Message& m : messages_)
        lines << QStringLiteral("message ") + platform::describe(m);
    for (const FileDialog& f : fileDialogs_)
        lines << QStringLiteral("open-file \"%1\" in \"%2\" -> \"%3\"").arg(f.caption, f.folder, f.answer);
    for (const QString& n : notices_)
        lines << QStringLiteral("notice \"%1\"").arg(n);
    for (const QString& p : progressTexts_)
        lines << QStringLiteral("progress \"%1\"").arg(p);
    for (const QUrl& u : openedUrls_)
        lines << QStringLiteral("open %1").arg(u.toString(QUrl::FullyEncoded));
    for (const QString& p : problems())
        lines << QStringLiteral("PROBLEM: ") + p;
    return lines.isEmpty() ? QStringLiteral("(nothing recorded)") : lines.join(QLatin1Char('\n'));
}

// The current notice and progress text and the clipboard stay as well. Answers still queued will
// go on appearing in problems().
void ScriptedServices::forget()
{
    messages_.clear();
    fileDialogs_.clear();
    notices_.clear();
    progressTexts_.clear();
    openedUrls_.clear();
    problems_.clear();
    printerDialogs_ = pageSetups_ = previews_ = 0;
}

// Inside the class the member describe() hides this function, which is why calls there are written
// platform::describe().
QString describe(const ScriptedServices::Message& m)
{
    // All five values go into a single arg() call, so a title or text that itself contains "%1" is
    // left as it is; chained calls would fill it in.
    return QStringLiteral("[%1, %2] \"%3\": \"%4\" -> %5")
        .arg(toString(m.icon), toString(m.buttons), m.title, m.text, toString(m.answer));
}

} // namespace platform
