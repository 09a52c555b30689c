#pragma once

class QMenu;
class QPlainTextEdit;
class QWidget;

namespace platform {
class Services;
}

namespace windows {

// The text menu of a multi-line box: "Taglia", "Copia", "Incolla" through the
// services' clipboard, as the generic text menu of the one-line boxes; a
// read-only box offers only "Copia".
QMenu* plainTextMenu(QPlainTextEdit* box, platform::Services& services, QWidget* parent);

} // namespace windows
