/*
 * Turns a collecting date written by hand into ISO 8601 text, or an empty string when it cannot be
 * read. Text already in ISO form is tried first. Otherwise the year is cut from the end, the rest
 * is split at a dash into one or two ends, and each end is read as a day and month, then joined to
 * that one year.
 */
#include "eventdate.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace output {
namespace {

// Roman numerals are tried first, in either case, then plain numbers: "vi", "6" and "06" all give
// 6.
std::optional<int> monthOf(const QString& text)
{
    static const QStringList roman = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    const int index = roman.indexOf(text.toUpper());
    if (index >= 0)
        return index + 1;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number >= 1 && number <= 12)
        return number;
    return std::nullopt;
}

struct Part {
    int day = 0; // 0: the whole month
    int month = 0; // 0: the whole year
};

// "12.VI", "12/6", "VI", "6" (day and month of one end of a range).
std::optional<Part> partOf(const QStringList& pieces)
{
    Part part;
    if (pieces.size() == 2) {
        bool ok = false;
        part.day = pieces[0].toInt(&ok);
        if (!ok || part.day < 1 || part.day > 31)
            return std::nullopt;
        const std::optional<int> month = monthOf(pieces[1]);
        if (!month)
            return std::nullopt;
        part.month = *month;
        return part;
    }
    if (pieces.size() == 1) {
        const std::optional<int> month = monthOf(pieces[0]);
        if (!month)
            return std::nullopt;
        part.month = *month;
        return part;
    }
    return std::nullopt;
}

// Refuses days the calendar lacks: partOf lets 31.VI through, and it comes back empty here. Months
// and days are padded to two digits, which the text comparisons of ranges rely on.
QString isoOf(int year, const Part& part)
{
    if (part.month == 0)
        return QString::number(year);
    if (part.day == 0)
        return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(part.month, 2, 10, QLatin1Char('0'));
    if (!QDate(year, part.month, part.day).isValid())
        return {};
    return QDate(year, part.month, part.day).toString(Qt::ISODate);
}

// A date already in ISO 8601: "2019-06-12" or "2019-06"; empty otherwise.
QString isoAsWritten(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})(?:-(\\d{2}))?$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return {};
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (year < 1700 || year > 2100 || month < 1 || month > 12)
        return {};
    if (match.captured(3).isEmpty())
        return text;
    return QDate(year, month, match.captured(3).toInt()).isValid() ? text : QString();
}

} // namespace

QString isoEventDate(const QString& written)
{
    static const QRegularExpression separators(QStringLiteral("[./\\s]+"));
    QString text = written.trimmed();
    if (text.isEmpty())
        return {};
    // Must come before the search for a final year, which "2019-06-12" would fail because it does
    // not end in four digits.
    if (const QString iso = isoAsWritten(text); !iso.isEmpty())
        return iso;
    // An ISO range: "2019-06-12/2019-06-15".
    if (const QStringList ends = text.split(u'/'); ends.size() == 2) {
        const QString from = isoAsWritten(ends[0].trimmed()), to = isoAsWritten(ends[1].trimmed());
        // Equal lengths mean that both ends are days or both are months; with fixed widths,
        // comparing the text compares the dates.
        if (!from.isEmpty() && !to.isEmpty() && from.size() == to.size() && from <= to)
            return from + u'/' + to;
    }
    // The year ends the text: four digits after a separator, or the whole text.
    static const QRegularExpression yearAtEnd(QStringLiteral("^(.*?)[./\\s-]*(\\d{4})$"));
    // The separators before the year stay out of the first group, so "12.VI.2019" leaves "12.VI".
    const QRegularExpressionMatch match = yearAtEnd.match(text);
    if (!match.hasMatch())
        return {};
    const int year = match.captured(2).toInt();
    if (year < 1700 || year > 2100)
        return {};
    const QString rest = match.captured(1).trimmed();
    if (rest.isEmpty())
        return QString::number(year);

    // Day-month-year written with dashes only ("12-06-2019") is one day, not a range.
    static const QRegularExpression dashedDay(QStringLiteral("^(\\d{1,2})-(\\d{1,2}|[IVXivx]+)$"));
    // "5-6-2019" is therefore 5 June, not May to June; "V-VI" does not match and goes on as a
    // range.
    if (const QRegularExpressionMatch dashed = dashedDay.match(rest); dashed.hasMatch() && !rest.contains(u'.')) {
        if (const std::optional<Part> part = partOf({dashed.captured(1), dashed.captured(2)}))
            return isoOf(year, *part);
    }

    const QStringList ends = rest.split(u'-');
    if (ends.size() > 2)
        return {};
    // A run of separators counts as one, so "12. VI" still gives two pieces.
    const QStringList last = ends.back().split(separators, Qt::SkipEmptyParts);
    const std::optional<Part> to = partOf(last);
    if (!to)
        return {};
    const QString end = isoOf(year, *to);
    if (end.isEmpty())
        return {};
    if (ends.size() == 1)
        return end;

    const QStringList first = ends.front().split(separators, Qt::SkipEmptyParts);
    std::optional<Part> from;
    // A lone number before the dash is a day only if the last end has a day; in "V-VI" it is a
    // month, read by partOf.
    if (first.size() == 1 && to->day > 0) {
        // "12-15.VI": the first day shares the month of the last.
        bool ok = false;
        const int day = first[0].toInt(&ok);
        if (ok && day >= 1 && day <= 31)
            from = Part{day, to->month};
    } else {
        from = partOf(first);
    }
    // A day cannot be paired with a whole month: "28.V-VI.2019" is refused.
    if (!from || (from->day == 0) != (to->day == 0))
        return {};
    const QString start = isoOf(year, *from);
    // Both ends carry the same year, so "28.XII-3.I.2019" would run from 2019-12-28 back to
    // 2019-01-03 and is refused.
    if (start.isEmpty() || start > end)
        return {};
    return start + u'/' + end;
}

} // namespace output
