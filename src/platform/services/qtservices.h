#pragma once
#include "platform/services/nextaction.h"
#include "platform/services/services.h"

namespace platform {

class TextWindow;

// The real services: Qt's native dialogs, the desktop's open verb and clipboard,
// the system clock. On the offscreen platform, where nobody could answer, a
// dialog or the open verb stops the process with a message instead of waiting.
class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;

    // For a test that answers the real dialogs through their own widgets: they
    // then run on the offscreen platform too (the open verb never does).
    static void setDialogsAnsweredOffscreen(bool answered);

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
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;
    QDateTime now() const override;
    bool printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint,
                      QWidget* parent = nullptr) override;

private:
    // Raw: the real services live in a static that can outlast the application,
    // and a widget must not be deleted after it.
    TextWindow* notice_ = nullptr;
    TextWindow* progress_ = nullptr;
    NextActionWatcher noticeWatcher_;
};

} // namespace platform
