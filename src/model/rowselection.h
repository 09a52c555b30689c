#pragma once
#include "tabledigest.h"

#include "model/tally.h"
#include "platform/dbf/table.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace model {

// Stored logical byte: true for T, t, Y, y.
inline bool storedTrue(char byte) { return byte == 'T' || byte == 't' || byte == 'Y' || byte == 'y'; }

// The collection-state choice of the grid pages: "Tutti", "Mancanti", "In collez.".
enum class CollectionState { All, Missing, Held };

// The conditions of a list rebuild, read from the digest (classification
// codes, letters of the taxa) and from the stored bytes of the table's rows: no
// row is decoded. Building the conditions brings the digest up to date.
class RowConditions {
public:
    RowConditions(const dbf::Table& table, TableDigest& digest);

    // Field and value trimmed, compared up to the end of the shorter one; a
    // blank value sets no condition.
    void queryMatch(QStringView field, const QString& value);
    // The stored (padded) value begins with all of value.
    void beginsWith(QStringView field, const QString& value);
    // The trimmed text, in upper case, occurs in the upper-case taxon; blank: none.
    void taxonContains(const QString& text);
    // The one-character field holds "1".
    void isOne(QStringView field);
    void collectionState(CollectionState state);
    // The field, as stored, is one of the values (each padded to the width).
    void oneOf(QStringView field, const QStringList& values);
    // Rows whose taxon contains "XXXX" are left out.
    void withoutDeletedTaxa() { withoutDeletedTaxa_ = true; }

    bool passes(int row, const char* record) const { return passesDigest(row) && passesStored(record); }
    // The conditions read from the digest only (marker, classification, text).
    // searched: the row is known to hold the search text.
    bool passesDigest(int row, bool searched = false) const;
    // Whether the digest alone narrows the rows (classification or text).
    bool narrowsByDigest() const { return !codedMatches_.empty() || !search_.isEmpty(); }
    // The conditions read from the stored row (collection state, region, area, uncoded fields).
    bool passesStored(const char* record) const
    {
        return (inCollOffset_ < 0 || storedTrue(record[inCollOffset_]) == wantHeld_) && passesRecordFields(record);
    }
    // The collection state, from the row flags.
    bool passesFlags(const RowFlags& flags, int row) const
    {
        return inCollOffset_ < 0 || flags.held(row) == wantHeld_;
    }
    // Whether the only conditions are the held rows and no deleted-taxon marker.
    bool onlyHeld() const
    {
        return inCollOffset_ >= 0 && wantHeld_ && withoutDeletedTaxa_ && !readsRecord() && !narrowsByDigest();
    }
    // Whether some condition besides the collection state reads the stored row.
    bool readsRecord() const { return !oneFields_.empty() || !matches_.empty() || !choices_.empty(); }
    // Those conditions (region, area, uncoded fields).
    bool passesRecordFields(const char* record) const;
    const TableDigest& digest() const { return *digest_; }
    // The row flags up to date, should the table have been written since the
    // conditions were made (the digest itself must not move under them).
    const RowFlags& syncedFlags() const
    {
        digest_->flags().sync();
        return digest_->flags();
    }
    // The upper-case search text; empty when there is none.
    const QByteArray& search() const { return search_; }

private:
    struct Match {
        int offset;
        int width;
        QByteArray value;
        bool beginsWith;
    };
    struct Choice {
        int offset;
        int width;
        std::vector<QByteArray> values;
    };
    // A query match on a coded field: whether each code passes.
    struct CodedMatch {
        const quint16* codes;
        std::vector<char> passes;
    };
    QByteArray comparable(const QString& text, bool upperCase) const;
    const dbf::Field& fieldOf(QStringView name) const;

    const dbf::Table* table_;
    TableDigest* digest_;
    std::vector<CodedMatch> codedMatches_;
    std::vector<Match> matches_;
    std::vector<Choice> choices_;
    std::vector<int> oneFields_;
    QByteArray search_;
    int inCollOffset_ = -1;
    bool wantHeld_ = false;
    bool withoutDeletedTaxa_ = false;
};

inline bool RowConditions::passesDigest(int row, bool searched) const
{
    if (withoutDeletedTaxa_ && digest_->hasDeletedMarker(row))
        return false;
    for (const CodedMatch& m : codedMatches_)
        if (!m.passes[m.codes[row]])
            return false;
    return searched || search_.isEmpty() || digest_->taxonContains(row, search_);
}

// What one pass over the table found.
struct Selection {
    std::vector<int> rows;   // table rows, ascending
    int taxonRows = 0;       // selected rows with a taxon (the control row has none)
    model::SpecimenTally specimens;
    std::vector<int> marked; // rows with selez set, when asked to look
};

// One pass of selection over the table (deleted rows never pass). With
// lookForSelez, the rows whose selez is set (selected or not) are listed too.
Selection select(const dbf::Table& table, const RowConditions& conditions, bool lookForSelez = false);
// The same over rows already chosen (ascending: the digest's held rows).
Selection selectChosen(std::vector<int> rows, const RowConditions& conditions, bool lookForSelez = false);


} // namespace model
