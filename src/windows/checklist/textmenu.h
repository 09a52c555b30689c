#pragma once
#include <QObject>

class QLineEdit;
class QMenu;
class QPoint;

namespace platform {
class Services;
}

namespace windows {

// The generic text menu `tci` of the text boxes: "Taglia", "Copia",
// "Incolla", each the standard edit action of the box, through the
// services' clipboard. Attach it once; the box then opens it on a right
// click instead of the toolkit's own menu.
class TextMenu : public QObject {
    Q_OBJECT
public:
    static void attach(QLineEdit* box, platform::Services& services);

    // The menu for the box, as the right click shows it.
    QMenu* build(QWidget* parent);

private:
    TextMenu(QLineEdit* box, platform::Services& services);
    void open(const QPoint& position);

    QLineEdit* box_;
    platform::Services& services_;
};

} // namespace windows
