#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Question, Warning, Critical };
// OkReplace: a refusal that can also mend the text itself ("Sostituisci").
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, OkReplace };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Replace };

// The answers a set of buttons can give, in the order the buttons are shown;
// the first is the default button.
QList<Answer> answersOf(MessageButtons buttons);
QString toString(MessageIcon icon);
QString toString(MessageButtons buttons);
QString toString(Answer answer);

// Everything a window needs from the desktop beyond its own widgets: dialogs,
// the shell, the clipboard and the clock. Windows receive one by injection so
// that tests can script every answer and no test ever waits on a real dialog.
class Services {
public:
    virtual ~Services() = default;

    virtual Answer message(MessageIcon icon, MessageButtons buttons, const QString& title,
                           const QString& text, QWidget* parent = nullptr) = 0;

    // A window without buttons that vanishes at the next key or mouse press
    // anywhere in the application, or when cleared. A new notice replaces the old.
    virtual void showNotice(const QString& text, QWidget* near = nullptr) = 0;
    virtual void clearNotice() = 0;

    // A text shown during a long step without waiting for the user; it stays
    // until replaced by the next progress text or cleared.
    virtual void showProgress(const QString& text) = 0;
    virtual void clearProgress() = 0;

    // Empty when the user cancels. filters in the form "Documenti (*.pdf *.doc);;Tutti (*)".
    virtual QString openFileName(const QString& caption, const QString& folder,
                                 const QString& filters, QWidget* parent = nullptr) = 0;

    // Both work on the given printer and return false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent = nullptr) = 0;
    virtual bool pageSetup(QPrinter& printer, QWidget* parent = nullptr) = 0;
    // Whether a job could go to the printer: a PDF file always, a printer of
    // the system only when it is installed (a machine may have none at all).
    virtual bool printerAvailable(const QPrinter& printer) const = 0;

    // The shell's open verb: a file, a web page or a mailto: address.
    virtual bool openUrl(const QUrl& url) = 0;
    bool openFile(const QString& path) { return openUrl(QUrl::fromLocalFile(path)); }

    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;

    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // A preview of the pages that paint draws on the printer, from which the
    // user prints (to paper or to a PDF file); paint runs for each drawing of
    // the preview and for the print. False when the preview closes unprinted.
    virtual bool printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                              QWidget* parent = nullptr) = 0;
};

// The process-wide services: the real ones unless a test installed others.
Services& services();
// Installs replacement services (nullptr restores the real ones); returns the previous ones.
Services* setServices(Services* replacement);

// Installs services for the lifetime of a scope.
class ScopedServices {
public:
    explicit ScopedServices(Services& replacement) : previous_(setServices(&replacement)) {}
    ~ScopedServices() { setServices(previous_); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* previous_;
};

} // namespace platform
