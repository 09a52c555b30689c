#pragma once
#include "checklistpage.h"

class QCheckBox;
class QPushButton;

namespace model {
class WorldChecklist;
}

namespace windows {


// `Pageframe1` page 2, "Elenco taxa mondiali": the world grid over welenco,
// with "Nascondi le sottospecie".
class WorldPage : public ChecklistPage {
    Q_OBJECT
public:
    WorldPage(model::WorldChecklist& world, QWidget* parent = nullptr);

    // "Salva elenco": the main window opens the checklist list of this page.
    QPushButton* saveButton() const { return save_; }

    QCheckBox* hideSubspeciesBox() const { return hideSubspecies_; }

private:
    model::WorldChecklist& world_;
    QCheckBox* hideSubspecies_;
    QPushButton* save_;
};

} // namespace windows
