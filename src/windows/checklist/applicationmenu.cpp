/*
 * Builds the menu bar of the main window and connects its entries to the dialogs and services
 * behind them. Entries are made once, in the constructor; the ones for labels and for the update
 * check start hidden and appear when setLabelsOpener or setUpdateCheck supplies their action.
 * Several dialogs run through a modal exec inside the handler, and two entries are greyed by
 * whileGreyed for as long as their window is open. The restore entry exists only if a handler was
 * installed before the menu was built.
 */
#include "applicationmenu.h"

#include "windows/backup/restorerequest.h"
#include "data/handover.h"
#include "data/user.h"
#include "model/session.h"
#include "windows/export/exportwindow.h"
#include "platform/services/services.h"
#include "windows/support/help/contexthelp.h"
#include "windows/support/help/helpwindow.h"
#include "windows/support/info/aboutwindow.h"
#include "windows/support/info/contactwindow.h"
#include "windows/support/info/disclaimerwindow.h"
#include "windows/support/info/userdatawindow.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

namespace windows {

// The window becomes the QObject parent and so deletes this menu object. The session and the
// services are held by reference and must live as long as the entries can be triggered.
ApplicationMenu::ApplicationMenu(QMainWindow& window, model::ChecklistSession& session, platform::Services& services)
    : QObject(&window), window_(window), session_(session), services_(services)
{
    setObjectName(QStringLiteral("ApplicationMenu"));
    QMenuBar* bar = window.menuBar();

    QMenu* application = bar->addMenu(QStringLiteral("&Applicazione"));
    application->setObjectName(QStringLiteral("Applicazione"));
    QAction* userData = addEntry(application, QStringLiteral("Dati utente"), QStringLiteral("DatiUtente"));
    connect(userData, &QAction::triggered, this, [this, userData] {
        // The entry's own pointer is captured so that it can be disabled while its window is open
        // and enabled again afterwards.
        whileGreyed(userData, [this] {
            UserDataWindow editing(session_.tables().user(), &window_);
            editing.exec();
        });
    });
    application->addSeparator();
    connect(addEntry(application, QStringLiteral("Consenti copie mutiple"), QStringLiteral("CopieMultiple")),
            &QAction::triggered, this, &ApplicationMenu::allowMultipleRun);
    application->addSeparator();
    labels_ = addEntry(application, QStringLiteral("Crea cartellini località"), QStringLiteral("Cartellini"));
    labels_->setVisible(false);
    QAction* exportEntry = application->addAction(QStringLiteral("Esporta in formato Excel o CSV"));
    exportEntry->setObjectName(QStringLiteral("Esporta"));
    // The reference captures refer to the caller's objects, not to the constructor's parameters,
    // so they remain valid after it returns. The receiver is the window, which ends the connection
    // when it is destroyed.
    connect(exportEntry, &QAction::triggered, &window, [&window, &session, &services] {
        ExportWindow exporting(session.tables(), services, &window);
        exporting.setProperty(ContextHelp::kTopicProperty, 31);
        exporting.exec();
    });
    // Tested once, while the menu is built: a handler installed later does not add the entry, and
    // one removed later leaves an entry whose request is ignored.
    if (hasRestoreRequestHandler()) {
        QAction* restoreEntry = application->addAction(RestoreWindow::caption());
        restoreEntry->setObjectName(QStringLiteral("Ripristina"));
        QObject::connect(restoreEntry, &QAction::triggered, &window, [&window, &session] {
            // No damaged table is passed, so the window offers whole sets only. The restore window
            // is already destroyed when requestRestore runs, since choose returns a copy of the
            // choice.
            if (const std::optional<RestoreWindow::Choice> choice = RestoreWindow::choose(session.appDir(), QString(), &window))
                requestRestore(*choice);
        });
    }
    application->addSeparator();
    QAction* close = application->addAction(QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("Chiudi"));
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    connect(addEntry(help, QStringLiteral("Help Vardelio"), QStringLiteral("HelpVardelio")), &QAction::triggered,
            this, [] { HelpWindow::open(0); });
    connect(addEntry(help, QStringLiteral("Vardelio sul Web"), QStringLiteral("SulWeb")), &QAction::triggered, this,
            [this] { services_.openUrl(QUrl(QStringLiteral(VARDELIO_WEBSITE))); });
    QAction* updateSeparator = help->addSeparator();
    updateCheck_ = addEntry(help, QStringLiteral("Controlla aggiornamenti"), QStringLiteral("Aggiornamenti"));
    updateCheck_->setVisible(false);
    // Ties the separator to the entry below it, so that setUpdateCheck has to show only the entry
    // and no stray line is left while it is hidden.
    connect(updateCheck_, &QAction::visibleChanged, updateSeparator,
            [this, updateSeparator] { updateSeparator->setVisible(updateCheck_->isVisible()); });
    // Needed once by hand: the entry was hidden before the connection was made, so that change did
    // not reach the separator.
    updateSeparator->setVisible(false);

    QMenu* information = bar->addMenu(QStringLiteral("&Informazioni"));
    information->setObjectName(QStringLiteral("Informazioni"));
    QAction* contacts = addEntry(information, QStringLiteral("Contatti"), QStringLiteral("Contatti"));
    connect(contacts, &QAction::triggered, this, [this] {
        ContactWindow contact(&window_);
        contact.exec();
    });
    connect(addEntry(information, QStringLiteral("Disclaimer"), QStringLiteral("Disclaimer")), &QAction::triggered,
            this, [this] {
                DisclaimerWindow disclaimer(&window_);
                disclaimer.exec();
            });
    information->addSeparator();
    connect(addEntry(information, QStringLiteral("About"), QStringLiteral("About")), &QAction::triggered, this,
            [this] {
                AboutWindow about(session_.tables().user(), &window_);
                about.exec();
            });
}

QAction* ApplicationMenu::addEntry(QMenu* pad, const QString& caption, const QString& name)
{
    QAction* entry = pad->addAction(caption);
    entry->setObjectName(name);
    return entry;
}

// Searches the menu bar and everything below it for an action with this object name; null when
// there is none. A menu with the same name is not returned, because only QAction objects match.
QAction* ApplicationMenu::entry(const QString& objectName) const
{
    return window_.menuBar()->findChild<QAction*>(objectName);
}

// Runs open with the entry disabled, so it cannot be triggered again while a modal window keeps
// the event loop running.
void ApplicationMenu::whileGreyed(QAction* entry, const std::function<void()>& open)
{
    entry->setEnabled(false);
    // The destructor enables the entry again on every way out, including an exception thrown by
    // open.
    struct Restore {
        QAction* entry;
        ~Restore() { entry->setEnabled(true); }
    } restore{entry};
    open();
}

// Makes the hidden labels entry visible and gives it its action. Calling it again replaces the
// earlier opener.
void ApplicationMenu::setLabelsOpener(std::function<void(QWidget* parent)> open)
{
    labels_->setVisible(true);
    // Drops the earlier connection first; without this a second call would leave both openers
    // connected, and one click would run them in turn.
    disconnect(labels_, &QAction::triggered, this, nullptr);
    // The opener is moved into the lambda, so it lives as long as the connection. The inner lambda
    // can capture by reference because whileGreyed calls it before returning.
    connect(labels_, &QAction::triggered, this,
            [this, open = std::move(open)] { whileGreyed(labels_, [&] { open(&window_); }); });
}

// Works as setLabelsOpener does, but without greying the entry during the check. Showing the entry
// also brings back its separator through visibleChanged.
void ApplicationMenu::setUpdateCheck(std::function<void()> check)
{
    updateCheck_->setVisible(true);
    disconnect(updateCheck_, &QAction::triggered, this, nullptr);
    connect(updateCheck_, &QAction::triggered, this, [check = std::move(check)] { check(); });
}

// Writes the multiple-run file to the program folder, then explains the next steps. The
// explanation appears only after a successful write, since a failure shows its own warning and
// returns.
void ApplicationMenu::allowMultipleRun()
{
    const std::optional<data::UserRecord> user = data::readUser(session_.tables().user());
    try {
        // A missing user record is not an error here: the file is then written with an empty name.
        data::handover::writeMultipleRun(session_.tables().appDir(), user ? user->name : QString());
    } catch (const std::exception& error) {
        services_.message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QStringLiteral("Attenzione"),
                          QStringLiteral("Non è stato possibile scrivere il file multiplerun.mem nella cartella "
                                         "del programma.\n%1")
                              .arg(QString::fromLocal8Bit(error.what())),
                          &window_);
        return;
    }
    services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                      QStringLiteral("Avvio copie multiple"),
                      QStringLiteral("Questa copia di Vardelio potrà essere avviata dopo la chiusura anche se ne è "
                                     "aperta un'altra copia.\n"
                                     "Chiudere il programma, avviare l'altra copia e poi avviare di nuovo questa.\n"
                                     "La funzionalità si disabiliterà alla successiva chiusura di Vardelio"),
                      &window_);
}

// The caller does not delete the result: the window owns it as its QObject parent.
ApplicationMenu* installApplicationMenu(QMainWindow& window, model::ChecklistSession& session,
                                        platform::Services& services)
{
    return new ApplicationMenu(window, session, services);
}

} // namespace windows
