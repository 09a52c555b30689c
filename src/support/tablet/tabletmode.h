#pragma once
#include <QObject>

class QWidget;

namespace support {

// The process-wide tablet flag `PTablet`: off at start, switched by the main
// window's check box `chkTablet`, never stored. Every handler that behaves
// differently on a touch screen asks isOn(); what must follow a switch (the
// grids' sizes, the keyboard button) listens to switched().
class TabletMode : public QObject {
    Q_OBJECT
public:
    static TabletMode& instance();

    bool isOn() const { return on_; }
    void setOn(bool on);

signals:
    void switched(bool on);

private:
    TabletMode() = default;
    bool on_ = false;
};

inline bool tabletModeOn() { return TabletMode::instance().isOn(); }

// Opens the on-screen keyboard modally over parent and returns when it closes:
// true when the user confirmed a text with "Invio" (the text is then on the
// clipboard of platform::services()), false when the window was closed by its
// close box (the clipboard is as it was).
bool openOnScreenKeyboard(QWidget* parent);

// True for the focus the user gives a box himself (a click, Tab, an access
// key): the focus a closing window hands back must not open the keyboard again.
bool isUserFocus(Qt::FocusReason reason);

} // namespace support
