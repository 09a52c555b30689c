/*
 * Replaces the stored bytes of a field by small integer ranks, then sorts a table's live rows by
 * those integers instead of by the bytes. FieldRanker gives each distinct value a code in order of
 * first appearance while the rows are walked, and finish() sorts the distinct values and turns the
 * codes into ranks. sortByRanks() packs a row's ranks and its number into one integer when they
 * fit, and reads the last field's bytes only where the ranks tie. Ranks are indexed by physical
 * row, so they hold only for the table contents they were built from.
 */
#include "fieldranks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace model {

// Keeps a pointer to the table and perhaps one to its first record, so the table must outlive this
// object and its records must not move meanwhile.
StoredRows::StoredRows(const dbf::Table& table) : table_(&table)
{
    const int count = table.rowCount();
    if (count == 0)
        return;
    const char* first = table.row(0).bytes();
    const size_t length = size_t(table.schema().recordLength());
    // When the last row starts exactly count - 1 record lengths after the first, rows are reached
    // by multiplication. Otherwise first_ stays null and operator[] asks the table for each row.
    if (table.row(count - 1).bytes() == first + size_t(count - 1) * length) {
        first_ = first;
        length_ = length;
    }
}

namespace {

// The result only picks a slot and screens out unequal values; add() still compares the bytes, so
// a collision costs time and not correctness. Words are read with memcpy because a field can start
// at an unaligned address.
quint64 hashBytes(const char* bytes, int width)
{
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(width);
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    for (; i < width; ++i)
        h = (h ^ quint8(bytes[i])) * 0x100000001B3ull;
    h ^= h >> 32;
    return h * 0x94D049BB133111EBull;
}

} // namespace

// Distinct values by hash: each row gets the code of the first row with its
// bytes. The slots keep the hash, so that only equal hashes compare bytes; the
// distinct values are copied one after the other, and only they are sorted.
FieldRanker::FieldRanker(StoredField field, int rowCount) : field_(field), slots_(64, Slot{0, -1})
{
    codeOfRow_.reserve(size_t(rowCount));
}

void FieldRanker::grow()
{
    // Doubling from 64 keeps the size a power of two, which lets size - 1 serve as the probe mask.
    // The stored hashes place the entries again without reading a value.
    std::vector<Slot> old(slots_.size() * 2, Slot{0, -1});
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
        if (s.code >= 0) {
            size_t at = size_t(s.hash) & mask;
            while (slots_[at].code >= 0)
                at = (at + 1) & mask;
            slots_[at] = s;
        }
}

// Rows must come in physical order, one call each, because the row number is the count of codes so
// far. The previous record's bytes must stay readable until the next call, since only a pointer to
// them is kept.
void FieldRanker::add(const char* record)
{
    const char* bytes = record + field_.offset;
    const size_t width = size_t(field_.width);
    // Neighbouring rows often share a value (a genus, a family): no hash then.
    if (previous_ && std::memcmp(previous_, bytes, width) == 0) {
        codeOfRow_.push_back(codeOfRow_.back());
        return;
    }
    previous_ = bytes;
    const quint64 hash = hashBytes(bytes, field_.width);
    const size_t mask = slots_.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        Slot& s = slots_[at];
        if (s.code < 0) {
            s = Slot{hash, qint32(firstRow_.size())};
            codeOfRow_.push_back(quint32(firstRow_.size()));
            firstRow_.push_back(int(codeOfRow_.size()) - 1);
            values_.insert(values_.end(), bytes, bytes + width);
            // At most half the slots are in use, so a probe finds an empty one and ends. The 33rd
            // distinct value makes 66 > 64 and doubles the 64 slots to 128. The reference s is
            // dead after grow().
            if (firstRow_.size() * 2 > slots_.size())
                grow();
            return;
        }
        if (s.hash == hash && std::memcmp(valueOf(s.code), bytes, width) == 0) {
            codeOfRow_.push_back(quint32(s.code));
            return;
        }
    }
}

