#pragma once
#include "filterpanel.h"

namespace model {
class ItalianChecklist;
}

namespace windows {


// The Italian filter panel (`Pageframe2.Page1.Container1`): the cascade over
// carabidae within the current order, the search text and the region choice.
class ItalianFilterPanel : public FilterPanel {
    Q_OBJECT
public:
    ItalianFilterPanel(model::ItalianChecklist& italian, platform::Services& services, QWidget* parent = nullptr);

    QComboBox* regionBox() const { return region_; }
    // Another order: its families, the levels below blank.
    void orderChanged();

protected:
    QStringList families() override;
    QStringList subfamilies() override;
    QStringList genera() override;
    QStringList subgenera() override;
    model::Checklist& checklist() override;

private:
    model::ItalianChecklist& italian_;
    QComboBox* region_;
    QToolButton* clearRegion_;
};

} // namespace windows
