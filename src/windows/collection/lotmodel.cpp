/*
 * Presents a lot list to a Qt view as a table whose cell texts are read from collez on request
 * instead of being kept here. Grid rows are positions in the list while table rows are rows of
 * collez, so reads and writes of a cell first translate one into the other. A single static column
 * table drives captions, field lookup, fonts and editability. A typed value goes from setData to
 * the writer callback, and after the list's rows change reload must run so that views drop their
 * old indexes.
 */
#include "lotmodel.h"

#include "model/workspace.h"

#include <QBrush>
#include <QColor>

namespace windows {

const std::vector<LotColumn>& lotColumns()
{
    // The order here is the section order, and the constructor builds fields_ parallel to it, so
    // an entry moved or added here shifts both together. Each non-empty field name is looked up in
    // collez with requireField and so has to exist there.
    static const std::vector<LotColumn> columns = {
        {QString(), QStringLiteral("Canc"), QStringLiteral("Canc"), QString(), false, 40},
        {QStringLiteral("taxon"), QStringLiteral("Taxon"), QStringLiteral("Taxon"), QStringLiteral("taxon"), false, 180},
        {QStringLiteral("stato"), QStringLiteral("Stato"), QStringLiteral("Stato"), QStringLiteral("stato"), true, 40},
        {QStringLiteral("regione"), QStringLiteral("Regione"), QStringLiteral("Regione"), QStringLiteral("regione"),
         false, 110},
        {QStringLiteral("prov"), QStringLiteral("Prov"), QStringLiteral("Prov"), QStringLiteral("prov"), true, 40},
        {QStringLiteral("localita"), QStringLiteral("Comune o Località"), QStringLiteral("Comune/Località"),
         QStringLiteral("comune"), false, 150},
        {QStringLiteral("etichetta"), QStringLiteral("Dettagli località"), QStringLiteral("Dettaglio località"),
         QStringLiteral("etichetta"), false, 180},
        {QStringLiteral("coordlat"), QStringLiteral("Latitud. N"), QStringLiteral("Latitud. N"), QString(), false, 80},
        {QStringLiteral("coordlong"), QStringLiteral("Longit. E"), QStringLiteral("Longit. E"), QString(), false, 80},
        {QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("Data"), QString(), false, 80},
        {QStringLiteral("ambiente"), QStringLiteral("Ambiente"), QStringLiteral("Ambiente"), QString(), false, 110},
        {QStringLiteral("cattura"), QStringLiteral("Mod.Cattura"), QStringLiteral("Mod.Cattura"), QString(), false, 110},
        {QStringLiteral("legit"), QStringLiteral("legit"), QStringLiteral("legit"), QString(), false, 110},
        {QStringLiteral("numero"), QStringLiteral("Num."), QStringLiteral("Num."), QString(), false, 50},
        {QStringLiteral("posiz"), QStringLiteral("Posiz."), QStringLiteral("Posiz."), QString(), false, 50},
        {QStringLiteral("notyet"), QStringLiteral("chkL"), QStringLiteral("chkL"), QString(), false, 36},
    };
    return columns;
}

LotModel::LotModel(model::Workspace& tables, collection::LotList& lots, bool collectionPage, QObject* parent)
    : QAbstractTableModel(parent), tables_(tables), lots_(lots), collectionPage_(collectionPage)
{
    const dbf::Table& collez = tables_.collez();
    for (const LotColumn& column : lotColumns())
        fields_.push_back(column.field.isEmpty() ? -1 : collez.requireField(column.field));
    markField_ = collez.requireField(u"notyet");
}

// An unknown name gives -1, while an empty one matches column 0, the deletion button, whose field
// is empty.
int LotModel::columnOf(QStringView field) const
{
    const auto& columns = lotColumns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return int(c);
    return -1;
}

int LotModel::tableRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < lots_.size() ? lots_.tableRow(gridRow) : -1;
}

void LotModel::reload()
{
    // The list has already changed when this runs, too late for row-by-row signals. The full reset
    // makes attached views lose their current index and selection, which is why LotsPage::refresh
    // calls showLot next.
    beginResetModel();
    endResetModel();
}

