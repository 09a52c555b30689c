/*
 * Keeps the regions in one compile-time array and answers look-ups from it. The for... functions
 * share one linear search over a chosen text member, and the pointers they return lead into that
 * array, so they stay valid for the whole run and must not be freed. The list functions build
 * fresh string lists, and a filter entry goes back to its field through the same search by
 * caption.
 */
#include "regions.h"

#include <algorithm>
#include <array>

namespace data::regions {
namespace {

using enum MacroArea;

// The carabidae layout orders the northern fields otherwise than the map
// (Veneto before Friuli, Liguria last of the north), hence the last column.
constexpr std::array<Region, 20> kRegions{{
    {1, "Valle d'Aosta", "Ao", "Ao", 1, 1, "valdao", North, "aosta-valley", "Valle d'Aosta/Vallée d'Aoste", 1},
    {2, "Piemonte", "Pi", "Pi", 2, 2, "piem", North, "piedmont", "Piemonte", 2},
    {3, "Liguria", "Li", "Li", 3, 3, "lig", North, "liguria", "Liguria", 7},
    {4, "Lombardia", "Lo", "Lo", 4, 4, "lomb", North, "lombardy", "Lombardia", 3},
    {5, "Trentino A.A", "Tr", "Tr", 5, 5, "trent", North, "trentino-south-tyrol", "Trentino-Alto Adige/Südtirol", 4},
    {6, "Friuli V.G.", "Fvg", "FVG", 6, 6, "fvg", North, "friuli-venezia-giulia", "Friuli-Venezia Giulia", 6},
    {7, "Veneto", "Ve", "Ve", 7, 7, "ven", North, "veneto", "Veneto", 5},
    {8, "Emilia Romagna", "ER", "ER", 8, 8, "emilrom", South, "emilia-romagna", "Emilia-Romagna", 8},
    {9, "Toscana", "To", "To", 9, 9, "tosc", South, "tuscany", "Toscana", 9},
    {10, "Umbria", "Um", "Um", 10, 10, "umb", South, "umbria", "Umbria", 10},
    {11, "Marche", "Ma", "Ma", 11, 11, "mar", South, "marche", "Marche", 11},
    {12, "Lazio", "La", "La", 12, 12, "lazio", South, "lazio", "Lazio", 12},
    {13, "Abruzzo", "Ab", "Ab", 13, 13, "abr", South, "abruzzo", "Abruzzo", 13},
    {14, "Molise", "Mo", "Mo", 14, 14, "mol", South, "molise", "Molise", 14},
    {15, "Campania", "Cam", "Ca", 15, 15, "camp", South, "campania", "Campania", 15},
    {16, "Puglia", "Pu", "Pu", 16, 18, "puglia", South, "apulia", "Puglia", 16},
    {17, "Basilicata", "Ba", "Ba", 19, 19, "basil", South, "basilicata", "Basilicata", 17},
    {18, "Calabria", "Cal", "Cal", 20, 20, "calab", South, "calabria", "Calabria", 18},
    {19, "Sicilia", "Si", "Si", 21, 21, "sic", Sicily, "sicily", "Sicilia", 19},
    {20, "Sardegna", "Sa", "Sa", 22, 22, "sar", Sardinia, "sardinia", "Sardegna", 20},
}};

// name is a pointer to a text member of Region, so one loop serves the four look-ups. The first
// match wins. No member searched this way is empty in any row, so empty input gives nullptr.
template <typename Name>
const Region* find(QStringView wanted, Name name)
{
    for (const Region& region : kRegions) {
        // The table text is read as UTF-8 because some list names hold accented letters, as in
        // "Vallée d'Aoste".
        if (wanted == QString::fromUtf8(region.*name))
            return &region;
    }
    return nullptr;
}

} // namespace

QString Region::captionText() const { return QString::fromUtf8(caption); }
QString Region::field() const { return QString::fromLatin1(presenceField); }
// Bilingual names are cut at the slash, so "Trentino-Alto Adige/Südtirol" gives "Trentino-Alto
// Adige"; a name without a slash comes back whole.
QString Region::storedName() const { return QString::fromUtf8(listName).section(u'/', 0, 0).trimmed(); }

std::span<const Region> all() { return kRegions; }

const Region* forField(QStringView presenceField) { return find(presenceField, &Region::presenceField); }
const Region* forCaption(QStringView caption) { return find(caption, &Region::caption); }
const Region* forMapId(QStringView mapId) { return find(mapId, &Region::mapId); }
// Expects the full list spelling, slash included. The result of storedName does not find its
// region here when the list name is bilingual.
const Region* forListName(QStringView listName) { return find(listName, &Region::listName); }

QStringList presenceFields()
{
    // Liguria comes third here but seventh in data::regionFields, so this order must not be used
    // to lay out the columns of carabidae.
    QStringList fields;
    for (const Region& region : kRegions)
        fields << region.field();
    return fields;
}

QStringList filterEntries()
{
    QStringList captions;
    for (const Region& region : kRegions)
        captions << region.captionText();
    // Sorting loses the map order: Abruzzo comes first and Veneto last. A position in this list is
    // therefore no region number, and an entry has to be resolved by its text.
    std::sort(captions.begin(), captions.end());
    captions.prepend(QString());
    return captions;
}

QString fieldForFilterEntry(QStringView entry)
{
    // The blank entry equals no caption, so it takes the same path as an unknown one and yields an
    // empty field name.
    const Region* region = forCaption(entry);
    return region ? region->field() : QString();
}

} // namespace data::regions
