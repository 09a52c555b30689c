#pragma once
#include <QLineEdit>
#include <QString>
#include <functional>

namespace dbf {
class Table;
}
namespace platform {
class Services;
}

// The entry boxes the taxonomy windows share: name boxes that take letters
// only, author boxes with the text menu and the author normalisation, and the
// entry check of the table each box feeds.
namespace windows::entry {

// A box that shows a value and takes neither typing nor the focus.
QLineEdit* displayBox(QWidget* parent, const char* objectName);

// Letters only, refused as they are typed; at most maxLength characters.
void makeNameBox(QLineEdit* box, int maxLength);
// At most maxLength characters, the text menu on right click.
void makeTextBox(QLineEdit* box, int maxLength, platform::Services& services);

// The caption the user sees beside the box (the label whose buddy it is, or
// its accessible name); empty when it has none.
QString captionOf(QLineEdit* box);

// The entry check of a value for a field of the table: false after telling the
// user why (a character or length the table cannot hold), naming the box by
// its caption; the text stays in the box and the box keeps the focus.
bool accepted(QLineEdit* box, const dbf::Table& table, QStringView field, const QString& value,
              platform::Services& services);

// The focus into the box after a refusal its window told: at once, and again
// once the message box (which took the focus) has given it back.
void focusAfterRefusal(QWidget* box);

// Calls confirm when the user confirms the box's value (Enter or leaving it),
// once for each value the box was left with: not again while a box that the
// confirmation shows has the focus, nor when the window closes; Tab confirms
// before it moves on.
void onConfirmed(QLineEdit* box, std::function<void()> confirm);
// For a box confirmed on editingFinished: Tab confirms it before the focus
// moves, so that a box its value enables is the one Tab reaches.
void confirmBeforeTab(QLineEdit* box);

// First thing in a window's destructor: the dialog base hides the window after
// the derived part is gone, and the focus leaving a box then would run the
// window's own slots on a half-destroyed object.
void detachChildren(QWidget* window);

} // namespace windows::entry
