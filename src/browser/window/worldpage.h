#pragma once
#include "checklistpage.h"

class QCheckBox;

namespace browser {

class WorldChecklist;

// `Pageframe1` page 2, "Elenco taxa mondiali": the world grid over welenco,
// with "Nascondi le sottospecie".
class WorldPage : public ChecklistPage {
    Q_OBJECT
public:
    WorldPage(WorldChecklist& world, QWidget* parent = nullptr);

    QCheckBox* hideSubspeciesBox() const { return hideSubspecies_; }

private:
    WorldChecklist& world_;
    QCheckBox* hideSubspecies_;
};

} // namespace browser
