/*
 * Puts questions, notices and progress texts on screen with Qt widgets, and passes file, printer,
 * link, clipboard and clock requests on to Qt. A dialog first goes through refuseWithoutScreen(),
 * then runs modally, so its caller gets the answer as the return value. Notices and progress texts
 * do not wait: each has one window, made at its first use and hidden rather than deleted between
 * uses. A notice also arms the watcher, whose callback leads back to clearNotice().
 */
#include "platform/services/qtservices.h"

#include "platform/services/textwindows.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace platform {

namespace {

// Shared by every QtServices in the process, so a test that sets it changes the others too.
bool dialogsAnswered = false;

// Returns when the call may go ahead; otherwise qFatal ends the process. Passing dialog as false
// keeps the check in force even while dialogsAnswered is set.
void refuseWithoutScreen(const char* what, const QString& detail, bool dialog = true)
{
    if (dialog && dialogsAnswered)
        return;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qFatal("QtServices::%s on the offscreen platform, where nobody can answer: install "
               "platform::ScriptedServices (%s)",
               what, qPrintable(detail));
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Italian captions regardless of which Qt translations are installed.
QString caption(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annulla");
    case Answer::Yes: return QStringLiteral("Sì");
    case Answer::No: return QStringLiteral("No");
    case Answer::Retry: return QStringLiteral("Riprova");
    case Answer::Abort: return QStringLiteral("Interrompi");
    case Answer::Ignore: return QStringLiteral("Ignora");
    case Answer::Replace: return QStringLiteral("Sostituisci");
    }
    return {};
}

// The roles matter beyond the look of the box: when message() sets no escape button, Qt takes the
// only button with RejectRole, or else the only one with NoRole. Yes and No alone thus give No on
// Escape.
QMessageBox::ButtonRole role(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
    case Answer::Yes:
    case Answer::Retry: return QMessageBox::AcceptRole;
    case Answer::No: return QMessageBox::NoRole;
    case Answer::Cancel:
    case Answer::Abort: return QMessageBox::RejectRole;
    case Answer::Ignore:
    case Answer::Replace: return QMessageBox::ActionRole;
    }
    return QMessageBox::AcceptRole;
}

} // namespace

QtServices::QtServices() : noticeWatcher_([this] { clearNotice(); }) {}

// Without a living application the two windows are left undeleted. Either pointer may still be
// null, which delete accepts.
QtServices::~QtServices()
{
    if (QCoreApplication::instance()) {
        delete notice_;
        delete progress_;
    }
}

void QtServices::setDialogsAnsweredOffscreen(bool answered) { dialogsAnswered = answered; }

// Builds one button for each answer and turns the clicked button back into its answer by position.
Answer QtServices::message(MessageIcon icon, MessageButtons buttons, const QString& title,
                           const QString& text, QWidget* parent)
{
    refuseWithoutScreen("message", title + QStringLiteral(": ") + text);
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    const QList<Answer> answers = answersOf(buttons);
    // Runs parallel to answers: shown[i] is the button for answers[i]. Both the escape index and
    // the final lookup rest on this, so nothing may be added to one list alone.
    QList<QAbstractButton*> shown;
    for (Answer answer : answers)
        shown << box.addButton(caption(answer), role(answer));
    // The first answer is what Enter gives, so answersOf() must put the default first and may not
    // return an empty list.
    box.setDefaultButton(qobject_cast<QPushButton*>(shown.first()));
    // The close box answers like the last button that cancels, as the desktop
    // does; a refusal's offer to mend the text is never taken by Escape.
    int escape = -1;
    if (answers.contains(Answer::Cancel))
        escape = int(answers.indexOf(Answer::Cancel));
    else if (answers.size() == 1 || buttons == MessageButtons::OkReplace)
        escape = 0;
    // A value of -1 leaves the choice of the escape button to Qt, which goes by the roles.
    if (escape >= 0)
        box.setEscapeButton(shown[escape]);
    box.exec();
    // The index is -1 when the box ended without one of our buttons. The escape answer then
    // counts, or the last one if none was set: for Yes and No, escape stays -1 and answers[1], No,
    // is returned.
    const int index = int(shown.indexOf(box.clickedButton()));
    return index >= 0 ? answers[index] : answers[escape >= 0 ? escape : answers.size() - 1];
}

// A second notice replaces the text of the first in the same window. Arming comes last, once the
// text is up, and the next key or mouse press then takes it down.
void QtServices::showNotice(const QString& text, QWidget* near)
{
    if (!notice_)
        notice_ = new TextWindow(QStringLiteral("notice"));
    notice_->showText(text, near);
    noticeWatcher_.arm();
}

// Called by the watcher as well as by callers, possibly before any notice was shown, hence the
// null check. Disarming keeps a later key press from calling it again for a notice already gone.
void QtServices::clearNotice()
{
    noticeWatcher_.disarm();
    if (notice_)
        notice_->hide();
}

// No watcher is armed here, so the text stays until clearProgress(). Clicks and keys are held back
// while the window paints and remain queued, so they cannot start another handler inside this
// call.
void QtServices::showProgress(const QString& text)
{
    if (!progress_)
        progress_ = new TextWindow(QStringLiteral("progress"));
    progress_->showText(text);
    // The step that follows keeps the event loop busy: paint now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtServices::clearProgress()
{
    if (progress_)
        progress_->hide();
}

// Gives an empty string when the user cancels.
QString QtServices::openFileName(const QString& caption, const QString& folder,
                                 const QString& filters, QWidget* parent)
{
    refuseWithoutScreen("openFileName", caption);
    return QFileDialog::getOpenFileName(parent, caption, folder, filters);
}

// The dialog works on the caller's printer itself, so the choices made are found there after true
// is returned.
bool QtServices::choosePrinter(QPrinter& printer, QWidget* parent)
{
    refuseWithoutScreen("choosePrinter", QString());
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::pageSetup(QPrinter& printer, QWidget* parent)
{
    refuseWithoutScreen("pageSetup", QString());
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// A PDF printer counts as available only with a file name set: an empty name gives false,
// "out.pdf" gives true. For other formats the printer's name must be one the system knows.
bool QtServices::printerAvailable(const QPrinter& printer) const
{
    // Without any printer Qt falls back to a PDF writer that has no file to write.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

// True means that the desktop accepted the request, not that the target was loaded.
bool QtServices::openUrl(const QUrl& url)
{
    refuseWithoutScreen("openUrl", url.toString(), false);
    return QDesktopServices::openUrl(url);
}

QString QtServices::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void QtServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QDateTime QtServices::now() const
{
    return QDateTime::currentDateTime();
}

// Qt asks for the pages again whenever the preview has to be rebuilt, for instance after a change
// of page layout, so paint must draw the whole document from the start each time. Capturing it by
// reference is sound because exec() returns before paint goes out of scope.
bool QtServices::printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget* parent)
{
    refuseWithoutScreen("printPreview", QString());
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) { paint(*target); });
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
