/*
 * Builds the world checklist page: the description of its grid columns, plus a check box and a
 * save button added to the bottom row. Each editable column carries a closure that passes the
 * typed text to a setter of the shared WorldChecklist and hands its EditResult back to the grid.
 * Toggling the check box commits the pending note first, then changes the model, then reloads the
 * grid and shows the row.
 */
#include "worldpage.h"

#include "checklistgrid.h"
#include "gridpictures.h"

#include "windows/lists/listwindowparts.h"

#include "model/worldchecklist.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace windows {

namespace {

std::vector<GridColumn> worldColumns(model::WorldChecklist& world)
{
    using Kind = GridColumn::Kind;
    // Turns a setter of the base class into an edit closure. The member pointer is copied but the
    // checklist is held by reference, so world must outlive the columns. It fits setters that take
    // a string; "In coll." needs a bool and has its own closure.
    const auto typed = [&world](model::EditResult (model::Checklist::*edit)(const QString&)) {
        return [&world, edit](const QString& value) { return (world.*edit)(value); };
    };
    std::vector<GridColumn> columns;
    columns.push_back(GridColumn::of(QStringLiteral("Famiglia"), "famiglia", Kind::Text, 78, true));
    columns.push_back(GridColumn::of(QStringLiteral("Sottofamiglia"), "subfam", Kind::Text, 108));
    columns.back().orderBy = 1;
    columns.push_back(GridColumn::of(QStringLiteral("Genere (sottogen.)"), "taxa", Kind::Text, 128));
    columns.back().orderBy = 2;
    columns.back().nameFont = true;
    columns.push_back(GridColumn::of(QStringLiteral("Specie (+subsp)"), "taxon", Kind::Text, 225));
    columns.back().orderBy = 3;
    columns.back().nameFont = true;
    columns.back().synonymColour = true;

    GridColumn held = GridColumn::of(QStringLiteral("In coll."), "in_coll", Kind::Check, 46, true);
    // The cell's value arrives as text: empty means not held, any other text means held.
    held.edit = [&world](const QString& value) { return world.setInCollection(!value.isEmpty()); };
    held.helpTopic = 13;
    columns.push_back(held);

    GridColumn count = GridColumn::of(QStringLiteral("N°"), "numero", Kind::Edit, 32, true);
    count.edit = typed(&model::Checklist::setCount);
    count.helpTopic = 13;
    columns.push_back(count);

    GridColumn males = GridColumn::of(QString(), "in_collm", Kind::Edit, 32, true);
    males.headerPicture = pictures::maleSymbol();
    males.edit = typed(&model::Checklist::setMales);
    males.helpTopic = 13;
    columns.push_back(males);

    GridColumn females = GridColumn::of(QString(), "in_collf", Kind::Edit, 32, true);
    females.headerPicture = pictures::femaleSymbol();
    females.edit = typed(&model::Checklist::setFemales);
    females.helpTopic = 13;
    columns.push_back(females);

    GridColumn box = GridColumn::of(QStringLiteral("Posiz"), "posiz", Kind::Edit, 46, true);
    box.edit = typed(&model::Checklist::setBox);
    box.helpTopic = 13;
    columns.push_back(box);

    GridColumn area = GridColumn::of(QStringLiteral("E/M"), "area", Kind::Text, 34, true);
    area.upperCase = true;
    columns.push_back(area);

    GridColumn offer = GridColumn::of(QStringLiteral("offro"), "offer", Kind::Edit, 38);
    offer.edit = typed(&model::Checklist::setOffer);
    offer.onlyWhenHeld = true;
    columns.push_back(offer);
    return columns;
}

} // namespace

WorldPage::WorldPage(model::WorldChecklist& world, QWidget* parent)
    : ChecklistPage(world, worldColumns(world), QStringLiteral("Aggiunge nuovo taxon alla checklist mondiale"),
                    parent),
      world_(world)
{
    setObjectName(QStringLiteral("Page2"));
    setTipFields({QStringLiteral("subfam")});
    hideSubspecies_ = new QCheckBox(QStringLiteral("Nascondi le sottospecie"), this);
    hideSubspecies_->setObjectName(QStringLiteral("chkNoSsp"));
    // Both positions count from the end, and the second sees the row already grown. With four
    // items the box goes in at 2; the count is then 5, so the save button goes in at 4, just
    // before the last item.
    bottomRow()->insertWidget(bottomRow()->count() - 2, hideSubspecies_);
    save_ = listSaveButton(this);
    bottomRow()->insertWidget(bottomRow()->count() - 1, save_);
    connect(hideSubspecies_, &QCheckBox::toggled, this, [this](bool hidden) {
        // If the note can't be committed, the box returns to its former state. The blocker keeps
        // setChecked from emitting toggled and running this handler again.
        if (!commitNote()) {
            const QSignalBlocker quiet(hideSubspecies_);
            hideSubspecies_->setChecked(!hidden);
            return;
        }
        world_.setSubspeciesHidden(hidden);
        grid()->reload();
        showRow();
    });
}

} // namespace windows
