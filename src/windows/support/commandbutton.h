#pragma once
#include <QPushButton>

namespace windows {

// A push button named for the tests and the help, with its tooltip, that
// Return in the window does not press unless it has the focus.
inline QPushButton* commandButton(const char* name, const QString& caption, const QString& tooltip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    return button;
}

} // namespace windows
