/*
 * Holds one flag for the process and announces it only when it really changes.
 */
#include "support/tablet/tabletmode.h"

namespace support {

TabletMode& TabletMode::instance()
{
    static TabletMode mode;
    return mode;
}

void TabletMode::setOn(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    emit switched(on);
}

} // namespace support
