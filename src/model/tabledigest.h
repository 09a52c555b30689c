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
// rows: the rows sorted by the key of each ordering of the working list; the
// taxon in upper case for the text search; which rows carry the deleted-taxon
// marker; and the classification fields as small codes of their distinct
// trimmed values, so that a filter tests a code instead of the text.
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
    const std::vector<int>& sorted(int tag) const { return sorted_[size_t(tag)]; }

    // The trimmed taxon in upper case.
    QByteArrayView upperTaxon(int row) const
    {
        const quint32 begin = textStart_[size_t(row)];
        return QByteArrayView(upperText_.data() + begin, textStart_[size_t(row) + 1] - begin - 1);
    }
    bool hasTaxon(int row) const { return textStart_[size_t(row) + 1] - textStart_[size_t(row)] > 1; }
    // Rows (ascending) whose upper-case taxon contains the upper-case needle.
    std::vector<int> rowsContaining(QByteArrayView upperNeedle) const;
    bool hasDeletedMarker(int row) const { return marked_[size_t(row)] != 0; }

    // A classification field as codes: codes[row] indexes values (trimmed bytes).
    struct CodedField {
        int offset = -1;
        std::vector<quint16> codes;
        std::vector<QByteArray> values;
    };
    const CodedField* coded(int fieldOffset) const;

private:
    void build();
    void buildCodes(const StoredRows& stored, const std::map<QString, FieldRanks>& ranks);

    const dbf::Table* table_;
    std::vector<dbf::IndexTag> tags_;
    std::vector<std::vector<int>> sorted_;
    // Upper-case taxa one after the other, each ended by a zero byte (which no
    // needle holds, so a match never runs from one row into the next).
    std::vector<char> upperText_;
    std::vector<quint32> textStart_;
    std::vector<quint8> marked_;
    std::vector<CodedField> coded_;
    RowFlags flags_;
    int rows_ = -1;
    int generation_ = 0;
    bool stale_ = true;
};

// The key fields of a tag followed by taxon, the tie-break of every ordering
// of the working lists (rows of one key show in taxon order).
QStringList orderingKey(const dbf::IndexTag& tag);

} // namespace model
