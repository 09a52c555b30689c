#pragma once
#include "tabledigest.h"

#include "platform/dbf/record.h"
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <vector>

namespace model {

// A working list (elenco, welenco): the rows of a checklist table that the
// filters let through, with the orderings of its index tags and a current row.
//
// Each list row shows one table row, read from the table's stored bytes: the
// edit path writes the table row and so every list showing it at once. A
// rebuild of 50,000 rows therefore copies no bytes, and a list row can never
// disagree with its table row.
//
// After appending or removing rows, or after a key field of an ordering was
// written, rowsChanged() sorts again. After the table was packed the list
// must be filled again (or cleared, when nobody reads it any more).
class WorkingList : public dbf::RecordSource {
public:
    WorkingList(const dbf::Table& table, std::vector<dbf::IndexTag> tags, const QString& name,
                const QString& keyField);
    ~WorkingList() override;
    WorkingList(const WorkingList&) = delete;
    WorkingList& operator=(const WorkingList&) = delete;

    const QString& name() const { return name_; }
    const dbf::Table& table() const { return *table_; }
    const dbf::Schema& schema() const { return table_->schema(); }
    int fieldIndex(QStringView name) const { return table_->fieldIndex(name); }
    int field(QStringView name) const { return table_->requireField(name); }

    // --- rows -------------------------------------------------------------
    int rowCount() const override { return int(entries_.size()); }
    dbf::RecordView row(int row) const override; // throws RowOutOfRange
    QVariant value(int row, int field) const;
    QVariant value(int row, QStringView name) const { return value(row, this->field(name)); }
    QString trimmed(int row, QStringView name) const { return this->row(row).trimmed(field(name)); }
    // Table row that a list row shows.
    int tableRow(int row) const;
    // List row showing a table row; -1 when none.
    int listRowOfTableRow(int tableRow) const;
    int append(int tableRow); // returns the new list row
    void remove(int row);
    // Empties the list (after the last compaction, when its rows name nothing any more).
    void clear();

    // --- orderings --------------------------------------------------------
    const std::vector<dbf::IndexTag>& tags() const { return tags_; }
    const QString& ordering() const { return tags_[size_t(tag_)].name; }
    // Changes the ordering; the current row stays current when the new ordering
    // shows it, else the first row of the new ordering becomes current.
    void setOrdering(const QString& tagName);
    const std::vector<int>& order() const { return order_; } // list rows, in ordering order
    int positionOf(int row) const; // -1 when the ordering does not show the row
    int firstRow() const { return order_.empty() ? -1 : order_.front(); }

    // --- current row ------------------------------------------------------
    int current() const { return current_; } // a list row, -1 when none
    void setCurrent(int row);                // a row the ordering does not show: none
    void goFirst() { current_ = firstRow(); }
    // The row with the key, shown by the current ordering; -1 when none.
    int findKey(qint64 key) const;
    qint64 key(int row) const;
    int keyField() const { return keyField_; }

    void rowsChanged(); // sorts the list again with the current ordering

    // Rebuild: the list becomes these table rows (ascending physical order);
    // the ordering comes from the digest without a sort.
    void fill(std::vector<int> tableRows, const TableDigest& digest);
    // The same with the order given: order lists the list rows (indexes into
    // tableRows) in the order of the current ordering, every one of them.
    void fillInOrder(std::vector<int> tableRows, std::vector<int> order, const TableDigest& digest);
    int orderingIndex() const { return tag_; }

private:
    const char* bytesOf(int row) const { return table_->row(entries_[size_t(row)]).bytes(); }
    int tagIndex(const QString& tagName) const;
    bool digestValid() const;
    void orderFromDigest();
    void orderBySorting();
    void setPositions();
    void mapTableRows();
    void checkRow(int row) const;

    const dbf::Table* table_;
    QString name_;
    std::vector<dbf::IndexTag> tags_;
    int tag_ = 0;
    int keyField_;
    int current_ = -1;
    std::vector<int> entries_; // the table row of each list row
    std::vector<int> order_;
    std::vector<int> positions_;
    std::vector<int> listRowOf_; // by table row, -1 when not listed
    // While the list holds exactly what the last fill put in.
    const TableDigest* digest_ = nullptr;
    int digestGeneration_ = 0;
    bool filled_ = false;
};

} // namespace model
