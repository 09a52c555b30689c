#pragma once
#include <QStyledItemDelegate>

namespace windows {

// Typed cells: the editor starts with its whole content selected, so that
// typing replaces the value. It takes any length: a text too long for the
// field is refused with a message on commit instead of being cut silently.
// Check boxes sit in the middle of their cell, and a click anywhere in it
// toggles them. The current cell carries a frame, focus or not: it is where
// typing goes.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace windows
