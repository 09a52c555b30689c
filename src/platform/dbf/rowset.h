#pragma once
#include "record.h"
#include "table.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace dbf {

// A writable in-memory list of records (a query result), with its own schema
// made of fields of a source table. Rows are stored bytes like a table's;
// memo fields keep the source block until a value is written to them, so a
// rebuild never reads memo text. Rows are copies: writes do not reach the table.
// The source table must stay open while the list reads memo text from it, and
// a list filled before the table was packed must be filled again.
// The list never assigns automatic keys: key fields hold what is copied or written.
class RowSet : public RecordSource {
public:
    RowSet();
    // A list with the named fields of the table, in the order given (all visible
    // fields when empty). Throws TableError(NoSuchField) for an unknown name.
    // When the table has a _NullFlags field the list gets one of its own, holding
    // the null and variable-length bits of the list's fields.
    RowSet(const Table& source, const QStringList& fieldNames = {});
    ~RowSet() override;
    RowSet(const RowSet& other);
    RowSet& operator=(const RowSet& other);
    RowSet(RowSet&& other) noexcept;
    RowSet& operator=(RowSet&& other) noexcept;

    // Name used in error messages ("elenco"); the source table's name until set.
    void setName(const QString& name) { name_ = name; }
    const QString& name() const { return name_; }
    const Table* source() const { return source_; }
    const CodePage& codePage() const { return *codePage_; }

    // Empties the list and copies in every row of the source that passes; the
    // predicate sees rows of the source table (its field numbers, not the list's).
    void fill(const RowPredicate& predicate = {}, bool includeDeleted = false);
    // Same, from an explicit list of physical row numbers of the source (in that
    // order); the rows are copied with their deletion mark.
    void fillRows(const std::vector<int>& sourceRows);

    const Schema& schema() const { return schema_; }
    int fieldIndex(QStringView name) const { return schema_.indexOf(name); }
    int requireField(QStringView name) const; // throws NoSuchField
    int rowCount() const override { return int(rows_.size() / size_t(schema_.recordLength())); }
    RecordView row(int row) const override; // throws RowOutOfRange
    QVariant value(int row, int field) const;
    QVariant value(int row, QStringView name) const;
    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, QStringView name, const QVariant& value);
    void setValues(int row, const RowValues& values); // all or nothing
    // Appends a row with the given values (other fields blank); returns its number.
    int append(const RowValues& values = {});
    // Appends a row of any table or list by field name: fields the list lacks are
    // dropped, fields the source lacks stay blank.
    int appendFrom(const RecordView& source);
    void remove(int row);
    void clear();
    // First row not marked deleted whose integer (I or N) field equals key, or -1.
    int findKey(int field, qint64 key) const;

private:
    // One memcpy of the fill plan: bytes of the source record to bytes of the list record.
    struct CopyRun {
        int from;
        int to;
        int length;
    };
    // A null or variable-length bit moved from the source's _NullFlags to the list's.
    struct BitCopy {
        int from;
        int to;
    };
    class ListMemo;

    void copyRecord(const char* in, char* out) const;
    char* rowBytes(int row);
    void checkRow(int row) const;
    int checkField(int field) const;
    void writeField(char* record, int field, const QVariant& value);
    void appendRecord(const char* record);

    const Table* source_ = nullptr;
    const CodePage* codePage_;
    QString name_;
    Schema schema_;
    std::vector<int> sourceField_; // for each list field, its index in the source (-1 none)
    std::vector<CopyRun> copyPlan_;
    std::vector<BitCopy> flagPlan_;
    std::vector<char> rows_;
    std::unique_ptr<ListMemo> memo_; // source memo blocks and the memo values written into the list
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
    // Builds the ordering at once. Throws TableError(NoSuchField) for a key field
    // the source lacks. The source must outlive the index.
    Index(const RecordSource& source, IndexTag tag);
    void rebuild();                                  // after the source changed
    const IndexTag& tag() const { return tag_; }
    const std::vector<int>& order() const { return order_; } // row numbers in key order
    int size() const { return int(order_.size()); }
    int positionOf(int row) const;                   // position of a row in order(), -1 when absent
    // First position whose key begins with the given text (begins-with rule:
    // trailing blanks of the text count; an empty text matches the first key), or -1.
    // The text is compared in the source's code page, upper-cased for an upper-case tag.
    int seek(QStringView keyPrefix) const;
    int keyLength() const { return keyLength_; }
    QByteArrayView keyAt(int position) const;        // stored key bytes of a position

private:
    struct KeyPart {
        int offset;
        int width;
        bool integer; // 4-byte binary integer, stored in key as sortable big-endian
    };
    void resolveKey();

    const RecordSource* source_;
    IndexTag tag_;
    std::vector<KeyPart> keyParts_;
    int keyLength_ = 0;
    const CodePage* codePage_ = nullptr;
    std::vector<char> keys_;     // fixed-width keys of the indexed rows, in physical order
    std::vector<quint32> slots_; // key slot of each position
    std::vector<int> order_;
    std::vector<int> positions_; // by row number; -1 when not indexed
};

} // namespace dbf
