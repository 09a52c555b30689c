/*
 * Keeps the collez row numbers that match a taxon or an order, together with a reverse map from
 * table row to list position. Choosing a restriction drops the write stamp and calls refresh(),
 * which rebuilds the index, if there is one, and then calls read() to filter and order the rows. A
 * later refresh() does nothing while the table's stamp equals the one kept. The two free functions
 * at the end scan collez themselves and share no state with the list.
 */
#include "lotlist.h"

#include "data/layouts.h"
#include "data/rules.h"

#include <algorithm>

namespace collection {

namespace {

// Tag names match in any case; an unknown name gives nullopt, which setOrdering() takes as the
// order of entry.
std::optional<dbf::IndexTag> collezTag(const QString& name)
{
    for (dbf::IndexTag& tag : data::collezTags())
        if (tag.name.compare(name, Qt::CaseInsensitive) == 0)
            return std::move(tag);
    return std::nullopt;
}

// Whether the stored order of a lot begins with the chosen one (trailing blanks count).
bool ofOrder(const dbf::RecordView& lot, int field, const QString& order)
{
    return data::beginsWith(lot.text(field), order);
}

} // namespace

LotList::LotList(const dbf::Table& collez) : collez_(collez) {}

LotList::~LotList() = default;

void LotList::showTaxon(const QString& collectionName)
{
    restriction_ = Restriction::Taxon;
    value_ = data::trimRight(collectionName);
    // With no stamp refresh() cannot return early, so the new restriction is read even when the
    // table was not written.
    stamp_.reset();
    refresh();
}

void LotList::showOrder(const QString& order)
{
    restriction_ = Restriction::Order;
    value_ = order;
    stamp_.reset();
    refresh();
}

void LotList::setOrdering(const QString& tag)
{
    std::optional<dbf::IndexTag> found = collezTag(tag);
    const QString name = found ? found->name : QString();
    if (name == tag_ && bool(index_) == bool(found))
        return;
    tag_ = name;
    index_.reset();
    if (found)
        index_ = std::make_unique<dbf::Index>(collez_, std::move(*found)); // built at once
    // Called directly because on an unwritten table refresh() would return early and leave the old
    // order.
    read();
    stamp_ = collez_.writeStamp();
}

bool LotList::refresh()
{
    if (stamp_ && *stamp_ == collez_.writeStamp())
        return false;
    // This comes before read(), which takes the row order from the index.
    if (index_)
        index_->rebuild();
    read();
    stamp_ = collez_.writeStamp();
    return true;
}

void LotList::read()
{
    // Without a restriction the count is 0, so both the rows and the positions end up empty.
    const int count = restriction_ == Restriction::None ? 0 : collez_.rowCount();
    std::vector<char> passes(size_t(count), 0);
    const int field = collez_.requireField(restriction_ == Restriction::Taxon ? u"taxon" : u"ordine");
    for (int row = 0; row < count; ++row) {
        const dbf::RecordView lot = collez_.row(row);
        if (lot.isDeleted())
            continue;
        passes[size_t(row)] = restriction_ == Restriction::Taxon ? lot.trimmed(field) == value_
                                                                 : ofOrder(lot, field, value_);
    }
    rows_.clear();
    if (index_) {
        // The index gives the order and passes the filter; the bound keeps an index row out of
        // passes when count is 0.
        for (int row : index_->order())
            if (row < count && passes[size_t(row)])
                rows_.push_back(row);
    } else {
        for (int row = 0; row < count; ++row)
            if (passes[size_t(row)])
                rows_.push_back(row);
    }
    // For example, rows_ {7, 2} gives positions_[7] = 0 and positions_[2] = 1, with -1 elsewhere.
    positions_.assign(size_t(count), -1);
    for (size_t position = 0; position < rows_.size(); ++position)
        positions_[size_t(rows_[position])] = int(position);
}

int LotList::positionOf(int tableRow) const
{
    // Table rows added since the last read() lie beyond positions_ and count as not shown.
    if (tableRow < 0 || size_t(tableRow) >= positions_.size())
        return -1;
    return positions_[size_t(tableRow)];
}

int LotList::firstOfTaxon(const QString& taxon) const
{
    const QString wanted = data::trimRight(taxon);
    const int field = collez_.requireField(u"taxon");
    for (size_t position = 0; position < rows_.size(); ++position)
        if (collez_.row(rows_[position]).trimmed(field) == wanted)
            return int(position);
    return -1;
}

QStringList taxonSearchList(const dbf::Table& collez, const QString& order)
{
    const int taxonField = collez.requireField(u"taxon");
    const int orderField = collez.requireField(u"ordine");
    // Stored bytes first: one decoding per distinct taxon, not per lot.
    std::vector<QByteArrayView> names;
    names.reserve(size_t(collez.rowCount()));
    for (int row = 0; row < collez.rowCount(); ++row) {
        const dbf::RecordView lot = collez.row(row);
        if (lot.isDeleted() || (!order.isEmpty() && !ofOrder(lot, orderField, order)))
            continue;
        names.push_back(data::trimmedBytes(lot.raw(taxonField)));
    }
    // unique() drops neighbours only, so equal names must first be side by side; this order is by
    // bytes, and the alphabetical one follows after decoding.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    QStringList taxa;
    taxa.reserve(qsizetype(names.size()));
    for (QByteArrayView name : names)
        if (!name.isEmpty())
            taxa << collez.codePage().decode(name);
    // Alphabetical whatever the case, as the list reads.
    std::stable_sort(taxa.begin(), taxa.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return taxa;
}

int registrationCount(const dbf::Table& collez)
{
    int count = 0;
    for (int row = 0; row < collez.rowCount(); ++row)
        count += !collez.isDeleted(row);
    return count;
}

} // namespace collection
