#pragma once
#include "windows/distribution/map/distributionmap.h"
#include "platform/dbf/record.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace windows {

// Shows the presences of a record (a row of carabidae or a copy with its
// fields) on a map: "1" hatches the region, "?" shows its question mark.
void showDistribution(DistributionMap& map, const dbf::RecordView& row);

// The distribution of the current taxon on the page "Italia": the map
// Image1 with its overlays and "?" labels, the endemic box ChkEndem (never
// editable here) and cmdModifDistrib, which asks for the editor.
class DistributionPanel : public QWidget {
    Q_OBJECT
public:
    explicit DistributionPanel(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent = nullptr);

    // The map refresh: the row of carabidae of the current taxon.
    void refresh(const dbf::RecordView& row);
    // No current row (an empty list): an empty map, no button.
    void clear();

    DistributionMap* map() const { return map_; }
    QCheckBox* endemicBox() const { return endemic_; }
    QPushButton* modifyButton() const { return modify_; }

signals:
    void modifyRequested();

private:
    DistributionMap* map_;
    QCheckBox* endemic_;
    QPushButton* modify_;
};

} // namespace windows
