#pragma once
#include "taxonomy/rules/message.h"

#include "model/editpath.h"

#include <functional>
#include <optional>

namespace taxonomy::acts {

// What a taxonomic act decided on the rows as they are, before anything is
// written: the change for the edit path, or the box that says why there is
// none (neither: nothing to do, silently); the box that tells the outcome
// once the change is written, and what must follow it then. The window asks
// its questions first, then shows and applies.
struct Act {
    std::optional<model::Change> change;
    std::optional<rules::Message> refusal;
    std::optional<rules::Message> done;
    std::function<void()> afterWritten;

    static Act refused(rules::Message message)
    {
        Act act;
        act.refusal = std::move(message);
        return act;
    }
};

} // namespace taxonomy::acts
