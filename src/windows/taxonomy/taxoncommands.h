#pragma once

class QWidget;

namespace model {
class ChecklistSession;
enum class Side;
}
namespace platform {
class Services;
}

// The acts of the taxon context menus (taxonomy/acts, where each is
// described) as the menus carry them out: the question first where there is
// one, then the change through the edit path; the user hears its outcome (or
// why it was refused) in a message box.
namespace windows::taxoncommands {

void removeSynonymy(model::ChecklistSession& session, model::Side side, platform::Services& services,
                    QWidget* parent);

// After the user's confirmation. True when the taxon was deleted (the hand-over file is written).
bool deleteTaxon(model::ChecklistSession& session, model::Side side, platform::Services& services,
                 QWidget* parent);

void addTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                       QWidget* parent);

void removeTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                          QWidget* parent);

// True when the work table was written.
bool addToItalianChecklist(model::ChecklistSession& session, platform::Services& services, QWidget* parent);

} // namespace windows::taxoncommands
