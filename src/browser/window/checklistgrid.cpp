#include "checklistgrid.h"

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

namespace browser {

namespace {

// Typed cells: the editor starts with its whole content selected, so that
// typing replaces the value. It takes any length: a text too long for the
// field is refused with a message on commit instead of being cut silently.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->setFrame(false);
        }
        return editor;
    }

    // Check boxes sit in the middle of their cell, and a click anywhere in it toggles them.
    // The current cell carries a frame, focus or not: it is where typing goes.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus; // the frame below stands for the style's focus mark
        paintCell(painter, plain, index);
        if (isCurrent(option, index))
            paintFrame(painter, option);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!isCheck(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress) {
            return true; // the release toggles
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (!toggle)
            return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->selectAll();
            // The view places the caret after it sets the data; select again once it is done,
            // unless the key that opened the editor has already replaced the content.
            QTimer::singleShot(0, box, [box] {
                if (!box->isModified())
                    box->selectAll();
            });
        }
    }

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        if (!isCheck(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        const Qt::CheckState state = cell.checkState;
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        QStyleOptionViewItem box = option;
        box.rect = checkRect(option);
        box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            box.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
    }

    static bool isCurrent(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        return view && view->currentIndex() == index;
    }

    static void paintFrame(QPainter* painter, const QStyleOptionViewItem& option)
    {
        const bool onHighlight = option.state & QStyle::State_Selected;
        const QColor colour = option.palette.color(QPalette::Active, onHighlight ? QPalette::HighlightedText
                                                                                 : QPalette::Text);
        painter->save();
        painter->setPen(QPen(colour, kFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on the path: inset by half its width to stay inside the cell.
        const qreal inset = kFrameWidth / 2.0;
        painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
        painter->restore();
    }

    static constexpr int kFrameWidth = 2;

    static bool isCheck(const QModelIndex& index)
    {
        const auto* model = qobject_cast<const ChecklistModel*>(index.model());
        return model && model->column(index.column()).kind == GridColumn::Kind::Check;
    }

    static QRect checkRect(const QStyleOptionViewItem& option)
    {
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
        const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(width, height), option.rect);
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

QModelIndex ChecklistGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if ((cursorAction == MoveNext || cursorAction == MovePrevious) && currentIndex().isValid())
        return nextEditableCell(cursorAction == MoveNext);
    return QTableView::moveCursor(cursorAction, modifiers);
}

void ChecklistGrid::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // Ctrl+Tab switches the page of the page frame
        return;
    }
    if (tab) {
        // At the row's end the cell stays current: neither another taxon nor another control.
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        const QModelIndex target = nextEditableCell(forward);
        if (target.isValid() && target != currentIndex())
            setCurrentIndex(target);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ChecklistGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && state() == EditingState)
        editing_ = index;
    return editing;
}

void ChecklistGrid::commitData(QWidget* editor)
{
    // An editor already closed (losing the focus on its way out) has nothing more to give.
    if (!editor->isVisibleTo(viewport()))
        return;
    const auto* box = qobject_cast<QLineEdit*>(editor);
    const QModelIndex cell = editing_.isValid() ? QModelIndex(editing_) : currentIndex();
    if (box && cell.isValid()) {
        if (const std::optional<QString> refusal = model_->refusal(cell, box->text())) {
            refused_ = Refused{cell, box->text()};
            platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                         model::refusalTitle(), *refusal);
            return;
        }
    }
    QTableView::commitData(editor);
}

void ChecklistGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!refused_) {
        // Tab in the last cell of the row commits and stays, without opening the cell again.
        if ((hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
            && nextEditableCell(hint == QAbstractItemDelegate::EditNextItem) == currentIndex())
            hint = QAbstractItemDelegate::NoHint;
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Not on to the next cell: the same cell opens again with the text as typed.
    const Refused refused = *refused_;
    refused_.reset();
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Once the click or key that ended the editing is over: it may still move the current cell.
    QTimer::singleShot(0, this, [this, refused] {
        if (!refused.cell.isValid())
            return;
        setCurrentIndex(refused.cell);
        edit(refused.cell);
        for (QLineEdit* box : viewport()->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(viewport())) // the editor just closed is hidden until deleted
                continue;
            box->setText(refused.text);
            box->setFocus();
        }
    });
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

QModelIndex ChecklistGrid::nextEditableCell(bool forward) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return current;
    const QHeaderView* header = horizontalHeader();
    const int step = forward ? 1 : -1;
    for (int visual = header->visualIndex(current.column()) + step; visual >= 0 && visual < header->count();
         visual += step) {
        const int column = header->logicalIndex(visual);
        if (isColumnHidden(column))
            continue;
        const QModelIndex cell = current.siblingAtColumn(column);
        if (cell.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            return cell;
    }
    return current;
}

void ChecklistGrid::magnify()
{
    rowHeight_ = rowHeight_ >= 18 && rowHeight_ < 22 ? rowHeight_ + 1 : 18;
    applyRowHeight();
    model_->setNameFontSize(rowHeight_ - 9);
    horizontalHeader()->setFixedHeight(28);
    resizeColumnsToContents();
}

void ChecklistGrid::setTextSize(int rowHeight, int pointSize)
{
    rowHeight_ = rowHeight;
    applyRowHeight();
    QFont text = font();
    text.setPointSize(pointSize);
    setFont(text);
    model_->setNameFontSize(pointSize);
    horizontalHeader()->setFixedHeight(28);
}

void ChecklistGrid::applyRowHeight()
{
    verticalHeader()->setDefaultSectionSize(rowHeight_);
}

} // namespace browser
