#include "notebox.h"

#include <QFocusEvent>

namespace windows {

NoteBox::NoteBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Edit1"));
    setTabChangesFocus(true);
    // The notes menu takes the right click once it exists; until then no menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void NoteBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit focusTaken(event->reason());
}

void NoteBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit focusLost();
}

} // namespace windows
