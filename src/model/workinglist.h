#pragma once
#include "tabledigest.h"

#include "platform/dbf/memo.h"
#include "platform/dbf/record.h"
#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <memory>
#include <vector>

namespace model {

// A working list (elenco, welenco): the rows of a checklist table that the
// filters let through, with the orderings of its index tags and a current row.
//
// Its rows are copies as far as anyone can tell: a write to a list row never
// reaches the table. They are made lazily: a row is the table's stored record
// until the first write to it, which copies it into the list. So a rebuild of
// 50,000 rows copies no bytes, while the table's own writes to a row not yet
// written in the list (the edits write both anyway) show through.
// The list has every field of its table; the working-list fields of the
// layouts are among them.
//
// Editing windows may change the rows directly; after appending or removing
// rows, or writing a key field of an ordering, they call rowsChanged() so
// that the ordering follows. After the table was packed the list must be
// filled again.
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
    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, QStringView name, const QVariant& value) { setValue(row, field(name), value); }
    void setValues(int row, const dbf::RowValues& values); // all or nothing
    int append(const dbf::RowValues& values = {});          // a row of the list only
    int appendFrom(const dbf::RecordView& source);          // by field name
    void remove(int row);
    // Table row that a list row shows (-1 for a row appended to the list).
    int tableRow(int row) const;
    // List row showing a table row, while the list is as the last fill left it; -1 otherwise.
    int listRowOfTableRow(int tableRow) const;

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

private:
    class ListMemo;

    const char* bytesOf(int row) const;
    char* ownBytes(int row); // copies the row into the list on first write
    void writeField(char* record, int field, const QVariant& value);
    int tagIndex(const QString& tagName) const;
    bool digestValid() const;
    void orderFromDigest();
    void orderBySorting();
    void setPositions();
    void checkRow(int row) const;

    const dbf::Table* table_;
    QString name_;
    std::vector<dbf::IndexTag> tags_;
    int tag_ = 0;
    int keyField_;
    int current_ = -1;
    // Each entry: a table row (>= 0) or ~index into own_ (a row written in the list).
    std::vector<int> entries_;
    std::vector<std::unique_ptr<char[]>> own_;
    std::vector<int> ownSource_; // table row each own row was copied from, -1 none
    std::unique_ptr<ListMemo> memo_;
    std::vector<int> order_;
    std::vector<int> positions_;
    // While the list holds exactly what the last fill put in.
    const TableDigest* digest_ = nullptr;
    int digestGeneration_ = 0;
    bool filled_ = false;
    std::vector<int> listRowOf_; // by table row, -1 when not listed
};

} // namespace model
