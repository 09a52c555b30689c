/*
 * Builds the taxon menus of both grids, runs the chosen command and then brings the pages up to
 * date. open() reads the names and key of the current row, waits for the menu, and passes them to
 * afterItalianMenu() or afterWorldMenu(). Commands do not return a result to it: some leave a
 * hand-over file, and the after-methods decide by which file exists. The search text in qtxt_
 * lives only while the menu is open.
 */
#include "taxonmenus.h"

#include "checklistgrid.h"
#include "checklistmodel.h"
#include "italianpage.h"
#include "worldpage.h"

#include "windows/taxonomy/modifytaxonwindow.h"
#include "windows/taxonomy/renamewindow.h"
#include "windows/taxonomy/synonymwindow.h"
#include "windows/taxonomy/taxoncommands.h"
#include "data/handover.h"
#include "model/session.h"
#include "model/worldlookup.h"
#include "platform/dbf/errors.h"
#include "platform/services/services.h"
#include "support/web/mapviews.h"
#include "taxonomy/acts/taxonacts.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace windows {
namespace {

// Tab indexes in pages_, counted from 0; they must follow the order in which the tabs are added.
constexpr int kWorldPage = 1, kLotsPage = 2;

// The cast gives both branches of the conditional one common type, Checklist&, as the two lists
// are of different classes.
model::Checklist& checklistOf(model::ChecklistSession& session, bool italian)
{
    return italian ? static_cast<model::Checklist&>(session.italian()) : session.world();
}

// The list's current row, trimmed.
QString currentText(model::Checklist& checklist, QStringView field)
{
    return checklist.list().trimmed(checklist.current(), field);
}

// Joins the parts with one blank and skips empty ones, so a genus and species without subspecies
// give "genus species" with no trailing blank.
QString joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(u' ');
}

// The species column takes the focus after the grid moved.
void focusColumn(ChecklistPage* page, const char* field)
{
    ChecklistGrid* grid = page->grid();
    // showCurrent() has to come first: the row of the new index is taken from the grid's current
    // index, and only the column is changed here.
    grid->showCurrent();
    const QModelIndex current = grid->currentIndex();
    if (current.isValid())
        grid->setCurrentIndex(grid->model()->index(current.row(), page->model()->columnOf(field)));
    grid->setFocus();
}

} // namespace

TaxonMenus::TaxonMenus(model::ChecklistSession& session, platform::Services& services, ItalianPage* italianPage,
                       WorldPage* worldPage, QTabWidget* pages, QWidget* window)
    : QObject(window), session_(session), services_(services), italianPage_(italianPage), worldPage_(worldPage),
      pages_(pages), window_(window)
{
}

