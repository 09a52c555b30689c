#pragma once
#include "restorewindow.h"

#include <functional>

namespace windows {

// What the application does with a restore chosen from the main menu: the
// tables must be closed first, so it closes the main window without its
// closing steps, restores, and opens the window again. Installed by the start;
// without it the main menu offers no restore.
using RestoreRequestHandler = std::function<void(const RestoreWindow::Choice&)>;
void setRestoreRequestHandler(RestoreRequestHandler handler); // an empty one removes it
bool hasRestoreRequestHandler();
void requestRestore(const RestoreWindow::Choice& choice);

} // namespace windows
