/*
 * Switches between the read-only distribution panel and the editor, which share one place in a
 * stacked layout. The panel's modify request opens the editor on the current row, and the editor's
 * saved or cancelled signal brings the panel back.
 */
#include "windows/distribution/editor/distributionarea.h"

namespace windows {

DistributionArea::DistributionArea(std::shared_ptr<const distribution::RegionShapes> shapes, QWidget* parent)
    : QWidget(parent),
      stack_(new QStackedLayout(this)),
      panel_(new DistributionPanel(shapes, this)),
      editor_(new DistributionEditor(shapes, this))
{
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(panel_);
    stack_->addWidget(editor_);
    stack_->setCurrentWidget(panel_);
    connect(panel_, &DistributionPanel::modifyRequested, this, &DistributionArea::startEditing);
    connect(editor_, &DistributionEditor::saved, this, [this] { endEditing(true); });
    connect(editor_, &DistributionEditor::cancelled, this, [this] { endEditing(false); });
}

void DistributionArea::setSource(model::EditPath* edits, const QString& tempDir)
{
    edits_ = edits;
    carabidae_ = edits ? &edits->table(model::Side::Italian) : nullptr;
    tempDir_ = tempDir;
    // A row number of the previous table means nothing in the new one, so the panel is emptied
    // until showRow() is called again.
    showRow(-1);
}

void DistributionArea::showRow(int row)
{
    // A row outside the table, or any row while there is no source, becomes -1, so row_ can be
    // used later without another range check.
    row_ = carabidae_ && row >= 0 && row < carabidae_->rowCount() ? row : -1;
    if (row_ < 0)
        panel_->clear();
    else
        panel_->refresh(carabidae_->row(row_));
}

void DistributionArea::startEditing()
{
    if (!carabidae_ || row_ < 0 || editor_->isEditing())
        return;
    editor_->open(*edits_, row_, tempDir_);
    stack_->setCurrentWidget(editor_);
    emit editingStarted();
}

void DistributionArea::endEditing(bool saved)
{
    stack_->setCurrentWidget(panel_);
    // Reads the row from the table again, so a saved change appears on the panel before
    // editingFinished is emitted.
    showRow(row_);
    emit editingFinished(saved);
}

} // namespace windows
