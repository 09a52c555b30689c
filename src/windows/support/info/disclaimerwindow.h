#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace windows {

// The disclaimer window: a read-only text on the terms the program is given
// under. Modal, without a title bar; "Chiudi" or Escape closes it.
class DisclaimerWindow : public QDialog {
    Q_OBJECT
public:
    explicit DisclaimerWindow(QWidget* parent = nullptr);

    static QString disclaimerText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* text_;
};

} // namespace windows
