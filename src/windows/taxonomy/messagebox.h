#pragma once
#include "taxonomy/rules/message.h"

class QWidget;

namespace windows {

// Shows a box a rule or an act decided and returns the answer: through the
// window's services, or the process-wide ones.
platform::Answer showRuleMessage(platform::Services& services, const taxonomy::rules::Message& message,
                                 QWidget* parent);
platform::Answer showRuleMessage(const taxonomy::rules::Message& message, QWidget* parent);

} // namespace windows
