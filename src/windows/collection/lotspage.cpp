/*
 * Keeps a specimen grid, its lot list and the current lot in step with collez. A typed cell is
 * tested by check and written by store, both working from the same lotCellChange, while a deletion
 * goes through remove. Changes come back through the session's notifier to onChange, which reads
 * the list again at once, or after the editor has closed if a cell is being edited. currentLot_
 * holds a row of collez and not a grid position, so it stays valid when the list's order changes.
 */
#include "lotspage.h"

#include "lotgrid.h"
#include "lotmodel.h"

#include "collection/lotedits.h"
#include "model/editpath.h"
#include "model/entrycheck.h"
#include "model/session.h"
#include "platform/services/services.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <algorithm>
#include <numeric>
#include <QTimer>

namespace windows {

LotsPage::LotsPage(model::ChecklistSession& session, bool collectionPage, QWidget* parent)
    : QWidget(parent), session_(session), lots_(std::make_unique<collection::LotList>(session.tables().collez()))
{
    // The model keeps a reference to the list and the grid works on the model, hence this order;
    // as children of the page, both are deleted by Qt.
    model_ = new LotModel(session_.tables(), *lots_, collectionPage, this);
    grid_ = new LotGrid(model_, this);
    grid_->setChecker([this](int row, const QString& field, const QString& text) { return check(row, field, text); });
    model_->setWriter([this](int row, const QString& field, const QString& text) { return store(row, field, text); });
    labels_ = new QPushButton(QStringLiteral("Stampa cartellini località"), this);
    labels_->setObjectName(QStringLiteral("cmdEtich"));
    // Stays off until a lot gets the focus or is inserted; refresh turns it off again when the
    // list is empty.
    labels_->setEnabled(false);
    connect(labels_, &QPushButton::clicked, this, [this] {
        if (currentLot_ >= 0)
            emit labelsRequested(currentLot_);
    });
    connect(grid_, &LotGrid::lotEntered, this, [this](int row) {
        currentLot_ = row;
        if (row < 0)
            return;
        labels_->setEnabled(true);
        emit lotFocused(row);
    });
    connect(grid_, &LotGrid::deleteRequested, this, &LotsPage::remove);
    connect(&session_.edits().notifier(), &model::EditNotifier::changed, this, &LotsPage::onChange);
}

LotsPage::~LotsPage() = default;

std::vector<int> LotsPage::lotsForLabels() const
{
    std::vector<int> positions;
    for (const QModelIndex& row : grid_->selectionModel()->selectedRows())
        positions.push_back(row.row());
    // A single chosen row is merely the current one and does not count as a choice, so the
    // positions become 0 to size - 1. With rows 4 and 1 chosen, the result is the lots at 1 and 4.
    if (positions.size() < 2) {
        positions.resize(size_t(lots_->size()));
        std::iota(positions.begin(), positions.end(), 0);
    }
    // selectedRows promises no order, so sorting the positions restores the grid's.
    std::sort(positions.begin(), positions.end());
    std::vector<int> rows;
    rows.reserve(positions.size());
    for (int position : positions)
        rows.push_back(lots_->tableRow(position));
    return rows;
}

void LotsPage::refresh()
{
    // Cleared first, so that a catch-up still queued by onChange finds its work done and does
    // nothing.
    refreshPending_ = false;
    lots_->refresh();
    model_->reload();
    // The current lot may have left the list through a deletion or an undo; the first lot then
    // takes its place, or -1 if none is left.
    if (lots_->positionOf(currentLot_) < 0)
        currentLot_ = lots_->isEmpty() ? -1 : lots_->tableRow(0);
    grid_->showLot(currentLot_);
    if (lots_->isEmpty())
        labels_->setEnabled(false);
}

void LotsPage::makeCurrent(int tableRow)
{
    currentLot_ = lots_->positionOf(tableRow) >= 0 ? tableRow : -1;
    grid_->showLot(currentLot_);
}

void LotsPage::makeFirstCurrent() { makeCurrent(lots_->isEmpty() ? -1 : lots_->tableRow(0)); }

void LotsPage::onLotInserted(int collezRow)
{
    // The list must be read again first, since makeCurrent accepts only a lot that the list
    // already holds.
    refresh();
    makeCurrent(collezRow);
    // The lot just stored is the current one: its labels can be printed.
    labels_->setEnabled(currentLot_ >= 0);
    collectionChanged();
}

void LotsPage::announceCurrent()
{
    // A hidden page still refreshes on a change but stays silent, so the entry page follows only
    // the page on view.
    if (isVisible())
        emit currentLotMoved(currentLot_);
}

void LotsPage::catchUp()
{
    refresh();
    collectionChanged();
    announceCurrent();
}

bool LotsPage::goToKey(qint64 key)
{
    const dbf::Table& collez = session_.tables().collez();
    const int field = collez.requireField(u"idcollez");
    // Scans collez itself and not the list, as the list may be older than the undo or redo that
    // brought the lot back; hence also the refresh before its position is asked for.
    for (int row = 0; row < collez.rowCount(); ++row)
        if (!collez.isDeleted(row) && collez.value(row, field).toLongLong() == key) {
            refresh();
            if (lots_->positionOf(row) < 0)
                return false;
            makeCurrent(row);
            announceCurrent();
            return true;
        }
    return false;
}

void LotsPage::onChange(const model::ChangeNotice& notice)
{
    if (!notice.touches(model::Side::Collection))
        return;
    // A value typed in this grid is announced while its editor is still
    // committing: the rows are read again once it has closed.
    if (grid_->isEditing()) {
        // Several notices during one commit queue a single catch-up. The zero timer fires once
        // control is back in the event loop, and the flag is tested again there because a refresh
        // may have run meanwhile.
        if (!refreshPending_) {
            refreshPending_ = true;
            QTimer::singleShot(0, this, [this] {
                if (refreshPending_)
                    catchUp();
            });
        }
        return;
    }
    catchUp();
}

std::optional<EditableGrid::Refusal> LotsPage::check(int tableRow, const QString& field, const QString& text)
{
    model::Workspace& tables = session_.tables();
    // Builds the change that store would apply but writes nothing, so a refusal leaves collez
    // untouched.
    const collection::LotCellChange edit = collection::lotCellChange(tables, tableRow, field, text);
    if (edit.refusal == collection::LotRefusal::UnknownRegion)
        return EditableGrid::Refusal{platform::MessageIcon::Information, QString(),
                                     collection::lotRefusalText(edit.refusal)};
    if (edit.refusal != collection::LotRefusal::None)
        return EditableGrid::Refusal{platform::MessageIcon::Warning, model::refusalTitle(),
                                     collection::lotRefusalText(edit.refusal)};
    // One typed cell can set several fields, so the entry check covers each value of the change
    // and the first one refused gives the message.
    for (const model::Change::Write& write : edit.change->writes())
        for (const auto& [name, value] : write.values)
            if (const std::optional<QString> refused = model::checkEntry(tables.collez(), name, value))
                return EditableGrid::Refusal{platform::MessageIcon::Warning, model::refusalTitle(), *refused};
    return std::nullopt;
}

model::EditResult LotsPage::store(int tableRow, const QString& field, const QString& text)
{
    const collection::LotCellChange edit = collection::lotCellChange(session_.tables(), tableRow, field, text);
    if (!edit.change)
        return {};
    // Set before the change is applied, because the refresh that its notice sets off puts the grid
    // back on currentLot_.
    currentLot_ = tableRow;
    const model::EditResult result = session_.edits().apply(*edit.change);
    if (result.hasMessage())
        platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                     model::refusalTitle(), result.message, this);
    return result;
}

void LotsPage::remove(int tableRow)
{
    if (tableRow < 0)
        return;
    // The lot is made current before the question, so the user sees which one is meant; it stays
    // current if the answer is no.
    makeCurrent(tableRow);
    if (platform::services().message(platform::MessageIcon::Question, platform::MessageButtons::YesNo, QString(),
                                     collection::lotDeletionQuestion(), this)
        != platform::Answer::Yes)
        return;
    // Taken before the removal, since the refresh that follows drops the lot from the list and its
    // position could no longer be found.
    const int position = lots_->positionOf(tableRow);
    const model::EditResult result = session_.edits().apply(collection::lotRemoval(session_.tables().collez(), tableRow));
    if (result.hasMessage()) {
        platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                     model::refusalTitle(), result.message, this);
        return;
    }
    if (result.written()) {
        // The refresh has by now fallen back on the first lot; afterDeletion lets the page choose
        // from the old position instead, and only then is the final choice announced.
        afterDeletion(position);
        announceCurrent();
    }
}

} // namespace windows
