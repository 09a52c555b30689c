/*
 * Builds a Message by position, so the values follow the struct's field order.
 */
#include "taxonomy/rules/message.h"

namespace taxonomy::rules {

Message information(const QString& title, const QString& text)
{
    return {platform::MessageIcon::Information, platform::MessageButtons::Ok, title, text};
}

} // namespace taxonomy::rules
