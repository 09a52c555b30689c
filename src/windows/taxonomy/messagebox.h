#pragma once
#include "taxonomy/rules/message.h"

class QWidget;

namespace windows {

// Shows a box a rule or an act decided through the process-wide services and returns the answer.
platform::Answer showRuleMessage(const taxonomy::rules::Message& message, QWidget* parent);

} // namespace windows
