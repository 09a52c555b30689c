#pragma once
#include <QObject>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace platform {
class Services;
}

namespace model {
class ChecklistSession;
}

namespace windows {

// The main window's menu bar: the pads "Applicazione" (Alt+A), "Help"
// (Alt+H) and "Informazioni" (Alt+I). An entry that opens a window is greyed
// while that window is open. The restore of a backup is offered after the
// export when the start handles it (windows/backup/restorerequest.h).
class ApplicationMenu : public QObject {
    Q_OBJECT
public:
    ApplicationMenu(QMainWindow& window, model::ChecklistSession& session, platform::Services& services);

    // "Crea cartellini località" and "Controlla aggiornamenti" stay hidden
    // until the window or the check they run is given here. The labels
    // window is opened with its from-menu flag set; the entry is greyed while it runs.
    void setLabelsOpener(std::function<void(QWidget* parent)> open);
    void setUpdateCheck(std::function<void()> check);

    QAction* entry(const QString& objectName) const;

    // "Consenti copie mutiple": multiplerun.mem with the user's name, then the notice.
    void allowMultipleRun();

private:
    QAction* addEntry(QMenu* pad, const QString& caption, const QString& name);
    // Runs a window with its entry greyed until it closes.
    void whileGreyed(QAction* entry, const std::function<void()>& open);

    QMainWindow& window_;
    model::ChecklistSession& session_;
    platform::Services& services_;
    QAction* labels_ = nullptr;
    QAction* updateCheck_ = nullptr;
};

// Installs the menu bar in the window; the menu lives as long as the window.
ApplicationMenu* installApplicationMenu(QMainWindow& window, model::ChecklistSession& session,
                                        platform::Services& services);

} // namespace windows
