/*
 * Serves the checked rows of an import to a table view, read-only, in one of two layouts: lots or
 * holdings. setRows() swaps the rows and the layout flag together, and columnCount(), data() and
 * headerData() all consult that flag, so the three must keep choosing the same field table. The
 * first four columns are the same in both layouts; the rest come from the field tables below.
 */
#include "importpreviewmodel.h"

#include <QBrush>
#include <QColor>

namespace windows {

namespace {

// The fields shown after the line, the state, the reasons and the taxon.
struct Shown {
    // Key looked up in PreviewRow::values; a name not found there leaves the cell empty.
    const char* field;
    const char* header;
};
constexpr Shown kLotFields[] = {{"regione", "Regione"}, {"prov", "Prov"},     {"localita", "Località"},
                                {"etichetta", "Dettagli"}, {"data", "Data"}, {"numero", "N° es."},
                                {"legit", "Legit"}};
constexpr Shown kHeldFields[] = {{"in_collm", "♂"}, {"in_collf", "♀"}, {"numero", "N° es."}, {"posiz", "Scatola"}};
// Offset from a view column to a field table: column 6 is entry 2, "localita" for lots and
// "numero" for holdings.
constexpr int kFixed = 4;

QString valueOf(const collection::PreviewRow& row, const char* field)
{
    for (const auto& [name, value] : row.values)
        if (name == QLatin1String(field))
            return value.toString();
    return {};
}

} // namespace

// The reset brackets both assignments because the flag changes the number of columns, 11 for lots
// and 8 for holdings. References obtained from rows() show the new content afterwards.
void ImportPreviewModel::setRows(std::vector<collection::PreviewRow> rows, bool holdings)
{
    beginResetModel();
    rows_ = std::move(rows);
    holdings_ = holdings;
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kFixed + int(holdings_ ? std::size(kHeldFields) : std::size(kLotFields));
}

QString ImportPreviewModel::stateText(collection::RowState state)
{
    switch (state) {
    case collection::RowState::Ready:
        return QStringLiteral("pronta");
    case collection::RowState::Warning:
        return QStringLiteral("avviso");
    case collection::RowState::Refused:
        return QStringLiteral("rifiutata");
    }
    return {};
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const collection::PreviewRow& row = rows_[size_t(index.row())];
    if (role == Qt::ForegroundRole && index.column() == 1) {
        if (row.state == collection::RowState::Refused)
            return QBrush(QColor(180, 0, 0));
        if (row.state == collection::RowState::Warning)
            return QBrush(QColor(150, 90, 0));
        // An empty variant leaves ready rows in the view's own text colour.
        return {};
    }
    // The tooltip repeats the cell's text, so long reasons can be read in a narrow column.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case 0:
        return row.line;
    case 1:
        return stateText(row.state);
    case 2:
        return row.reasons.join(QStringLiteral("; "));
    case 3:
        return row.taxon;
    default:
        return valueOf(row, (holdings_ ? kHeldFields : kLotFields)[index.column() - kFixed].field);
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("Riga");
    if (section == 1)
        return QStringLiteral("Stato");
    if (section == 2)
        return QStringLiteral("Motivo");
    if (section == 3)
        return QStringLiteral("Taxon");
    return QString::fromUtf8((holdings_ ? kHeldFields : kLotFields)[section - kFixed].header);
}

} // namespace windows
