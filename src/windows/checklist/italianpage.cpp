/*
 * Lays out the columns of the Italian grid and answers clicks on its box and attachment cells.
 * Editable columns carry a callback that passes the typed text to the checklist and returns its
 * result. The click handlers translate the grid row to a list row and go on only when that is the
 * checklist's current row, because the menu and the attachment windows are given the checklist,
 * not a row.
 */
#include "italianpage.h"

#include "checklistgrid.h"
#include "gridpictures.h"

#include "windows/collection/boxnumbermenu.h"
#include "windows/lists/listwindowparts.h"

#include "windows/attachments/documentcolumn.h"
#include "platform/services/services.h"

#include "model/italianchecklist.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace windows {

namespace {

std::vector<GridColumn> italianColumns(model::ItalianChecklist& italian)
{
    using Kind = GridColumn::Kind;
    // Turns a Checklist setter into a column callback. The setter pointer is captured by value,
    // since the parameter ends with this call; the checklist is captured by reference and must
    // outlive the columns.
    const auto typed = [&italian](model::EditResult (model::Checklist::*edit)(const QString&)) {
        return [&italian, edit](const QString& value) { return (italian.*edit)(value); };
    };
    std::vector<GridColumn> columns;
    columns.push_back(GridColumn::of(QStringLiteral("Famiglia"), "famiglia", Kind::Text, 78));
    columns.push_back(GridColumn::of(QStringLiteral("Sottofamiglia"), "subfam", Kind::Text, 108));
    // back() is the column just pushed, so these settings must stay directly below its push_back.
    columns.back().orderBy = 1;
    columns.push_back(GridColumn::of(QStringLiteral("Genere (sottogen.)  "), "taxa", Kind::Text, 128));
    columns.back().orderBy = 2;
    columns.back().nameFont = true;
    columns.push_back(GridColumn::of(QStringLiteral("Specie (+subsp)  "), "taxon", Kind::Text, 230));
    columns.back().orderBy = 3;
    columns.back().nameFont = true;
    columns.back().synonymColour = true;

    GridColumn held = GridColumn::of(QStringLiteral("In coll."), "in_coll", Kind::Check, 46, true);
    // The check column also reports its state as text: an empty value means not held, anything
    // else means held.
    held.edit = [&italian](const QString& value) { return italian.setInCollection(!value.isEmpty()); };
    held.helpTopic = 4;
    columns.push_back(held);

    GridColumn count = GridColumn::of(QStringLiteral("N°"), "numero", Kind::Edit, 32, true);
    count.edit = typed(&model::Checklist::setCount);
    columns.push_back(count);

    GridColumn males = GridColumn::of(QString(), "in_collm", Kind::Edit, 32, true);
    males.headerPicture = pictures::maleSymbol();
    males.edit = typed(&model::Checklist::setMales);
    males.helpTopic = 4;
    columns.push_back(males);

    GridColumn females = GridColumn::of(QString(), "in_collf", Kind::Edit, 32, true);
    females.headerPicture = pictures::femaleSymbol();
    females.edit = typed(&model::Checklist::setFemales);
    females.helpTopic = 4;
    columns.push_back(females);

    GridColumn box = GridColumn::of(QStringLiteral("Posiz."), "posiz", Kind::Edit, 46, true);
    box.headerToolTip = QStringLiteral("Indicatore della scatola");
    box.cellToolTip = QStringLiteral("Posizione scatola");
    box.edit = typed(&model::Checklist::setBox);
    box.helpTopic = 4;
    columns.push_back(box);

    GridColumn attachment = GridColumn::of(QString(), "docum", Kind::Attachment, 24, true);
    attachment.headerPicture = pictures::leaf();
    attachment.helpTopic = 9;
    columns.push_back(attachment);

    GridColumn offer = GridColumn::of(QStringLiteral("offro"), "offer", Kind::Edit, 38);
    offer.headerToolTip = QStringLiteral("Disponibili per scambio");
    offer.edit = typed(&model::Checklist::setOffer);
    offer.onlyWhenHeld = true;
    columns.push_back(offer);
    return columns;
}

} // namespace

// The columns are built from the constructor argument, because the base class needs them before
// this class's own part exists.
ItalianPage::ItalianPage(model::ItalianChecklist& italian, QWidget* parent)
    : ChecklistPage(italian, italianColumns(italian),
                    QStringLiteral("Aggiunge una nuova specie o sottospecie alla checklist"), parent)
{
    setObjectName(QStringLiteral("Page1"));
    setTipFields({QStringLiteral("famiglia"), QStringLiteral("subfam")});
    save_ = listSaveButton(this);
    // Inserting at count - 1 puts the button just before the row's last item: with three items it
    // takes index 2 and the last moves to 3.
    bottomRow()->insertWidget(bottomRow()->count() - 1, save_);
    connect(grid(), &ChecklistGrid::clicked, this, &ItalianPage::onCellClicked);
    // Qt emits this signal only while the grid's context menu policy is Qt::CustomContextMenu.
    connect(grid(), &QWidget::customContextMenuRequested, this, &ItalianPage::onRightClick);
}

void ItalianPage::onRightClick(const QPoint& position)
{
    // For a scroll area such as the grid the position is in viewport coordinates, which indexAt
    // expects; the menu's place is therefore mapped through the viewport as well.
    const QModelIndex cell = grid()->indexAt(position);
    if (!cell.isValid() || cell.column() != model()->columnOf("posiz"))
        return;
    // The cell's row becomes current first, as a click would make it.
    if (model()->listRow(cell.row()) != checklist().current())
        grid()->setCurrentIndex(cell);
    // Asked again because setting the grid's index need not have moved the checklist. If its
    // current row is still another one, the menu would show this cell's number but work on that
    // other row.
    if (model()->listRow(cell.row()) != checklist().current())
        return;
    openBoxNumberMenu(checklist(), cell.data().toString(), grid()->viewport()->mapToGlobal(position), this);
}

// The document column: the leaf opens the attachments window, the blank cell
// attaches a first document; a row without a taxon takes no action.
void ItalianPage::onCellClicked(const QModelIndex& index)
{
    if (!index.isValid() || model()->column(index.column()).kind != GridColumn::Kind::Attachment)
        return;
    const int listRow = model()->listRow(index.row());
    // A negative number means the grid row has no list row. The other tests stop a click whose row
    // did not become current, and a current row without a taxon.
    if (listRow < 0 || listRow != checklist().current() || !checklist().currentHasTaxon())
        return;
    const model::WorkingList& list = checklist().list();
    // The field is trimmed first, so one holding only blanks counts as having no document.
    if (list.row(listRow).trimmed(list.field(u"docum")).isEmpty())
        attachFirstDocument(checklist(), platform::services(), this);
    else
        showAttachments(checklist(), platform::services(), this);
}

} // namespace windows
