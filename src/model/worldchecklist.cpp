/*
 * Builds the world working list and rebuilds it from the filter panel. Filter choices are only
 * stored when set; rebuild() turns them into row conditions and hands these to the base class.
 * Ticking or unticking the hiding of subspecies rebuilds nothing: it switches to another ordering
 * of the same list. The link to the Italian checklist may be null, and then no twin row is found.
 */
#include "worldchecklist.h"

#include "italianchecklist.h"
#include "worldlookup.h"

#include "data/layouts.h"

namespace model {

WorldChecklist::WorldChecklist(dbf::Table& wcarabidae, EditPath& edits, RefreshFlags& flags)
    : Checklist(Side::World, wcarabidae, data::welencoTags(), QStringLiteral("welenco"), QStringLiteral("idwcarab"),
                edits, flags)
{
}

QString WorldChecklist::tagFor(int orderBy) const
{
    // orderBy must lie in 1 to 3, as it is used as an index less one: 2 gives "taxa1", or "taxa2"
    // while subspecies are hidden.
    static const char* const stems[] = {"base", "taxa", "specie"};
    return QString::fromLatin1(stems[orderBy - 1]) + (hideSubspecies_ ? u'2' : u'1');
}

void WorldChecklist::build()
{
    // The load starts without any filter condition, unlike rebuild().
    setOrderBy(2);
    const Selection selection = rebuildWith(RowConditions(table(), digest()));
    list().goFirst();
    setLoadCounters(selection);
}

void WorldChecklist::rebuild()
{
    RowConditions conditions(table(), digest());
    conditions.queryMatch(u"famiglia", filter_.family);
    conditions.queryMatch(u"subfam", filter_.subfamily);
    conditions.queryMatch(u"genere", filter_.genus);
    conditions.queryMatch(u"subgen", filter_.subgenus);
    conditions.collectionState(filter_.state);
    // Two-character values: "EI", "IM" and "M" are not Italy and Europe.
    if (filter_.area == AreaChoice::ItalyEurope)
        conditions.oneOf(u"area", {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("IE")});
    else if (filter_.area == AreaChoice::Italy)
        conditions.oneOf(u"area", {QStringLiteral("I")});
    conditions.taxonContains(filter_.text);
    conditions.withoutDeletedTaxa();
    // Once the marks are to be kept, the second argument is false and selez is left alone.
    rebuildWith(conditions, !keepMarks_);
}

void WorldChecklist::setArea(AreaChoice area) { filter_.area = area; }

std::vector<std::pair<const char16_t*, const QString*>> WorldChecklist::cascadeLevels() const
{
    // Ordered from the widest level down; the number each list below passes to cascade() is its
    // own depth in this order.
    return {{u"famiglia", &filter_.family}, {u"subfam", &filter_.subfamily}, {u"genere", &filter_.genus}};
}

QStringList WorldChecklist::families() { return cascade(u"famiglia", 0); }
QStringList WorldChecklist::subfamilies() { return cascade(u"subfam", 1); }
QStringList WorldChecklist::genera() { return cascade(u"genere", 2); }
QStringList WorldChecklist::subgenera() { return cascade(u"subgen", 3); }

void WorldChecklist::setSubspeciesHidden(bool hidden)
{
    hideSubspecies_ = hidden;
    list().setOrdering(tagFor(orderBy()));
}

bool WorldChecklist::goToItalianTaxon(const TaxonName& italian, data::handover::WorldMatch match)
{
    // Searching in the order of the current ordering makes the hit the first one as the user sees
    // the rows.
    const int row = firstWorldMatch(italian, match, list(), &list().order());
    if (row < 0)
        return false;
    list().setCurrent(row);
    return true;
}

std::optional<int> WorldChecklist::twinRow(int row, QStringView field) const
{
    // Only taxa of the Italian fauna carry their counts across; the tick always goes.
    if (!italian_ || (field != u"in_coll" && !listText(row, u"area").contains(u'I')))
        return std::nullopt;
    return wallineaTarget(nameOf(row), italian_->table());
}

} // namespace model
