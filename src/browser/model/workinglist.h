#pragma once
#include "tabledigest.h"

#include "platform/dbf/rowset.h"

#include <QString>
#include <vector>

namespace browser {

// A working list (elenco, welenco): the rows of a checklist table that the
// filters let through, as a writable RowSet, with the orderings of its index
// tags and a current row. The grid shows rows() in order().
//
// Editing windows may change the rows directly; after appending or removing
// rows, or writing a key field of an ordering, they call rowsChanged() so
// that the ordering follows.
class WorkingList {
public:
    WorkingList(const dbf::Table& table, const QStringList& fields, std::vector<dbf::IndexTag> tags,
                const QString& name, const QString& keyField);
    ~WorkingList();
    WorkingList(const WorkingList&) = delete;
    WorkingList& operator=(const WorkingList&) = delete;

    const QString& name() const { return rows_.name(); }
    dbf::RowSet& rows() { return rows_; }
    const dbf::RowSet& rows() const { return rows_; }
    int rowCount() const { return rows_.rowCount(); }
    int field(QStringView name) const { return rows_.requireField(name); }

    // Orderings by tag name.
    const std::vector<dbf::IndexTag>& tags() const { return tags_; }
    const QString& ordering() const { return tags_[size_t(tag_)].name; }
    // Changes the ordering; the current row stays current when the new ordering
    // shows it, else the first row of the new ordering becomes current.
    void setOrdering(const QString& tagName);
    const std::vector<int>& order() const { return order_; } // list rows, in ordering order
    int positionOf(int row) const; // -1 when the ordering does not show the row
    int firstRow() const { return order_.empty() ? -1 : order_.front(); }

    // The current row (a list row number), -1 when none.
    int current() const { return current_; }
    void setCurrent(int row);
    void goFirst() { current_ = firstRow(); }
    // The row with the key, shown by the current ordering; -1 when none.
    int findKey(qint64 key) const;
    qint64 key(int row) const;
    int keyField() const { return keyField_; }

    void rowsChanged(); // sorts the list again with the current ordering

    // Rebuild: the list becomes these table rows (ascending physical order);
    // the ordering comes from the digest without a sort.
    void fill(const std::vector<int>& tableRows, const TableDigest& digest);

private:
    int tagIndex(const QString& tagName) const;
    void orderFromDigest();
    bool digestValid() const;
    void orderBySorting();
    void setPositions();

    dbf::RowSet rows_;
    std::vector<dbf::IndexTag> tags_;
    int tag_ = 0;
    int keyField_;
    int current_ = -1;
    std::vector<int> order_;
    std::vector<int> positions_;
    // While the list is as the last fill left it: its table rows and the digest.
    const TableDigest* digest_ = nullptr;
    int digestGeneration_ = 0;
    std::vector<int> tableRows_;
    std::vector<int> listRowOf_; // by table row, -1 when not listed
};

} // namespace browser
