#pragma once
#include "platform/services/nextaction.h"
#include "platform/services/services.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

// Services for tests: records everything a window shows or asks, answers from
// a script and never opens a real dialog. An unscripted question is answered
// with its first (default) button and noted among the problems(), so a test
// that forgot a script fails with a readable list instead of hanging.
class ScriptedServices : public Services {
public:
    struct Message {
        MessageIcon icon;
        MessageButtons buttons;
        QString title;
        QString text;
        Answer answer;
        bool scripted;
    };
    struct FileDialog {
        QString caption;
        QString folder;
        QString filters;
        QString answer;
        bool scripted;
    };
    using PrinterAdjust = std::function<void(QPrinter&)>;

    ScriptedServices();
    ~ScriptedServices() override; // warns about problems() nobody looked at

    // --- script -------------------------------------------------------------
    void answerNextMessage(Answer answer);
    void answerNextOpenFile(const QString& path); // empty: the user cancels
    void answerNextPrinterDialog(bool accepted, PrinterAdjust adjust = {});
    void answerNextPageSetup(bool accepted, PrinterAdjust adjust = {});
    // The preview: adjust acts as the user's choices in it (a PDF file as the
    // printer, say); printed says whether the user prints from it.
    void answerNextPreview(bool printed, PrinterAdjust adjust = {});
    void setOpenUrlResult(bool succeeds) { openUrlResult_ = succeeds; }
    // A machine without any printer: only PDF files can be printed to.
    void setNoPrinter(bool none = true) { noPrinter_ = none; }
    // Called while a message box is "on screen", before it answers.
    void onMessage(std::function<void(const Message&)> handler) { onMessage_ = std::move(handler); }
    // Message boxes shown through other services (the real ones, answered by
    // the test through the box's own widgets) instead of the script; each is
    // still recorded, with the answer the box gave. nullptr: the script again.
    void showMessagesThrough(Services* real) { messagesThrough_ = real; }
    void setNow(const QDateTime& now) { now_ = now; }
    void advanceClock(qint64 seconds) { now_ = now_.addSecs(seconds); }

    // --- what happened ------------------------------------------------------
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<FileDialog>& fileDialogs() const { return fileDialogs_; }
    const QStringList& notices() const { return notices_; }
    QString currentNotice() const { return currentNotice_; } // empty when none is shown
    const QStringList& progressTexts() const { return progressTexts_; }
    QString currentProgress() const { return currentProgress_; }
    const QList<QUrl>& openedUrls() const { return openedUrls_; }
    int printerDialogs() const { return printerDialogs_; }
    int pageSetups() const { return pageSetups_; }
    int previews() const { return previews_; }

    // Unscripted questions, answers that the buttons could not give, script left unused.
    QStringList problems() const;
    // Everything recorded, one line each, for failure messages.
    QString describe() const;
    void forget(); // drops the records, keeps the script and the clock

    // --- Services -----------------------------------------------------------
    Answer message(MessageIcon icon, MessageButtons buttons, const QString& title,
                   const QString& text, QWidget* parent = nullptr) override;
    void showNotice(const QString& text, QWidget* near = nullptr) override;
    void clearNotice() override;
    void showProgress(const QString& text) override;
    void clearProgress() override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filters,
                         QWidget* parent = nullptr) override;
    bool choosePrinter(QPrinter& printer, QWidget* parent = nullptr) override;
    bool pageSetup(QPrinter& printer, QWidget* parent = nullptr) override;
    bool printerAvailable(const QPrinter& printer) const override;
    bool openUrl(const QUrl& url) override;
    QString clipboardText() const override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QDateTime now() const override { return now_; }
    bool printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                      QWidget* parent = nullptr) override;

private:
    struct PrinterAnswer {
        bool accepted;
        PrinterAdjust adjust;
    };
    bool answerPrinter(std::deque<PrinterAnswer>& script, QPrinter& printer, const char* what);

    std::deque<Answer> messageScript_;
    std::deque<QString> openFileScript_;
    std::deque<PrinterAnswer> printerScript_;
    std::deque<PrinterAnswer> pageSetupScript_;
    std::function<void(const Message&)> onMessage_;
    Services* messagesThrough_ = nullptr;
    bool openUrlResult_ = true;
    bool noPrinter_ = false;

    std::vector<Message> messages_;
    std::vector<FileDialog> fileDialogs_;
    QStringList notices_;
    QString currentNotice_;
    QStringList progressTexts_;
    QString currentProgress_;
    QList<QUrl> openedUrls_;
    QString clipboard_;
    int printerDialogs_ = 0;
    int pageSetups_ = 0;
    QStringList problems_;
    QDateTime now_;
    NextActionWatcher noticeWatcher_;
    std::deque<PrinterAnswer> previewScript_;
    int previews_ = 0;
};

QString describe(const ScriptedServices::Message& message);

} // namespace platform
