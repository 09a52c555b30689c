/*
 * Keeps one restore handler for the whole program in a function-local static, empty until
 * installed, and drops a request made while it is empty.
 */
#include "restorerequest.h"

namespace windows {

namespace {

RestoreRequestHandler& handler()
{
    static RestoreRequestHandler installed;
    return installed;
}

} // namespace

void setRestoreRequestHandler(RestoreRequestHandler replacement) { handler() = std::move(replacement); }

bool hasRestoreRequestHandler() { return bool(handler()); }

void requestRestore(const RestoreWindow::Choice& choice)
{
    if (handler())
        handler()(choice);
}

} // namespace windows
