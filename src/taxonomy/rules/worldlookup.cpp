/*
 * Looks for an Italian taxon in the world list by trying depths from the subspecies to the genus
 * alone and returning the first depth that yields a row. Each depth is a separate linear scan:
 * trovainworld calls firstWorldMatch, which walks the rows and puts those not deleted to matches.
 * Names are compared as prefixes, so an empty Italian name fits whatever is stored, and the choice
 * of depths has to allow for that.
 */
#include "taxonomy/rules/worldlookup.h"

#include "taxonomy/rules/names.h"

#include <stdexcept>

namespace taxonomy::rules {
namespace {

using data::handover::WorldMatch;

// Fails with an exception instead of letting -1 reach the row accessors as a column.
int requireField(const dbf::Schema& schema, QStringView name)
{
    const int field = schema.indexOf(name);
    if (field < 0)
        throw std::invalid_argument("record lacks field " + name.toString().toStdString());
    return field;
}

struct NameFields {
    explicit NameFields(const dbf::Schema& schema)
        : genere(requireField(schema, u"genere")), subgen(requireField(schema, u"subgen")),
          specie(requireField(schema, u"specie")), subsp(requireField(schema, u"subsp"))
    {
    }
    int genere, subgen, specie, subsp;
};

bool matches(const dbf::RecordView& row, const NameFields& fields, const TaxonNames& italian, WorldMatch depth)
{
    if (!nameBeginsWith(row.text(fields.genere), italian.genere))
        return false;
    switch (depth) {
    case WorldMatch::Subspecies:
        // The subgenus plays no part at this depth. By the prefix rule an Italian "rossi" also
        // meets a stored "rossii".
        return nameBeginsWith(row.text(fields.specie), italian.specie)
               && nameBeginsWith(row.text(fields.subsp), italian.subsp);
    case WorldMatch::Species:
        return nameBeginsWith(row.text(fields.specie), italian.specie);
    case WorldMatch::Subgenus:
        return nameBeginsWith(row.text(fields.subgen), italian.subgen);
    case WorldMatch::Genus:
        return true;
    case WorldMatch::NotFound:
        break;
    }
    return false;
}

} // namespace

TaxonNames TaxonNames::of(const dbf::RecordView& row)
{
    const NameFields fields(row.schema());
    return {row.trimmed(fields.genere), row.trimmed(fields.subgen), row.trimmed(fields.specie),
            row.trimmed(fields.subsp)};
}

int firstWorldMatch(const TaxonNames& italian, WorldMatch depth, const dbf::RecordSource& welenco,
                    const dbf::Index* ordering)
{
    if (depth == WorldMatch::NotFound)
        return -1;
    const int count = ordering ? ordering->size() : welenco.rowCount();
    if (count == 0)
        return -1;
    // The columns are looked up once, from the first row's schema. The empty case must have
    // returned by now, since front() on an empty ordering is undefined.
    const int first = ordering ? ordering->order().front() : 0;
    const NameFields fields(welenco.row(first).schema());
    for (int position = 0; position < count; ++position) {
        const int row = ordering ? ordering->order()[size_t(position)] : position;
        const dbf::RecordView view = welenco.row(row);
        if (!view.isDeleted() && matches(view, fields, italian, depth))
            return row;
    }
    return -1;
}

WorldLookup trovainworld(const TaxonNames& italian, const dbf::RecordSource& welenco, const dbf::Index* ordering)
{
    WorldMatch depths[] = {WorldMatch::Subspecies, WorldMatch::Species, WorldMatch::Subgenus, WorldMatch::Genus};
    for (const WorldMatch depth : depths) {
        // An empty subspecies would match every stored one, and a plain species match would then
        // be reported as Subspecies.
        if (depth == WorldMatch::Subspecies && trimBlanks(italian.subsp).isEmpty())
            continue;
        const int row = firstWorldMatch(italian, depth, welenco, ordering);
        if (row >= 0)
            return {depth, row};
    }
    return {};
}

} // namespace taxonomy::rules
