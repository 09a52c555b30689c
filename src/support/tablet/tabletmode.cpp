/*
 * Holds the process-wide tablet flag, runs the on-screen keyboard and tells focus given by the
 * user from other focus changes.
 */
#include "support/tablet/tabletmode.h"

#include "support/tablet/onscreenkeyboard.h"

namespace support {

TabletMode& TabletMode::instance()
{
    static TabletMode mode;
    return mode;
}

void TabletMode::setOn(bool on)
{
    if (on_ == on)
        return;
    // The flag changes before the signal, so a slot that asks isOn() gets the new value.
    on_ = on;
    emit switched(on);
}

bool openOnScreenKeyboard(QWidget* parent)
{
    // A new dialog for each call, so no text or Shift state carries over.
    OnScreenKeyboard keyboard(parent);
    return keyboard.exec() == QDialog::Accepted;
}

bool isUserFocus(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

} // namespace support
