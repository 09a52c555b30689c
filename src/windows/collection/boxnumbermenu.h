#pragma once

class QPoint;
class QString;
class QWidget;

namespace model {
class Checklist;
}

namespace windows {

// The box-number menu of the Italian grid's "Posiz." cell, on the current
// row with the cell's text as the box number: each entry asks first
// (information icon, Yes and No, no title) and on Yes gives the box to the
// taxa it names that are held in the collection, as one undoable change.
void openBoxNumberMenu(model::Checklist& italian, const QString& box, const QPoint& globalPosition, QWidget* parent);

} // namespace windows
