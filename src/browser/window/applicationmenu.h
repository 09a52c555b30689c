#pragma once

class QMainWindow;

namespace platform {
class Services;
}

namespace model {
class ChecklistSession;
}

namespace browser {

// The pad "Applicazione" of the main window's menu bar with the entries
// built so far: the export window, the restore of a backup (when the start
// handles it, browser/backup/restorerequest.h) and the closing of the application.
void installApplicationMenu(QMainWindow& window, model::ChecklistSession& session, platform::Services& services);

} // namespace browser
