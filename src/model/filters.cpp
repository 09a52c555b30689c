/*
 * Builds the entries of a filter list from the rows that are not deleted and pass the current
 * conditions. When the conditions' digest has codes for the field, each distinct value is
 * collected once through its code; otherwise the value of each passing row is collected. Both ways
 * end in withBlankFirst(), which sorts, removes duplicates and decodes.
 */
#include "filters.h"

#include "data/regions.h"
#include "data/rules.h"

#include <algorithm>

namespace model {

QString regionFieldFor(const QString& regionName)
{
    return data::regions::fieldForFilterEntry(regionName.trimmed());
}

namespace {

// Bytes are compared unsigned: where char is signed, those from 0x80 up would otherwise sort
// before the ASCII letters.
bool bytesBefore(QByteArrayView a, QByteArrayView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return quint8(x) < quint8(y); });
}

QStringList withBlankFirst(const dbf::Table& table, std::vector<QByteArrayView> values)
{
    std::sort(values.begin(), values.end(), bytesBefore);
    // Only neighbours are compared by unique, so the sort has to come first. Empty values are
    // skipped below because the blank entry already stands at the head.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    QStringList out{QString()};
    for (QByteArrayView value : values)
        if (!value.isEmpty())
            out << table.codePage().decode(value);
    return out;
}

} // namespace

QStringList distinctValues(const dbf::Table& table, QStringView field, const RowConditions& conditions)
{
    const dbf::Field& f = table.schema().field(table.requireField(field));
    const int count = table.rowCount();
    std::vector<QByteArrayView> values;
    if (const TableDigest::CodedField* coded = conditions.digest().coded(f.offset);
        coded && conditions.digest().rowCount() == count) {
        // The digest's codes of the field: a row is read only while its value
        // has not been seen on a row that passes, and only the distinct values are sorted.
        std::vector<char> seen(coded->values.size(), 0);
        // Counts the codes not yet met on a passing row; at zero the walk stops, as further rows
        // could add nothing.
        size_t unseen = seen.size();
        for (int r = 0; r < count && unseen > 0; ++r) {
            const quint16 code = coded->codes[size_t(r)];
            if (seen[code])
                continue;
            const dbf::RecordView row = table.row(r);
            if (row.isDeleted() || !conditions.passes(r, row.bytes()))
                continue;
            seen[code] = 1;
            --unseen;
            values.push_back(QByteArrayView(coded->values[code]));
        }
        return withBlankFirst(table, std::move(values));
    }
    for (int r = 0; r < count; ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted() || !conditions.passes(r, row.bytes()))
            continue;
        // These are views of the row's bytes, not copies, so the table must stay unchanged until
        // they are decoded.
        values.push_back(data::trimmedBytes(QByteArrayView(row.bytes() + f.offset, f.width)));
    }
    return withBlankFirst(table, std::move(values));
}

} // namespace model
