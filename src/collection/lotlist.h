#pragma once
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace collection {

// The lots a specimen page shows: the row numbers of collez that pass the
// page's restriction (the lots of one taxon, or of one order), in the chosen
// ordering. Only the fields the restriction and the ordering need are read;
// the grid reads a row's other fields when it paints it. It shows nothing
// until a restriction is chosen. Any write to collez
// (an edit, an undo, an entry) is caught up with by refresh().
class LotList {
public:
    explicit LotList(const dbf::Table& collez);
    ~LotList();
    LotList(const LotList&) = delete;
    LotList& operator=(const LotList&) = delete;

    // The lots whose taxon, without trailing blanks, is exactly the collection name.
    void showTaxon(const QString& collectionName);
    // The lots whose order begins with the given one.
    void showOrder(const QString& order);
    // An ordering of collez by tag ("taxon", "stato", "regione", "prov",
    // "comune", "etichetta"); empty: the order of entry.
    void setOrdering(const QString& tag);
    const QString& ordering() const { return tag_; }

    // Reads the table again when it was written since the last reading; true when it was.
    bool refresh();

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int tableRow(int position) const { return rows_[size_t(position)]; }
    // The position of a table row, -1 when the list does not show it.
    int positionOf(int tableRow) const;
    // The first position whose lot has this taxon (trailing blanks aside), -1 when none.
    int firstOfTaxon(const QString& taxon) const;

private:
    enum class Restriction { None, Taxon, Order }; // None: no page has shown the list yet
    void read();

    const dbf::Table& collez_;
    Restriction restriction_ = Restriction::None;
    QString value_;
    QString tag_;
    std::unique_ptr<dbf::Index> index_;
    std::vector<int> rows_;
    std::vector<int> positions_; // by table row; -1 when not shown
    std::optional<quint64> stamp_;
};

// The distinct taxa of the lots of an order (begins-with; every lot when
// empty), in alphabetical order: the taxon search list.
QStringList taxonSearchList(const dbf::Table& collez, const QString& order);

// The registrations count: the lots of collez (every order) not deleted.
int registrationCount(const dbf::Table& collez);

} // namespace collection
