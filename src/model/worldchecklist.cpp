#include "worldchecklist.h"

#include "italianchecklist.h"

#include "model/tally.h"
#include "data/layouts.h"

namespace model {
namespace {

// The welenco tags, as data::welencoTags() describes them; built here because
// that function reads its key lists after their lifetime has ended.
std::vector<dbf::IndexTag> worldListTags()
{
    const QStringList keys[] = {
        {QStringLiteral("famiglia"), QStringLiteral("subfam"), QStringLiteral("taxa"), QStringLiteral("specie")},
        {QStringLiteral("taxa"), QStringLiteral("specie"), QStringLiteral("famiglia"), QStringLiteral("subfam")},
        {QStringLiteral("specie"), QStringLiteral("famiglia"), QStringLiteral("subfam"), QStringLiteral("taxa")},
    };
    const char* const stems[] = {"base", "taxa", "specie"};
    std::vector<dbf::IndexTag> tags;
    for (int i = 0; i < 3; ++i) {
        const QString stem = QString::fromLatin1(stems[i]);
        tags.push_back(dbf::IndexTag{stem + u'1', keys[i], {}, false});
        tags.push_back(dbf::IndexTag{stem + u'2', keys[i], data::isSpeciesOrNominotypical, false});
    }
    return tags;
}

} // namespace

WorldChecklist::WorldChecklist(dbf::Table& wcarabidae, RefreshFlags& flags)
    : Checklist(wcarabidae, worldListTags(), QStringLiteral("welenco"),
                QStringLiteral("idwcarab"), flags)
{
}

QString WorldChecklist::tagFor(int orderBy) const
{
    static const char* const stems[] = {"base", "taxa", "specie"};
    return QString::fromLatin1(stems[orderBy - 1]) + (hideSubspecies_ ? u'2' : u'1');
}

void WorldChecklist::build()
{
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
    rebuildWith(conditions, true);
}

void WorldChecklist::setArea(AreaChoice area) { filter_.area = area; }

QStringList WorldChecklist::cascade(QStringView field, int levels)
{
    RowConditions conditions(table(), digest());
    const QString* values[] = {&filter_.family, &filter_.subfamily, &filter_.genus};
    const char16_t* fields[] = {u"famiglia", u"subfam", u"genere"};
    for (int i = 0; i < levels; ++i)
        conditions.queryMatch(fields[i], *values[i]);
    return distinctValues(table(), field, conditions);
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
    using data::handover::WorldMatch;
    const QString genus = QStringLiteral("genere");
    switch (match) {
    case WorldMatch::Subspecies:
        return goToFirstBeginningWith({{genus, italian.genus},
                                       {QStringLiteral("specie"), italian.species},
                                       {QStringLiteral("subsp"), italian.subspecies}});
    case WorldMatch::Species:
        return goToFirstBeginningWith({{genus, italian.genus}, {QStringLiteral("specie"), italian.species}});
    case WorldMatch::Subgenus:
        return goToFirstBeginningWith({{genus, italian.genus}, {QStringLiteral("subgen"), italian.subgenus}});
    case WorldMatch::Genus:
        return goToFirstBeginningWith({{genus, italian.genus}});
    case WorldMatch::NotFound:
        break;
    }
    return false;
}

void WorldChecklist::align(int row)
{
    if (italian_)
        wallinea(nameOf(row), holdingsOfRow(row), italian_->table());
    flags_.igridrefresh = true;
}

EditResult WorldChecklist::editHolding(QStringView field, const QString& value,
                                       std::initializer_list<const char*> written, bool alignAlways)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, field, value))
        return EditResult::Unchanged;
    writeThrough(row, written);
    // Only taxa of the Italian fauna carry their counts across.
    if (alignAlways || listText(row, u"area").contains(u'I'))
        align(row);
    return EditResult::Written;
}

EditResult WorldChecklist::setInCollection(bool held)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, u"in_coll", held))
        return EditResult::Unchanged;
    writeThrough(row, {"in_coll", "collnote"});
    align(row); // whatever the area
    return EditResult::Written;
}

EditResult WorldChecklist::setCount(const QString& count)
{
    const int row = editableRow();
    if (row < 0)
        return EditResult::Refused;
    if (!changeListValue(row, u"numero", count))
        return EditResult::Unchanged;
    if (model::leadingNumber(count) > 0 || count.contains(u'+'))
        changeListValue(row, u"in_coll", true);
    writeThrough(row, {"in_coll", "collnote", "numero"});
    if (listText(row, u"area").contains(u'I'))
        align(row);
    return EditResult::Written;
}

EditResult WorldChecklist::setMales(const QString& males)
{
    return editHolding(u"in_collm", males, {"in_collm"}, false);
}
EditResult WorldChecklist::setFemales(const QString& females)
{
    return editHolding(u"in_collf", females, {"in_collf"}, false);
}
EditResult WorldChecklist::setBox(const QString& box) { return editHolding(u"posiz", box, {"posiz"}, false); }

EditResult WorldChecklist::setOffer(const QString& offer)
{
    const int row = editableRow();
    if (row < 0 || !listLogical(row, u"in_coll"))
        return EditResult::Refused;
    return editHolding(u"offer", offer, {"offer"}, false);
}

} // namespace model
