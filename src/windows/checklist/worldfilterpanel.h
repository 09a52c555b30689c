#pragma once
#include "filterpanel.h"

namespace model {
class WorldChecklist;
}

namespace windows {

class OptionGroup;

// The world filter panel (`Pageframe2.Page2.Container1`): the cascade over
// wcarabidae, the search text and the area choice "M" / "IE" / "I".
class WorldFilterPanel : public FilterPanel {
    Q_OBJECT
public:
    WorldFilterPanel(model::WorldChecklist& world, platform::Services& services, QWidget* parent = nullptr);

    OptionGroup* areaChoice() const { return area_; }

protected:
    QStringList families() override;
    QStringList subfamilies() override;
    QStringList genera() override;
    QStringList subgenera() override;
    model::Checklist& checklist() override;

private:
    model::WorldChecklist& world_;
    OptionGroup* area_;
};

} // namespace windows
