#include "checklistgrid.h"

#include "celldelegate.h"
#include "checklistmodel.h"

#include "model/editresult.h"
#include "platform/services/services.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace windows {

ChecklistGrid::ChecklistGrid(ChecklistModel* model, QWidget* parent) : EditableGrid(parent), model_(model)
{
    setObjectName(QStringLiteral("Grid1"));
    // Before the model: rows of the default height from the start, rather than
    // a resize of each of them queued for the view (2 MB at 500,000 rows).
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(10);
    applyRowHeight();
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editor opening a moment after a click on the selected row: keys typed in that
    // moment would go to the type-ahead search. The first key opens the editor instead.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setCornerButtonEnabled(false);
    // The pages open their own menus on a right click (the taxon menus on the names).
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The current row stays marked when the focus is elsewhere.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(28);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < model->columnCount(); ++c) {
        const GridColumn& column = model->column(c);
        header->resizeSection(c, column.width);
        if (column.fixedWidth)
            header->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    watchUserWidths();
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        const int orderBy = model_->column(section).orderBy;
        if (orderBy > 0)
            emit orderingRequested(orderBy);
    });
}

void ChecklistGrid::reload()
{
    positioning_ = true;
    model_->reload();
    positioning_ = false;
    showCurrent();
}

void ChecklistGrid::showCurrent()
{
    const int row = model_->gridRow(model_->checklist().current());
    positioning_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex target = model_->index(row, column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    positioning_ = false;
}

void ChecklistGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Every cell entered runs the row-change handling, on the same row too.
    if (positioning_ || !current.isValid() || current == previous)
        return;
    emit currentListRowChanged(model_->listRow(current.row()));
}

void ChecklistGrid::keyboardSearch(const QString& search)
{
    // In a column that takes values a typed key is meant for the cell, even one that
    // refuses it (the control row, "offro" of a taxon not held): it never moves the row.
    if (inEditableColumn())
        return;
    QTableView::keyboardSearch(search);
}

bool ChecklistGrid::lastWriteFailed() const { return model_->lastWriteFailed(); }

std::optional<EditableGrid::Refusal> ChecklistGrid::refusal(const QModelIndex& cell, const QString& text) const
{
    if (const std::optional<QString> refused = model_->refusal(cell, text))
        return Refusal{platform::MessageIcon::Warning, model::refusalTitle(), *refused};
    return std::nullopt;
}

void ChecklistGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (event->spontaneous() || !inEditableColumn())
        return;
    // A page shown anew starts on the species name: the first key typed after a page
    // switch searches the names instead of writing into the cell left current there.
    const QModelIndex name = currentIndex().siblingAtColumn(model_->columnOf("taxon"));
    if (!name.isValid())
        return;
    positioning_ = true; // the row stays: no row-change handling
    selectionModel()->setCurrentIndex(name, QItemSelectionModel::NoUpdate);
    positioning_ = false;
}

bool ChecklistGrid::inEditableColumn() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const GridColumn::Kind kind = model_->column(current.column()).kind;
    return kind == GridColumn::Kind::Edit || kind == GridColumn::Kind::Check;
}

void ChecklistGrid::magnify()
{
    rowHeight_ = rowHeight_ >= 18 && rowHeight_ < 22 ? rowHeight_ + 1 : 18;
    applyRowHeight();
    model_->setNameFontSize(rowHeight_ - 9);
    horizontalHeader()->setFixedHeight(28);
    fitColumnsToContents();
}

void ChecklistGrid::setTextSize(int rowHeight, int pointSize)
{
    changeWidthsOurselves([&] {
        rowHeight_ = rowHeight;
        applyRowHeight();
        QFont text = font();
        text.setPointSize(pointSize);
        setFont(text);
        model_->setNameFontSize(pointSize);
        fitColumnsToContents();
        fitHeaderTexts(28);
    });
}

void ChecklistGrid::applyRowHeight()
{
    verticalHeader()->setDefaultSectionSize(rowHeight_);
}

} // namespace windows
