/*
 * Precomputes from a table what list rebuilds would otherwise work out again: upper-case taxa,
 * marker flags and the row order of each tag. refresh rebuilds the whole when the digest is stale,
 * and the generation number then tells lists filled earlier that their row references are old.
 */
#include "tabledigest.h"

#include "data/rules.h"

#include <map>

namespace browser {

// A key of genere becomes genere, taxon; one that already ends in taxon is left as it is.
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

void TableDigest::build()
{
    const dbf::Table& table = *table_;
    const int count = table.rowCount();
    const int taxon = table.requireField(u"taxon");
    const dbf::Field& taxonField = table.schema().field(taxon);
    const dbf::CodePage& codePage = table.codePage();

    taxonWidth_ = taxonField.width;
    // One flat buffer with a slot of taxonWidth_ bytes per row: at width 50, row 3 starts at byte
    // 150. Bytes after the trimmed text are not cleared, so taxonLength_ marks where reading must
    // stop.
    upperTaxa_.resize(size_t(count) * size_t(taxonWidth_));
    taxonLength_.assign(size_t(count), 0);
    marked_.assign(size_t(count), 0);
    for (int r = 0; r < count; ++r) {
        const char* stored = table.row(r).bytes() + taxonField.offset;
        const QByteArrayView trimmed = data::trimmedBytes(QByteArrayView(stored, taxonWidth_));
        char* upper = upperTaxa_.data() + size_t(r) * size_t(taxonWidth_);
        for (qsizetype i = 0; i < trimmed.size(); ++i)
            upper[i] = char(codePage.upper(quint8(trimmed[i])));
        // The length is kept in one byte, hence the cap at 255.
        taxonLength_[size_t(r)] = quint8(std::min<qsizetype>(trimmed.size(), 255));
        // Looks at the stored bytes, not the upper-case copy, so a lower-case xxxx does not count.
        marked_[size_t(r)] = trimmed.contains(QByteArrayView("XXXX"));
    }

    // Tags that share a key share one sort; a tag's condition then only filters.
    std::map<QStringList, std::vector<int>> byKey;
    sorted_.clear();
    for (const dbf::IndexTag& tag : tags_) {
        const QStringList key = orderingKey(tag);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            // The index gets no condition, because the shared order must hold the rows of every
            // tag with this key.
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
    stale_ = false;
    ++generation_;
}

} // namespace browser
