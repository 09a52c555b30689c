/*
 * Tells whether a file name begins with a Windows device name by cutting it at its first dot,
 * dropping blanks before the dot and comparing the rest in upper case.
 */
#include "filenames.h"

#include <QStringList>

namespace output {

qsizetype deviceNameEnd(QStringView fileName)
{
    // The first dot counts, not the last: "con .tar.gz" gives 4 here, and the loop steps back to
    // 3.
    const qsizetype dot = fileName.indexOf(u'.');
    qsizetype end = dot < 0 ? fileName.size() : dot;
    while (end > 0 && fileName[end - 1] == u' ')
        --end;
    const QString base = fileName.left(end).toString().toUpper();
    static const QStringList bare = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (bare.contains(base))
        return end;
    const bool numbered = base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"))
                          && ((base[3] >= u'0' && base[3] <= u'9') || base[3] == u'¹' || base[3] == u'²'
                              || base[3] == u'³');
    return numbered ? end : -1;
}

bool isWindowsDeviceName(QStringView fileName) { return deviceNameEnd(fileName) >= 0; }

} // namespace output
