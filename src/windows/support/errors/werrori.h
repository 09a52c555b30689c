#pragma once
#include "platform/services/errorhook.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Services;
}

namespace windows {

// `werrori`: the last window after an unexpected error. It shows the error,
// offers the e-mail report and, however it closes, closes the application's
// other windows and takes the shutdown path.
class WErrori : public QDialog {
    Q_OBJECT
public:
    WErrori(const platform::ErrorReport& report, platform::Services& services, QWidget* parent = nullptr);

    static QString introText();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sendReport();

    platform::ErrorReport report_;
    platform::Services& services_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace windows
