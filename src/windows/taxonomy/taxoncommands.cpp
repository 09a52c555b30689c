/*
 * Turns the taxon menu commands into changes on the session. Each command gets an act from the
 * acts namespace, built from the session's current state, and passes it to carryOut(), which
 * reports a refusal or sends the change to the edit path. Deletion alone puts a question to the
 * user first.
 */
#include "taxoncommands.h"

#include "windows/taxonomy/messagebox.h"

#include "model/editpath.h"
#include "model/session.h"
#include "platform/services/services.h"
#include "taxonomy/acts/taxonacts.h"

namespace windows::taxoncommands {
namespace {

namespace acts = taxonomy::acts;

// A refused act says why; a change the edit path refuses says why; a written
// one tells its outcome when it has one. True when written.
bool carryOut(model::ChecklistSession& session, const acts::Act& act, platform::Services& services, QWidget* parent)
{
    if (act.refusal) {
        showRuleMessage(services, *act.refusal, parent);
        return false;
    }
    // An act with neither refusal nor change ends here without a word to the user.
    if (!act.change)
        return false;
    const model::EditResult result = session.edits().apply(*act.change);
    // Message and success are tested apart: a result that has a message and was also written still
    // goes on to the outcome below.
    if (result.hasMessage())
        services.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, model::refusalTitle(),
                         result.message, parent);
    if (!result.written())
        return false;
    if (act.done)
        showRuleMessage(services, *act.done, parent);
    // Runs last, and only after a written change, so a refused one never sets off the follow-up.
    if (act.afterWritten)
        act.afterWritten();
    return true;
}

} // namespace

void removeSynonymy(model::ChecklistSession& session, model::Side side, platform::Services& services,
                    QWidget* parent)
{
    carryOut(session, acts::removeSynonymy(session, side), services, parent);
}

bool deleteTaxon(model::ChecklistSession& session, model::Side side, platform::Services& services, QWidget* parent)
{
    // Without a question there is nothing to delete. The act itself is built only after the Yes.
    const std::optional<taxonomy::rules::Message> question = acts::deletionQuestion(session, side);
    if (!question || showRuleMessage(services, *question, parent) != platform::Answer::Yes)
        return false;
    return carryOut(session, acts::deleteTaxon(session, side), services, parent);
}

void addTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                       QWidget* parent)
{
    carryOut(session, acts::addTypeSubspecies(session, side), services, parent);
}

void removeTypeSubspecies(model::ChecklistSession& session, model::Side side, platform::Services& services,
                          QWidget* parent)
{
    carryOut(session, acts::removeTypeSubspecies(session, side), services, parent);
}

bool addToItalianChecklist(model::ChecklistSession& session, platform::Services& services, QWidget* parent)
{
    const acts::Act act = acts::addToItalianChecklist(session);
    carryOut(session, act, services, parent);
    return act.change.has_value();
}

} // namespace windows::taxoncommands
