#pragma once
#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

namespace windows {

// The keyboard window `osk` of tablet mode. What the keys type collects in
// the read-only box `Text1` (a key never edits the box itself); "Invio" puts
// the text on the clipboard and closes, which is the window's only output.
// Every opening starts with an empty text and the letters in upper case.
class OnScreenKeyboard : public QDialog {
    Q_OBJECT
public:
    explicit OnScreenKeyboard(QWidget* parent = nullptr);

    QString text() const;
    bool shiftLocked() const { return shiftLocked_; }

    // The 26 letter keys, in the order of the rows on screen.
    const QList<QPushButton*>& letterKeys() const { return letters_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addCharacterKey(const QString& name, const QString& caption);
    void typeKey(const QPushButton* key);
    void toggleShift();
    void backspace();
    void confirm();
    void setText(const QString& text);

    QLineEdit* box_;
    QPushButton* equals_ = nullptr;
    QPushButton* shift_ = nullptr;
    QList<QPushButton*> letters_;
    bool shiftLocked_ = false;
};

// Opens the on-screen keyboard modally over parent and returns when it closes:
// true when the user confirmed a text with "Invio" (the text is then on the
// clipboard of platform::services()), false when the window was closed by its
// close box (the clipboard is as it was).
bool openOnScreenKeyboard(QWidget* parent);

// True for the focus the user gives a box himself (a click, Tab, an access
// key): the focus a closing window hands back must not open the keyboard again.
bool isUserFocus(Qt::FocusReason reason);

} // namespace windows
