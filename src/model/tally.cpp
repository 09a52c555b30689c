/*
 * Turns the typed specimen counts of a working list into one text such as "~32". specimenCount
 * walks the live rows and hands each in_coll and numero pair to a SpecimenTally. countOf splits
 * the count into a number and an approximate mark, with leadingNumber reading the digits and the
 * "+" texts adding their fixed amounts. Rounding waits until text(), so fractions add up
 * unrounded.
 */
#include "tally.h"

#include "data/rules.h"

#include <cmath>

namespace model {

double leadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    // NUL bytes count as padding too, so a field filled with them reads as 0.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0'))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            value += (text[i] - '0') * scale;
            digits = true;
        }
    }
    // A sign or point without digits gives 0; countOf relies on this for "+".
    return digits ? sign * value : 0;
}

double leadingNumber(const QString& text)
{
    // Only ASCII digits, signs and the point take part, so Latin-1 is enough.
    return leadingNumber(QByteArrayView(text.toLatin1()));
}

SpecimenTally::Count SpecimenTally::countOf(QByteArrayView numero)
{
    const QByteArrayView count = data::trimmedBytes(numero);
    Count out;
    out.approximate = count.contains('+');
    out.specimens = leadingNumber(count);
    // The number is 0 here, so "++" gives exactly 20, while "12+" matches none of these and stays
    // 12, marked approximate.
    if (count == "+")
        out.specimens += 10;
    else if (count == "++")
        out.specimens += 20;
    else if (count == "+++")
        out.specimens += 30;
    return out;
}

QString SpecimenTally::text() const
{
    // Halves away from zero, as the counts were always rounded.
    const qint64 whole = qint64(std::round(total_));
    return (approximate_ ? QStringLiteral("~") : QString()) + QString::number(whole);
}

QString specimenCount(const dbf::RecordSource& list)
{
    SpecimenTally tally;
    const int rows = list.rowCount();
    if (rows == 0)
        return tally.text();
    // The schema is reached through a row, hence the empty check before it; an empty list gives
    // "0".
    const dbf::Schema& schema = list.row(0).schema();
    const int inColl = schema.indexOf(u"in_coll");
    const int numero = schema.indexOf(u"numero");
    if (inColl < 0 || numero < 0)
        return tally.text();
    for (int r = 0; r < rows; ++r) {
        const dbf::RecordView row = list.row(r);
        if (row.isDeleted())
            continue;
        tally.add(row.logical(inColl), row.raw(numero));
    }
    return tally.text();
}

} // namespace model
