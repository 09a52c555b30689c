#pragma once
#include "filterpanel.h"

namespace browser {

class ItalianChecklist;

// The Italian filter panel (`Pageframe2.Page1.Container1`): the cascade over
// carabidae within the current order, the search text and the region choice.
class ItalianFilterPanel : public FilterPanel {
    Q_OBJECT
public:
    ItalianFilterPanel(ItalianChecklist& italian, platform::Services& services, QWidget* parent = nullptr);

    QComboBox* regionBox() const { return region_; }
    // Another order: its families, the levels below blank.
    void orderChanged();

protected:
    QStringList families() override;
    QStringList subfamilies() override;
    QStringList genera() override;
    QStringList subgenera() override;
    Checklist& checklist() override;

private:
    ItalianChecklist& italian_;
    QComboBox* region_;
    QToolButton* clearRegion_;
};

} // namespace browser
