#pragma once
#include "windows/distribution/editor/distributioneditor.h"
#include "windows/distribution/map/distributionpanel.h"

#include <QStackedLayout>
#include <QWidget>

namespace windows {

// The distribution part of the page "Italia": the map panel of the current
// taxon and, over it while editing, the editor. The main window hosts it as:
//
//   auto* area = new DistributionArea(RegionShapes::shipped(appDir), italiaPage);
//   area->setSource(&session.edits(), data::folders::path(appDir, data::folders::kTemp));
//   // at each row change of the Italian grid, the carabidae row of the current idcarab:
//   area->showRow(row);
//   connect(area, &DistributionArea::editingStarted, [=] { setLockedForEditing(locked, true); });
//   connect(area, &DistributionArea::editingFinished, [=] {
//       setLockedForEditing(locked, false);
//       // then the page "Collez." follows in_coll of the current row again
//   });
//
// where locked holds the lower page frame, the pages "Mondo" and "Collez."
// and the Italian filter controls.
class DistributionArea : public QWidget {
    Q_OBJECT
public:
    explicit DistributionArea(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent = nullptr);

    // The Italian table is the edit path's; a save is one undoable change of it.
    void setSource(model::EditPath* edits, const QString& tempDir);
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
    model::EditPath* edits_ = nullptr;
    dbf::Table* carabidae_ = nullptr;
    QString tempDir_;
    int row_ = -1;
};

} // namespace windows
