/*
 * Derives from the table, on several threads, what filters and orderings need: a word of letter
 * bits and the trimmed end of each taxon, small codes for the values of the classification fields,
 * and one sorted row list for each distinct key. Callers bring it up to date through refresh(),
 * which rebuilds it when stale, while the held, deleted and marked bits follow the table
 * separately through the row flags. Text search discards rows by their bits and compares stored
 * bytes for the rest. Held rows are listed on demand and kept until a rebuild or a changed mark
 * outdates them.
 */
#include "tabledigest.h"

#include "fieldranks.h"

#include "data/rules.h"
#include "platform/parallel.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model {

// Taxon is appended as the last key unless it is last already, so rows equal in the other fields
// still come in taxon order: genere becomes genere, taxon. Tags that end up with equal keys share
// one sort in build().
QStringList orderingKey(const dbf::IndexTag& tag)
{
    QStringList key = tag.keyFields;
    if (key.isEmpty() || key.back() != u"taxon")
        key << QStringLiteral("taxon");
    return key;
}

TableDigest::TableDigest(const dbf::Table& table, std::vector<dbf::IndexTag> tags)
    : table_(&table), tags_(std::move(tags)), flags_(table)
{
}

void TableDigest::refresh()
{
    if (stale())
        build();
    // Outside the stale() test, as the flags have their own: a changed mark can call for new flags
    // while the taxa and orderings still stand.
    flags_.sync();
}

// Keeps one result for each tag asked for and makes it again when the digest was rebuilt or a held
// or deleted mark may have changed. A null answer means that the tag's ordering leaves out some
// held row, so the caller cannot take it for the full held list.
const TableDigest::HeldRows* TableDigest::heldInOrder(int tag)
{
    refresh();
    HeldOrder* kept = nullptr;
    for (HeldOrder& order : held_)
        if (order.tag == tag)
            kept = &order;
    if (!kept)
        kept = &held_.emplace_back();
    if (kept->tag != tag || kept->generation != generation_ || kept->heldVersion != flags_.heldVersion()) {
        kept->tag = tag;
        kept->generation = generation_;
        kept->heldVersion = flags_.heldVersion();
        HeldRows& held = kept->held;
        held.rows.clear();
        held.order.clear();
        std::vector<int> indexOf(size_t(rows_), -1);
        for (int row = 0; row < rows_; ++row)
            if (flags_.held(row) && !flags_.deleted(row) && !(taxonMarks_[size_t(row)] & kMarkDeleted)) {
                indexOf[size_t(row)] = int(held.rows.size());
                held.rows.push_back(row);
            }
        // The order holds positions in held.rows, not table rows: with held rows 4, 9, 12 and a
        // tag that sorts them 12, 4, 9 it becomes 2, 0, 1.
        for (int row : sorted(tag))
            if (indexOf[size_t(row)] >= 0)
                held.order.push_back(indexOf[size_t(row)]);
        kept->whole = held.order.size() == held.rows.size();
    }
    return kept->whole ? &kept->held : nullptr;
}

// An unconditional tag answers with the shared order itself. A tag with a plain function filters
// that order at its first call and keeps the rows; the answers were taken during build(), so later
// writes to the records do not alter them.
const std::vector<int>& TableDigest::sorted(int tag) const
{
    TagOrder& ordering = tagOrders_[size_t(tag)];
    const std::vector<int>& order = orders_[size_t(ordering.key)];
    if (!ordering.kept && ordering.passing < 0)
        return order;
    if (!ordering.kept) {
        const std::vector<char>& passes = passing_[size_t(ordering.passing)];
        ordering.rows.reserve(order.size());
        for (int r : order)
            if (passes[size_t(r)])
                ordering.rows.push_back(r);
        ordering.rows.shrink_to_fit();
        ordering.kept = true;
    }
    return ordering.rows;
}

const TableDigest::CodedField* TableDigest::coded(int fieldOffset) const
{
    for (const CodedField& field : coded_)
        if (field.offset == fieldOffset)
            return &field;
    return nullptr;
}

