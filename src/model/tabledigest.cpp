#include "tabledigest.h"

#include "fieldranks.h"

#include "data/rules.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <cstring>
#include <string.h>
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
    : table_(&table), tags_(std::move(tags)), flags_(table)
{
}

void TableDigest::refresh()
{
    if (stale())
        build();
    flags_.sync();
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
    // Where the search stands: the row at the position, and where that row
    // (with its terminator) ends. A row once taken is skipped whole.
    int row = 0;
    size_t at = 0;
    const auto take = [&](size_t match) {
        while (size_t(textStart_[size_t(row) + 1]) <= match)
            ++row;
        rows.push_back(row);
        ++row;
        at = row < rows_ ? size_t(textStart_[size_t(row)]) : size;
    };
    const auto matchesAt = [&](size_t position) {
        return position + n <= size && std::memcmp(text + position, needle, n) == 0;
    };
#if defined(__SSE2__)
    // Sixteen positions at a time where the first byte (and the second, for
    // a longer needle) of the needle start; the terminators never match.
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i second = _mm_set1_epi8(n >= 2 ? needle[1] : 0);
    while (at + 17 <= size) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        __m128i hits = _mm_cmpeq_epi8(a, first);
        if (n >= 2)
            hits = _mm_and_si128(hits, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1)), second));
        unsigned mask = unsigned(_mm_movemask_epi8(hits));
        if (mask == 0) {
            at += 16;
            continue;
        }
        const size_t block = at;
        bool taken = false;
        while (mask) {
            const size_t position = block + size_t(__builtin_ctz(mask));
            mask &= mask - 1;
            if (n <= 2 || matchesAt(position)) {
                take(position);
                taken = true;
                break;
            }
        }
        if (!taken)
            at = block + 16;
    }
#endif
    while (at < size) {
        if (text[at] == needle[0] && matchesAt(at))
            take(at);
        else
            ++at;
    }
    return rows;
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
    const dbf::CodePage& codePage = table.codePage();
    const StoredRows stored(table);

    // What the one walk over the rows gathers: the ranks of the key fields
    // (the last one of a key is read only where the others tie) and of the
    // coded fields, and the rows that pass each row condition of a tag that
    // is a plain function (asked once per row however many tags share it).
    std::vector<QString> rankedNames;
    const auto wantRanks = [&](const QString& name) {
        if (std::find(rankedNames.begin(), rankedNames.end(), name) == rankedNames.end())
            rankedNames.push_back(name);
    };
    using Condition = bool (*)(const dbf::RecordView&);
    std::vector<Condition> conditions;
    for (const dbf::IndexTag& tag : tags_) {
        const QStringList key = orderingKey(tag);
        if (sortsByRanks(table, tag, key))
            for (qsizetype i = 0; i + 1 < key.size(); ++i)
                wantRanks(schema.field(table.requireField(key[i])).name);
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
    std::vector<std::vector<char>> passing(conditions.size(), std::vector<char>(static_cast<size_t>(count), 0));

    upperText_.clear();
    upperText_.reserve(size_t(count) * 32);
    textStart_.assign(size_t(count) + 1, 0);
    marked_.assign(size_t(count), 0);
    const QByteArray deletedMarker = data::deletedMarkerBytes();
    for (int r = 0; r < count; ++r) {
        const char* record = stored[r];
        const QByteArrayView trimmed = data::trimmedBytes(QByteArrayView(record + taxon.offset, taxon.width));
        const size_t begin = upperText_.size();
        textStart_[size_t(r)] = quint32(begin);
        upperText_.resize(begin + size_t(trimmed.size()) + 1);
        char* out = upperText_.data() + begin;
        for (char c : trimmed)
            *out++ = char(codePage.upper(quint8(c)));
        *out = '\0';
        marked_[size_t(r)] = memmem(trimmed.data(), size_t(trimmed.size()), deletedMarker.constData(),
                                    size_t(deletedMarker.size()))
                             != nullptr;
        for (FieldRanker& ranker : rankers)
            ranker.add(record);
        if (record[0] != '*')
            for (size_t c = 0; c < conditions.size(); ++c)
                passing[c][size_t(r)] = conditions[c](table.row(r));
    }
    textStart_[size_t(count)] = quint32(upperText_.size());
    std::map<QString, FieldRanks> ranks;
    for (size_t i = 0; i < rankers.size(); ++i)
        ranks.emplace(rankedNames[i], rankers[i].finish());
    rankers.clear();

    // Tags that share a key share one sort; a tag's condition then only filters.
    std::map<QStringList, std::vector<int>> byKey;
    sorted_.clear();
    for (const dbf::IndexTag& tag : tags_) {
        const QStringList key = orderingKey(tag);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            std::vector<int> order;
            if (sortsByRanks(table, tag, key)) {
                std::vector<const FieldRanks*> fields;
                for (qsizetype i = 0; i + 1 < key.size(); ++i)
                    fields.push_back(&ranks.at(schema.field(table.requireField(key[i])).name));
                const dbf::Field& last = schema.field(table.requireField(key.back()));
                order = sortByRanks(table, stored, fields, StoredField{last.offset, last.width});
            } else {
                order = dbf::Index(table, dbf::IndexTag{tag.name, key, {}, tag.upperCase}).order();
            }
            found = byKey.emplace(key, std::move(order)).first;
        }
        if (!tag.condition) {
            sorted_.push_back(found->second);
            continue;
        }
        std::vector<int> rows;
        rows.reserve(found->second.size());
        const Condition* function = tag.condition.target<Condition>();
        if (function) {
            const std::vector<char>& passes =
                passing[size_t(std::find(conditions.begin(), conditions.end(), *function) - conditions.begin())];
            for (int r : found->second)
                if (passes[size_t(r)])
                    rows.push_back(r);
        } else {
            for (int r : found->second)
                if (tag.condition(table.row(r)))
                    rows.push_back(r);
        }
        sorted_.push_back(std::move(rows));
    }
    rows_ = count;
    buildCodes(stored, ranks);
    stale_ = false;
    ++generation_;
}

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
