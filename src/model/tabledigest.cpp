#include "tabledigest.h"

#include "data/rules.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model {

QStringList orderingKey(const dbf::IndexTag& tag)
{
    QStringList key = tag.keyFields;
    if (key.isEmpty() || key.back() != u"taxon")
        key << QStringLiteral("taxon");
    return key;
}

TableDigest::TableDigest(const dbf::Table& table, std::vector<dbf::IndexTag> tags)
    : table_(&table), tags_(std::move(tags))
{
}

void TableDigest::refresh()
{
    if (stale())
        build();
}

const TableDigest::CodedField* TableDigest::coded(int fieldOffset) const
{
    for (const CodedField& field : coded_)
        if (field.offset == fieldOffset)
            return &field;
    return nullptr;
}

std::vector<int> TableDigest::rowsContaining(QByteArrayView upperNeedle) const
{
    std::vector<int> rows;
    const size_t n = size_t(upperNeedle.size());
    if (rows_ <= 0 || n == 0 || upperNeedle.contains('\0'))
        return rows;
    const char* text = upperText_.data();
    const size_t size = upperText_.size();
    const char* needle = upperNeedle.data();
    int row = 0;
    size_t rowEnd = textStart_[1]; // the row's text and its terminator end here
    // A position that starts a match: its row is taken and the search moves
    // on to the next row.
    const auto found = [&](size_t at) {
        if (at < size_t(textStart_[size_t(row)]))
            return; // inside a row already taken
        if (at + n > size || std::memcmp(text + at, needle, n) != 0)
            return;
        while (rowEnd <= at)
            rowEnd = textStart_[size_t(++row) + 1];
        rows.push_back(row);
        if (row + 1 < rows_) {
            ++row;
            rowEnd = textStart_[size_t(row) + 1];
        } else {
            row = rows_; // past the last row: nothing more can be taken
        }
    };
    size_t at = 0;
#if defined(__SSE2__)
    if (n >= 2) {
        // Sixteen positions at a time: where the first two bytes of the needle start.
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i second = _mm_set1_epi8(needle[1]);
        for (; at + 17 <= size && row < rows_; at += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
            while (mask && row < rows_) {
                found(at + size_t(__builtin_ctz(mask)));
                mask &= mask - 1;
            }
        }
    }
#endif
    for (; at < size && row < rows_; ++at)
        if (text[at] == needle[0])
            found(at);
    return rows;
}

void TableDigest::build()
{
    const dbf::Table& table = *table_;
    const int count = table.rowCount();
    const dbf::Field& taxon = table.schema().field(table.requireField(u"taxon"));
    const dbf::CodePage& codePage = table.codePage();

    upperText_.clear();
    upperText_.reserve(size_t(count) * 32);
    textStart_.assign(size_t(count) + 1, 0);
    marked_.assign(size_t(count), 0);
    const QByteArray deletedMarker = data::deletedMarkerBytes();
    for (int r = 0; r < count; ++r) {
        const char* stored = table.row(r).bytes() + taxon.offset;
        const QByteArrayView trimmed = data::trimmedBytes(QByteArrayView(stored, taxon.width));
        textStart_[size_t(r)] = quint32(upperText_.size());
        for (char c : trimmed)
            upperText_.push_back(char(codePage.upper(quint8(c))));
        upperText_.push_back('\0');
        marked_[size_t(r)] = trimmed.contains(deletedMarker);
    }
    textStart_[size_t(count)] = quint32(upperText_.size());

    // Tags that share a key share one sort; a tag's condition then only filters.
    std::map<QStringList, std::vector<int>> byKey;
    sorted_.clear();
    for (const dbf::IndexTag& tag : tags_) {
        const QStringList key = orderingKey(tag);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            const dbf::Index index(table, dbf::IndexTag{tag.name, key, {}, tag.upperCase});
            found = byKey.emplace(key, index.order()).first;
        }
        if (!tag.condition) {
            sorted_.push_back(found->second);
            continue;
        }
        std::vector<int> rows;
        rows.reserve(found->second.size());
        for (int r : found->second)
            if (tag.condition(table.row(r)))
                rows.push_back(r);
        sorted_.push_back(std::move(rows));
    }
    rows_ = count;
    buildCodes();
    stale_ = false;
    ++generation_;
}

void TableDigest::buildCodes()
{
    const dbf::Table& table = *table_;
    coded_.clear();
    for (const char16_t* name : {u"ordine", u"famiglia", u"subfam", u"genere", u"subgen"}) {
        const int index = table.fieldIndex(name);
        if (index < 0)
            continue;
        const dbf::Field& f = table.schema().field(index);
        CodedField field;
        field.offset = f.offset;
        field.codes.resize(size_t(rows_));
        QHash<QByteArray, quint16> known;
        bool fits = true;
        for (int r = 0; r < rows_ && fits; ++r) {
            const QByteArray value =
                data::trimmedBytes(QByteArrayView(table.row(r).bytes() + f.offset, f.width)).toByteArray();
            auto it = known.constFind(value);
            if (it == known.constEnd()) {
                if (field.values.size() == 0xFFFF) {
                    fits = false; // too many distinct values: the filter reads the text
                    break;
                }
                it = known.insert(value, quint16(field.values.size()));
                field.values.push_back(value);
            }
            field.codes[size_t(r)] = *it;
        }
        if (fits)
            coded_.push_back(std::move(field));
    }
}

} // namespace model
