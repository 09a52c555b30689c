#pragma once
#include "record.h"
#include "table.h"

#include <QStringList>
#include <vector>

namespace dbf {

// A writable in-memory list of records (a query result), with its own schema
// made of fields of a source table. Rows are stored bytes like a table's;
// memo fields keep the source block until a value is written to them, so a
// rebuild never reads memo text. Rows are copies: writes do not reach the table.
// The source table must stay open while the list reads memo text from it.
class RowSet : public RecordSource {
public:
    RowSet() = default;
    // A list with the named fields of the table, in the order given (all when empty).
    RowSet(const Table& source, const QStringList& fieldNames = {});

    // Empties the list and copies in every row of the source that passes.
    void fill(const RowPredicate& predicate = {}, bool includeDeleted = false);
    // Same, from an explicit list of physical row numbers of the source (in that order).
    void fillRows(const std::vector<int>& sourceRows);

    const Schema& schema() const { return schema_; }
    int fieldIndex(QStringView name) const { return schema_.indexOf(name); }
    int rowCount() const override { return int(rows_.size() / size_t(schema_.recordLength())); }
    RecordView row(int row) const override;
    QVariant value(int row, int field) const;
    QVariant value(int row, QStringView name) const;
    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, QStringView name, const QVariant& value);
    int append(const RowValues& values = {});
    int appendFrom(const RecordView& source); // by field name
    void remove(int row);
    void clear();
    // First row whose integer (I or N) field equals key, or -1.
    int findKey(int field, qint64 key) const;

private:
    const Table* source_ = nullptr;
    Schema schema_;
    std::vector<int> sourceField_; // for each list field, its index in the source (-1 none)
    std::vector<char> rows_;
    std::vector<QString> editedMemos_; // memo values written into the list
    class ListMemo;
    std::shared_ptr<ListMemo> memo_;
};

// An ordering over a table or list: the key is the named fields joined as
// stored (padding included), optionally upper-cased; rows that fail the
// condition are not in the ordering. Kept in memory and rebuilt on demand.
struct IndexTag {
    QString name;
    QStringList keyFields;
    RowPredicate condition; // empty: every row
    bool upperCase = false;
};

class Index {
public:
    Index(const RecordSource& source, IndexTag tag);
    void rebuild();                                  // after the source changed
    const IndexTag& tag() const { return tag_; }
    const std::vector<int>& order() const { return order_; } // row numbers in key order
    int positionOf(int row) const;                   // position of a row in order(), -1 when absent
    // First position whose key begins with the given text (begins-with rule), or -1.
    int seek(QStringView keyPrefix) const;

private:
    const RecordSource* source_;
    IndexTag tag_;
    std::vector<int> keyFields_;
    std::vector<int> order_;
};

} // namespace dbf
