/*
 * Builds a row of exclusive radio buttons numbered from 1 and reports a choice only when it
 * differs from the last one. last_ is the value that clicks are compared with, and setValue()
 * keeps it in step with changes made by code.
 */
#include "optiongroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace windows {

OptionGroup::OptionGroup(const QList<Choice>& choices, QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("Optiongroup1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    int number = 0;
    for (const Choice& choice : choices) {
        auto* button = new QRadioButton(choice.caption, this);
        button->setObjectName(QStringLiteral("Option%1").arg(++number));
        button->setToolTip(choice.toolTip);
        group_->addButton(button, number);
        layout->addWidget(button);
    }
    setValue(1);
    // Only a new choice counts: clicking the chosen button again does nothing.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == last_)
            return;
        // last_ is stored before the signal goes out. With 1 chosen, a click on Option3 emits
        // chosen(3), and a second click on it stops at the test above.
        last_ = id;
        emit chosen(id);
    });
}

int OptionGroup::value() const
{
    return group_->checkedId();
}

void OptionGroup::setValue(int value)
{
    if (QAbstractButton* button = group_->button(value))
        button->setChecked(true);
    last_ = value;
}

} // namespace windows
