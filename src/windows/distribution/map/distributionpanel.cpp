/*
 * Shows the stored distribution of one record, read-only, with a button that asks for the editor.
 * refresh() fills the map, the endemic box and the tooltip from a record, and clear() puts them in
 * the state for no record, which is also how the panel starts.
 */
#include "windows/distribution/map/distributionpanel.h"

#include "distribution/map/maptooltip.h"
#include "distribution/regions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace windows {

// Sets every region, blank ones included, so nothing of the record shown before remains. The
// editor fills its own map through this function too.
void showDistribution(DistributionMap& map, const dbf::RecordView& row)
{
    for (const distribution::Region& region : distribution::regions())
        map.setPresence(region.field(), distribution::trimmedText(row, region.presenceField));
}

DistributionPanel::DistributionPanel(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent)
    : QWidget(parent),
      map_(new DistributionMap(std::move(shapes), DistributionMap::ClickAreas::None, this)),
      endemic_(new QCheckBox(QStringLiteral("Endemico"), this)),
      modify_(new QPushButton(QStringLiteral("Modifica distribuzione"), this))
{
    map_->setObjectName(QStringLiteral("Image1"));
    endemic_->setObjectName(QStringLiteral("ChkEndem"));
    endemic_->setEnabled(false);
    modify_->setObjectName(QStringLiteral("cmdModifDistrib"));
    connect(modify_, &QPushButton::clicked, this, &DistributionPanel::modifyRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(endemic_);
    buttons->addStretch();
    buttons->addWidget(modify_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map_, 1);
    layout->addLayout(buttons);
    clear();
}

void DistributionPanel::refresh(const dbf::RecordView& row)
{
    const int endem = row.schema().indexOf(u"endem");
    // A record without the field endem gives a negative index; the box is then unchecked and the
    // record is not read.
    endemic_->setChecked(endem >= 0 && row.logical(endem));
    showDistribution(*map_, row);
    map_->setToolTip(distribution::distributionTooltip(row));
    // The button appears only for a row that holds a taxon, so an edit cannot be started from a
    // row without one.
    modify_->setVisible(distribution::hasTaxon(row));
}

void DistributionPanel::clear()
{
    endemic_->setChecked(false);
    map_->clearPresence();
    map_->setToolTip(QStringLiteral("Distribuzione in Italia"));
    modify_->setVisible(false);
}

} // namespace windows
