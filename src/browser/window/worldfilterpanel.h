#pragma once
#include "filterpanel.h"

namespace browser {

class OptionGroup;
class WorldChecklist;

// The world filter panel (`Pageframe2.Page2.Container1`): the cascade over
// wcarabidae, the search text and the area choice "M" / "IE" / "I".
class WorldFilterPanel : public FilterPanel {
    Q_OBJECT
public:
    WorldFilterPanel(WorldChecklist& world, platform::Services& services, QWidget* parent = nullptr);

    OptionGroup* areaChoice() const { return area_; }

protected:
    QStringList families() override;
    QStringList subfamilies() override;
    QStringList genera() override;
    QStringList subgenera() override;
    Checklist& checklist() override;

private:
    WorldChecklist& world_;
    OptionGroup* area_;
};

} // namespace browser
