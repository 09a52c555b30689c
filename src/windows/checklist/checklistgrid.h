#pragma once
#include "editablegrid.h"

#include <optional>

namespace windows {

class ChecklistModel;

// The checklist grid `Grid1`: one line per taxon of a working list, the
// current row highlighted even without the focus, the current cell framed,
// in-place editors that select their whole content on entry, and the
// orderings on the headers. Keys never move the grid to another taxon by
// surprise: a key typed in an editable cell edits that cell, the type-ahead
// search works only in the read-only columns, and Tab and Shift+Tab stay on
// the row.
class ChecklistGrid : public EditableGrid {
    Q_OBJECT
public:
    explicit ChecklistGrid(ChecklistModel* model, QWidget* parent = nullptr);

    ChecklistModel* checklistModel() const { return model_; }

    // Shows the list's current row (after a rebuild or an ordering change).
    void showCurrent();
    // After a rebuild: the rows are new, the columns stay.
    void reload();

    // The magnifier: 18 -> 19 -> 20 -> 21 -> 22 -> 18 (any other height goes to 18).
    void magnify();
    int rowHeight() const { return rowHeight_; }
    // Tablet mode: the row height and the text size of every column at once
    // (24 and 12 while on, 18 and 9 when off, whatever the magnifier had made).
    void setTextSize(int rowHeight, int pointSize);

    void keyboardSearch(const QString& search) override;

signals:
    // The user (or the keyboard) entered a cell, of another row or not: a list row number.
    void currentListRowChanged(int listRow);
    // A header asked for another ordering (orderby 1, 2, 3).
    void orderingRequested(int orderBy);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    // A typed text the table cannot hold.
    std::optional<Refusal> refusal(const QModelIndex& cell, const QString& text) const override;
    bool lastWriteFailed() const override;

private:
    void applyRowHeight();
    bool inEditableColumn() const;

    ChecklistModel* model_;
    int rowHeight_ = 18;
    bool positioning_ = false;
};

} // namespace windows
