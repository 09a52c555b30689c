#include "versions.h"

#include <array>

namespace support::web {
namespace {

// The value of the leading digits; 0 when there are none.
long long leadingNumber(QStringView part)
{
    long long value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 1'000'000'000)
            break; // far beyond any version; no overflow
    }
    return value;
}

// Up to the first dot, between the first and the second dot, after the last dot.
std::array<long long, 3> parts(const QString& version)
{
    const qsizetype first = version.indexOf(u'.');
    if (first < 0)
        return {leadingNumber(version), 0, 0};
    const qsizetype second = version.indexOf(u'.', first + 1);
    const qsizetype last = version.lastIndexOf(u'.');
    const QStringView text(version);
    const long long middle = leadingNumber(second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1));
    return {leadingNumber(text.left(first)), middle, second < 0 ? 0 : leadingNumber(text.mid(last + 1))};
}

} // namespace

QString installedVersion()
{
    return QStringLiteral(VARDELIO_VERSION);
}

bool checknumversion(const QString& published, const QString& installed)
{
    return parts(published) > parts(installed);
}

} // namespace support::web
