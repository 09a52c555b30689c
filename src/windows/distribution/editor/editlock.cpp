/*
 * Enables or disables a list of widgets together, going through the tab for those that are pages
 * of a tab widget.
 */
#include "windows/distribution/editor/editlock.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace windows {

namespace {

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent. Returns null for any other widget.
QTabWidget* tabWidgetOfPage(QWidget* widget)
{
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

} // namespace

void setLockedForEditing(const QList<QWidget*>& widgets, bool locked)
{
    for (QWidget* widget : widgets) {
        // Null entries are skipped, so a caller may pass widgets it does not have.
        if (!widget)
            continue;
        if (QTabWidget* tabs = tabWidgetOfPage(widget))
            tabs->setTabEnabled(tabs->indexOf(widget), !locked);
        else
            widget->setEnabled(!locked);
    }
}

} // namespace windows
