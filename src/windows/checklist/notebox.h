#pragma once
#include <QPlainTextEdit>

namespace windows {

// The notes box `Edit1` of a grid page, bound to collnote of the current row.
class NoteBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteBox(QWidget* parent = nullptr);

signals:
    void focusLost();
    void focusTaken(Qt::FocusReason reason);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace windows
