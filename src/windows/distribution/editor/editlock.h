#pragma once
#include <QList>
#include <QWidget>

namespace windows {

// Disables (locked) or enables again what must not change while the
// distribution editor is open: the main window passes its lower page frame,
// the pages "Mondo" and "Collez." and the Italian filter controls. A page of
// a tab widget is switched through its tab, so the tab itself greys out.
void setLockedForEditing(const QList<QWidget*>& widgets, bool locked);

} // namespace windows
