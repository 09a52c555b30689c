/*
 * Derives the names of the map controls and the macro-area codes from the shared region table, and
 * interprets the text stored in a presence field. The functions keep no state. The click cycle and
 * the macro-area codes both read a value through presenceOf, so they agree on what counts as
 * present.
 */
#include "distribution/regions.h"

#include "data/rules.h"

namespace distribution {
namespace {

using enum data::regions::MacroArea;

} // namespace

QString overlayName(const Region& region) { return QStringLiteral("Shape_") + QLatin1String(region.overlayCode); }
QString labelName(const Region& region) { return QStringLiteral("lbl") + QLatin1String(region.labelCode); }

QStringList clickAreaNames(const Region& region)
{
    QStringList names;
    // Both ends are included: a region whose first and last areas are equal gets one name.
    for (int area = region.firstClickArea; area <= region.lastClickArea; ++area)
        names << QStringLiteral("Command%1").arg(area);
    return names;
}

const Region* regionForClickArea(QStringView objectName)
{
    if (!objectName.startsWith(u"Command"))
        return nullptr;
    // The prefix is 7 characters long, so "Command17" leaves "17". A bare "Command" leaves an
    // empty view, which must be ruled out before front() is called.
    const QStringView digits = objectName.sliced(7);
    bool ok = false;
    const int area = digits.toInt(&ok);
    // "Command017" or "Command+5" are not click areas.
    if (!ok || digits.isEmpty() || !digits.front().isDigit() || digits.front() == u'0')
        return nullptr;
    for (const Region& region : regions()) {
        if (area >= region.firstClickArea && area <= region.lastClickArea)
            return &region;
    }
    return nullptr;
}

Presence presenceOf(QStringView value)
{
    const QString stored = data::trimRight(value);
    if (stored.isEmpty())
        return Presence::Absent;
    if (stored == kPresent)
        return Presence::Present;
    if (stored == kDoubtful)
        return Presence::Doubtful;
    return Presence::Other;
}

QString nextPresence(QStringView value)
{
    switch (presenceOf(value)) {
    case Presence::Absent:
        return QString::fromUtf16(kPresent);
    case Presence::Present:
        return QString::fromUtf16(kDoubtful);
    case Presence::Doubtful:
        return QString();
    case Presence::Other:
        break;
    }
    // An unknown value comes back unchanged, padding included, so a click cannot wipe data that
    // the cycle does not know.
    return value.toString();
}

QString macroAreaField(MacroArea area)
{
    switch (area) {
    case North:
        return QStringLiteral("nord");
    case South:
        return QStringLiteral("sud");
    case Sicily:
        return QStringLiteral("sicil");
    case Sardinia:
        return QStringLiteral("sard");
    }
    // Reached only by a value outside the enumeration. Without a default label the compiler can
    // warn when a new area is not handled.
    return {};
}

QString macroAreaCode(MacroArea area)
{
    switch (area) {
    case North:
        return QStringLiteral("N");
    case South:
        return QStringLiteral("S");
    case Sicily:
        return QStringLiteral("Si");
    case Sardinia:
        return QStringLiteral("Sa");
    }
    return {};
}

dbf::RowValues MacroAreaCodes::rowValues(bool withIslands) const
{
    dbf::RowValues values{{macroAreaField(North), nord}, {macroAreaField(South), sud}};
    // Without the islands their fields are left out of the list altogether, not listed as blank.
    if (withIslands) {
        values.emplace_back(macroAreaField(Sicily), sicil);
        values.emplace_back(macroAreaField(Sardinia), sard);
    }
    return values;
}

MacroAreaCodes macroAreaCodes(const PresenceOf& presence)
{
    MacroAreaCodes codes;
    for (const Region& region : regions()) {
        if (!isPresent(presence(region.field())))
            continue;
        // Binds to the member itself, so the assignment below fills codes. Further regions of the
        // same area just write the same code again, and an area with no present region stays
        // empty: a taxon found only in Sicily gives "Si" and three blanks.
        QString& code = region.macroArea == North   ? codes.nord
                        : region.macroArea == South ? codes.sud
                        : region.macroArea == Sicily ? codes.sicil
                                                     : codes.sard;
        code = macroAreaCode(region.macroArea);
    }
    return codes;
}

MacroAreaCodes macroAreaCodes(const dbf::RecordView& row)
{
    return macroAreaCodes([&row](const QString& field) {
        const int index = row.schema().indexOf(field);
        return index < 0 ? QString() : row.text(index);
    });
}

} // namespace distribution
