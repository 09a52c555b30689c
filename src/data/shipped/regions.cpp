/*
 * Holds the fixed table of regions and translates between the three names each one has. The three
 * public lookups share lookUp(), which takes the column to search and the column to return as
 * member pointers. The table is constant, so no call depends on an earlier one.
 */
#include "data/shipped/regions.h"

#include <array>

namespace data::shipped {

namespace {

constexpr std::array<ShippedRegion, 20> kRegions{{
    {"valdao", "aosta-valley", "Valle d'Aosta/Vallée d'Aoste"},
    {"piem", "piedmont", "Piemonte"},
    {"lomb", "lombardy", "Lombardia"},
    {"trent", "trentino-south-tyrol", "Trentino-Alto Adige/Südtirol"},
    {"ven", "veneto", "Veneto"},
    {"fvg", "friuli-venezia-giulia", "Friuli-Venezia Giulia"},
    {"lig", "liguria", "Liguria"},
    {"emilrom", "emilia-romagna", "Emilia-Romagna"},
    {"tosc", "tuscany", "Toscana"},
    {"umb", "umbria", "Umbria"},
    {"mar", "marche", "Marche"},
    {"lazio", "lazio", "Lazio"},
    {"abr", "abruzzo", "Abruzzo"},
    {"mol", "molise", "Molise"},
    {"camp", "campania", "Campania"},
    {"puglia", "apulia", "Puglia"},
    {"basil", "basilicata", "Basilicata"},
    {"calab", "calabria", "Calabria"},
    {"sic", "sicily", "Sicilia"},
    {"sar", "sardinia", "Sardegna"},
}};

// The comparison is exact, case and accents included: searching mapId for "piedmont" and returning
// presenceField gives "piem", while "Piedmont" gives an empty string.
template <typename Key, typename Value>
QString lookUp(QStringView wanted, Key key, Value value)
{
    for (const ShippedRegion& region : kRegions) {
        if (wanted == QString::fromUtf8(region.*key))
            return QString::fromUtf8(region.*value);
    }
    return {};
}

} // namespace

// The span points at static storage, so callers may keep it for the life of the program.
std::span<const ShippedRegion> shippedRegions()
{
    return kRegions;
}

QString presenceFieldForMapId(QStringView mapId)
{
    return lookUp(mapId, &ShippedRegion::mapId, &ShippedRegion::presenceField);
}

QString mapIdForPresenceField(QStringView presenceField)
{
    return lookUp(presenceField, &ShippedRegion::presenceField, &ShippedRegion::mapId);
}

QString presenceFieldForListName(QStringView listName)
{
    return lookUp(listName, &ShippedRegion::listName, &ShippedRegion::presenceField);
}

} // namespace data::shipped
