/*
 * Shows the lots of a LotModel as an editable table whose first two columns stay at the left edge
 * while the rest scrolls sideways. Those columns are drawn by a second table view laid over the
 * grid, sharing its model and selection, with scrolling, row height and column widths kept equal.
 * Grid rows are only positions in the current list, so signals and checks carry the table row the
 * model gives for them. A move to another cell is reported through lotEntered, except while
 * showLot itself sets the position. The delegate asks the grid for length limits and the model for
 * fields, and draws a button in place of a cell where a column has no field.
 */
#include "lotgrid.h"

#include "lotmodel.h"

#include "windows/checklist/celldelegate.h"
#include "windows/checklist/textmenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace windows {

namespace {

constexpr int kFrozenColumns = 2;

// The columns whose editor opens the generic text menu on a right click.
bool hasTextMenu(QStringView field)
{
    // Exact field names of the model's columns; a field missing here gets neither the menu on its
    // editor nor the right-click handling in openTextMenu.
    for (const char16_t* name : {u"localita", u"etichetta", u"coordlat", u"coordlong", u"ambiente", u"cattura", u"legit"})
        if (field == QStringView(name))
            return true;
    return false;
}

// Typed cells as in the checklist grids, plus the button of the first column
// and the length limit of a column; the region's colour comes from the model.
class LotDelegate : public CellDelegate {
public:
    LotDelegate(LotGrid* grid) : CellDelegate(grid), grid_(grid) {}

    // The limit is read each time an editor is created, so a later setMaxLength applies from the
    // next editor on. A limit of 0 leaves the editor's own maximum alone, and an editor that is
    // not a QLineEdit passes through unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = CellDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            if (const int length = grid_->maxLength(index.column()); length > 0)
                box->setMaxLength(length);
            if (hasTextMenu(grid_->lotModel()->column(index.column()).field))
                TextMenu::attach(box, platform::services());
        }
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!isButton(index)) {
            CellDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = index.data().toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.fontMetrics = option.fontMetrics;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

    // Acts on release rather than press, and only for the left button inside the cell, so dragging
    // off the button cancels the deletion. Presses and double clicks are reported as handled,
    // which keeps the view from opening an editor on the button. The signal is the grid's even
    // when the click lands in the frozen view, because both delegates hold the same grid.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!isButton(index))
            return CellDelegate::editorEvent(event, model, option, index);
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint()))
                emit grid_->deleteRequested(grid_->lotModel()->tableRow(index.row()));
            return true;
        }
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }

private:
    bool isButton(const QModelIndex& index) const { return grid_->lotModel()->column(index.column()).field.isEmpty(); }

    LotGrid* grid_;
};

} // namespace

LotGrid::LotGrid(LotModel* model, QWidget* parent) : EditableGrid(parent), model_(model)
{
    setObjectName(QStringLiteral("grdCollez"));
    setModel(model);
    setItemDelegate(new LotDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The current row stays marked when the focus is elsewhere.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    verticalHeader()->hide(); // no record marks
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(28);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < model->columnCount(); ++c)
        header->resizeSection(c, model->column(c).width);
    watchUserWidths();
    // One entry per column, 0 meaning no limit; it must have its full size before setMaxLength
    // writes into it by index.
    maxLengths_.assign(size_t(model->columnCount()), 0);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &LotGrid::openTextMenu);
    // A column with an empty ordering tag ignores clicks on its header.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= model_->columnCount())
            return;
        const QString& tag = model_->column(section).ordering;
        if (!tag.isEmpty())
            emit orderingRequested(tag, section);
    });

    // The frozen columns: a second view over the same rows and selection,
    // showing only the first two columns, laid over the left edge.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("grdCollezFisse"));
    frozen_->setModel(model);
    // Has to follow setModel on both views: setModel gives a view a fresh selection model, and Qt
    // accepts a shared one only if it belongs to the same model.
    frozen_->setSelectionModel(selectionModel());
    // Its own delegate: the editors of the grid's cells are the grid's alone.
    frozen_->setItemDelegate(new LotDelegate(this));
    frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers); // the grid opens the editor, with its checks
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setPalette(colours);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setMinimumSectionSize(10);
    frozen_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    frozen_->horizontalHeader()->setFixedHeight(28);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bar values count rows or pixels depending on this mode, so both views need the same
    // one for the values passed between them to mean the same place.
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    for (int c = 0; c < model->columnCount(); ++c) {
        frozen_->setColumnHidden(c, c >= kFrozenColumns);
        frozen_->horizontalHeader()->resizeSection(c, model->column(c).width);
    }
    // Passes a click on the frozen header on as a click on the grid's header, so one handler
    // serves both; section numbers agree because both views show the same model.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, header, &QHeaderView::sectionClicked);
    // Widths travel from the grid to the frozen view only. The overlay's total width depends on
    // them, hence the new placement.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < kFrozenColumns) {
            frozen_->horizontalHeader()->resizeSection(section, size);
            placeFrozen();
        }
    });
    // The two bars drive each other without looping, since setValue emits valueChanged only when
    // the value really changes.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on a frozen cell is a click on the grid's own cell.
    connect(frozen_, &QTableView::pressed, this, [this](const QModelIndex& index) {
        setFocus();
        setCurrentIndex(index);
    });
    connect(frozen_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsEditable)
            edit(index);
    });
    placeFrozen();
}

