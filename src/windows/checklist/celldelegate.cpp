/*
 * Draws the grid's cells and turns clicks and keys on check boxes into model writes. Painting goes
 * through paint, which strips the focus mark, hands the cell to paintCell and then frames it if it
 * is the view's current one. Cells of Check columns take their own path both when painted and when
 * clicked; the others fall through to QStyledItemDelegate. Text editors lose their frame and open
 * with their content selected. The delegate keeps no state of its own: what it shows comes from
 * the style option, the index and the view.
 */
#include "celldelegate.h"

#include "checklistmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace windows {

namespace {

constexpr int kFrameWidth = 2;

// False when the option carries no item view, so a cell painted outside a view gets no frame.
bool isCurrent(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && view->currentIndex() == index;
}

void paintFrame(QPainter* painter, const QStyleOptionViewItem& option)
{
    // The frame takes the text colour that goes with the cell's background, from the Active group
    // even when the window is inactive, so it keeps its contrast.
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


// The cast fails for an index of another model, a proxy included; such cells are then treated as
// plain ones.
bool isCheck(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ChecklistModel*>(index.model());
    return model && model->column(index.column()).kind == GridColumn::Kind::Check;
}

// Centres the style's indicator in the cell: with a 14 pixel indicator, a cell 60 wide leaves 23
// on either side.
QRect checkRect(const QStyleOptionViewItem& option)
{
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(width, height), option.rect);
}

} // namespace


QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setFrame(false);
    }
    return editor;
}

// Check boxes sit in the middle of their cell, and a click anywhere in it toggles them.
// The current cell carries a frame, focus or not: it is where typing goes.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_HasFocus; // the frame below stands for the style's focus mark
    paintCell(painter, plain, index);
    if (isCurrent(option, index))
        paintFrame(painter, option);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                 const QModelIndex& index)
{
    if (!isCheck(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // Reports the event as not handled, so a locked box never reaches setData.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press that slid out of the cell before the release toggles nothing.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress) {
        return true; // the release toggles
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (!toggle)
        return false;
    // setData has the last word: it returns false when the model refuses, and the box keeps its
    // state because it is repainted from the stored value.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->selectAll();
        // The view places the caret after it sets the data; select again once it is done,
        // unless the key that opened the editor has already replaced the content.
        QTimer::singleShot(0, box, [box] {
            // Setting the text from code clears the modified flag and typing sets it, so a first
            // typed character is not selected and overwritten by the second. With the box as the
            // timer's context, the call is dropped if the editor is destroyed first.
            if (!box->isModified())
                box->selectAll();
        });
    }
}

void CellDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isCheck(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    // Fills in the model's data, check state included. The indicator feature is then removed, or
    // the style would draw a second box at its usual place beside the text.
    initStyleOption(&cell, index);
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    const Qt::CheckState state = cell.checkState;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    // Starts again from the view's option, so only the rectangle and the state differ for the
    // indicator.
    QStyleOptionViewItem box = option;
    box.rect = checkRect(option);
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    // A box that takes no click is drawn greyed.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

} // namespace windows
