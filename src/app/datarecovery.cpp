/*
 * Gets the Data folder into a usable state at start, and carries out restores of backup copies
 * both there and on later request. The start first finishes an interrupted restore, then settles a
 * missing Data folder, then checks the tables again and again until no problem is left or the
 * start has to end. Restores go through the same model call, but a missing Data is first filled
 * with the demo set so that there is something to restore into. Questions and outcomes reach the
 * user through the platform services, and a false result means that nothing was restored or, for
 * the preparation, that the start must stop.
 */
#include "datarecovery.h"

#include "windows/backup/restorewindow.h"
#include "data/folders.h"
#include "data/opentables.h"
#include "data/shipped/datafolder.h"
#include "data/tablecheck.h"
#include "model/generations.h"
#include "model/restore.h"
#include "platform/services/services.h"

#include <QDir>

namespace app {

namespace {

constexpr char kTitle[] = "Attenzione";

void tellRestoreFailed(const QString& why, QWidget* parent)
{
    platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok, QString::fromLatin1(kTitle),
                                 QStringLiteral("Il ripristino della copia di sicurezza non è riuscito.\n%1").arg(why), parent);
}

// Data is missing: restore into a Data made from the demo set, whose own main
// tables are dropped. True once Data holds the chosen set.
bool restoreIntoNewData(const QString& appDir)
{
    // Leaving the window without a choice returns before anything is created, so Data is still
    // missing and the caller can ask again.
    const std::optional<windows::RestoreWindow::Choice> choice = windows::RestoreWindow::choose(appDir);
    if (!choice)
        return false;
    // Remembers whether this very call made the folder: the clean-up after a failure may delete
    // only a Data created here, not one that was already there.
    const bool created = data::shipped::ensureDataFolder(appDir) == data::shipped::DataFolderResult::Created;
    const model::backup::RestoreOutcome outcome = model::backup::restore(
        appDir, choice->set, platform::services().today(), QString(), model::backup::EarlierTables::Dropped);
    if (!outcome.done) {
        tellRestoreFailed(outcome.error, nullptr);
        // Nothing was moved: the demo set made a moment ago goes again, so that
        // Data is still missing and the offer comes back.
        if (created && !model::backup::restorePending(appDir))
            QDir(data::folders::path(appDir, data::folders::kData)).removeRecursively();
        return false;
    }
    // The folder argument is empty because the earlier tables are dropped here, not moved aside,
    // so the message has no second sentence.
    platform::services().message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString::fromLatin1(kTitle),
                                 restoredMessage(choice->set.label(), QString()));
    return true;
}

} // namespace

QString missingDataOffer()
{
    return QStringLiteral("La cartella Data, che contiene le tabelle del programma, non esiste.\n"
                          "Nella cartella Backup ci sono copie di sicurezza delle tabelle.\n\n"
                          "Sì: ripristina una copia di sicurezza\n"
                          "No: avvia il programma con i dati dimostrativi\n"
                          "Annulla: chiudi il programma");
}

QString damagedTableOffer(const data::DamagedTable& damaged)
{
    const QString file = QDir::toNativeSeparators(QStringLiteral("%1/%2.dbf").arg(QLatin1String(data::folders::kData), damaged.table));
    // The three values go in with one arg call, which replaces all markers in a single pass: a
    // percent sign followed by a digit inside the reason or the file name is left as text.
    return QStringLiteral("%1\n\nFile: %2\n\n"
                          "Il programma non usa una tabella danneggiata. Nella cartella Backup ci sono copie di "
                          "sicurezza della tabella %3.\n\n"
                          "Sì: ripristina una copia di sicurezza\n"
                          "No: chiudi il programma senza modificare alcun file")
        .arg(damaged.reason, file, damaged.table);
}

QString restoredMessage(const QString& label, const QString& setAsideFolder)
{
    QString text = QStringLiteral("La copia di sicurezza del %1 è stata ripristinata.").arg(label);
    if (!setAsideFolder.isEmpty())
        text += QStringLiteral("\nLe tabelle sostituite sono nella cartella %1.").arg(QDir::toNativeSeparators(setAsideFolder));
    return text;
}