void LotGrid::setMaxLength(const QString& field, int length)
{
    const int column = model_->columnOf(field);
    if (column >= 0)
        maxLengths_[size_t(column)] = length;
}

int LotGrid::maxLength(int column) const
{
    return column >= 0 && size_t(column) < maxLengths_.size() ? maxLengths_[size_t(column)] : 0;
}

// Fits the overlay to the visible frozen columns: widths of 60 and 150 give 210, with the first
// hidden 150, and with both hidden 0, which hides the overlay. The height is header plus viewport,
// so it ends above a horizontal scroll bar. The null test is needed because layout events can
// arrive while the constructor has not yet made the frozen view.
void LotGrid::placeFrozen()
{
    if (!frozen_)
        return;
    int width = 0;
    for (int c = 0; c < kFrozenColumns; ++c) {
        frozen_->setColumnHidden(c, isColumnHidden(c));
        if (!isColumnHidden(c))
            width += columnWidth(c);
    }
    frozen_->setVisible(width > 0);
    frozen_->setGeometry(frameWidth(), frameWidth(), width,
                         viewport()->height() + horizontalHeader()->height());
    frozen_->raise();
}

void LotGrid::updateGeometries()
{
    // The base class goes first, as it settles the header and viewport sizes that placeFrozen
    // reads.
    EditableGrid::updateGeometries();
    placeFrozen();
}

void LotGrid::resizeEvent(QResizeEvent* event)
{
    EditableGrid::resizeEvent(event);
    placeFrozen();
}

void LotGrid::scrollContentsBy(int dx, int dy)
{
    EditableGrid::scrollContentsBy(dx, dy);
    placeFrozen();
}

// Moves to a lot given by its table row, without emitting lotEntered. A lot that is not in the
// current list clears both the current cell and the selection.
void LotGrid::showLot(int tableRow)
{
    const int row = model_->lots().positionOf(tableRow);
    positioning_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        // Keeps the user's column, or takes 1 when there is no current cell. If that column is
        // hidden, it falls back to 2, the first one past the frozen pair.
        int column = currentIndex().isValid() ? currentIndex().column() : 1;
        if (isColumnHidden(column))
            column = 2;
        const QModelIndex target = model_->index(row, column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    positioning_ = false;
}

int LotGrid::currentLot() const
{
    return currentIndex().isValid() ? model_->tableRow(currentIndex().row()) : -1;
}

// The comparison is by cell, not by row: moving sideways within a lot emits lotEntered again for
// the same lot, so receivers must accept repeats.
void LotGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    EditableGrid::currentChanged(current, previous);
    if (frozen_)
        frozen_->viewport()->update();
    if (positioning_ || !current.isValid() || current == previous)
        return;
    emit lotEntered(model_->tableRow(current.row()));
}

bool LotGrid::lastWriteFailed() const { return model_->lastWriteFailed(); }

// Hands the typed text to the check with the table row and field name; without a check, or for a
// row the model cannot place, nothing is refused.
std::optional<EditableGrid::Refusal> LotGrid::refusal(const QModelIndex& cell, const QString& text) const
{
    const int row = model_->tableRow(cell.row());
    if (row < 0 || !check_)
        return std::nullopt;
    return check_(row, model_->column(cell.column()).field, text);
}

void LotGrid::openTextMenu(const QPoint& position)
{
    const QModelIndex cell = indexAt(position);
    if (!cell.isValid() || !hasTextMenu(model_->column(cell.column()).field))
        return;
    // The menu works on the cell's text: the cell opens for typing, and its editor shows the menu.
    setCurrentIndex(cell);
    if (!isEditing())
        edit(cell);
    // indexWidget also returns an open editor. It is null if the cell did not open, and then no
    // menu appears.
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(cell));
    if (!editor)
        return;
    editor->setFocus();
    // The position arrives in viewport coordinates and the editor expects its own, hence the
    // mapping.
    emit editor->customContextMenuRequested(editor->mapFrom(viewport(), position));
}

void LotGrid::magnify()
{
    // Steps the row height 18, 19, 20, 21, 22 and then back to 18. The name font follows at 9
    // less, so 9 to 13. Both views need the new height, or their rows would drift apart.
    rowHeight_ = rowHeight_ >= 18 && rowHeight_ < 22 ? rowHeight_ + 1 : 18;
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    frozen_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    model_->setNameFontSize(rowHeight_ - 9);
    horizontalHeader()->setFixedHeight(28);
    fitColumnsToContents();
}

} // namespace windows
