#pragma once
#include "platform/services/services.h"

#include <QString>

class QWidget;

namespace taxonomy::rules {

// A message box as a rule decides it; the window only shows it.
struct Message {
    platform::MessageIcon icon = platform::MessageIcon::Information;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    QString title;
    QString text;

    bool operator==(const Message&) const = default;
    // Shows it through the process-wide services and returns the answer.
    platform::Answer show(QWidget* parent = nullptr) const;
};

// An information box with only OK, the form of every refusal of the name rules.
Message information(const QString& title, const QString& text);

} // namespace taxonomy::rules