namespace {

// An upper-case text searched in stored taxa, each stored byte taken in upper
// case through the code page: the first byte is looked for sixteen positions
// at a time among the stored bytes that turn into it.
class FoldedSearch {
public:
    FoldedSearch(QByteArrayView upperNeedle, const dbf::CodePage& codePage)
        : needle_(upperNeedle), codePage_(codePage)
    {
#if defined(__SSE2__)
        // Gathers the stored bytes that fold to the first byte of the needle, such as a and A for
        // A, so that the block scan can compare without the code page.
        for (int b = 0; b < 256; ++b) {
            if (codePage.upper(quint8(b)) != quint8(upperNeedle[0]))
                continue;
            if (variants_ == kMaxVariants) {
                variants_ = 0; // too many: byte by byte
                break;
            }
            first_[variants_++] = _mm_set1_epi8(char(b));
        }
#endif
    }

    // text: the trimmed taxon; fieldEnd: the end of its stored field, up to
    // where bytes may be read.
    bool in(QByteArrayView text, const char* fieldEnd) const
    {
        const char* t = text.data();
        const qsizetype last = text.size() - needle_.size(); // the last position a match can start at
        qsizetype p = 0;
#if defined(__SSE2__)
        // A block may run past the trimmed text but not past the field; positions without 16
        // readable bytes are left to the loop below.
        for (; variants_ > 0 && p <= last && t + p + 16 <= fieldEnd; p += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
            __m128i hits = _mm_cmpeq_epi8(block, first_[0]);
            for (int v = 1; v < variants_; ++v)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, first_[v]));
            unsigned mask = unsigned(_mm_movemask_epi8(hits));
            // Drops the hits after the last possible start: a text of 12 bytes and a needle of 5
            // give last 7, and the mask 0xFF keeps positions 0 to 7.
            if (last - p < 15)
                mask &= (1u << (last - p + 1)) - 1;
            for (; mask; mask &= mask - 1)
                if (restAt(t + p + __builtin_ctz(mask)))
                    return true;
        }
#endif
        for (; p <= last; ++p)
            if (codePage_.upper(quint8(t[p])) == quint8(needle_[0]) && restAt(t + p))
                return true;
        return false;
    }

private:
    bool restAt(const char* at) const
    {
        for (qsizetype i = 1; i < needle_.size(); ++i)
            if (codePage_.upper(quint8(at[i])) != quint8(needle_[i]))
                return false;
        return true;
    }

    QByteArrayView needle_;
    const dbf::CodePage& codePage_;
#if defined(__SSE2__)
    static constexpr int kMaxVariants = 4;
    __m128i first_[kMaxVariants];
    int variants_ = 0;
#endif
};

bool isAsciiLetter(char upper) { return upper >= 'A' && upper <= 'Z'; }

} // namespace

// Sets a bit for each byte and each adjacent pair, so a text that contains another has all of that
// one's bits. A missing bit therefore rules a taxon out, while bits that are all there only make
// it worth comparing: ABXBC has the letters and the pairs AB and BC of ABC without containing it.
quint64 TableDigest::textBits(QByteArrayView upper)
{
    quint64 bits = upper.isEmpty() ? 0 : kHasTaxon;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        bits |= byteBit(quint8(upper[i]));
        if (i + 1 < upper.size())
            bits |= pairBit(quint8(upper[i]), quint8(upper[i + 1]));
    }
    return bits;
}

QByteArrayView TableDigest::storedTaxon(const char* record, int row) const
{
    const char* field = record + taxonOffset_;
    qsizetype begin = 0;
    const qsizetype end = taxonEnd_[size_t(row)];
    while (begin < end && (field[begin] == ' ' || field[begin] == '\0')) // the padding data::trimmedBytes drops
        ++begin;
    return QByteArrayView(field + begin, end - begin);
}

std::vector<int> TableDigest::rowsContaining(QByteArrayView upperNeedle) const
{
    std::vector<int> rows;
    rowsContaining(upperNeedle, 0, rows_, rows);
    return rows;
}