bool restoreChosen(const QString& appDir, const windows::RestoreWindow::Choice& choice, QWidget* parent)
{
    const model::backup::RestoreOutcome outcome =
        model::backup::restore(appDir, choice.set, platform::services().today(), choice.onlyTable);
    if (!outcome.done) {
        tellRestoreFailed(outcome.error, parent);
        return false;
    }
    platform::services().message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString::fromLatin1(kTitle),
                                 restoredMessage(choice.set.label(), outcome.setAsideFolder), parent);
    return true;
}

bool chooseAndRestore(const QString& appDir, const QString& damagedTable, QWidget* parent)
{
    const std::optional<windows::RestoreWindow::Choice> choice =
        windows::RestoreWindow::choose(appDir, damagedTable, parent);
    // Without a choice the restore is skipped by the short circuit and the result is false, with
    // no message.
    return choice && restoreChosen(appDir, *choice, parent);
}

bool prepareDataFolder(const QString& appDir, data::OpenTables& tables)
{
    platform::Services& services = platform::services();
    // Comes before the test for Data, so that the tests below judge the folder as the finished
    // restore leaves it.
    model::backup::finishInterruptedRestore(appDir);
    // The very first start has neither Data nor any copy: the demo set, unasked.
    // The demo set never touches Backup.
    if (!QDir(data::folders::path(appDir, data::folders::kData)).exists()) {
        // With no stored set the loop is skipped and no question is asked.
        bool ready = !model::backup::hasStoredSet(appDir);
        while (!ready) {
            switch (services.message(platform::MessageIcon::Question, platform::MessageButtons::YesNoCancel,
                                     QString::fromLatin1(kTitle), missingDataOffer())) {
            case platform::Answer::Yes:
                ready = restoreIntoNewData(appDir);
                // A restore that stopped halfway is finished at the next start.
                if (!ready && QDir(data::folders::path(appDir, data::folders::kData)).exists())
                    return false;
                // If ready is still false here, Data is missing as before, after a cancelled
                // choice or a failure that was cleaned up, and the question is shown again.
                break;
            case platform::Answer::No:
                ready = true;
                break;
            default:
                return false;
            }
        }
        // Also reached after a successful restore, where restoreIntoNewData has already made this
        // call.
        data::shipped::ensureDataFolder(appDir);
    }
    // Each pass checks the tables afresh, so two damaged tables are offered one after the other.
    // Only the exit without a problem leaves the tables open for the caller; the other ways out of
    // the loop close them first.
    while (const std::optional<data::TableProblem> problem = data::findTableProblem(tables)) {
        if (const auto* access = std::get_if<data::AccessProblem>(&*problem)) {
            tables.closeAll();
            services.message(platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                             data::accessProblemTitle(*access), data::accessProblemMessage(*access));
            return false;
        }
        // A restore replaces the files of Data: nothing may hold them.
        tables.closeAll();
        const data::DamagedTable* damaged = &std::get<data::DamagedTable>(*problem);
        const bool restorable = model::backup::backedUpTables().contains(damaged->table) && model::backup::hasStoredSet(appDir);
        if (!restorable) {
            services.message(platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                             QString::fromLatin1(data::kDamagedTableTitle), data::damagedTableMessage(*damaged));
            return false;
        }
        if (services.message(platform::MessageIcon::Critical, platform::MessageButtons::YesNo,
                             QString::fromLatin1(data::kDamagedTableTitle), damagedTableOffer(*damaged))
            != platform::Answer::Yes)
            return false;
        // The result isn't needed: after a cancelled or failed restore the next check finds the
        // table still damaged and makes the offer again, and a restored table has to pass the same
        // check.
        chooseAndRestore(appDir, damaged->table);
    }
    return true;
}

} // namespace app
