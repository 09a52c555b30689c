#pragma once
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QByteArrayView>
#include <vector>

namespace browser {

// What every list rebuild reads from a checklist table besides the stored
// rows: the rows sorted by the key of each ordering of the working list, the
// taxon in upper case for the text search, and which rows carry the
// deleted-taxon marker. Built once and again only when the table changed:
// its row count moved or noteChanged() was called. Writes to the collection
// fields leave it valid; code that changes a name field (famiglia, subfam,
// genere, subgen, specie, subsp, taxa, taxon) outside the model must call
// noteChanged().
class TableDigest {
public:
    // tags: the orderings of the working list built from this table.
    TableDigest(const dbf::Table& table, std::vector<dbf::IndexTag> tags);

    void noteChanged() { stale_ = true; }
    bool stale() const { return stale_ || rows_ != table_->rowCount(); }
    void refresh(); // recomputes when stale

    const dbf::Table& table() const { return *table_; }
    const std::vector<dbf::IndexTag>& tags() const { return tags_; }
    // Table rows that pass the tag's condition, in key order (ties by taxon,
    // then physical order). Rows deleted when the digest was built are absent.
    const std::vector<int>& sorted(int tag) const { return sorted_[size_t(tag)]; }
    QByteArrayView upperTaxon(int row) const
    {
        return QByteArrayView(upperTaxa_.data() + size_t(row) * size_t(taxonWidth_), taxonLength_[size_t(row)]);
    }
    bool hasDeletedMarker(int row) const { return marked_[size_t(row)] != 0; }
    int rowCount() const { return rows_; }
    // Counts the builds, so that a list can tell whether its rows still refer to this build.
    int generation() const { return generation_; }

private:
    void build();

    const dbf::Table* table_;
    std::vector<dbf::IndexTag> tags_;
    std::vector<std::vector<int>> sorted_;
    std::vector<char> upperTaxa_;
    std::vector<quint8> taxonLength_;
    std::vector<quint8> marked_;
    int taxonWidth_ = 0;
    int rows_ = -1;
    int generation_ = 0;
    bool stale_ = true;
};

// The key fields of a tag followed by taxon, the tie-break of every ordering
// of the working lists (rows of one key show in taxon order).
QStringList orderingKey(const dbf::IndexTag& tag);

} // namespace browser
