#pragma once
#include <QObject>

namespace support {

// The process-wide tablet flag `PTablet`: off at start, switched by the main
// window's check box `chkTablet`, never stored. Every handler that behaves
// differently on a touch screen asks isOn(); what must follow a switch (the
// grids' sizes, the keyboard button) listens to switched().
class TabletMode : public QObject {
    Q_OBJECT
public:
    static TabletMode& instance();

    bool isOn() const { return on_; }
    void setOn(bool on);

signals:
    void switched(bool on);

private:
    TabletMode() = default;
    bool on_ = false;
};

inline bool tabletModeOn() { return TabletMode::instance().isOn(); }

} // namespace support
