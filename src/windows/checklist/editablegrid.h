#pragma once
#include "platform/services/services.h"

#include <QMap>
#include <functional>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <optional>

namespace windows {

// A grid whose cells are typed in place: a typed text that cannot be
// stored is refused with a message box and stays in its cell editor, which
// opens again on the same cell (so too when its write fails); Tab and
// Shift+Tab move between the cells of the row that take a value and stay on
// the row at its ends. A box shown while the editor commits takes the focus
// from it, and the editor would commit again (and close itself later, on a
// queued call): the grid keeps that focus loss from the delegate, and answers
// only the editor it opened.
class EditableGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    using QTableView::edit;

    // A cell editor is open.
    bool isEditing() const { return state() == EditingState; }

    // The widths the user gave columns by dragging their header edges, by
    // column; they hold over every fitting of the columns to their contents.
    const QMap<int, int>& userColumnWidths() const { return userWidths_; }
    void setUserColumnWidths(const QMap<int, int>& widths);

    // The message box of a refused text.
    struct Refusal {
        platform::MessageIcon icon = platform::MessageIcon::Warning;
        QString title;
        QString text;
    };

protected:
    // Why the text typed in a cell cannot be stored; nullopt when it can.
    virtual std::optional<Refusal> refusal(const QModelIndex& cell, const QString& text) const = 0;
    // Whether the text just committed could not be written after all (the
    // disk refused it), the user already told why.
    virtual bool lastWriteFailed() const = 0;

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The next (or previous) cell of the current row that takes a value; the current cell when none.
    QModelIndex nextEditableCell(bool forward) const;
    // Widens the columns whose header text does not fit (a larger font, say) and
    // gives the header the height of its text; narrower columns stay as set.
    void fitHeaderTexts(int minimumHeight);
    // The columns fitted to their contents, but for those the user sized.
    void fitColumnsToContents();
    // Call after setting the columns' first widths: what the header does from now on is the user's.
    void watchUserWidths();
    // Runs a change of the grid's own (a font, say) whose column resizes are not the user's.
    void changeWidthsOurselves(const std::function<void()>& change);

private:
    struct Refused {
        QPersistentModelIndex cell;
        QString text;
    };
    std::optional<Refused> refused_;
    // The cell of the open editor: by the time a click elsewhere commits it, the
    // current cell is already the one clicked.
    QPersistentModelIndex editing_;
    // Compared by address only: a call for an editor already closed may come
    // after it is gone.
    QPointer<QWidget> openEditor_;
    bool committing_ = false;
    QMap<int, int> userWidths_;
    bool fitting_ = false;
};

} // namespace windows
