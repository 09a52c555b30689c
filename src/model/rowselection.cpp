/*
 * Turns the filter values of a list into byte comparisons and runs them over the table. A
 * condition on a coded field becomes a yes or no for each code of the digest, other fields are
 * compared with the stored bytes, and deletion and the collection state come from the row flags.
 * The pass asks the digest and the flags first and the record last, then sums the specimens over
 * the rows it kept.
 */
#include "rowselection.h"

#include "platform/parallel.h"

#include "fieldranks.h"

#include "data/rules.h"

#include <cstring>
#include <string.h>

namespace model {

RowConditions::RowConditions(const dbf::Table& table, TableDigest& digest) : table_(&table), digest_(&digest)
{
    // Must come before conditions are added: coded ones keep a pointer into the digest's codes,
    // which a later rebuild would replace.
    digest.refresh();
}

const dbf::Field& RowConditions::fieldOf(QStringView name) const
{
    return table_->schema().field(table_->requireField(name));
}

QByteArray RowConditions::comparable(const QString& text, bool upperCase) const
{
    const dbf::CodePage& codePage = table_->codePage();
    if (std::optional<QByteArray> bytes = data::encodeForComparison(text, codePage, upperCase))
        return *bytes;
    // A character the table cannot hold: a byte that no character of the code
    // page decodes to stands for it, so it equals nothing stored.
    QByteArray out;
    // Encoding one character at a time keeps the encodable ones in place, so only the others
    // become the filler byte.
    for (QChar c : text) {
        const std::optional<QByteArray> one = data::encodeForComparison(QStringView(&c, 1), codePage, upperCase);
        out += one ? *one : QByteArray(1, '\x81');
    }
    return out;
}

void RowConditions::queryMatch(QStringView field, const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return;
    const dbf::Field& f = fieldOf(field);
    const QByteArray wanted = comparable(trimmed, false);
    if (const TableDigest::CodedField* coded = digest_->coded(f.offset)) {
        // One answer for each distinct value, at the index of its code: with the values Abax and
        // Carabus, the text Car gives false, true, and a row then costs one lookup.
        CodedMatch match{coded->codes.data(), {}};
        for (const QByteArray& value : coded->values)
            match.passes.push_back(data::queryMatch(QByteArrayView(value), QByteArrayView(wanted)));
        codedMatches_.push_back(std::move(match));
        return;
    }
    matches_.push_back({f.offset, f.width, wanted, false});
}

void RowConditions::beginsWith(QStringView field, const QString& value)
{
    const dbf::Field& f = fieldOf(field);
    matches_.push_back({f.offset, f.width, comparable(value, false), true});
}

void RowConditions::taxonContains(const QString& text) { search_ = comparable(text.trimmed(), true); }

void RowConditions::isOne(QStringView field) { oneFields_.push_back(fieldOf(field).offset); }

void RowConditions::collectionState(CollectionState state)
{
    // All has to undo a Held or Missing set earlier, hence the offset goes back to -1, which the
    // tests read as no condition.
    if (state == CollectionState::All) {
        inCollOffset_ = -1;
        return;
    }
    inCollOffset_ = fieldOf(u"in_coll").offset;
    wantHeld_ = state == CollectionState::Held;
}

void RowConditions::oneOf(QStringView field, const QStringList& values)
{
    const dbf::Field& f = fieldOf(field);
    Choice choice{f.offset, f.width, {}};
    for (const QString& value : values) {
        QByteArray bytes = comparable(value, false);
        // Padded or cut to exactly the field width, because passesRecordFields compares that many
        // bytes of each value.
        bytes = bytes.leftJustified(f.width, ' ', true);
        choice.values.push_back(bytes);
    }
    choices_.push_back(std::move(choice));
}

bool RowConditions::passesRecordFields(const char* record) const
{
    for (int offset : oneFields_)
        if (record[offset] != '1')
            return false;
    for (const Match& m : matches_) {
        const QByteArrayView stored(record + m.offset, m.width);
        if (m.beginsWith ? !data::beginsWith(stored, m.value) : !data::queryMatch(data::trimmedBytes(stored), m.value))
            return false;
    }
    // Each choice needs one equal value, so a choice made from an empty list lets no row through.
    for (const Choice& c : choices_) {
        bool any = false;
        for (const QByteArray& value : c.values)
            any = any || std::memcmp(record + c.offset, value.constData(), size_t(c.width)) == 0;
        if (!any)
            return false;
    }
    return true;
}

namespace {

// The held rows' counts are summed apart and added once, in the order of the
// rows: the same additions as one at a time, without a branch on every row.
void countSpecimens(Selection& out, const RowFlags& flags)
{
    double heldSpecimens = 0;
    bool approximate = false;
    for (int r : out.rows) {
        const SpecimenTally::Count count = flags.count(r);
        heldSpecimens += flags.held(r) ? count.specimens : 0.0;
        // A selected row that is not held adds nothing to the sum, yet its approximate count still
        // marks the total.
        approximate = approximate || count.approximate;
    }
    out.specimens.add(true, SpecimenTally::Count{heldSpecimens, approximate});
}

} // namespace

Selection select(const dbf::Table& table, const RowConditions& conditions, bool lookForSelez)
{
    Selection out;
    const int count = table.rowCount();
    if (count == 0)
        return out;
    const TableDigest& digest = conditions.digest();
    // Deleted, held, marked and the counts come from the row flags; a record
    // is read only for a condition on its other fields.
    const RowFlags& flags = conditions.syncedFlags();
    const StoredRows stored(table);
    const bool readsRecord = conditions.readsRecord();
    const bool searches = conditions.narrowsByDigest() && !conditions.search().isEmpty();
    if (lookForSelez)
        for (int r = 0; r < count; ++r)
            if (flags.marked(r) && !flags.deleted(r))
                out.marked.push_back(r);

    // The rows are taken in pieces on several threads, written straight into
    // the result. With a text, the digest first narrows each piece: one scan
    // of the letters of the taxa (and of the taxa that have them).
    constexpr int kRowsPerPiece = 32768;
    std::vector<int> taxonRows(static_cast<size_t>(platform::piecesFor(count, kRowsPerPiece)));
    // Room for every row lets each piece write from its own begin without touching another's part,
    // since it can keep no more rows than it spans.
    out.rows.resize(size_t(count));
    int* rows = out.rows.data();
    const int total = platform::gatherPieces(count, kRowsPerPiece, rows, [&](int number, int begin, int end) {
        std::vector<int> candidates;
        if (searches)
            digest.rowsContaining(conditions.search(), begin, end, candidates);
        int* taken = rows + begin;
        int withTaxon = 0;
        const auto take = [&](int r) {
            // The flags sit in compact arrays, so the record is touched only for rows that passed
            // them.
            if (flags.deleted(r) || !conditions.passesFlags(flags, r)
                || (readsRecord && !conditions.passesRecordFields(stored[r])))
                return;
            *taken++ = r;
            withTaxon += digest.hasTaxon(r) ? 1 : 0;
        };
        if (searches) {
            // The candidates already hold the text, and passing true spares a second search of the
            // same taxon.
            for (int r : candidates)
                if (conditions.passesDigest(r, true))
                    take(r);
        } else {
            for (int r = begin; r < end; ++r)
                if (conditions.passesDigest(r))
                    take(r);
        }
        taxonRows[size_t(number)] = withTaxon;
        return int(taken - (rows + begin));
    });
    for (int withTaxon : taxonRows)
        out.taxonRows += withTaxon;
    out.rows.resize(size_t(total));
    // Shrinking may copy the rows, so it is asked for only when more than half the room would be
    // wasted: with 1000 table rows, 499 kept are shrunk and 500 are not.
    if (total < count / 2)
        out.rows.shrink_to_fit(); // the list keeps these rows
    countSpecimens(out, flags);
    return out;
}

// The rows are taken as they come: only the marks, taxa and specimens are gathered here, and none
// of the conditions is tested.
Selection selectChosen(std::vector<int> rows, const RowConditions& conditions, bool lookForSelez)
{
    Selection out;
    const RowFlags& flags = conditions.syncedFlags();
    if (lookForSelez && flags.anyMarked())
        for (int r = 0, count = conditions.digest().rowCount(); r < count; ++r)
            if (flags.marked(r) && !flags.deleted(r))
                out.marked.push_back(r);
    for (int r : rows)
        out.taxonRows += conditions.digest().hasTaxon(r) ? 1 : 0;
    // The move comes before the count, which reads out.rows.
    out.rows = std::move(rows);
    countSpecimens(out, flags);
    return out;
}

} // namespace model
