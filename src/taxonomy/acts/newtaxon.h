#pragma once
#include "taxonomy/acts/act.h"

#include <QStringList>

namespace dbf {
class Table;
}
namespace model {
class ChecklistSession;
}

namespace taxonomy::acts {

class WorkRow;

// The distinct subgenera (an empty one included) of the live rows of the
// genus, ascending: the new-taxon windows offer their list of subgenera only
// when there are two or more.
QStringList subgeneraOf(const dbf::Table& checklist, const QString& genus);

// The subgenus of a new taxon. A new subspecies takes its species' subgenus.
// A new species takes the one chosen in the list while the list is shown;
// a hidden list gives nothing, and the species takes the genus's only
// subgenus in its checklist, or none.
QString subgenusOfNewTaxon(const dbf::Table& checklist, const QString& genus, bool newSubspecies,
                           const QString& speciesSubgenus, const std::optional<QString>& listChoice);

// A new species or subspecies of a known genus, as the new-taxon windows
// hold it when "Inserisci" is pressed.
struct NewTaxon {
    model::Side side; // the checklist of the window
    QString order;    // Italian: as shown
    QString family;
    QString subfamily;
    QString genus;
    QString subgenus; // as subgenusOfNewTaxon gives it
    QString species;  // the new species, or the one that gets the subspecies
    QString subspecies; // empty for a new species
    QString author;     // as formatted by the author rule
    QString authorBox;  // the caption of the author box, named when the taxon is too long
    bool endemic = false;   // Italian
    QString north, south;   // Italian: the macro-areas of the regions the work row marks present
    bool alsoWorld = false; // Italian: also added to, or marked Italian in, the world checklist
    QString area;           // World: the area box
};

// What "Inserisci" finds before it writes: a taxon its checklist holds
// already (told, and the window closes on it), or a name the world uses in
// the genus (the genus may have changed since the name was confirmed: told,
// the name box is emptied and keeps the focus, the window stays).
struct NewTaxonCheck {
    std::optional<rules::Message> refusal;
    bool forbiddenName = false;
    std::optional<qint64> duplicateKey;
};
NewTaxonCheck checkNewTaxon(model::ChecklistSession& session, const NewTaxon& taxon);

// The change that appends the taxon, the work row filled (the regions the
// window set there stay); from Italy, when asked, the world row added, or the
// world's own row marked Italian with the typed author. Refused, with the
// box to shorten, when a name does not fit its field. The change lands on
// the new row; a world row added from Italy joins the world list at once.
// Throws dbf::TableError when the work row cannot be written.
Act addNewTaxon(model::ChecklistSession& session, const NewTaxon& taxon, WorkRow& work);

// The marks of a row a taxonomy window appends, as every other writer leaves
// them: in_coll, selez and synonim false unless the values give them.
void clearNewRowMarks(dbf::RowValues& values);

} // namespace taxonomy::acts
