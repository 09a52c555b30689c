#include "messagebox.h"

namespace windows {

platform::Answer showRuleMessage(const taxonomy::rules::Message& message, QWidget* parent)
{
    return platform::services().message(message.icon, message.buttons, message.title, message.text, parent);
}

} // namespace windows
