#include "windows/distribution/map/distributionpanel.h"

#include "data/rules.h"
#include "distribution/regions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace windows {

namespace {

QString trimmedText(const dbf::RecordView& row, const char* field)
{
    const int index = row.schema().indexOf(QString::fromLatin1(field));
    return index < 0 ? QString() : row.text(index).trimmed();
}

} // namespace

void showDistribution(DistributionMap& map, const dbf::RecordView& row)
{
    for (const distribution::Region& region : distribution::regions())
        map.setPresence(region.field(), trimmedText(row, region.presenceField));
}

bool hasTaxon(const dbf::RecordView& row)
{
    return !trimmedText(row, "taxon").isEmpty();
}

QString distributionTooltip(const dbf::RecordView& row)
{
    if (!hasTaxon(row))
        return QStringLiteral("Distribuzione in Italia");
    const QString name = trimmedText(row, "genere") + u' ' + trimmedText(row, "specie") + u' '
                         + trimmedText(row, "subsp");
    return QStringLiteral("Distribuzione in Italia di \n") + data::trimRight(name);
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
    endemic_->setChecked(endem >= 0 && row.logical(endem));
    showDistribution(*map_, row);
    map_->setToolTip(distributionTooltip(row));
    modify_->setVisible(hasTaxon(row));
}

void DistributionPanel::clear()
{
    endemic_->setChecked(false);
    map_->clearPresence();
    map_->setToolTip(QStringLiteral("Distribuzione in Italia"));
    modify_->setVisible(false);
}

} // namespace windows
