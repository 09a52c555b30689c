#include "distribution/regions.h"

#include <algorithm>
#include <array>

namespace distribution {
namespace {

using enum MacroArea;

constexpr std::array<Region, 20> kRegions{{
    {1, "Valle d'Aosta", "Ao", "Ao", 1, 1, "valdao", North},
    {2, "Piemonte", "Pi", "Pi", 2, 2, "piem", North},
    {3, "Liguria", "Li", "Li", 3, 3, "lig", North},
    {4, "Lombardia", "Lo", "Lo", 4, 4, "lomb", North},
    {5, "Trentino A.A", "Tr", "Tr", 5, 5, "trent", North},
    {6, "Friuli V.G.", "Fvg", "FVG", 6, 6, "fvg", North},
    {7, "Veneto", "Ve", "Ve", 7, 7, "ven", North},
    {8, "Emilia Romagna", "ER", "ER", 8, 8, "emilrom", South},
    {9, "Toscana", "To", "To", 9, 9, "tosc", South},
    {10, "Umbria", "Um", "Um", 10, 10, "umb", South},
    {11, "Marche", "Ma", "Ma", 11, 11, "mar", South},
    {12, "Lazio", "La", "La", 12, 12, "lazio", South},
    {13, "Abruzzo", "Ab", "Ab", 13, 13, "abr", South},
    {14, "Molise", "Mo", "Mo", 14, 14, "mol", South},
    {15, "Campania", "Cam", "Ca", 15, 15, "camp", South},
    {16, "Puglia", "Pu", "Pu", 16, 18, "puglia", South},
    {17, "Basilicata", "Ba", "Ba", 19, 19, "basil", South},
    {18, "Calabria", "Cal", "Cal", 20, 20, "calab", South},
    {19, "Sicilia", "Si", "Si", 21, 21, "sic", Sicily},
    {20, "Sardegna", "Sa", "Sa", 22, 22, "sar", Sardinia},
}};

QString trimmedRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end).toString();
}

} // namespace

QString Region::captionText() const { return QString::fromUtf8(caption); }
QString Region::field() const { return QString::fromLatin1(presenceField); }
QString Region::overlayName() const { return QStringLiteral("Shape_") + QLatin1String(overlayCode); }
QString Region::labelName() const { return QStringLiteral("lbl") + QLatin1String(labelCode); }

QStringList Region::clickAreaNames() const
{
    QStringList names;
    for (int area = firstClickArea; area <= lastClickArea; ++area)
        names << QStringLiteral("Command%1").arg(area);
    return names;
}

std::span<const Region> regions() { return kRegions; }

const Region* regionForField(QStringView presenceField)
{
    for (const Region& region : kRegions) {
        if (presenceField == QLatin1String(region.presenceField))
            return &region;
    }
    return nullptr;
}

const Region* regionForCaption(QStringView caption)
{
    for (const Region& region : kRegions) {
        if (caption == region.captionText())
            return &region;
    }
    return nullptr;
}

const Region* regionForClickArea(QStringView objectName)
{
    if (!objectName.startsWith(u"Command"))
        return nullptr;
    const QStringView digits = objectName.sliced(7);
    bool ok = false;
    const int area = digits.toInt(&ok);
    // "Command017" or "Command+5" are not click areas.
    if (!ok || digits.isEmpty() || !digits.front().isDigit() || digits.front() == u'0')
        return nullptr;
    for (const Region& region : kRegions) {
        if (area >= region.firstClickArea && area <= region.lastClickArea)
            return &region;
    }
    return nullptr;
}

QStringList regionFilterEntries()
{
    QStringList captions;
    for (const Region& region : kRegions)
        captions << region.captionText();
    std::sort(captions.begin(), captions.end());
    captions.prepend(QString());
    return captions;
}

QString fieldForFilterEntry(QStringView entry)
{
    const Region* region = regionForCaption(entry);
    return region ? region->field() : QString();
}

Presence presenceOf(QStringView value)
{
    const QString stored = trimmedRight(value);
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
    if (withIslands) {
        values.emplace_back(macroAreaField(Sicily), sicil);
        values.emplace_back(macroAreaField(Sardinia), sard);
    }
    return values;
}

MacroAreaCodes macroAreaCodes(const PresenceOf& presence)
{
    MacroAreaCodes codes;
    for (const Region& region : kRegions) {
        if (!isPresent(presence(region.field())))
            continue;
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
