#pragma once
#include "collection/import/lotimport.h"

#include <QAbstractTableModel>
#include <vector>

namespace windows {

// The rows of a checked sheet as the preview grid shows them: the sheet's
// line, the state, why, and the lot's main fields.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // holdings: the rows write what is held of taxa, not lots.
    void setRows(std::vector<collection::PreviewRow> rows, bool holdings = false);
    const std::vector<collection::PreviewRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString stateText(collection::RowState state);

private:
    std::vector<collection::PreviewRow> rows_;
    bool holdings_ = false;
};

} // namespace windows