// Enabled states are worked out here from the current row, while most commands look up the current
// row again when triggered. The row must therefore not move between building the menu and choosing
// an entry.
QMenu* TaxonMenus::build(bool italian, QWidget* parent)
{
    model::Checklist& checklist = checklistOf(session_, italian);
    const model::Side side = italian ? model::Side::Italian : model::Side::World;
    const int row = checklist.current();
    const auto logical = [&](QStringView field) { return checklist.list().value(row, field).toBool(); };
    const QString species = currentText(checklist, u"specie");
    const QString subspecies = currentText(checklist, u"subsp");
    const qint64 key = checklist.list().key(row);

    auto* menu = new QMenu(parent);
    menu->setObjectName(italian ? QStringLiteral("tciTaxon") : QStringLiteral("wtciTaxon"));
    const auto add = [this](QMenu* to, const QString& text, bool enabled, auto act) {
        QAction* action = to->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
        return action;
    };

    // The cells of the names are read-only: the whole search text is the selection.
    add(menu, QStringLiteral("Copia selezione"), true, [this] { services_.setClipboardText(qtxt_); });
    // actions().constLast() is the copy entry just added, so this has to stay directly after it.
    if (!italian)
        menu->actions().constLast()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The two columns are put on the clipboard with a carriage return between them, and are read
    // when the entry is chosen.
    add(menu, QStringLiteral("Copia Taxon"), true, [this, &checklist] {
        services_.setClipboardText(currentText(checklist, u"taxa") + u'\r' + currentText(checklist, u"taxon"));
    });
    menu->addSeparator();

    QMenu* submenu = menu->addMenu(QStringLiteral("Modifica taxon"));
    submenu->setObjectName(QStringLiteral("Modifica taxon"));
    add(submenu, QStringLiteral("Modifica/Correggi taxon"), true, [this, italian] { modify(italian); });
    add(submenu, QStringLiteral("Inserisci ssp tipica (specie non monotipica)"), subspecies.isEmpty(),
        [this, side] { taxoncommands::addTypeSubspecies(session_, side, services_, window_); });
    // Enabled when the subspecies repeats the species name: species "niger" with subspecies
    // "niger" passes, "major" does not. The first test is needed to keep the entry off for a taxon
    // without subspecies.
    add(submenu, QStringLiteral("Rimuovi ssp tipica (specie monotipica)"),
        !subspecies.isEmpty() && subspecies.startsWith(species),
        [this, side] { taxoncommands::removeTypeSubspecies(session_, side, services_, window_); });
    submenu->addSeparator();
    // The key is captured by value, so the window gets the taxon the menu was built for.
    add(submenu, QStringLiteral("Cambia nome della specie"), true, [this, italian, key] {
        RenameSpeciesWindow window(italian ? RenameSpeciesWindow::Kind::Italian : RenameSpeciesWindow::Kind::World,
                                   key, session_, services_, window_);
        window.exec();
    });
    if (italian) {
        submenu->addSeparator();
        submenu->addAction(QStringLiteral("Sposta su altro genere"))->setEnabled(false);
        submenu->addAction(QStringLiteral("Sposta su altro sottogenere"))->setEnabled(false);
    }

    add(menu, QStringLiteral("Metti in sinonimia"), true, [this, italian] { recordSynonymy(italian); });
    add(menu, QStringLiteral("Rimuovi sinonimia"), logical(u"synonim"),
        [this, side] { taxoncommands::removeSynonymy(session_, side, services_, window_); });
    // Offered in the world menu only, and enabled by a test on the taxon's key alone.
    if (!italian)
        add(menu, QStringLiteral("Aggiungi alla checklist italiana"), taxonomy::acts::copiableToItalian(key),
            [this] { taxoncommands::addToItalianChecklist(session_, services_, window_); });
    menu->addSeparator();
    add(menu, QStringLiteral("Elimina taxon"), true,
        [this, side] { taxoncommands::deleteTaxon(session_, side, services_, window_); });
    if (italian) {
        menu->addSeparator();
        add(menu, QStringLiteral("Vedi / inserisci dati di cattura"), logical(u"in_coll"),
            [this] { showCaptureData(); });
        menu->addSeparator();
        // The world list can be searched only while the Italian list is filtered on the order
        // Coleoptera.
        add(menu, QStringLiteral("Trova nella checklist mondiale"),
            session_.italian().filter().order == QLatin1String("Coleoptera"), [this] { findInWorld(); });
    } else {
        menu->addSeparator();
    }
    add(menu, QStringLiteral("Cerca con Google"), true, [this] { support::web::websearch(qtxt_, false); });
    add(menu, QStringLiteral("Cerca su forum fei"), true, [this] { support::web::websearch(qtxt_, true); });
    return menu;
}

void TaxonMenus::open(bool italian, const QPoint& globalPosition)
{
    model::Checklist& checklist = checklistOf(session_, italian);
    if (!checklist.currentHasTaxon())
        return;
    ChecklistPage* page = italian ? static_cast<ChecklistPage*>(italianPage_) : worldPage_;
    // The pending note is committed before the menu opens, since a command may change or delete
    // the row; if the commit fails, no menu is shown.
    if (!page->commitNote())
        return;
    // The names are copied now because after a deletion the row can no longer supply them, and
    // goAfterDeletion() needs them to find a place in the list.
    const QString genus = currentText(checklist, u"genere");
    const QString subgenus = currentText(checklist, u"subgen");
    const QString species = currentText(checklist, u"specie");
    qtxt_ = joined({genus, species, currentText(checklist, u"subsp")});
    const qint64 key = checklist.list().key(checklist.current());
    {
        // exec() blocks until the menu closes, and the inner scope destroys the menu before the
        // grids are refreshed. The unique_ptr is needed because the grid, as parent, would
        // otherwise keep each menu until its own end.
        std::unique_ptr<QMenu> menu(build(italian, page->grid()));
        menu->exec(globalPosition);
    }
    // Cleared only after exec(), as the copy and search entries read qtxt_ when they are
    // triggered.
    qtxt_.clear();
    if (italian)
        afterItalianMenu(key, genus, subgenus, species);
    else
        afterWorldMenu(key, genus, subgenus, species);
}