// Appends to rows in ascending order, and adds nothing for an empty needle. Deleted rows are not
// left out, so the caller has to test for them.
void TableDigest::rowsContaining(QByteArrayView upperNeedle, int begin, int end, std::vector<int>& rows) const
{
    if (rows_ <= 0 || upperNeedle.isEmpty() || upperNeedle.contains('\0'))
        return;
    end = std::min(end, rows_);
    const quint64 want = textBits(upperNeedle);
    const quint64* bits = taxonBits_.data();
    // The bits alone settle a single letter, which holds only while byteBit gives each of A to Z a
    // bit that nothing else sets.
    if (upperNeedle.size() == 1 && isAsciiLetter(upperNeedle[0])) {
        const size_t before = rows.size();
        rows.resize(before + size_t(std::max(end - begin, 0)));
        int* found = rows.data() + before;
        // Each row is written and the pointer moves on only for a hit, which spares a branch: if
        // of rows 10, 11, 12 just 11 matches, it overwrites 10, then 12 lands behind it and the
        // resize cuts it off.
        for (int r = begin; r < end; ++r) {
            *found = r;
            found += (bits[r] & want) == want;
        }
        rows.resize(size_t(found - rows.data()));
        return;
    }
    const FoldedSearch search(upperNeedle, table_->codePage());
    const StoredRows stored(*table_);
    // The taxa lie one record apart: fetched some rows ahead, they are read from the cache.
    constexpr int kAhead = 24;
    for (int r = begin; r < end; ++r) {
#if defined(__GNUC__)
        if (r + kAhead < end) {
            const char* ahead = stored[r + kAhead] + taxonOffset_;
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 63);
        }
#endif
        if ((bits[r] & want) != want)
            continue;
        const char* record = stored[r];
        if (search.in(storedTaxon(record, r), record + taxonOffset_ + taxonWidth_))
            rows.push_back(r);
    }
}

bool TableDigest::taxonContains(int row, QByteArrayView upperNeedle) const
{
    if (upperNeedle.isEmpty() || upperNeedle.contains('\0'))
        return false;
    const quint64 want = textBits(upperNeedle);
    if ((taxonBits_[size_t(row)] & want) != want)
        return false;
    if (upperNeedle.size() == 1 && isAsciiLetter(upperNeedle[0]))
        return true;
    const char* record = table_->row(row).bytes();
    return FoldedSearch(upperNeedle, table_->codePage())
        .in(storedTaxon(record, row), record + taxonOffset_ + taxonWidth_);
}

namespace {

const char16_t* const kCodedFields[] = {u"ordine", u"famiglia", u"subfam", u"genere", u"subgen"};

// Whether an ordering is the byte order of its stored fields, which ranks
// give: binary integers and upper-case keys are left to the table engine.
bool sortsByRanks(const dbf::Table& table, const dbf::IndexTag& tag, const QStringList& key)
{
    if (tag.upperCase)
        return false;
    for (const QString& name : key)
        if (table.schema().field(table.requireField(name)).type == dbf::FieldType::Integer)
            return false;
    return true;
}

} // namespace

