#include "filters.h"

#include "data/regions.h"
#include "data/rules.h"

#include <algorithm>

namespace model {

QString regionFieldFor(const QString& regionName)
{
    return data::regions::fieldForFilterEntry(regionName.trimmed());
}

QStringList distinctValues(const dbf::Table& table, QStringView field, const RowConditions& conditions)
{
    const dbf::Field& f = table.schema().field(table.requireField(field));
    std::vector<QByteArrayView> values;
    const int count = table.rowCount();
    for (int r = 0; r < count; ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted() || !conditions.passes(r, row.bytes()))
            continue;
        values.push_back(data::trimmedBytes(QByteArrayView(row.bytes() + f.offset, f.width)));
    }
    std::sort(values.begin(), values.end(),
              [](QByteArrayView a, QByteArrayView b) { return std::lexicographical_compare(
                                                           a.begin(), a.end(), b.begin(), b.end(),
                                                           [](char x, char y) { return quint8(x) < quint8(y); }); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    QStringList out{QString()};
    for (QByteArrayView value : values)
        if (!value.isEmpty())
            out << table.codePage().decode(value);
    return out;
}

} // namespace model
