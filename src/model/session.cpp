#include "session.h"

#include "backup.h"
#include "closing.h"
#include "generations.h"

#include "data/folders.h"
#include "data/handover.h"
#include "data/opentables.h"
#include "data/layouts.h"
#include "platform/freedmemory.h"
#include "platform/services/services.h"

#include <map>

namespace model {

QString loadProgressText()
{
    return QStringLiteral("Indicizzazione delle tabelle\n             attendere...");
}

ChecklistSession::ChecklistSession(const QString& appDir)
    : ChecklistSession(appDir, std::make_unique<Workspace>(appDir))
{
}

ChecklistSession::ChecklistSession(data::OpenTables& opened)
    : ChecklistSession(opened.appDir(), std::make_unique<Workspace>(opened))
{
}

ChecklistSession::ChecklistSession(QString appDir, std::unique_ptr<Workspace> tables)
    : appDir_(std::move(appDir)), tables_(std::move(tables)), edits_(std::make_unique<EditPath>(&tables_->carabidae(), &tables_->wcarabidae(), &tables_->collez(), flags_)),
      italian_(std::make_unique<ItalianChecklist>(tables_->carabidae(), *edits_, flags_)),
      world_(std::make_unique<WorldChecklist>(tables_->wcarabidae(), *edits_, flags_))
{
    italian_->setWorld(world_.get());
    world_->setItalian(italian_.get());
}

ChecklistSession::~ChecklistSession()
{
    // The lists read memo text from the tables: they go first.
    collezOrderings_.clear();
    italian_.reset();
    world_.reset();
}

void ChecklistSession::load()
{
    for (const char* folder : {data::folders::kTemp, data::folders::kDocuments, data::folders::kBackup})
        data::folders::ensure(appDir_, folder);
    platform::services().showProgress(loadProgressText());

    backup::finishInterruptedCopies(appDir_);
    backup::finishInterruptedGenerations(appDir_);
    backup::dropUnreadableDateFile(appDir_);
    const QDate today = platform::services().today();
    backupFailure_.clear();
    // The copies are taken with the edit marks cleared, as the tables stay.
    clearMarks(tables_->wcarabidae());
    clearMarks(tables_->carabidae());
    backupMade_ = backup::due(appDir_, today) && makeBackup(today);
    if (backupMade_)
        data::handover::writeBackupDate(appDir_, today);

    collezOrderings_.clear();
    for (dbf::IndexTag& tag : data::collezTags())
        collezOrderings_.push_back(std::make_unique<dbf::Index>(tables_->collez(), std::move(tag)));

    world_->build();
    italian_->build();
    // The sorts of the load leave large freed blocks behind.
    platform::releaseFreedMemory();
    closed_ = false;
}

bool ChecklistSession::makeBackup(const QDate& today)
{
    const std::map<QString, const dbf::Table*> tables = {{QStringLiteral("collez"), &tables_->collez()},
                                                         {QStringLiteral("wcarabidae"), &tables_->wcarabidae()},
                                                         {QStringLiteral("carabidae"), &tables_->carabidae()}};
    backup::GenerationWriter generation(appDir_, today);
    // A table that lost most of its rows may have been emptied by mistake: its
    // copy would push out of the generations the last one that still holds them.
    for (const backup::ShrunkTable& shrunk : generation.shrunkTables(tables))
        if (platform::services().message(platform::MessageIcon::Question, platform::MessageButtons::YesNo,
                                         QStringLiteral("Attenzione"), backup::shrunkTableQuestion(shrunk))
            != platform::Answer::Yes)
            return false;
    // A copy that fails leaves the earlier generations whole and the tables
    // untouched; the backup is not recorded as made, so the next start tries again.
    try {
        for (const QString& name : backup::backedUpTables())
            generation.add(name, *tables.at(name));
        generation.commit();
    } catch (const dbf::TableError& error) {
        backupFailure_ = error.message();
        return false;
    }
    return true;
}

QString ChecklistSession::backupFailureMessage() const
{
    return QStringLiteral("La copia di sicurezza periodica delle tabelle non è riuscita.\n%1\n\n"
                          "I dati non sono stati modificati; la copia sarà ritentata al prossimo avvio.")
        .arg(backupFailure_);
}

void ChecklistSession::firstActivation()
{
    italian_->setOrderBy(2);
    world_->setOrderBy(2);
    flags_.igridrefresh = false;
    flags_.wgridrefresh = false;
}

void ChecklistSession::worldDuplicatesEliminated()
{
    world_->keepMarksUntilRestart();
    edits_->clearHistory();
    world_->list().clear();
    world_->noteTableChanged();
    world_->rebuild();
}

const dbf::Index* ChecklistSession::collezOrdering(const QString& tag) const
{
    for (const auto& index : collezOrderings_)
        if (index->tag().name.compare(tag, Qt::CaseInsensitive) == 0)
            return index.get();
    return nullptr;
}

void ChecklistSession::runClosingSteps()
{
    // Rows named before the compaction would name other rows after it.
    edits_->clearHistory();
    italian_->list().clear();
    world_->list().clear();
    collezOrderings_.clear();
    // The tables changed even when a step failed (the others went on).
    struct Noted {
        ChecklistSession* session;
        ~Noted()
        {
            session->italian_->noteTableChanged();
            session->world_->noteTableChanged();
        }
    } noted {this};
    model::runClosingSteps(*tables_, world_->marksKeptUntilRestart());
    closed_ = true;
}

} // namespace model