void TableDigest::build()
{
    const dbf::Table& table = *table_;
    const int count = table.rowCount();
    const dbf::Schema& schema = table.schema();
    const dbf::Field& taxon = schema.field(table.requireField(u"taxon"));
    const StoredRows stored(table);

    // What the walks over the rows gather: the ranks of the key fields (the
    // last one of a key is read only where the others tie) and of the coded
    // fields, and the rows that pass each row condition of a tag that is a
    // plain function (asked once per row however many tags share it).
    std::vector<QString> rankedNames;
    const auto wantRanks = [&](const QString& name) {
        if (std::find(rankedNames.begin(), rankedNames.end(), name) == rankedNames.end())
            rankedNames.push_back(name);
    };
    std::vector<Condition> conditions;
    for (const dbf::IndexTag& tag : tags_) {
        const QStringList key = orderingKey(tag);
        if (sortsByRanks(table, tag, key))
            for (qsizetype i = 0; i + 1 < key.size(); ++i)
                wantRanks(schema.field(table.requireField(key[i])).name);
        // target() gives a pointer only when the tag holds a callable of this exact type; such
        // functions can be compared, which is how tags that share a condition are recognised.
        if (const Condition* function = tag.condition ? tag.condition.target<Condition>() : nullptr)
            if (std::find(conditions.begin(), conditions.end(), *function) == conditions.end())
                conditions.push_back(*function);
    }
    for (const char16_t* name : kCodedFields)
        if (const int index = table.fieldIndex(name); index >= 0)
            wantRanks(schema.field(index).name);
    std::vector<FieldRanker> rankers;
    for (const QString& name : rankedNames) {
        const dbf::Field& f = schema.field(table.requireField(name));
        rankers.emplace_back(StoredField{f.offset, f.width}, count);
    }
    // One char for each row rather than vector<bool>, whose packed bits would let two threads
    // write the same byte at the edge of their pieces.
    std::vector<std::vector<char>> passing(conditions.size(), std::vector<char>(static_cast<size_t>(count), 0));

    // Set before the walks start, as digestTaxa reads the offset and width and writes to the
    // arrays at its own rows.
    taxonOffset_ = taxon.offset;
    taxonWidth_ = taxon.width;
    taxonBits_.assign(size_t(count), 0);
    taxonEnd_.assign(size_t(count), 0);
    taxonMarks_.assign(size_t(count), 0);

    // Each field's ranker walks all the rows on its own (its codes follow the
    // physical order); the taxa are digested in pieces beside them.
    std::vector<std::function<void()>> walks;
    // A ranker belongs to a single task, so the rows reach it in order and its state needs no
    // lock.
    for (FieldRanker& ranker : rankers)
        walks.push_back([&ranker, &stored, count] {
            for (int r = 0; r < count; ++r)
                ranker.add(stored[r]);
        });
    const int pieces = platform::piecesFor(count, 4096);
    for (int p = 0; p < pieces; ++p) {
        // Neighbouring pieces share their bound, so no row is missed or taken twice: 10000 rows in
        // 3 pieces would give 0-3333, 3333-6666 and 6666-10000. The product is made in 64 bits
        // because it could overflow an int.
        const int begin = int(qint64(count) * p / pieces), end = int(qint64(count) * (p + 1) / pieces);
        walks.push_back([&, begin, end] { digestTaxa(stored, begin, end, conditions, passing); });
    }
    platform::runTogether(walks);

    std::vector<FieldRanks> finished(rankers.size());
    std::vector<std::function<void()>> finishes;
    for (size_t i = 0; i < rankers.size(); ++i)
        finishes.push_back([&, i] { finished[i] = rankers[i].finish(); });
    platform::runTogether(finishes);
    std::map<QString, FieldRanks> ranks;
    for (size_t i = 0; i < rankers.size(); ++i)
        ranks.emplace(rankedNames[i], std::move(finished[i]));
    rankers.clear();

    // Tags that share a key share one sort, and the sorts run together; a
    // tag's condition then only filters.
    std::vector<QStringList> keys;
    std::vector<const dbf::IndexTag*> keyTags; // the first tag of each key
    for (const dbf::IndexTag& tag : tags_)
        if (const QStringList key = orderingKey(tag); std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
            keyTags.push_back(&tag);
        }
    std::vector<std::vector<int>> orders(keys.size());
    std::vector<std::function<void()>> sorts;
    for (size_t k = 0; k < keys.size(); ++k)
        sorts.push_back([&, k] {
            const QStringList& key = keys[k];
            const dbf::IndexTag& tag = *keyTags[k];
            if (sortsByRanks(table, tag, key)) {
                std::vector<const FieldRanks*> fields;
                for (qsizetype i = 0; i + 1 < key.size(); ++i)
                    fields.push_back(&ranks.at(schema.field(table.requireField(key[i])).name));
                const dbf::Field& last = schema.field(table.requireField(key.back()));
                orders[k] = sortByRanks(table, stored, fields, StoredField{last.offset, last.width});
            } else {
                // Built without the tag's condition, because the order is shared by every tag of
                // this key and the filtering comes later.
                orders[k] = dbf::Index(table, dbf::IndexTag{tag.name, key, {}, tag.upperCase}).order();
            }
        });
    platform::runTogether(sorts);

    orders_ = std::move(orders);
    tagOrders_.clear();
    for (const dbf::IndexTag& tag : tags_) {
        TagOrder& ordering = tagOrders_.emplace_back();
        ordering.key = int(std::find(keys.begin(), keys.end(), orderingKey(tag)) - keys.begin());
        if (!tag.condition)
            continue;
        if (const Condition* function = tag.condition.target<Condition>()) {
            // Only the index of the answers is kept here; sorted() does the filtering if the tag
            // is ever used.
            ordering.passing = int(std::find(conditions.begin(), conditions.end(), *function) - conditions.begin());
            continue;
        }
        // Any other condition reads the records, which may change before the first use.
        const std::vector<int>& order = orders_[size_t(ordering.key)];
        ordering.rows.reserve(order.size());
        for (int r : order)
            if (tag.condition(table.row(r)))
                ordering.rows.push_back(r);
        ordering.kept = true;
    }
    passing_ = std::move(passing);
    // buildCodes sizes its arrays from rows_, so the new count has to be stored first.
    rows_ = count;
    buildCodes(stored, ranks);
    stale_ = false;
    ++generation_;
}

