#pragma once
#include <QWidget>

class QButtonGroup;

namespace windows {

// An option group: a row of radio buttons `Option1`, `Option2`, ... of which
// one is chosen; `chosen` is emitted when the user picks another one.
class OptionGroup : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        QString caption;
        QString toolTip;
    };
    OptionGroup(const QList<Choice>& choices, QWidget* parent = nullptr);

    int value() const; // 1-based, as the buttons are numbered
    void setValue(int value);

signals:
    void chosen(int value);

private:
    QButtonGroup* group_;
    int last_ = 1;
};

} // namespace windows
