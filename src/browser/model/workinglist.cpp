/*
 * Keeps the chosen rows of a table together with their orderings and a current row. order_ maps a
 * position to a list row and positions_ is its inverse, with -1 for rows the ordering hides;
 * setPositions must follow each change of order_. The order is taken from a TableDigest while the
 * list is as fill left it, and is sorted afresh once the rows or the digest have changed.
 */
#include "workinglist.h"

#include "platform/dbf/errors.h"
#include "platform/services/errorcontext.h"

#include <cstring>

namespace browser {

// tags must not be empty, as ordering() reads the first one here. order_ stays empty until fill,
// setOrdering or rowsChanged runs.
WorkingList::WorkingList(const dbf::Table& table, const QStringList& fields, std::vector<dbf::IndexTag> tags,
                         const QString& name, const QString& keyField)
    : rows_(table, fields), tags_(std::move(tags))
{
    rows_.setName(name);
    keyField_ = rows_.requireField(keyField);
    platform::errorContext().tableOpened(name, QString(), ordering());
}

WorkingList::~WorkingList() { platform::errorContext().tableClosed(rows_.name()); }

int WorkingList::tagIndex(const QString& tagName) const
{
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].name.compare(tagName, Qt::CaseInsensitive) == 0)
            return int(i);
    throw dbf::TableError(dbf::ErrorCode::NoSuchField, rows_.name(),
                          QStringLiteral("L'ordinamento \"%1\" non esiste.").arg(tagName));
}

// An unknown name throws in tagIndex before the current ordering is touched.
void WorkingList::setOrdering(const QString& tagName)
{
    tag_ = tagIndex(tagName);
    const int kept = current_;
    if (digestValid())
        orderFromDigest();
    else
        orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
    platform::errorContext().setOrdering(rows_.name(), ordering());
}

int WorkingList::positionOf(int row) const
{
    if (row < 0 || size_t(row) >= positions_.size())
        return -1;
    return positions_[size_t(row)];
}

void WorkingList::setCurrent(int row) { current_ = positionOf(row) >= 0 ? row : -1; }

qint64 WorkingList::key(int row) const
{
    const dbf::RecordView view = rows_.row(row);
    qint32 stored;
    // The field may lie at any offset in the record, so its four bytes are copied instead of being
    // read through a pointer that could be misaligned.
    std::memcpy(&stored, view.bytes() + rows_.schema().field(keyField_).offset, sizeof stored);
    return stored;
}

int WorkingList::findKey(qint64 key) const
{
    const int row = rows_.findKey(keyField_, key);
    return positionOf(row) >= 0 ? row : -1;
}

// The table rows recorded by fill no longer describe the list, so the link to the digest is
// dropped and later orderings are sorted until the next fill.
void WorkingList::rowsChanged()
{
    digest_ = nullptr;
    tableRows_.clear();
    listRowOf_.clear();
    const int kept = current_ < rowCount() ? current_ : -1;
    orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
}

void WorkingList::fill(const std::vector<int>& tableRows, const TableDigest& digest)
{
    rows_.fillRows(tableRows);
    tableRows_ = tableRows;
    digest_ = &digest;
    digestGeneration_ = digest.generation();
    // Inverse of tableRows_: with table rows 2, 5 and 7 listed, listRowOf_[5] is 1. If the digest
    // orders them 7, 2, 5, order_ becomes 2, 0, 1. The digest is kept by address and must outlive
    // its use here.
    listRowOf_.assign(size_t(digest.rowCount()), -1);
    for (size_t i = 0; i < tableRows_.size(); ++i)
        listRowOf_[size_t(tableRows_[i])] = int(i);
    orderFromDigest();
    current_ = firstRow();
}

bool WorkingList::digestValid() const
{
    return digest_ && !digest_->stale() && digest_->generation() == digestGeneration_
           && int(tableRows_.size()) == rowCount();
}

void WorkingList::orderFromDigest()
{
    order_.clear();
    order_.reserve(tableRows_.size());
    for (int tableRow : digest_->sorted(tag_)) {
        const int row = listRowOf_[size_t(tableRow)];
        if (row >= 0)
            order_.push_back(row);
    }
    // A listed row that the digest missed (deleted when it was built, then
    // recalled) would vanish from the grid: sort instead.
    if (order_.size() != tableRows_.size() && !tags_[size_t(tag_)].condition) {
        orderBySorting();
        return;
    }
    setPositions();
}

void WorkingList::orderBySorting()
{
    const dbf::IndexTag& tag = tags_[size_t(tag_)];
    const dbf::Index index(rows_, dbf::IndexTag{tag.name, orderingKey(tag), tag.condition, tag.upperCase});
    order_ = index.order();
    setPositions();
}

void WorkingList::setPositions()
{
    positions_.assign(size_t(rowCount()), -1);
    for (size_t p = 0; p < order_.size(); ++p)
        positions_[size_t(order_[p])] = int(p);
}

} // namespace browser
