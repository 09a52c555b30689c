/*
 * Turns the Italian filter choices into conditions on the rows of carabidae and passes them to the
 * base class, which refills elenco. The setters only store a choice in filter_, so a new choice
 * selects nothing until rebuild() runs. build() is the pass made at load: it asks for one fixed
 * order and does not read filter_. The lists offered by the panel depend on the same filter_,
 * through the levels given by cascadeLevels().
 */
#include "italianchecklist.h"

#include "worldchecklist.h"

#include "data/layouts.h"

namespace model {

ItalianChecklist::ItalianChecklist(dbf::Table& carabidae, EditPath& edits, RefreshFlags& flags)
    : Checklist(Side::Italian, carabidae, data::elencoTags(), QStringLiteral("elenco"), QStringLiteral("idcarab"),
                edits, flags)
{
}

QString ItalianChecklist::tagFor(int orderBy) const
{
    // orderBy counts from 1 and must stay within 1 to 3: the 2 set by build() takes tags[1],
    // "taxa".
    static const char* const tags[] = {"Base", "taxa", "taxon"};
    return QString::fromLatin1(tags[orderBy - 1]);
}

void ItalianChecklist::build()
{
    setOrderBy(2);
    RowConditions conditions(table(), digest());
    conditions.beginsWith(u"ordine", QStringLiteral("Coleoptera"));
    const Selection selection = rebuildWith(conditions);
    list().goFirst();
    setLoadCounters(selection);
}

void ItalianChecklist::rebuild()
{
    // A level left blank adds no condition, because queryMatch() returns at once on a text that
    // trims to nothing.
    RowConditions conditions(table(), digest());
    conditions.queryMatch(u"ordine", filter_.order);
    conditions.queryMatch(u"famiglia", filter_.family);
    conditions.queryMatch(u"subfam", filter_.subfamily);
    conditions.queryMatch(u"genere", filter_.genus);
    conditions.queryMatch(u"subgen", filter_.subgenus);
    conditions.taxonContains(filter_.text);
    if (!filter_.region.trimmed().isEmpty() && !filter_.regionField.isEmpty())
        conditions.isOne(filter_.regionField);
    conditions.collectionState(filter_.state);
    conditions.withoutDeletedTaxa();
    rebuildWith(conditions);
}

void ItalianChecklist::setOrder(const QString& order)
{
    filter_.order = order;
    setFamily(QString());
}


void ItalianChecklist::setRegion(const QString& regionName)
{
    filter_.region = regionName;
    // A name without a field keeps the earlier field. rebuild() therefore tests the name too, so
    // that after a blank choice the kept field filters nothing.
    const QString field = regionFieldFor(regionName);
    if (!field.isEmpty())
        filter_.regionField = field;
}

void ItalianChecklist::clearRegion()
{
    filter_.region.clear();
    filter_.regionField.clear();
}

std::vector<std::pair<const char16_t*, const QString*>> ItalianChecklist::cascadeLevels() const
{
    // From the widest level to the narrowest. The number given to cascade() below is how many of
    // these, from the top, narrow a list: 3 for genera() means order, family and subfamily. The
    // pointers lead into filter_ and so show its current values.
    return {{u"ordine", &filter_.order}, {u"famiglia", &filter_.family}, {u"subfam", &filter_.subfamily},
            {u"genere", &filter_.genus}};
}

QStringList ItalianChecklist::orders() { return cascade(u"ordine", 0); }
QStringList ItalianChecklist::families() { return cascade(u"famiglia", 1); }
QStringList ItalianChecklist::allFamilies() { return cascade(u"famiglia", 0); }
QStringList ItalianChecklist::subfamilies() { return cascade(u"subfam", 2); }
QStringList ItalianChecklist::genera() { return cascade(u"genere", 3); }
QStringList ItalianChecklist::subgenera() { return cascade(u"subgen", 4); }

bool ItalianChecklist::hasOdonata()
{
    const QStringList present = orders();
    return present.contains(QStringLiteral("Odonata"));
}

std::optional<int> ItalianChecklist::twinRow(int row, QStringView) const
{
    // Until setWorld() has supplied the world list no row has a twin. The match goes by the row's
    // name, whichever field is asked about.
    if (!world_)
        return std::nullopt;
    return allineaTarget(nameOf(row), world_->table());
}

} // namespace model
