/*
 * Finds the world row that corresponds to an Italian taxon. firstWorldMatch searches at one given
 * depth, and trovainworld tries the depths from subspecies to genus until one succeeds. Both
 * return list rows, not positions in the order.
 */
#include "worldlookup.h"

#include "data/rules.h"

#include <stdexcept>

namespace model {
namespace {

using data::handover::WorldMatch;

int requireField(const dbf::Schema& schema, QStringView name)
{
    const int field = schema.indexOf(name);
    if (field < 0)
        throw std::invalid_argument("record lacks field " + name.toString().toStdString());
    return field;
}

// The direction matters: the stored name may be longer than the given one, not shorter. An empty
// given name matches every stored one.
bool nameBeginsWith(QStringView stored, QStringView given)
{
    return data::trimRight(stored).startsWith(data::trimRight(given));
}

// Looks the columns up once per search instead of once per row, and throws when one is missing.
struct NameFields {
    explicit NameFields(const dbf::Schema& schema)
        : genere(requireField(schema, u"genere")), subgen(requireField(schema, u"subgen")),
          specie(requireField(schema, u"specie")), subsp(requireField(schema, u"subsp"))
    {
    }
    int genere, subgen, specie, subsp;
};

bool matches(const dbf::RecordView& row, const NameFields& fields, const TaxonName& italian, WorldMatch depth)
{
    // The genus has to match at every depth; the cases below only add to it.
    if (!nameBeginsWith(row.text(fields.genere), italian.genus))
        return false;
    switch (depth) {
    case WorldMatch::Subspecies:
        return nameBeginsWith(row.text(fields.specie), italian.species)
               && nameBeginsWith(row.text(fields.subsp), italian.subspecies);
    case WorldMatch::Species:
        return nameBeginsWith(row.text(fields.specie), italian.species);
    case WorldMatch::Subgenus:
        return nameBeginsWith(row.text(fields.subgen), italian.subgenus);
    case WorldMatch::Genus:
        return true;
    case WorldMatch::NotFound:
        break;
    }
    return false;
}

} // namespace

int firstWorldMatch(const TaxonName& italian, WorldMatch depth, const dbf::RecordSource& welenco,
                    const std::vector<int>* order)
{
    if (depth == WorldMatch::NotFound)
        return -1;
    const int count = order ? int(order->size()) : welenco.rowCount();
    // Must come before front(), which is undefined on an empty order.
    if (count == 0)
        return -1;
    const int first = order ? order->front() : 0;
    const NameFields fields(welenco.row(first).schema());
    for (int position = 0; position < count; ++position) {
        const int row = order ? (*order)[size_t(position)] : position;
        const dbf::RecordView view = welenco.row(row);
        // The first live match in the given order wins, so another ordering can lead to another
        // row.
        if (!view.isDeleted() && matches(view, fields, italian, depth))
            return row;
    }
    return -1;
}

WorldLookup trovainworld(const TaxonName& italian, const dbf::RecordSource& welenco, const std::vector<int>* order)
{
    WorldMatch depths[] = {WorldMatch::Subspecies, WorldMatch::Species, WorldMatch::Subgenus, WorldMatch::Genus};
    // Each depth scans the whole list before the next is tried, so a species match in the last row
    // beats a genus match in the first.
    for (const WorldMatch depth : depths) {
        // An empty subspecies would match any stored one, and a plain species match would be
        // reported as a subspecies match.
        if (depth == WorldMatch::Subspecies && italian.subspecies.trimmed().isEmpty())
            continue;
        const int row = firstWorldMatch(italian, depth, welenco, order);
        if (row >= 0)
            return {depth, row};
    }
    return {};
}

} // namespace model
