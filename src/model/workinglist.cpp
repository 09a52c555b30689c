/*
 * Keeps a filtered selection of table rows as row numbers and maintains permutations over it, so
 * reordering moves integers and never records. Three arrays must agree: the list-to-table numbers,
 * their inverse, and the display order with its own inverse. A fill replaces them all and takes
 * the order from the digest's presorted rows. An edit of the list drops that shortcut, and until
 * the next fill every reordering sorts the listed rows themselves. After append or remove, the
 * display order is out of date until rowsChanged() runs.
 */
#include "workinglist.h"

#include "platform/dbf/errors.h"
#include "platform/parallel.h"
#include "platform/services/errorcontext.h"

#include <cstring>

namespace model {

// tags must not be empty: ordering() reads the first one here, since tag_ starts at 0. The table
// is held by pointer and must outlive the list.
WorkingList::WorkingList(const dbf::Table& table, std::vector<dbf::IndexTag> tags, const QString& name,
                         const QString& keyField)
    : table_(&table), name_(name), tags_(std::move(tags)), keyField_(table.requireField(keyField))
{
    platform::errorContext().tableOpened(name_, QString(), ordering());
}

WorkingList::~WorkingList() { platform::errorContext().tableClosed(name_); }

void WorkingList::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw dbf::TableError(dbf::ErrorCode::RowOutOfRange, name_,
                              QStringLiteral("La riga %1 non esiste nella lista (%2 righe).")
                                  .arg(row + 1)
                                  .arg(rowCount()));
}

dbf::RecordView WorkingList::row(int row) const
{
    checkRow(row);
    return table_->row(entries_[size_t(row)]);
}

QVariant WorkingList::value(int row, int field) const
{
    if (field < 0 || field >= schema().count())
        throw dbf::TableError(dbf::ErrorCode::NoSuchField, name_,
                              QStringLiteral("Il campo numero %1 non esiste nella lista.").arg(field + 1));
    return this->row(row).value(field);
}

int WorkingList::tableRow(int row) const
{
    checkRow(row);
    return entries_[size_t(row)];
}

int WorkingList::listRowOfTableRow(int tableRow) const
{
    if (tableRow < 0 || size_t(tableRow) >= listRowOf_.size())
        return -1;
    return listRowOf_[size_t(tableRow)];
}

// Inverts entries_. With entries_ {4, 7}, table row 7 maps to list row 1 and unlisted rows to -1.
void WorkingList::mapTableRows()
{
    listRowOf_.assign(size_t(table_->rowCount()), -1);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (size_t(entries_[i]) < listRowOf_.size())
            listRowOf_[size_t(entries_[i])] = int(i);
}

int WorkingList::append(int tableRow)
{
    table_->row(tableRow); // throws for a row the table lacks
    entries_.push_back(tableRow);
    // The digest's order no longer matches the entries, so later reorderings must sort. The new
    // row has no position until rowsChanged().
    filled_ = false;
    if (size_t(tableRow) >= listRowOf_.size())
        listRowOf_.resize(size_t(tableRow) + 1, -1);
    listRowOf_[size_t(tableRow)] = rowCount() - 1;
    return rowCount() - 1;
}

void WorkingList::remove(int row)
{
    checkRow(row);
    entries_.erase(entries_.begin() + row);
    filled_ = false;
    // Every list row after the erased one moved down by one, so the inverse is rebuilt whole.
    mapTableRows();
    // The current row follows its record: with 5 current, removing 3 makes it 4, and removing 5
    // leaves none.
    if (current_ == row)
        current_ = -1;
    else if (current_ > row)
        --current_;
}

void WorkingList::clear()
{
    entries_.clear();
    listRowOf_.clear();
    order_.clear();
    positions_.clear();
    filled_ = false;
    current_ = -1;
}

int WorkingList::tagIndex(const QString& tagName) const
{
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].name.compare(tagName, Qt::CaseInsensitive) == 0)
            return int(i);
    throw dbf::TableError(dbf::ErrorCode::NoSuchField, name_,
                          QStringLiteral("L'ordinamento \"%1\" non esiste.").arg(tagName));
}

void WorkingList::setOrdering(const QString& tagName)
{
    // An unknown name throws here, before the order or the current row has been touched.
    tag_ = tagIndex(tagName);
    const int kept = current_;
    if (digestValid())
        orderFromDigest();
    else
        orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
    platform::errorContext().setOrdering(name_, ordering());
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
    checkRow(row);
    qint32 stored;
    // Copied with memcpy because a field may start at any byte offset, where a direct qint32 read
    // could be misaligned.
    std::memcpy(&stored, bytesOf(row) + schema().field(keyField_).offset, sizeof stored);
    return stored;
}

