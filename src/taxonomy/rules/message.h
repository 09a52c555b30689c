#pragma once
#include "platform/services/services.h"

#include <QString>

namespace taxonomy::rules {

// A message box as a rule decides it; the window only shows it.
struct Message {
    platform::MessageIcon icon = platform::MessageIcon::Information;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    QString title;
    QString text;

    bool operator==(const Message&) const = default;
};

// An information box with only OK, the form of every refusal of the name rules.
Message information(const QString& title, const QString& text);

} // namespace taxonomy::rules
