#include "checklistgrid.h"

#include "checklistmodel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace browser {

namespace {

// Typed cells: the editor is limited to the field's width and starts with its
// whole content selected, so that typing replaces the value.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            const int width = index.data(ChecklistModel::MaxLengthRole).toInt();
            if (width > 0)
                box->setMaxLength(width);
            box->setFrame(false);
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->selectAll();
            // The view places the caret after it sets the data; select again once it is done.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
};

} // namespace

ChecklistGrid::ChecklistGrid(ChecklistModel* model, QWidget* parent) : QTableView(parent), model_(model)
{
    setObjectName(QStringLiteral("Grid1"));
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setCornerButtonEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The current row stays marked when the focus is elsewhere.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(10);
    applyRowHeight();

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
    if (positioning_ || !current.isValid() || current.row() == previous.row())
        return;
    emit currentListRowChanged(model_->listRow(current.row()));
}

void ChecklistGrid::magnify()
{
    rowHeight_ = rowHeight_ >= 18 && rowHeight_ < 22 ? rowHeight_ + 1 : 18;
    applyRowHeight();
    model_->setNameFontSize(rowHeight_ - 9);
    horizontalHeader()->setFixedHeight(28);
    resizeColumnsToContents();
}

void ChecklistGrid::applyRowHeight()
{
    verticalHeader()->setDefaultSectionSize(rowHeight_);
}

} // namespace browser
