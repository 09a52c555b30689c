/*
 * Shows a refusal message and returns the text to put back in the box, offering the replacement
 * only when the typed text holds sex signs.
 */
#include "refusalbox.h"

#include "model/entrycheck.h"

namespace windows {

QString showRefusal(platform::Services& services, platform::MessageIcon icon, const QString& title,
                    const QString& message, const QString& typed, QWidget* parent)
{
    if (!model::hasSexSigns(typed)) {
        services.message(icon, platform::MessageButtons::Ok, title, message, parent);
        return typed;
    }
    const platform::Answer answer =
        services.message(icon, platform::MessageButtons::OkReplace, title,
                         message + QStringLiteral("\n\nCon \"Sostituisci\" ♂ diventa m e ♀ diventa f."), parent);
    // Any answer other than Replace, closing the box included, gives the typed text back
    // unchanged.
    return answer == platform::Answer::Replace ? model::sexSignsAsLetters(typed) : typed;
}

} // namespace windows
