#pragma once
#include "taxonomy/acts/act.h"

namespace model {
class ChecklistSession;
}

// The acts of the taxon context menus on the current row of the Italian or
// the world working list, each one undoable change.
namespace taxonomy::acts {

// "Rimuovi sinonimia": the row is no longer recorded as a synonym.
Act removeSynonymy(model::ChecklistSession& session, model::Side side);

// The question "Elimina taxon" asks first; none without a current row.
std::optional<rules::Message> deletionQuestion(model::ChecklistSession& session, model::Side side);
// "Elimina taxon", once confirmed: the row is marked deleted, the other
// checklist is not touched; once written, the hand-over file names the taxon.
Act deleteTaxon(model::ChecklistSession& session, model::Side side);

// "Inserisci ssp tipica": the species becomes its own nominotypical
// subspecies; from the Italian side also its world species while that has
// no subspecies.
Act addTypeSubspecies(model::ChecklistSession& session, model::Side side);

// "Rimuovi ssp tipica": refused while the world list holds other
// subspecies of the species; from the Italian side also the world
// nominotypical row.
Act removeTypeSubspecies(model::ChecklistSession& session, model::Side side);

// "Aggiungi alla checklist italiana": the current world taxon becomes a new
// Italian row, built in the work table TEMP/AddINewtaxon (the layouts of the
// two checklists differ), unless Italy already holds it.
Act addToItalianChecklist(model::ChecklistSession& session);

// Whether the world row with this key may be copied into the Italian checklist.
bool copiableToItalian(qint64 worldKey);

} // namespace taxonomy::acts