// The rows [begin, end): the taxa's words, ends and marks, and the rows that
// pass each condition.
void TableDigest::digestTaxa(const StoredRows& stored, int begin, int end, const std::vector<Condition>& conditions,
                             std::vector<std::vector<char>>& passing)
{
    const dbf::Table& table = *table_;
    const dbf::CodePage& codePage = table.codePage();
    const QByteArray deletedMarker = data::deletedMarkerBytes();
    for (int r = begin; r < end; ++r) {
        const char* record = stored[r];
        const QByteArrayView trimmed = data::trimmedBytes(QByteArrayView(record + taxonOffset_, taxonWidth_));
        char upper[256];
        for (qsizetype i = 0; i < trimmed.size(); ++i)
            upper[i] = char(codePage.upper(quint8(trimmed[i])));
        taxonBits_[size_t(r)] = textBits(QByteArrayView(upper, trimmed.size()));
        quint8 marks = trimmed.isEmpty() ? 0 : kMarkTaxon;
        if (trimmed.contains(deletedMarker))
            marks |= kMarkDeleted;
        taxonMarks_[size_t(r)] = marks;
        // An offset from the start of the field, not a length: two blanks before Abax give 6.
        taxonEnd_[size_t(r)] = quint8(trimmed.data() + trimmed.size() - (record + taxonOffset_));
        // Deleted rows keep the 0 set at the start, without the condition being asked.
        if (record[0] != '*')
            for (size_t c = 0; c < conditions.size(); ++c)
                passing[c][size_t(r)] = conditions[c](table.row(r));
    }
}

// Goes through the ranks to avoid reading each row's text: the value of one row for each rank is
// trimmed and given a code, then the rows take the code of their rank. Ranks that differ only in
// leading blanks meet here, so Abax with and without one gets the same code.
void TableDigest::buildCodes(const StoredRows& stored, const std::map<QString, FieldRanks>& ranks)
{
    const dbf::Table& table = *table_;
    coded_.clear();
    for (const char16_t* name : kCodedFields) {
        const int index = table.fieldIndex(name);
        if (index < 0)
            continue;
        const dbf::Field& f = table.schema().field(index);
        const FieldRanks& field = ranks.at(f.name);
        // Values whose trimmed bytes are equal (leading blanks apart) share one code.
        CodedField coded;
        coded.offset = f.offset;
        QHash<QByteArray, quint16> codeOfValue;
        std::vector<quint16> codeOfRank(size_t(field.distinct()));
        bool fits = true;
        for (int rank = 0; rank < field.distinct() && fits; ++rank) {
            const QByteArray value =
                data::trimmedBytes(QByteArrayView(stored[field.rowOfRank[size_t(rank)]] + f.offset, f.width)).toByteArray();
            auto it = codeOfValue.constFind(value);
            if (it == codeOfValue.constEnd()) {
                // Codes are 16 bits wide and run from 0 to 65534; one value more gives up the
                // field, which then gets no entry in coded_.
                if (coded.values.size() == 0xFFFF) {
                    fits = false; // too many distinct values: the filter reads the text
                    break;
                }
                it = codeOfValue.insert(value, quint16(coded.values.size()));
                coded.values.push_back(value);
            }
            codeOfRank[size_t(rank)] = *it;
        }
        if (!fits)
            continue;
        coded.codes.resize(size_t(rows_));
        for (int r = 0; r < rows_; ++r)
            coded.codes[size_t(r)] = codeOfRank[field.rankOfRow[size_t(r)]];
        coded_.push_back(std::move(coded));
    }
}

} // namespace model
