#pragma once
#include "platform/services/services.h"

#include <QString>

class QWidget;

namespace windows {

// Shows the box of a typed text that was refused and returns the text its box
// should hold now: the typed text, or, when it holds ♂ or ♀ and the user
// chose "Sostituisci", the same text with m and f in their place (still to be
// confirmed: nothing is written here).
QString showRefusal(platform::Services& services, platform::MessageIcon icon, const QString& title,
                    const QString& message, const QString& typed, QWidget* parent = nullptr);

} // namespace windows
