/*
 * Shows a text in a frameless window that stays on top, resizing and placing it anew at each
 * showText.
 */
#include "platform/services/textwindows.h"

#include <QApplication>
#include <QScreen>

namespace platform {

TextWindow::TextWindow(const QString& objectName)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(objectName);
    // Leaves the active window active, so typing continues there while the text is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(10);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; }"));
}

void TextWindow::showText(const QString& text, QWidget* near)
{
    setText(text);
    // Must precede the placement: the centring below takes rect(), which has to fit the new text
    // already.
    adjustSize();
    QRect area;
    // A hidden `near` counts as none, and the text is centred instead.
    if (near && near->isVisible()) {
        const QPoint below = near->mapToGlobal(QPoint(0, near->height() + 2));
        move(below);
    } else {
        if (QWidget* active = QApplication::activeWindow())
            area = active->frameGeometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        QRect box = rect();
        box.moveCenter(area.center());
        move(box.topLeft());
    }
    show();
    raise();
}

} // namespace platform
