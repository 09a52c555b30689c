/*
 * Turns a message held as plain data into a call on the platform services, and builds the OK-only
 * information form.
 */
#include "taxonomy/rules/message.h"

namespace taxonomy::rules {

platform::Answer Message::show(QWidget* parent) const
{
    return platform::services().message(icon, buttons, title, text, parent);
}

Message information(const QString& title, const QString& text)
{
    return {platform::MessageIcon::Information, platform::MessageButtons::Ok, title, text};
}

} // namespace taxonomy::rules
