#pragma once
#include "rowflags.h"

#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QByteArrayView>
#include <map>
#include <vector>

namespace model {

class StoredRows;
struct FieldRanks;

// What every list rebuild reads from a checklist table besides the stored
// rows: the rows sorted by the key of each ordering of the working list; which
// letters each taxon holds, for the text search; which rows carry the
// deleted-taxon marker; and the classification fields as small codes of their
// distinct trimmed values, so that a filter tests a code instead of the text.
//
// Built once and again only when the table changed: its row count moved or
// noteChanged() was called. Writes to the collection fields leave it valid;
// code that changes a name field (ordine, famiglia, subfam, genere, subgen,
// specie, subsp, taxa, taxon) outside the model must call noteChanged().
class TableDigest {
public:
    // tags: the orderings of the working list built from this table.
    TableDigest(const dbf::Table& table, std::vector<dbf::IndexTag> tags);

    void noteChanged() { stale_ = true; }
    bool stale() const { return stale_ || rows_ != table_->rowCount(); }
    void refresh(); // recomputes when stale; brings the row flags up to date

    // Deleted, held, marked and the specimen count of every row.
    const RowFlags& flags() const { return flags_; }
    RowFlags& flags() { return flags_; }

    const dbf::Table& table() const { return *table_; }
    const std::vector<dbf::IndexTag>& tags() const { return tags_; }
    int rowCount() const { return rows_; }
    // Counts the builds, so that a list can tell whether its rows still refer to this build.
    int generation() const { return generation_; }

    // Table rows that pass the tag's condition, in key order (ties by taxon,
    // then physical order). Rows deleted when the digest was built are absent.
    // A tag with a condition takes its rows out of its key's order on its
    // first use: most sessions never show most orderings.
    const std::vector<int>& sorted(int tag) const;

    // The rows held, neither deleted nor carrying the deleted-taxon marker
    // (ascending), with their order in the tag (indexes into rows): a rebuild
    // of the held rows alone takes them as they are, as an index of the held
    // rows would give them. Kept until a held or deleted mark changes. Nothing
    // when the tag's order lacks one of them (a row recalled since the build,
    // a tag with a condition): the rebuild then takes its usual way.
    struct HeldRows {
        std::vector<int> rows;
        std::vector<int> order;
    };
    const HeldRows* heldInOrder(int tag);
    bool hasTaxon(int row) const { return taxonMarks_[size_t(row)] & kMarkTaxon; }
    // Rows (ascending) whose trimmed taxon, in upper case, contains the upper-case needle.
    std::vector<int> rowsContaining(QByteArrayView upperNeedle) const;
    // The same among the rows [begin, end), added to rows.
    void rowsContaining(QByteArrayView upperNeedle, int begin, int end, std::vector<int>& rows) const;
    // The same for one row.
    bool taxonContains(int row, QByteArrayView upperNeedle) const;
    bool hasDeletedMarker(int row) const { return taxonMarks_[size_t(row)] & kMarkDeleted; }

    // A classification field as codes: codes[row] indexes values (trimmed bytes).
    struct CodedField {
        int offset = -1;
        std::vector<quint16> codes;
        std::vector<QByteArray> values;
    };
    const CodedField* coded(int fieldOffset) const;

private:
    using Condition = bool (*)(const dbf::RecordView&);
    void build();
    void digestTaxa(const StoredRows& stored, int begin, int end, const std::vector<Condition>& conditions,
                    std::vector<std::vector<char>>& passing);
    void buildCodes(const StoredRows& stored, const std::map<QString, FieldRanks>& ranks);

    // A taxon's word: one bit for each letter A to Z it holds in upper case,
    // four shared bits for its other bytes, whether it is blank, and in the
    // upper half a bit for each pair of neighbouring bytes (32 shared bits). A
    // row can hold a text only when its word has every bit of the text's; for
    // a single letter the word is the answer. The taxa themselves are read from
    // the stored rows (no upper-case copy, which took as much memory as the
    // orderings and the codes together). Whether a row has a taxon and the
    // deleted-taxon marker are also kept in a byte of their own, which is all
    // that a rebuild without a search reads.
    static constexpr quint64 kHasTaxon = 1u << 31;
    static constexpr quint8 kMarkTaxon = 1;
    static constexpr quint8 kMarkDeleted = 2;
    static quint64 byteBit(quint8 upper)
    {
        return upper >= 'A' && upper <= 'Z' ? 1u << (upper - 'A' + 1) : 1u << (27 + (upper & 3));
    }
    static quint64 pairBit(quint8 upper, quint8 next)
    {
        return quint64(1) << (32 + ((quint32(upper) << 8 | next) * 0x9E3779B1u >> 27));
    }
    static quint64 textBits(QByteArrayView upper);
    // The trimmed taxon of a row, read from its stored record.
    QByteArrayView storedTaxon(const char* record, int row) const;

    const dbf::Table* table_;
    std::vector<dbf::IndexTag> tags_;
    std::vector<std::vector<int>> orders_; // one for each distinct key
    struct TagOrder {
        int key = 0;      // into orders_
        int passing = -1; // into passing_; -1 when the tag has no condition or its rows are kept
        bool kept = false; // rows taken out
        std::vector<int> rows;
    };
    mutable std::vector<TagOrder> tagOrders_;
    std::vector<std::vector<char>> passing_; // for each plain-function condition, by row
    std::vector<quint64> taxonBits_;
    std::vector<quint8> taxonMarks_; // kMarkTaxon, kMarkDeleted
    std::vector<quint8> taxonEnd_; // where the trimmed taxon ends in its field
    int taxonOffset_ = 0;
    int taxonWidth_ = 0;
    std::vector<CodedField> coded_;
    struct HeldOrder {
        int tag = -1;
        int generation = -1;
        quint64 heldVersion = 0;
        bool whole = false;
        HeldRows held;
    };
    std::vector<HeldOrder> held_;
    RowFlags flags_;
    int rows_ = -1;
    int generation_ = 0;
    bool stale_ = true;
};

// The key fields of a tag followed by taxon, the tie-break of every ordering
// of the working lists (rows of one key show in taxon order).
QStringList orderingKey(const dbf::IndexTag& tag);

} // namespace model
