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
    void chooseFamily(const QString& value) override;
    void chooseSubfamily(const QString& value) override;
    void chooseGenus(const QString& value) override;
    void chooseSubgenus(const QString& value) override;
    void chooseText(const QString& value) override;

private:
    WorldChecklist& world_;
    OptionGroup* area_;
};

} // namespace browser
