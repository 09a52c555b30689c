#pragma once
#include "distribution/editor/distributioncopy.h"
#include "windows/distribution/map/distributionmap.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace windows {

// The distribution editor contDistrib: its own map whose regions advance
// one step per click, the endemic box, "Salva" and "Annulla" (Esc too). It works on the
// working copy in the work folder; the table row changes only on save.
class DistributionEditor : public QWidget {
    Q_OBJECT
public:
    explicit DistributionEditor(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent = nullptr);
    ~DistributionEditor() override;

    // Copies the row to tempDir/distrib.dbf, shows its distribution and the
    // editor, and emits opened(). Throws dbf::TableError when the copy cannot be written.
    // Saving goes through edits, which must outlive the open copy.
    void open(model::EditPath& edits, int row, const QString& tempDir);
    bool isEditing() const { return copy_ != nullptr; }
    const distribution::DistributionCopy* copy() const { return copy_.get(); }

    DistributionMap* map() const { return map_; }
    QCheckBox* endemicBox() const { return endemic_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    // A save the table refuses (a failed write) says why and leaves the editor open.
    void save();
    void cancel();

signals:
    void opened();
    void saved();
    void cancelled();
    void closed(); // after saved() or cancelled()

private:
    void advance(const QString& presenceField);
    void finish();

    DistributionMap* map_;
    QLabel* heading_;
    QCheckBox* endemic_;
    QPushButton* save_;
    QPushButton* cancel_;
    std::unique_ptr<distribution::DistributionCopy> copy_;
    model::EditPath* edits_ = nullptr;
};

} // namespace windows
