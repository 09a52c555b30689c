#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The state -> region -> province -> municipality cascade of the entry page,
// over the shipped ISTAT lists (stati, comuni, province). Rows marked deleted
// take no part; names are compared without trailing blanks, in any case.
namespace collection {

struct State {
    QString name; // stati.stato
    QString code; // stati.ext_sigla
};

// The states ordered by name.
std::vector<State> states(const dbf::Table& stati);
// The name of the state with the code; empty when blank or unknown.
QString stateName(const dbf::Table& stati, const QString& code);
// The code of the state with the name; empty when blank or unknown.
QString stateCode(const dbf::Table& stati, const QString& name);
// Whether the region, province and municipality boxes apply to the state.
bool isItaly(const QString& stateName);

// The distinct regions of comuni, ordered by name.
QStringList regions(const dbf::Table& comuni);
// The distinct province codes of comuni in the region, ordered by code.
QStringList provincesOf(const dbf::Table& comuni, const QString& region);
// The municipalities of comuni in the province, in proper case, ordered by name.
QStringList municipalitiesOf(const dbf::Table& comuni, const QString& province);

// The region of the province row with the code; empty when none.
QString regionOfProvince(const dbf::Table& province, const QString& code);

struct Place {
    QString region;
    QString province;
};
// A province code as typed (in any case): its region and the code as the
// province table spells it; none when no province row has the code.
std::optional<Place> placeOfProvince(const dbf::Table& province, const QString& typed);
// The region and province of the municipality (in any case) of the
// province; a municipality of another province when the province is blank.
std::optional<Place> placeOfMunicipality(const dbf::Table& comuni, const QString& municipality,
                                         const QString& province);

// First letter of each word upper case, the rest lower case: "San Giovanni In
// Fiore" from "SAN GIOVANNI IN FIORE"; a letter after a blank, a hyphen, a
// slash or a bracket begins a word.
QString properCase(const QString& name);

// The collector the user record proposes (user.legit), trailing blanks removed.
QString defaultCollector(const dbf::Table& user);

} // namespace collection