// Looks for the hand-over files in a fixed order: deletion, world match, capture data. The first
// one found is handled and ends the method. Without a file, which includes a menu closed with no
// choice, the page is filled again and the row with the old key is restored.
void TaxonMenus::afterItalianMenu(qint64 key, const QString& genus, const QString& subgenus,
                                  const QString& species)
{
    const QString& appDir = session_.tables().appDir();
    model::ItalianChecklist& italian = session_.italian();
    if (data::handover::exists(appDir, data::handover::kDeletedTaxon)) {
        // The old key is of no use after a deletion, so the new position is sought from the names
        // saved before the menu opened.
        italian.goAfterDeletion(genus, subgenus, species);
        italianPage_->showRow();
        focusColumn(italianPage_, "taxon");
        data::handover::remove(appDir, data::handover::kDeletedTaxon);
        return;
    }
    if (data::handover::exists(appDir, data::handover::kWorldMatch)) {
        const data::handover::Reading<data::handover::WorldMatch> found =
            data::handover::takeWorldMatch(appDir);
        // A file that yields no value counts as NotFound, so the search below always gets a valid
        // depth.
        const data::handover::WorldMatch depth = found.value.value_or(data::handover::WorldMatch::NotFound);
        model::WorldChecklist& world = session_.world();
        // The result is a row of the world working list, as setCurrent() below needs, and is
        // negative when nothing matches. Only the displayed list is searched, which is why the
        // message suggests removing the filters.
        const int match = model::firstWorldMatch(model::taxonNameOf(italian.list().row(italian.current())), depth,
                                                 world.list(), &world.list().order());
        if (match < 0) {
            services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok,
                              QStringLiteral("Non trovato"),
                              QStringLiteral("Taxon non trovato nell'elenco visualizzato della checklist mondiale\n\n"
                                             "N.B. se la lista mondiale è filtrata, prova a rimuovere i filtri e "
                                             "ripeti la ricerca."),
                              window_);
            return;
        }
        world.list().setCurrent(match);
        // The current row is set before the tab changes, and the grid is focused last, once its
        // page is the visible one.
        pages_->setCurrentIndex(kWorldPage);
        worldPage_->showRow();
        focusColumn(worldPage_, "famiglia");
        return;
    }
    if (data::handover::exists(appDir, data::handover::kCaptureData)) {
        data::handover::takeCaptureData(appDir);
        pages_->setCurrentIndex(kLotsPage);
        return;
    }
    italianPage_->repopulate();
    // Filling the page again may have moved the row or dropped it, so it is found by key; if the
    // key is gone, the page stays as repopulate() left it.
    if (italian.goToKey(key)) {
        italianPage_->grid()->showCurrent();
        italianPage_->showRow();
    }
}

void TaxonMenus::afterWorldMenu(qint64 key, const QString& genus, const QString& subgenus,
                                const QString& species)
{
    const QString& appDir = session_.tables().appDir();
    model::WorldChecklist& world = session_.world();
    if (data::handover::exists(appDir, data::handover::kDeletedTaxon)) {
        world.goAfterDeletion(genus, subgenus, species);
        worldPage_->showRow();
        focusColumn(worldPage_, "taxon");
        data::handover::remove(appDir, data::handover::kDeletedTaxon);
        return;
    }
    // Unlike a deletion, this case does not return: the Italian page is refreshed and the world
    // row is then restored as after any other command.
    if (data::handover::exists(appDir, data::handover::kNewItalianTaxon)) {
        data::handover::removeNewItalianTaxon(appDir);
        italianPage_->refreshRows();
    }
    // A modify window changed the table only: the world list shows its rows, sorted again by the edit.
    if (world.goToKey(key))
        worldPage_->showRow();
    // Runs even when the key was not found, so the keyboard focus returns to the grid in every
    // case.
    focusColumn(worldPage_, "taxon");
}

// Passes on the key and whether the row has a subspecies. exec() returns when the window closes,
// so open() refreshes the grid only after the edit is over.
void TaxonMenus::modify(bool italian)
{
    model::Checklist& checklist = checklistOf(session_, italian);
    const int row = checklist.current();
    const bool hasSubspecies = !currentText(checklist, u"subsp").isEmpty();
    ModifyTaxonWindow window(italian ? ModifyTaxonWindow::Kind::Italian : ModifyTaxonWindow::Kind::World,
                             hasSubspecies, checklist.list().key(row), session_, services_, window_);
    window.exec();
}

void TaxonMenus::recordSynonymy(bool italian)
{
    model::Checklist& checklist = checklistOf(session_, italian);
    const qint64 key = checklist.list().key(checklist.current());
    // The working list can still show a key that the table does not have; the user is told and no
    // window opens.
    if (checklist.tableRowOfKey(key) < 0) {
        services_.message(platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
                          QStringLiteral("Record non trovato "), window_);
        return;
    }
    SynonymWindow window(italian ? SynonymWindow::Kind::Italian : SynonymWindow::Kind::World, key, session_,
                         services_, window_);
    window.exec();
}

// Hands over only how deep the match went, not the row. afterItalianMenu() repeats the search at
// that depth from the same Italian row, so neither list may change in between.
void TaxonMenus::findInWorld()
{
    model::ItalianChecklist& italian = session_.italian();
    model::WorldChecklist& world = session_.world();
    const model::WorldLookup found =
        model::trovainworld(italian.list().row(italian.current()), world.list(), &world.list().order());
    data::handover::writeWorldMatch(session_.tables().appDir(), found.match);
}

// Only leaves the names in the hand-over file; the switch to the lots tab is made by
// afterItalianMenu() once the menu has closed.
void TaxonMenus::showCaptureData()
{
    model::ItalianChecklist& italian = session_.italian();
    data::handover::writeCaptureData(session_.tables().appDir(), currentText(italian, u"taxa"),
                                     currentText(italian, u"taxon"));
}

} // namespace windows
