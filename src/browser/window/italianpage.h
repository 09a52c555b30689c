#pragma once
#include "checklistpage.h"

namespace model {
class ItalianChecklist;
}

namespace browser {


// `Pageframe1` page 1, "Elenco taxa Italiani": the Italian grid over elenco.
class ItalianPage : public ChecklistPage {
    Q_OBJECT
public:
    ItalianPage(model::ItalianChecklist& italian, QWidget* parent = nullptr);

private:
    void onCellClicked(const QModelIndex& index);
    // A right click on "Posiz.": the box-number menu on that row.
    void onRightClick(const QPoint& position);
};

} // namespace browser
