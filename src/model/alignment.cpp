/*
 * Finds the row of one checklist that matches a taxon of the other, and carries collection data
 * between records, Holdings and the value lists that a row write takes. A search encodes the
 * trimmed names in the code page of the table searched, then scans its rows from the top and
 * compares stored bytes. Both directions share that scan and differ only in how they treat the
 * subspecies. Nothing here writes to a table: the caller passes on what alignedValues returns.
 */
#include "alignment.h"

#include "data/rules.h"

#include <optional>

namespace model {
namespace {

// Trimmed names in the code page of the rows searched; nullopt when a name
// holds a character the table cannot store (then nothing can match it).
struct StoredName {
    QByteArray genus;
    QByteArray species;
    QByteArray subspecies;
};

std::optional<StoredName> storedName(const TaxonName& taxon, const dbf::CodePage& codePage)
{
    const auto genus = data::encodeForComparison(taxon.genus.trimmed(), codePage);
    const auto species = data::encodeForComparison(taxon.species.trimmed(), codePage);
    const auto subspecies = data::encodeForComparison(taxon.subspecies.trimmed(), codePage);
    if (!genus || !species || !subspecies)
        return std::nullopt;
    return StoredName{*genus, *species, *subspecies};
}

enum class SubspeciesRule { ExactWhenGiven, BeginsWith };

int firstMatch(const dbf::RecordSource& rows, const dbf::Schema& schema, const StoredName& name,
               SubspeciesRule rule)
{
    const int genus = schema.indexOf(u"genere");
    const int species = schema.indexOf(u"specie");
    const int subspecies = schema.indexOf(u"subsp");
    // A table lacking one of the three name fields gives -1, which callers cannot tell from a
    // search without a match.
    if (genus < 0 || species < 0 || subspecies < 0)
        return -1;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r) {
        const dbf::RecordView row = rows.row(r);
        if (row.isDeleted())
            continue;
        if (data::trimmedBytes(row.raw(genus)) != name.genus || data::trimmedBytes(row.raw(species)) != name.species)
            continue;
        const QByteArrayView sub = data::trimmedBytes(row.raw(subspecies));
        // Given "al" and a stored "alpinus", BeginsWith takes the row and ExactWhenGiven does not.
        // With no subspecies given, ExactWhenGiven takes the first row of that genus and species,
        // whatever its subspecies.
        const bool subspeciesMatches = rule == SubspeciesRule::BeginsWith
                                           ? data::beginsWith(sub, name.subspecies)
                                           : name.subspecies.isEmpty() || sub == name.subspecies;
        if (subspeciesMatches)
            return r;
    }
    return -1;
}

} // namespace

TaxonName taxonNameOf(const dbf::RecordView& row)
{
    const auto text = [&](QStringView field) {
        const int i = row.schema().indexOf(field);
        return i < 0 ? QString() : row.trimmed(i);
    };
    return {text(u"genere"), text(u"subgen"), text(u"specie"), text(u"subsp")};
}

Holdings holdingsOf(const dbf::RecordView& row)
{
    const auto value = [&](QStringView field) { return row.value(field); };
    const int inColl = row.schema().indexOf(u"in_coll");
    // The values are matched to the members of Holdings by position, so this order must follow the
    // declaration.
    return {inColl >= 0 && row.logical(inColl), value(u"numero"), value(u"in_collm"), value(u"in_collf"),
            value(u"offer"),                    value(u"posiz"),  value(u"collnote")};
}

// Works on its own copy. Fields not named here are passed over, collnote among them, so the note
// stays the one read from the row.
Holdings withValues(Holdings holdings, const dbf::RowValues& values)
{
    for (const auto& [field, value] : values) {
        if (field == u"in_coll")
            holdings.inCollection = value.toBool();
        else if (field == u"numero")
            holdings.count = value;
        else if (field == u"in_collm")
            holdings.males = value;
        else if (field == u"in_collf")
            holdings.females = value;
        else if (field == u"offer")
            holdings.offer = value;
        else if (field == u"posiz")
            holdings.box = value;
    }
    return holdings;
}

dbf::RowValues alignedValues(const Holdings& h)
{
    // These six go across even when blank, so clearing a count on one side clears it on the other.
    dbf::RowValues values{
        {QStringLiteral("in_coll"), h.inCollection}, {QStringLiteral("numero"), h.count},
        {QStringLiteral("in_collm"), h.males},       {QStringLiteral("in_collf"), h.females},
        {QStringLiteral("offer"), h.offer},          {QStringLiteral("posiz"), h.box},
    };
    // A tick on one side must not wipe the note typed on the other.
    if (!h.note.toString().trimmed().isEmpty())
        values.emplace_back(QStringLiteral("collnote"), h.note);
    return values;
}

int allineaTarget(const TaxonName& taxon, const dbf::Table& wcarabidae)
{
    // The code page must be that of the table searched, because bytes are compared. A name it
    // cannot encode gives -1 without a scan.
    const std::optional<StoredName> name = storedName(taxon, wcarabidae.codePage());
    return name ? firstMatch(wcarabidae, wcarabidae.schema(), *name, SubspeciesRule::ExactWhenGiven) : -1;
}

int wallineaTarget(const TaxonName& taxon, const dbf::Table& carabidae)
{
    const std::optional<StoredName> name = storedName(taxon, carabidae.codePage());
    return name ? firstMatch(carabidae, carabidae.schema(), *name, SubspeciesRule::BeginsWith) : -1;
}

} // namespace model
