/*
 * Passes a rule's message on to platform::Services and returns the user's answer; the overload
 * without services uses the process-wide ones.
 */
#include "messagebox.h"

namespace windows {

platform::Answer showRuleMessage(platform::Services& services, const taxonomy::rules::Message& message,
                                 QWidget* parent)
{
    return services.message(message.icon, message.buttons, message.title, message.text, parent);
}

platform::Answer showRuleMessage(const taxonomy::rules::Message& message, QWidget* parent)
{
    return showRuleMessage(platform::services(), message, parent);
}

} // namespace windows
