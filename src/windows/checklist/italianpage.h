#pragma once
#include "checklistpage.h"

class QPushButton;

namespace model {
class ItalianChecklist;
}

namespace windows {


// `Pageframe1` page 1, "Elenco taxa Italiani": the Italian grid over elenco.
class ItalianPage : public ChecklistPage {
    Q_OBJECT
public:
    ItalianPage(model::ItalianChecklist& italian, QWidget* parent = nullptr);

    // "Salva elenco": the main window opens the checklist list of this page.
    QPushButton* saveButton() const { return save_; }

private:
    void onCellClicked(const QModelIndex& index);
    // A right click on "Posiz.": the box-number menu on that row.
    void onRightClick(const QPoint& position);

    QPushButton* save_;
};

} // namespace windows
