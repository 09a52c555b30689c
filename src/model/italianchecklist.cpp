#include "italianchecklist.h"

#include "worldchecklist.h"

#include "model/tally.h"
#include "data/layouts.h"

namespace model {

ItalianChecklist::ItalianChecklist(dbf::Table& carabidae, RefreshFlags& flags)
    : Checklist(carabidae, data::elencoTags(), QStringLiteral("elenco"),
                QStringLiteral("idcarab"), flags)
{
}

QString ItalianChecklist::tagFor(int orderBy) const
{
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
    const QString field = regionFieldFor(regionName);
    if (!field.isEmpty())
        filter_.regionField = field;
}

void ItalianChecklist::clearRegion()
{
    filter_.region.clear();
    filter_.regionField.clear();
}

QStringList ItalianChecklist::cascade(QStringView field, int levels)
{
    RowConditions conditions(table(), digest());
    const QString* values[] = {&filter_.order, &filter_.family, &filter_.subfamily, &filter_.genus};
    const char16_t* fields[] = {u"ordine", u"famiglia", u"subfam", u"genere"};
    for (int i = 0; i < levels; ++i)
        conditions.queryMatch(fields[i], *values[i]);
    return distinctValues(table(), field, conditions);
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

bool ItalianChecklist::currentHeld() const
{
    const int row = current();
    return row >= 0 && listLogical(row, u"in_coll");
}

void ItalianChecklist::align(int row)
{
    if (world_)
        allinea(nameOf(row), holdingsOfRow(row), world_->table(), &world_->list());
    flags_.wgridrefresh = true;
}

EditResult ItalianChecklist::setInCollection(bool held)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, u"in_coll", held))
        return EditResult::Unchanged;
    writeThrough(row, {"in_coll", "collnote"});
    align(row);
    return EditResult::Written;
}

EditResult ItalianChecklist::setCount(const QString& count)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, u"numero", count))
        return EditResult::Unchanged;
    // A count ticks the collection box; a cleared count never unticks it.
    if (model::leadingNumber(count) > 0 || count.contains(u'+'))
        changeListValue(row, u"in_coll", true);
    writeThrough(row, {"numero", "in_coll"});
    align(row);
    return EditResult::Written;
}

EditResult ItalianChecklist::editHolding(QStringView field, const QString& value,
                                         std::initializer_list<const char*> written)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, field, value))
        return EditResult::Unchanged;
    writeThrough(row, written);
    align(row);
    return EditResult::Written;
}

EditResult ItalianChecklist::setMales(const QString& males) { return editHolding(u"in_collm", males, {"in_collm"}); }
EditResult ItalianChecklist::setFemales(const QString& females)
{
    return editHolding(u"in_collf", females, {"in_collf"});
}
EditResult ItalianChecklist::setBox(const QString& box) { return editHolding(u"posiz", box, {"posiz"}); }

EditResult ItalianChecklist::setOffer(const QString& offer)
{
    if (!currentHeld())
        return EditResult::Refused;
    return editHolding(u"offer", offer, {"offer"});
}

} // namespace model
