/*
 * Builds a page around one checklist, with the grid, the notes box, the state buttons and the
 * counters, and keeps them in step with the list. Whatever is about to leave the current row or
 * rebuild the list first calls commitNote and gives up if the note is refused, so typed text is
 * not lost. After that the order is: change the list, reload the grid, then showCounters where the
 * number of rows may differ, and showRow. Changes made elsewhere arrive through onChange.
 * shownNote_ and shownTableRow_ remember what the notes box was last filled with, and the other
 * methods compare against them.
 */
#include "checklistpage.h"

#include "checklistgrid.h"
#include "notebox.h"
#include "notezoom.h"
#include "plaintextmenu.h"
#include "refusalbox.h"
#include "taxonomytip.h"
#include "optiongroup.h"

#include "platform/services/services.h"
#include "support/tablet/tabletmode.h"
#include "windows/support/tablet/onscreenkeyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace windows {

ChecklistPage::ChecklistPage(model::Checklist& checklist, std::vector<GridColumn> columns, const QString& addToolTip,
                             QWidget* parent)
    : QWidget(parent), checklist_(checklist)
{
    model_ = new ChecklistModel(checklist, std::move(columns), this);
    grid_ = new ChecklistGrid(model_, this);
    noteLabel_ = new QLabel(QStringLiteral("Note"), this);
    note_ = new NoteBox(this);
    note_->setFixedHeight(50);
    noteLabel_->setBuddy(note_);
    state_ = new OptionGroup({{QStringLiteral("Tutti"), QString()},
                              {QStringLiteral("Mancanti"), QString()},
                              {QStringLiteral("In collez."), QString()}},
                             this);
    // The counters can be neither typed in nor reached with Tab, so they never take the focus from
    // the grid or the note.
    const auto counter = [this](const char* name, const QString& toolTip) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(toolTip);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(70);
        return box;
    };
    taxonCount_ = counter("Text1", QString());
    specimenCount_ = counter("Text2", QStringLiteral("n° esemplari in collezione"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(3);
    layout->addWidget(grid_, 1);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(noteLabel_, 0, Qt::AlignTop);
    noteRow->addWidget(note_, 1);
    layout->addLayout(noteRow);
    bottom_ = new QHBoxLayout;
    bottom_->addWidget(state_);
    bottom_->addSpacing(12);
    bottom_->addWidget(new QLabel(QStringLiteral("Taxa"), this));
    bottom_->addWidget(taxonCount_);
    bottom_->addWidget(new QLabel(QStringLiteral("n° exx"), this));
    bottom_->addWidget(specimenCount_);
    bottom_->addStretch(1);
    add_ = new QPushButton(QStringLiteral("Aggiungi taxon"), this);
    add_->setObjectName(QStringLiteral("cmdAdd"));
    add_->setToolTip(addToolTip);
    bottom_->addWidget(add_);
    layout->addLayout(bottom_);

    // Edits reach moveTo this way and cell changes through the signal below, so both store the
    // pending note before the row changes.
    model_->setMakeCurrent([this](int listRow) { moveTo(listRow); });
    connect(grid_, &ChecklistGrid::currentListRowChanged, this, &ChecklistPage::moveTo);
    connect(grid_, &ChecklistGrid::orderingRequested, this, &ChecklistPage::changeOrdering);
    connect(state_, &OptionGroup::chosen, this, &ChecklistPage::chooseState);
    connect(note_, &NoteBox::focusLost, this, &ChecklistPage::commitNote);
    connect(note_, &NoteBox::focusTaken, this, [this](Qt::FocusReason reason) {
        // Outside tablet mode, or when the focus was not given by the user, the on-screen keyboard
        // stays closed.
        if (!support::tabletModeOn() || !isUserFocus(reason))
            return;
        // After the focus event: the keyboard is a modal window of its own.
        QTimer::singleShot(0, this, [this] {
            // Looked at again because showRow may have hidden the box between the focus event and
            // this call.
            if (note_->isVisible() && openOnScreenKeyboard(window()))
                pasteIntoNote();
        });
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, &ChecklistPage::onRightClick);
    note_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(note_, &QWidget::customContextMenuRequested, this, &ChecklistPage::openNotesMenu);
    connect(&checklist_.edits().notifier(), &model::EditNotifier::changed, this, &ChecklistPage::onChange);
}

void ChecklistPage::onChange(const model::ChangeNotice& notice)
{
    // Changes to the other side's table leave this page alone.
    if (!notice.touches(checklist_.side()))
        return;
    // Changed names can add, remove or reorder rows, which needs a reset; otherwise repainting the
    // cells is enough and cheaper.
    if (notice.namesChanged)
        grid_->reload();
    else
        model_->refreshAll();
    // A row come or gone (an undo of an added taxon) changes the counters.
    showCounters();
    // The row shown follows the list when the row it showed went (the side
    // panel's map with it); the notes box follows a stored note that changed
    // under it (an undo, an alignment), unless the user is typing another text there.
    const int tableRow = checklist_.currentTableRow();
    if (tableRow != shownTableRow_
        || (tableRow >= 0 && notice.touches(checklist_.side(), tableRow) && note_->toPlainText() == shownNote_))
        showRow();
}

// The note goes first, while the list still has the row it was typed for. If it is refused, the
// list is not rebuilt.
void ChecklistPage::repopulate()
{
    if (!commitNote())
        return;
    checklist_.rebuild();
    grid_->reload();
    showCounters();
    showRow();
}

void ChecklistPage::showCounters()
{
    taxonCount_->setText(QString::number(checklist_.taxonCount()));
    specimenCount_->setText(checklist_.specimenCount());
}

// True means no typed text is waiting and the caller may leave the row. False means the table
// refused the note, and the caller must change nothing.
bool ChecklistPage::commitNote()
{
    // isHidden, not isVisible: on a page that is itself not showing, the box counts as invisible,
    // yet a note typed there must still be stored.
    if (note_->isHidden())
        return true;
    const QString typed = note_->toPlainText();
    // An unchanged text is not written again, so calling this often costs nothing.
    if (typed == shownNote_ || !checklist_.currentHasTaxon())
        return true;
    const model::EditResult result = checklist_.setNote(typed);
    if (result.hasMessage()) {
        // The same refused text is reported once. It is remembered before the message opens, so a
        // commit that runs meanwhile, or a later one with the same text, only returns false.
        if (typed != refusedNote_) {
            refusedNote_ = typed;
            const QString kept = showRefusal(platform::services(), platform::MessageIcon::Warning,
                                             model::refusalTitle(), result.message, typed);
            // The text that comes back replaces the typed one but is not stored here; it waits for
            // the next commit, and is reported afresh if refused again.
            if (kept != typed)
                note_->setPlainText(kept);
        }
        note_->setFocus();
        return false;
    }
    refusedNote_.clear();
    shownNote_ = typed;
    return true;
}

// Adds the clipboard text as a new line: a note "a" and a clipboard "b" give "a\nb", while an
// empty note becomes just "b". It is then committed like typed text.
void ChecklistPage::pasteIntoNote()
{
    const QString typed = platform::services().clipboardText();
    if (typed.isEmpty() || !checklist_.currentHasTaxon())
        return;
    const QString note = note_->toPlainText();
    note_->setPlainText(note.isEmpty() ? typed : note + QLatin1Char('\n') + typed);
    note_->moveCursor(QTextCursor::End);
    commitNote();
}

// Fills the notes box from the stored note and resets what it is compared with. It overwrites
// unsaved typing, so callers commit first or check that there is none.
void ChecklistPage::showRow()
{
    const int row = checklist_.current();
    const bool hasTaxon = checklist_.currentHasTaxon();
    shownTableRow_ = checklist_.currentTableRow();
    shownNote_ = hasTaxon ? checklist_.list().value(row, u"collnote").toString() : QString();
    // Unchanged text stays as it is, caret included (the activation runs this too).
    if (note_->toPlainText() != shownNote_) {
        // The box's own signals are held back while it is filled, so a loaded note does not pass
        // for one being typed.
        const QSignalBlocker quiet(note_);
        note_->setPlainText(shownNote_);
    }
    // A row without a taxon has no note; commitNote relies on the box being hidden there.
    note_->setVisible(hasTaxon);
    emit rowShown();
}

void ChecklistPage::refreshRows()
{
    model_->refreshAll();
}

void ChecklistPage::moveTo(int listRow)
{
    if (listRow < 0)
        return;
    // The note typed belongs to the row being left; one the table refused keeps the row.
    if (!commitNote()) {
        // The grid has already moved its highlight to the new row; this brings it back to the row
        // the list still holds.
        grid_->showCurrent();
        return;
    }
    checklist_.list().setCurrent(listRow);
    showRow();
}

void ChecklistPage::changeOrdering(int orderBy)
{
    if (!commitNote())
        return;
    checklist_.setOrderBy(orderBy);
    grid_->reload();
    // The header's sort picture depends on the ordering in force, so the headers are asked for
    // again as well as the rows.
    model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
    showRow();
}

void ChecklistPage::chooseState(int value)
{
    // In the order of the buttons. Values start at 1: 1 gives All and 3 gives Held, and anything
    // outside is clamped, so 0 acts as 1 and 5 as 3.
    static const model::CollectionState states[] = {model::CollectionState::All, model::CollectionState::Missing, model::CollectionState::Held};
    if (!commitNote())
        return;
    checklist_.chooseCollectionState(states[qBound(1, value, 3) - 1]);
    grid_->reload();
    showCounters();
    showRow();
}

// Only the name columns and those listed in tipFields_ react, and the tip wins when a field is in
// both. The row clicked becomes the current one first, since the tip and the menu work on the
// current taxon.
void ChecklistPage::onRightClick(const QPoint& position)
{
    const QModelIndex cell = grid_->indexAt(position);
    if (!cell.isValid())
        return;
    const QLatin1String field(model_->column(cell.column()).field);
    const bool names = field == QLatin1String("taxa") || field == QLatin1String("taxon");
    const bool tip = tipFields_.contains(field);
    if (!names && !tip)
        return;
    const int listRow = model_->listRow(cell.row());
    if (checklist_.current() != listRow) {
        moveTo(listRow);
        grid_->showCurrent();
    }
    // The move was refused with the note, so no menu opens for a taxon that is not the current
    // one.
    if (checklist_.current() != listRow)
        return;
    const QPoint global = grid_->viewport()->mapToGlobal(position);
    if (tip)
        (new TaxonomyTip(checklist_, global, window()->mapToGlobal(QPoint(220, 0)).x(), platform::services(),
                         this))
            ->show();
    else if (checklist_.currentHasTaxon())
        emit taxonMenuRequested(global);
}

void ChecklistPage::openNotesMenu(const QPoint& position)
{
    // Stored before the menu opens, so Zoom starts from the text seen in the box.
    if (!commitNote())
        return;
    QMenu* menu = plainTextMenu(note_, platform::services(), note_);
    menu->setObjectName(QStringLiteral("notesMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // Captured by value in the action below: popup returns at once, and Zoom must open the taxon
    // the menu was opened on. -1 stands for no taxon and greys the entry.
    const qint64 key = checklist_.currentHasTaxon() ? checklist_.list().key(checklist_.current()) : -1;
    QAction* zoom = menu->addAction(QStringLiteral("Zoom"));
    zoom->setEnabled(key >= 0);
    connect(zoom, &QAction::triggered, this, [this, key] {
        NoteZoom window(checklist_, key, platform::services(), this);
        window.exec();
        // The note may have been changed in the zoom window, so the box is filled again from the
        // list.
        showRow();
    });
    menu->popup(note_->mapToGlobal(position));
}

void ChecklistPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Up to 696 the grid takes what the notes box leaves; above, the grid stays
    // 600 high and the notes box grows.
    const int height = event->size().height();
    // Above the limit this comes to height - 645: at 696 the box is 51 high, at 800 it is 155.
    // Below it, at 695, it is 50.
    note_->setFixedHeight(height < 696 ? 50 : std::max(50, height - 95 - 600 + 50));
}

} // namespace windows