// The first undeleted match decides: when the current ordering leaves it out, the result is -1 and
// the search goes no further.
int WorkingList::findKey(qint64 key) const
{
    const int offset = schema().field(keyField_).offset;
    // The digest's row flags hold every row's key: no record is read.
    if (digest_ && digest_->flags().inSync() && digest_->flags().keepsKeyAt(offset)) {
        const RowFlags& flags = digest_->flags();
        for (int r = 0; r < rowCount(); ++r) {
            const int tableRow = entries_[size_t(r)];
            if (flags.key(tableRow) == key && !flags.deleted(tableRow))
                return positionOf(r) >= 0 ? r : -1;
        }
        return -1;
    }
    for (int r = 0; r < rowCount(); ++r) {
        const char* record = bytesOf(r);
        qint32 stored;
        std::memcpy(&stored, record + offset, sizeof stored);
        // An asterisk in a record's first byte is the dbf deletion mark.
        if (stored == key && record[0] != '*')
            return positionOf(r) >= 0 ? r : -1;
    }
    return -1;
}

void WorkingList::rowsChanged()
{
    filled_ = false;
    const int kept = current_ < rowCount() ? current_ : -1;
    orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
}

void WorkingList::fill(std::vector<int> tableRows, const TableDigest& digest)
{
    // The order of steps matters: the map is built from the new entries, and the digest's order is
    // then translated through that map. The digest is kept by pointer for later reorderings.
    entries_ = std::move(tableRows);
    digest_ = &digest;
    digestGeneration_ = digest.generation();
    filled_ = true;
    mapTableRows();
    orderFromDigest();
    current_ = firstRow();
}

void WorkingList::fillInOrder(std::vector<int> tableRows, std::vector<int> order, const TableDigest& digest)
{
    entries_ = std::move(tableRows);
    digest_ = &digest;
    digestGeneration_ = digest.generation();
    filled_ = true;
    mapTableRows();
    order_ = std::move(order);
    setPositions();
    current_ = firstRow();
}

// A digest rebuilt since the fill may have a different order or rows, so the generation must match
// as well as the digest being fresh.
bool WorkingList::digestValid() const
{
    return filled_ && digest_ && !digest_->stale() && digest_->generation() == digestGeneration_;
}

void WorkingList::orderFromDigest()
{
    // One pass over the digest's ordering gives the order, in pieces on
    // several threads, written straight into it: no other room is taken, and
    // at the first keys typed this is the program's peak of memory.
    const std::vector<int>& sorted = digest_->sorted(tag_);
    const int* listRowOf = listRowOf_.data();
    const size_t mapped = listRowOf_.size();
    constexpr int kRowsPerPiece = 32768;
    const int count = int(sorted.size());
    if (order_.capacity() < size_t(count))
        order_ = std::vector<int>(); // not kept beside the larger one
    order_.resize(size_t(count));
    int* order = order_.data();
    const int placed = platform::gatherPieces(count, kRowsPerPiece, order, [&](int, int begin, int end) {
        int* written = order + begin;
        for (int i = begin; i < end; ++i) {
            const int tableRow = sorted[size_t(i)];
            const int row = size_t(tableRow) < mapped ? listRowOf[tableRow] : -1;
            *written = row;
            // Advances only past a listed row, so a -1 is overwritten by the next one or left
            // beyond the piece's count. Rows 4, -1, 2 leave 4, 2 and return 2. Written never
            // overtakes i, so pieces stay inside their own ranges.
            written += row >= 0;
        }
        return int(written - (order + begin));
    });
    // Shrinking does not reallocate, so the order pointer stays good for the pass below.
    order_.resize(size_t(placed));
    positions_.assign(entries_.size(), -1);
    int* positions = positions_.data();
    platform::forEachPiece(placed, kRowsPerPiece, [&](int, int begin, int end) {
        for (int at = begin; at < end; ++at)
            positions[order[at]] = at;
    });
    // A listed row that the digest missed (deleted when it was built, then
    // recalled) would vanish from the grid: sort instead.
    if (order_.size() != entries_.size() && !tags_[size_t(tag_)].condition)
        orderBySorting();
}

void WorkingList::orderBySorting()
{
    const dbf::IndexTag& tag = tags_[size_t(tag_)];
    // The index is built over this list, not the table, so its order holds list rows and can be
    // used as it is.
    const dbf::Index index(*this, dbf::IndexTag{tag.name, orderingKey(tag), tag.condition, tag.upperCase});
    order_ = index.order();
    setPositions();
}

void WorkingList::setPositions()
{
    // Rows that the ordering leaves out keep -1: order_ {2, 0} over three rows gives positions_
    // {1, -1, 0}.
    positions_.assign(size_t(rowCount()), -1);
    for (size_t p = 0; p < order_.size(); ++p)
        positions_[size_t(order_[p])] = int(p);
}

} // namespace model