FieldRanks FieldRanker::finish()
{
    const int width = field_.width;
    // The first eight bytes, big-endian, decide most comparisons without the rest.
    struct Entry {
        quint64 prefix;
        quint32 code;
    };
    std::vector<Entry> byBytes(firstRow_.size());
    for (size_t c = 0; c < byBytes.size(); ++c) {
        // Fields narrower than eight bytes are filled with zeros on the right: "AB" becomes
        // 0x4142000000000000. Since all values share one width, the filling changes no comparison.
        unsigned char head[8] = {};
        std::memcpy(head, valueOf(qint32(c)), size_t(std::min(width, 8)));
        quint64 prefix = 0;
        for (unsigned char byte : head)
            prefix = prefix << 8 | byte;
        byBytes[c] = Entry{prefix, quint32(c)};
    }
    std::sort(byBytes.begin(), byBytes.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // Up to eight bytes the prefix holds the whole value, and distinct values then have
        // distinct prefixes, so there is nothing more to compare.
        return width > 8 && std::memcmp(valueOf(qint32(a.code)) + 8, valueOf(qint32(b.code)) + 8, size_t(width - 8)) < 0;
    });
    FieldRanks out;
    std::vector<quint32> rankOfCode(firstRow_.size());
    out.rowOfRank.resize(firstRow_.size());
    for (size_t rank = 0; rank < byBytes.size(); ++rank) {
        rankOfCode[byBytes[rank].code] = quint32(rank);
        out.rowOfRank[rank] = firstRow_[byBytes[rank].code];
    }
    // The codes are moved out and overwritten in place with ranks, so the ranker is spent after
    // finish().
    out.rankOfRow = std::move(codeOfRow_);
    for (quint32& rank : out.rankOfRow)
        rank = rankOfCode[rank];
    return out;
}

FieldRanks rankField(const dbf::Table& table, const StoredRows& rows, StoredField field)
{
    FieldRanker ranker(field, table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        ranker.add(rows[r]);
    return ranker.finish();
}

namespace {

// The ranks of a row and its number packed into one unsigned integer, most
// significant field first: integer order is then the order of the ranked
// fields, ties in physical order. Runs of rows whose ranked fields tie are
// then put in the order of the last field.
template <typename Key>
std::vector<int> sortPacked(const StoredRows& rows, const std::vector<int>& live,
                            const std::vector<const FieldRanks*>& key, const std::vector<int>& bits, int rowBits,
                            StoredField last)
{
    std::vector<Key> packed;
    packed.reserve(live.size());
    for (int r : live) {
        Key k = 0;
        for (size_t f = 0; f < key.size(); ++f)
            k = (k << bits[f]) | Key(key[f]->rankOfRow[size_t(r)]);
        // The row number in the low bits makes each key unique and breaks ties in physical order.
        // It is also how the row is recovered after the sort.
        packed.push_back((k << rowBits) | Key(r));
    }
    std::sort(packed.begin(), packed.end());
    const Key rowMask = (Key(1) << rowBits) - 1;
    std::vector<int> out;
    out.reserve(packed.size());
    for (Key k : packed)
        out.push_back(int(k & rowMask));
    const auto byLast = [&](int a, int b) {
        const int c = std::memcmp(rows[a] + last.offset, rows[b] + last.offset, size_t(last.width));
        return c != 0 ? c < 0 : a < b;
    };
    // packed and out run in parallel: equal bits above rowBits mark a run of tied rows, and only
    // that stretch of out is sorted again. packed is left alone, so the search for the next run
    // still works.
    for (size_t begin = 0; begin < packed.size();) {
        size_t end = begin + 1;
        while (end < packed.size() && (packed[end] >> rowBits) == (packed[begin] >> rowBits))
            ++end;
        if (end - begin > 1)
            std::sort(out.begin() + qsizetype(begin), out.begin() + qsizetype(end), byLast);
        begin = end;
    }
    return out;
}

} // namespace

std::vector<int> sortByRanks(const dbf::Table& table, const StoredRows& rows,
                             const std::vector<const FieldRanks*>& key, StoredField last)
{
    const int count = table.rowCount();
    std::vector<int> live;
    live.reserve(size_t(count));
    for (int r = 0; r < count; ++r)
        if (rows[r][0] != '*')
            live.push_back(r);
    std::vector<int> bits;
    // For 1000 rows the row number takes 10 bits, and a field with 300 distinct values takes 9,
    // enough for rank 299. A field with a single distinct value takes no bits, as it cannot affect
    // the order.
    int total = std::bit_width(unsigned(std::max(count, 1)));
    const int rowBits = total;
    for (const FieldRanks* field : key) {
        bits.push_back(std::bit_width(unsigned(std::max(field->distinct() - 1, 0))));
        total += bits.back();
    }
    if (total <= 64)
        return sortPacked<quint64>(rows, live, key, bits, rowBits, last);
#if defined(__SIZEOF_INT128__)
    if (total <= 128)
        return sortPacked<unsigned __int128>(rows, live, key, bits, rowBits, last);
#endif
    // Too many bits for one integer: the same order is reached by comparing rank after rank, then
    // the last field's bytes, then the row number.
    std::sort(live.begin(), live.end(), [&](int a, int b) {
        for (const FieldRanks* field : key) {
            const quint32 x = field->rankOfRow[size_t(a)], y = field->rankOfRow[size_t(b)];
            if (x != y)
                return x < y;
        }
        const int c = std::memcmp(rows[a] + last.offset, rows[b] + last.offset, size_t(last.width));
        return c != 0 ? c < 0 : a < b;
    });
    return live;
}

} // namespace model
