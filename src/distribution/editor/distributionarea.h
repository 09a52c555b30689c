#pragma once
#include "distribution/editor/distributioneditor.h"
#include "distribution/map/distributionpanel.h"

#include <QStackedLayout>
#include <QWidget>

namespace distribution {

// The distribution part of the page "Italia": the map panel of the current
// taxon and, over it while editing, the editor. The main window gives it
// carabidae and the work folder, calls showRow at every row change of the
// Italian grid, and disables and enables its other controls on
// editingStarted and editingFinished (see setLockedForEditing).
class DistributionArea : public QWidget {
    Q_OBJECT
public:
    explicit DistributionArea(std::shared_ptr<const RegionShapes> shapes, QWidget* parent = nullptr);

    void setSource(dbf::Table* carabidae, const QString& tempDir);
    // The map refresh for a row of carabidae; -1 when there is no current taxon row.
    void showRow(int row);
    int row() const { return row_; }
    bool isEditing() const { return editor_->isEditing(); }

    DistributionPanel* panel() const { return panel_; }
    DistributionEditor* editor() const { return editor_; }

signals:
    void editingStarted();
    // After save (saved true) or cancel; the map already shows the stored row.
    void editingFinished(bool saved);

private:
    void startEditing();
    void endEditing(bool saved);

    QStackedLayout* stack_;
    DistributionPanel* panel_;
    DistributionEditor* editor_;
    dbf::Table* carabidae_ = nullptr;
    QString tempDir_;
    int row_ = -1;
};

} // namespace distribution
