#pragma once
#include <QFrame>

class QTableWidget;

namespace dbf {
class Table;
}

namespace windows {

// The capture-method picker `cntCattura`: the methods of the table cattura,
// one a row, a button with a tick beside each. Clicking the button or the
// method picks it and hides the picker, which also hides when the focus
// goes elsewhere.
class CapturePicker : public QFrame {
    Q_OBJECT
public:
    CapturePicker(const dbf::Table& cattura, QWidget* parent = nullptr);

    // Shown (with its yellow border) when hidden, hidden when shown.
    void toggle();
    QTableWidget* list() const { return list_; }

signals:
    void picked(const QString& method);

private:
    void fill();
    void pick(int row);
    void onFocusChanged(QWidget* old, QWidget* now);

    const dbf::Table& cattura_;
    QTableWidget* list_;
    // A press elsewhere hid it on its way to the button that toggles it: that toggle shows nothing.
    bool hiddenByPress_ = false;
};

} // namespace windows
