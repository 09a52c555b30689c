#pragma once
#include <QString>

class QWidget;

namespace model {
class ChecklistSession;
enum class Side;
}
namespace platform {
class Services;
}

// The taxonomic acts of the taxon context menus on the current row of the
// Italian or the world working list. Each act is one undoable change; the
// user hears its outcome (or why it was refused) in a message box.
namespace windows::taxoncommands {

// "Rimuovi sinonimia": the row is no longer recorded as a synonym.
void removeSynonymy(model::ChecklistSession& session, model::Side side, platform::Services& services,
                    QWidget* parent);

// "Elimina taxon", after the user's confirmation; the other checklist is not
// touched. True when the taxon was deleted (the hand-over file is written).
bool deleteTaxon(model::ChecklistSession& session, model::Side side, platform::Services& services,
                 QWidget* parent);

// "Inserisci ssp tipica": the species becomes its own nominotypical
// subspecies; from the Italian side also its world species while that has
// no subspecies.
void addTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                       QWidget* parent);

// "Rimuovi ssp tipica": refused while the world list holds other
// subspecies of the species; from the Italian side also the world
// nominotypical row.
void removeTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                          QWidget* parent);

// "Aggiungi alla checklist italiana": the current world taxon becomes a new
// Italian row built in the work table TEMP/AddINewtaxon, unless Italy
// already holds it. True when the work table was written (and so must be
// cleared by the grid afterwards).
bool addToItalianChecklist(model::ChecklistSession& session, platform::Services& services, QWidget* parent);

// Whether the world row with this key may be copied into the Italian checklist.
bool copiableToItalian(qint64 worldKey);

} // namespace windows::taxoncommands
