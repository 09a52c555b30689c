/*
 * Presents a working list to the grid as a table and passes typed values on to the column's edit
 * function. Grid rows are positions in the list's ordering, so data, flags and setData first
 * translate the row with listRow, then read the record through the field number found for the
 * column at construction. No cell values are cached here: after the list changes, the owner calls
 * reload if rows came, went or moved, or refreshAll if only their content did. A write first makes
 * its row the current one, because the edit functions work on the current row.
 */
#include "checklistmodel.h"

#include "gridpictures.h"

#include "model/entrycheck.h"
#include "platform/services/services.h"
#include "windows/support/help/contexthelp.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace windows {

namespace {

const QColor kSynonym(64, 128, 128);

} // namespace

// The list's fields are looked up by name once, here, and cells use the numbers afterwards.
// fields_ runs parallel to columns_, so both must keep the same order and length. The loop reads
// columns_ because the parameter has already been moved from.
ChecklistModel::ChecklistModel(model::Checklist& checklist, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), checklist_(checklist), columns_(std::move(columns)),
      taxonField_(checklist.list().field(u"taxon")), synonymField_(checklist.list().field(u"synonim")),
      heldField_(checklist.list().field(u"in_coll")),
      leaf_(pictures::leaf())
{
    for (const GridColumn& column : columns_)
        fields_.push_back(checklist_.list().field(QString::fromLatin1(column.field)));
}

// Compares the text of the names, not the pointers, and returns the first match; -1 when no column
// shows the field.
int ChecklistModel::columnOf(const char* field) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (qstrcmp(columns_[i].field, field) == 0)
            return int(i);
    return -1;
}

// With an ordering of {7, 2, 5}, grid row 1 is list row 2, and grid row 3 gives -1.
int ChecklistModel::listRow(int gridRow) const
{
    const std::vector<int>& order = checklist_.list().order();
    return gridRow >= 0 && size_t(gridRow) < order.size() ? order[size_t(gridRow)] : -1;
}

int ChecklistModel::gridRow(int listRow) const
{
    return listRow < 0 ? -1 : checklist_.list().positionOf(listRow);
}

void ChecklistModel::reload()
{
    // The list has already changed by now, so nothing happens between the two calls; they make the
    // views drop their indexes, selection and current cell, which the grid has to set again.
    beginResetModel();
    endResetModel();
}

void ChecklistModel::refreshAll()
{
    // An empty list has no last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ChecklistModel::setNameFontSize(int points)
{
    nameFontSize_ = points;
    refreshAll();
}

int ChecklistModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children: a table model must answer 0 for a valid parent.
    return parent.isValid() ? 0 : int(checklist_.list().order().size());
}

int ChecklistModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

// Takes a list row, not a grid row, as enterable does.
bool ChecklistModel::rowHasTaxon(int row) const
{
    return !checklist_.list().row(row).trimmed(taxonField_).trimmed().isEmpty();
}

// The control row takes no value, and an offer needs the taxon in the collection.
bool ChecklistModel::enterable(const GridColumn& column, int row) const
{
    // The one rule for whether a cell takes a value; flags uses it to offer the edit and setData
    // to accept it, so the two cannot disagree.
    if (!column.edit || !rowHasTaxon(row))
        return false;
    return !column.onlyWhenHeld || checklist_.list().row(row).logical(heldField_);
}

