#pragma once
#include "taxonomy/rules/message.h"

#include "platform/dbf/rowset.h"
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

// The composed display fields as an editing window writes them, and the check
// that what it is about to write fits the row. The composition rules
// themselves are data::composeTaxa, composeItalianTaxon and composeWorldTaxon.
namespace model {
class WorkingList;
}

namespace taxonomy::rules {

struct ComposedNames {
    QString taxa;
    QString taxon;
    bool operator==(const ComposedNames&) const = default;
};

// Names of an Italian row: a species-level row has no subspecies, and its
// taxon carries the species author; a subspecies carries its own author only.
// A window holding one author for the lowest rank (the modify window) passes
// it as both authors: taxon is then species, subspecies and author, with the
// blank of an empty subspecies collapsed.
struct ItalianNames {
    QString genere;
    QString subgen;
    QString specie;
    QString autspec;
    QString subsp;
    QString autsubsp;
};

// Names of a world row: one author, that of the lowest rank the row names.
struct WorldNames {
    QString genere;
    QString subgen;
    QString specie;
    QString subsp;
    QString autore;
};

ComposedNames composeItalian(const ItalianNames& names);
ComposedNames composeWorld(const WorldNames& names);

// The names trimmed with taxa and taxon composed, ready for a row write.
dbf::RowValues italianNameValues(const ItalianNames& names);
dbf::RowValues worldNameValues(const WorldNames& names);

// Refusal of a write whose text a field cannot hold: too long for its width
// (the Italian taxon is 65 wide, while a species of 20 with an author of 60
// composes to 81) or with a character the table's code page lacks. nullopt
// when every text value fits; the first failing field gives the message.
// authorBox: the caption of the box whose author the composed taxon carries;
// a taxon too long then names that box and how much to take off it, since
// the user typed the author, not the composed name.
std::optional<Message> checkFits(const dbf::Schema& schema, const dbf::CodePage& codePage,
                                 const dbf::RowValues& values, const QString& authorBox = {});
std::optional<Message> checkFits(const dbf::Table& table, const dbf::RowValues& values,
                                 const QString& authorBox = {});
std::optional<Message> checkFits(const model::WorkingList& list, const dbf::RowValues& values);

// In-place edits of a stored taxon that some commands make instead of recomposing it.
// The nominotypical subspecies added: "x Author" -> "x x Author".
QString taxonWithNominotypical(QStringView taxon, QStringView species);
// The first word and its blank dropped: "x x Author" -> "x Author".
QString taxonWithoutFirstWord(QStringView taxon);
// A leading species name (a whole word) replaced: "x y Author" -> "z y Author";
// any other taxon is returned trimmed but otherwise unchanged.
QString taxonWithLeadingNameReplaced(QStringView taxon, QStringView oldName, QStringView newName);

} // namespace taxonomy::rules