void LotModel::setBoldSection(int section)
{
    boldSection_ = section;
    // Both the section losing the bold type and the one gaining it need repainting, so the whole
    // header is announced.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void LotModel::setNameFontSize(int points)
{
    nameFontSize_ = points;
    // With no rows, the bottom-right index would be built from row -1 and be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int LotModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lots_.size(); }

int LotModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lotColumns().size()); }

QString LotModel::text(int tableRow, int column) const
{
    const int field = fields_[size_t(column)];
    if (field < 0)
        return {};
    const dbf::Table& collez = tables_.collez();
    const dbf::RecordView lot = collez.row(tableRow);
    const LotColumn& c = lotColumns()[size_t(column)];
    // A coordinate of zero counts as not given and shows as an empty cell; otherwise six decimals
    // appear, so 45.5 reads 45.500000.
    if (c.field == u"coordlat" || c.field == u"coordlong") {
        const double value = lot.value(field).toDouble();
        return value == 0 ? QString() : QString::number(value, 'f', 6);
    }
    const QString stored = lot.trimmed(field);
    // Upper case is applied only to the text handed out, for display and editor alike; the record
    // keeps its own case.
    return c.upperCase ? stored.toUpper() : stored;
}

QVariant LotModel::data(const QModelIndex& index, int role) const
{
    const int row = tableRow(index.row());
    if (row < 0)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (fields_[size_t(column)] < 0)
            return QStringLiteral("Canc");
        return text(row, column);
    case Qt::EditRole:
        return text(row, column);
    case Qt::ToolTipRole:
        if (fields_[size_t(column)] < 0)
            return QStringLiteral("Elimina il record");
        return {};
    case Qt::FontRole: {
        const QString& field = lotColumns()[size_t(column)].field;
        // An empty variant leaves the view's own font in force, as happens for size 0 and for
        // columns outside the four that the magnifier enlarges.
        if (nameFontSize_ <= 0
            || !(field == u"localita" || field == u"etichetta" || field == u"coordlat" || field == u"coordlong"))
            return {};
        QFont font;
        font.setPointSize(nameFontSize_);
        return font;
    }
    case Qt::ForegroundRole:
        // The colour depends on another field of the same lot: a ! in notyet turns the region red,
        // so a change of the mark affects this cell too.
        if (lotColumns()[size_t(column)].field == u"regione")
            return QBrush(tables_.collez().row(row).trimmed(markField_) == u"!" ? QColor(255, 0, 0) : QColor(0, 0, 0));
        return {};
    default:
        return {};
    }
}

QVariant LotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const LotColumn& column = lotColumns()[size_t(section)];
    if (role == Qt::DisplayRole)
        return collectionPage_ ? column.collectionHeader : column.taxonHeader;
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(section == boldSection_);
        return font;
    }
    if (role == Qt::ToolTipRole && column.field.isEmpty())
        return QStringLiteral("Elimina il record");
    return {};
}

Qt::ItemFlags LotModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = fields_[size_t(index.column())];
    // setData tests this same flag, so the button and the mark column turn a write away even when
    // it does not come from an editor.
    if (field >= 0 && field != markField_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool LotModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cleared before the early returns, so that a value turned away there does not report the
    // failure of an earlier write.
    lastWriteFailed_ = false;
    const int row = tableRow(index.row());
    if (role != Qt::EditRole || row < 0 || !(flags(index) & Qt::ItemIsEditable) || !writer_)
        return false;
    const model::EditResult result = writer_(row, lotColumns()[size_t(index.column())].field, value.toString());
    // A message without a write is the failure the user has been told of; a result with neither
    // returns false and leaves the flag down.
    lastWriteFailed_ = result.hasMessage() && !result.written();
    if (!result.written())
        return false;
    // One typed value may change several fields of the lot, so the whole row is announced. The
    // explicit this-> is needed because the parameter hides the index method.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

} // namespace windows
