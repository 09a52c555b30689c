#include "editablegrid.h"

#include "refusalbox.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

namespace windows {

QModelIndex EditableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if ((cursorAction == MoveNext || cursorAction == MovePrevious) && currentIndex().isValid())
        return nextEditableCell(cursorAction == MoveNext);
    return QTableView::moveCursor(cursorAction, modifiers);
}

void EditableGrid::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // Ctrl+Tab switches the page of the page frame
        return;
    }
    if (tab) {
        // At the row's end the cell stays current: neither another row nor another control.
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        const QModelIndex target = nextEditableCell(forward);
        if (target.isValid() && target != currentIndex())
            setCurrentIndex(target);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool EditableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && state() == EditingState) {
        editing_ = index;
        if (QWidget* editor = indexWidget(index); editor && editor != openEditor_) {
            openEditor_ = editor;
            // Installed after the delegate's filter, so it sees the editor's events first.
            editor->installEventFilter(this);
        }
    }
    return editing;
}

bool EditableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (committing_ && watched == openEditor_ && event->type() == QEvent::FocusOut)
        return true;
    return QTableView::eventFilter(watched, event);
}

void EditableGrid::commitData(QWidget* editor)
{
    // An editor already closed (losing the focus on its way out) has nothing more to give.
    if (editor != openEditor_ || committing_ || !editor->isVisibleTo(viewport()))
        return;
    committing_ = true;
    const auto done = qScopeGuard([this] { committing_ = false; });
    const auto* box = qobject_cast<QLineEdit*>(editor);
    const QModelIndex cell = editing_.isValid() ? QModelIndex(editing_) : currentIndex();
    if (box && cell.isValid()) {
        if (const std::optional<Refusal> refused = refusal(cell, box->text())) {
            refused_ = Refused{cell, box->text()};
            refused_->text =
                showRefusal(platform::services(), refused->icon, refused->title, refused->text, box->text());
            return;
        }
    }
    QTableView::commitData(editor);
    if (box && cell.isValid() && lastWriteFailed())
        refused_ = Refused{cell, box->text()};
}

void EditableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != openEditor_)
        return;
    openEditor_ = nullptr;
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

void EditableGrid::setUserColumnWidths(const QMap<int, int>& widths)
{
    changeWidthsOurselves([this, &widths] {
        for (auto it = widths.begin(); it != widths.end(); ++it)
            if (it.key() >= 0 && it.key() < horizontalHeader()->count() && it.value() > 0) {
                userWidths_[it.key()] = it.value();
                horizontalHeader()->resizeSection(it.key(), it.value());
            }
    });
}

void EditableGrid::watchUserWidths()
{
    // A width is the user's when a header edge is dragged: the model's resets and
    // the grid's own fitting resize the columns too.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!fitting_ && size > 0 && (QGuiApplication::mouseButtons() & Qt::LeftButton))
            userWidths_[section] = size;
    });
}

void EditableGrid::changeWidthsOurselves(const std::function<void()>& change)
{
    const bool outer = !fitting_;
    fitting_ = true;
    const auto done = qScopeGuard([this, outer] {
        if (outer)
            fitting_ = false;
    });
    change();
}

void EditableGrid::fitColumnsToContents()
{
    changeWidthsOurselves([this] {
        resizeColumnsToContents();
        for (auto it = userWidths_.begin(); it != userWidths_.end(); ++it)
            horizontalHeader()->resizeSection(it.key(), it.value());
    });
}

void EditableGrid::fitHeaderTexts(int minimumHeight)
{
    changeWidthsOurselves([this, minimumHeight] {
        QHeaderView* header = horizontalHeader();
        const QFontMetrics metrics(header->font());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            int needed = 0;
            for (const QString& line : model()->headerData(section, Qt::Horizontal).toString().split(u'\n'))
                needed = std::max(needed, metrics.horizontalAdvance(line) + 2 * margin);
            if (header->sectionSize(section) < needed)
                header->resizeSection(section, needed);
        }
        header->setFixedHeight(std::max(minimumHeight, metrics.height() + 2 * margin));
    });
}

QModelIndex EditableGrid::nextEditableCell(bool forward) const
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

} // namespace windows
