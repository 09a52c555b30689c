#pragma once
#include "checklistpage.h"

namespace browser {

class ItalianChecklist;

// `Pageframe1` page 1, "Elenco taxa Italiani": the Italian grid over elenco.
class ItalianPage : public ChecklistPage {
    Q_OBJECT
public:
    ItalianPage(ItalianChecklist& italian, QWidget* parent = nullptr);
};

} // namespace browser
