#pragma once
#include "windows/checklist/editablegrid.h"

#include <functional>

namespace windows {

class LotModel;

// The specimen grid `grdCollez` of both collection pages: one line per lot,
// the first two columns (the deletion button and the taxon) kept in place
// when the grid scrolls sideways, the current row highlighted without the
// focus, typed cells refused with the page's message when they cannot be
// stored.
class LotGrid : public EditableGrid {
    Q_OBJECT
public:
    explicit LotGrid(LotModel* model, QWidget* parent = nullptr);

    LotModel* lotModel() const { return model_; }

    // The page's check of a typed value (the region, the coordinates, the entry check).
    void setChecker(std::function<std::optional<Refusal>(int tableRow, const QString& field, const QString& text)> check)
    {
        check_ = std::move(check);
    }
    // Makes the lot current without the row-change signal; -1 clears the current row.
    void showLot(int tableRow);
    // The table row of the current lot, -1 when none.
    int currentLot() const;
    // Limits the typing of a column (the date on the taxon page).
    void setMaxLength(const QString& field, int length);
    int maxLength(int column) const;

    // The magnifier: 18 -> 19 -> 20 -> 21 -> 22 -> 18, the locality, details
    // and coordinate columns in type of the row height less 9.
    void magnify();

signals:
    // A cell of a lot got the focus (another lot or not).
    void lotEntered(int tableRow);
    // The deletion button of a lot was clicked.
    void deleteRequested(int tableRow);
    // A header with an ordering was clicked: its tag and section.
    void orderingRequested(const QString& tag, int section);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    std::optional<Refusal> refusal(const QModelIndex& cell, const QString& text) const override;
    bool lastWriteFailed() const override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void placeFrozen();
    // A right click on the locality, details, coordinate, environment, capture or collector cell.
    void openTextMenu(const QPoint& position);

    LotModel* model_;
    QTableView* frozen_ = nullptr; // the first two columns, over the scrolling ones
    std::function<std::optional<Refusal>(int, const QString&, const QString&)> check_;
    std::vector<int> maxLengths_;
    bool positioning_ = false;
    int rowHeight_ = 18;
};

} // namespace windows
