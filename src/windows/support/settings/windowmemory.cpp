/*
 * Watches the application's events through a filter on qApp and, for top-level windows that kept()
 * lets through, restores on Show and remembers on Hide. Both directions build the same keys from
 * the window's objectName, such as "name/size" or "name/split.path", so a renamed widget no longer
 * finds its old entry. The values live in state_, which remember() saves once after setting them
 * all.
 */
#include "windowmemory.h"

#include "support/settings/windowstate.h"
#include "windows/checklist/editablegrid.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSplitter>
#include <QWidget>

namespace windows {
namespace {

// The windows whose state is the user's to keep: named, real windows that can be resized.
bool kept(const QWidget* widget)
{
    if (!widget || !widget->isWindow() || widget->objectName().isEmpty()
        || widget->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QMessageBox*>(widget))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Minimum and maximum are equal only for a window of fixed size, whose size is then neither stored
// nor restored.
bool resizable(const QWidget* window)
{
    return window->minimumSize() != window->maximumSize();
}

// A child's name within its window: the objectNames from the window down.
QString pathIn(const QWidget* window, const QWidget* child)
{
    QStringList names;
    // Stops before the window, whose name the callers put in front. A splitter "parts" inside an
    // unnamed panel gives "_.parts", so siblings need different objectNames to have entries of
    // their own.
    for (const QWidget* w = child; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QStringLiteral("_") : w->objectName());
    return names.join(u'.');
}

QString widthsText(const QMap<int, int>& widths)
{
    QStringList parts;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(u',');
}

QMap<int, int> widthsFrom(const QString& text)
{
    QMap<int, int> widths;
    // Reads what widthsText writes: "0:120,2:80" gives 120 for column 0 and 80 for column 2. A
    // part that is not two numbers, or whose width is outside 1 to 3999, is dropped and the rest
    // still counts.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool columnRead = false, widthRead = false;
        const int column = part.section(u':', 0, 0).toInt(&columnRead);
        const int width = part.section(u':', 1, 1).toInt(&widthRead);
        if (columnRead && widthRead && width > 0 && width < 4000)
            widths[column] = width;
    }
    return widths;
}

} // namespace

WindowMemory::WindowMemory(const QString& appDir, QObject* parent)
    : QObject(parent), state_(std::make_unique<support::WindowState>(appDir))
{
    qApp->installEventFilter(this);
}

// Defaulted here and not in the header, where WindowState is only declared and unique_ptr could
// not delete it.
WindowMemory::~WindowMemory() = default;

void WindowMemory::restore(QWidget* window)
{
    const QString name = window->objectName();
    const QSize size = state_->value(name + QStringLiteral("/size")).toSize();
    if (resizable(window) && size.isValid()) {
        // Limits may differ from those at saving time: a stored 900x700 under a maximum of 800x600
        // becomes 800x600.
        window->resize(size.boundedTo(window->maximumSize()).expandedTo(window->minimumSize()));
        restored_.insert(window);
    }
    // A splitter or grid without a stored value keeps the layout its window gave it.
    for (QSplitter* splitter : window->findChildren<QSplitter*>())
        if (const QVariant split = state_->value(name + QStringLiteral("/split.") + pathIn(window, splitter));
            split.isValid())
            splitter->restoreState(split.toByteArray());
    for (EditableGrid* grid : window->findChildren<EditableGrid*>())
        if (const QVariant widths = state_->value(name + QStringLiteral("/columns.") + pathIn(window, grid));
            widths.isValid())
            grid->setUserColumnWidths(widthsFrom(widths.toString()));
}

void WindowMemory::remember(QWidget* window)
{
    const QString name = window->objectName();
    if (resizable(window))
        state_->setValue(name + QStringLiteral("/size"), window->size());
    for (QSplitter* splitter : window->findChildren<QSplitter*>())
        state_->setValue(name + QStringLiteral("/split.") + pathIn(window, splitter), splitter->saveState());
    // A grid without user widths writes nothing, so an entry stored earlier stays.
    for (EditableGrid* grid : window->findChildren<EditableGrid*>())
        if (!grid->userColumnWidths().isEmpty())
            state_->setValue(name + QStringLiteral("/columns.") + pathIn(window, grid),
                             widthsText(grid->userColumnWidths()));
    state_->save();
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Spontaneous events come from the window system, for example on minimising, and are no
        // opening or closing by the program.
        if (kept(widget) && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                restore(widget);
            else
                remember(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace windows
