/*
 * Builds one menu on the main window's menu bar and connects each entry to its action. The window
 * is the context object of each connection, so none outlives it.
 */
#include "applicationmenu.h"

#include "browser/backup/restorerequest.h"
#include "model/session.h"
#include "output/export/exportwindow.h"
#include "support/help/contexthelp.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace browser {

void installApplicationMenu(QMainWindow& window, model::ChecklistSession& session, platform::Services& services)
{
    QMenu* application = window.menuBar()->addMenu(QStringLiteral("&Applicazione"));
    application->setObjectName(QStringLiteral("Applicazione"));
    QAction* exportEntry = application->addAction(QStringLiteral("Esporta in formato Excel o CSV"));
    exportEntry->setObjectName(QStringLiteral("Esporta"));
    // The session and services are captured by reference, so both must stay alive as long as the
    // window can trigger this entry.
    QObject::connect(exportEntry, &QAction::triggered, &window, [&window, &session, &services] {
        output::ExportWindow exporting(session.tables(), services, &window);
        exporting.setProperty(support::ContextHelp::kTopicProperty, 31);
        exporting.exec();
    });
    // Tested once, while the menu is built: a handler registered later does not make the entry
    // appear.
    if (hasRestoreRequestHandler()) {
        QAction* restoreEntry = application->addAction(RestoreWindow::caption());
        restoreEntry->setObjectName(QStringLiteral("Ripristina"));
        QObject::connect(restoreEntry, &QAction::triggered, &window, [&window, &session] {
            // An empty choice requests nothing.
            if (const std::optional<RestoreWindow::Choice> choice = RestoreWindow::choose(session.appDir(), QString(), &window))
                requestRestore(*choice);
        });
    }
    application->addSeparator();
    QAction* close = application->addAction(QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("Chiudi"));
    // Goes through the window's close event, which can still refuse the closing.
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
}

} // namespace browser
