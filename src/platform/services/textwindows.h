#pragma once
#include <QLabel>

namespace platform {

// The small frameless text windows behind notices and progress texts.
class TextWindow : public QLabel {
public:
    explicit TextWindow(const QString& objectName);
    // Shows the text below `near` when given, else centred on the active window or the screen.
    void showText(const QString& text, QWidget* near = nullptr);
};

} // namespace platform