QVariant ChecklistModel::data(const QModelIndex& index, int role) const
{
    const int row = listRow(index.row());
    if (row < 0)
        return {};
    const GridColumn& column = columns_[size_t(index.column())];
    const dbf::RecordView record = checklist_.list().row(row);
    const int field = fields_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // These two kinds show their value as a check state or a picture; text here would be drawn
        // beside it.
        if (column.kind == GridColumn::Kind::Check || column.kind == GridColumn::Kind::Attachment)
            return {};
        // Display and edit share this text, so in an upper-case column the editor opens with
        // capitals too, whatever the case stored.
        QString text = record.trimmed(field);
        return column.upperCase ? text.toUpper() : text;
    }
    case Qt::CheckStateRole:
        if (column.kind == GridColumn::Kind::Check)
            return record.logical(field) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (column.kind == GridColumn::Kind::Attachment && !record.trimmed(field).isEmpty())
            return leaf_;
        return {};
    case Qt::ToolTipRole:
        if (column.kind == GridColumn::Kind::Attachment) {
            if (!rowHasTaxon(row))
                return {};
            return record.trimmed(field).isEmpty() ? QStringLiteral("Allega un documento relativo al taxon")
                                                   : QStringLiteral("Visualizza il documento allegato");
        }
        return column.cellToolTip.isEmpty() ? QVariant() : QVariant(column.cellToolTip);
    case ContextHelp::kTopicRole:
        return column.helpTopic > 0 ? QVariant(column.helpTopic) : QVariant();
    case Qt::ForegroundRole:
        if (column.synonymColour)
            return QBrush(record.logical(synonymField_) ? kSynonym : QColor(Qt::black));
        return {};
    case Qt::FontRole: {
        const bool italic = column.synonymColour && record.logical(synonymField_);
        // No font at all leaves the cell with the view's own.
        if (!italic && !(column.nameFont && nameFontSize_ > 0))
            return {};
        // Only the size and the slant are set; the delegate takes the other attributes from the
        // view's font. A synonym is therefore italic even while nameFontSize_ is 0.
        QFont font;
        if (column.nameFont && nameFontSize_ > 0)
            font.setPointSize(nameFontSize_);
        font.setItalic(italic);
        return font;
    }
    case Qt::TextAlignmentRole:
        if (column.kind == GridColumn::Kind::Attachment)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

QVariant ChecklistModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columns_.size())
        return {};
    const GridColumn& column = columns_[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.header;
    case Qt::DecorationRole:
        if (!column.headerPicture.isNull())
            return column.headerPicture;
        // The sort picture sits on the genus or species header of the ordering in force.
        if (column.orderBy >= 2 && column.orderBy == checklist_.orderBy())
            return pictures::sortArrow();
        return {};
    case Qt::ToolTipRole:
        return column.headerToolTip.isEmpty() ? QVariant() : QVariant(column.headerToolTip);
    default:
        return {};
    }
}

// Worked out from the record at each call, so a cell with onlyWhenHeld opens or closes as soon as
// the stored in_coll changes.
Qt::ItemFlags ChecklistModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = listRow(index.row());
    if (row < 0)
        return flags;
    const GridColumn& column = columns_[size_t(index.column())];
    if (!enterable(column, row))
        return flags;
    if (column.kind == GridColumn::Kind::Check)
        return flags | Qt::ItemIsUserCheckable;
    if (column.kind == GridColumn::Kind::Edit)
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool ChecklistModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cleared before any early return, so a failure of an earlier write is not reported for this
    // one.
    lastWriteFailed_ = false;
    const int row = listRow(index.row());
    if (row < 0)
        return false;
    const GridColumn& column = columns_[size_t(index.column())];
    if (!column.edit)
        return false;
    QString text;
    // The role must match the kind: a ticked box becomes "T", a cleared one an empty text, and
    // typed text goes on as it is. Anything else is refused.
    if (column.kind == GridColumn::Kind::Check && role == Qt::CheckStateRole)
        text = value.toInt() == Qt::Checked ? QStringLiteral("T") : QString();
    else if (column.kind == GridColumn::Kind::Edit && role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    if (row != checklist_.current() && makeCurrent_)
        makeCurrent_(row);
    // The move can be turned down, for instance when the page cannot store the note of the row
    // being left. Without this second look the value would go to the wrong taxon.
    if (row != checklist_.current())
        return false;
    if (!enterable(column, row))
        return false;
    const model::EditResult result = column.edit(text);
    if (result.hasMessage())
        platform::services().message(platform::MessageIcon::Warning, platform::MessageButtons::Ok,
                                     model::refusalTitle(), result.message);
    // A message can also come with a value that was written; only a message without a write counts
    // as a failure.
    lastWriteFailed_ = result.hasMessage() && !result.written();
    if (!result.written())
        return false;
    // The whole row is announced, since one field can decide how other cells look and whether they
    // take a value.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

// Checks the text without writing it. Cells of other kinds have nothing typed to refuse.
std::optional<QString> ChecklistModel::refusal(const QModelIndex& index, const QString& text) const
{
    if (!index.isValid() || columns_[size_t(index.column())].kind != GridColumn::Kind::Edit)
        return std::nullopt;
    return model::checkEntry(checklist_.list().table(), fields_[size_t(index.column())], text);
}

} // namespace windows
