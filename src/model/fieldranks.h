#pragma once
#include "platform/dbf/table.h"

#include <QByteArrayView>
#include <vector>

namespace model {

// The stored bytes of a table's rows, walked by pointer when they lie one
// after the other in memory.
class StoredRows {
public:
    explicit StoredRows(const dbf::Table& table);
    const char* operator[](int row) const
    {
        return first_ ? first_ + size_t(row) * length_ : table_->row(row).bytes();
    }

private:
    const dbf::Table* table_;
    const char* first_ = nullptr;
    size_t length_ = 0;
};

// A fixed-width field of every row as the rank of its stored (padded) bytes
// among the field's distinct values: two rows compare by rank as their stored
// bytes compare, so a sort on ranks is the sort on the bytes without reading
// them again.
struct FieldRanks {
    std::vector<quint32> rankOfRow;
    std::vector<int> rowOfRank; // one row holding each distinct value, in byte order
    int distinct() const { return int(rowOfRank.size()); }
};

// A field compared by its stored bytes.
struct StoredField {
    int offset = 0;
    int width = 0;
};

// Ranks one field while the caller walks the rows once, in physical order,
// handing each row's stored bytes to add(); several fields share the walk,
// so that every record is read once.
class FieldRanker {
public:
    FieldRanker(StoredField field, int rowCount);
    void add(const char* record);
    FieldRanks finish();

private:
    struct Slot {
        quint64 hash;
        qint32 code; // -1: empty
    };
    void grow();
    const char* valueOf(qint32 code) const { return values_.data() + size_t(code) * size_t(field_.width); }

    StoredField field_;
    std::vector<Slot> slots_;
    std::vector<quint32> codeOfRow_;
    std::vector<int> firstRow_; // by code
    std::vector<char> values_;  // by code, width bytes each
    const char* previous_ = nullptr;
};

FieldRanks rankField(const dbf::Table& table, const StoredRows& rows, StoredField field);

// The rows that are not deleted, in the order of the fields' ranks, one
// field after the other, then of the last field's stored bytes, ties in
// physical order. The last field is read only where the ranked ones tie,
// so it needs no ranks of its own.
std::vector<int> sortByRanks(const dbf::Table& table, const StoredRows& rows,
                             const std::vector<const FieldRanks*>& key, StoredField last);

} // namespace model
