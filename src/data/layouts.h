#pragma once
#include "platform/dbf/field.h"
#include "platform/dbf/rowset.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace data {

// Widths chosen for the names the editing windows accept, so that every
// composed field can hold what its composition rule builds from the columns.
namespace width {
inline constexpr int kName = 20;          // family, subfamily, genus, subgenus, species
inline constexpr int kSubspecies = 21;    // subsp (the windows accept 18)
inline constexpr int kTribe = 18;         // tribu, subtrib
inline constexpr int kItalianAuthor = 60; // autgen, autsubg, autspec, autsubsp
inline constexpr int kWorldAuthor = 50;   // autore
inline constexpr int kTaxa = 43;          // genus + " (" + subgenus + ")"
inline constexpr int kItalianTaxon = 65;
inline constexpr int kWorldTaxon = 95;    // species + " " + subsp + " " + author, with room
inline constexpr int kCollectionName = 63; // genus + " " + species + " " + subsp
inline constexpr int kOrder = 11;
inline constexpr int kCount = 5;          // numero, in_collm, in_collf, offer (typed counts)
inline constexpr int kBox = 6;            // posiz
inline constexpr int kDocument = 120;     // docum, documento
inline constexpr int kRegionName = 25;    // "Friuli Venezia Giulia" and the like
inline constexpr int kPlace = 35;         // municipality names of comuni, localita, etichetta
inline constexpr int kLotUuid = 36;       // collez.uuid: 32 hex digits and 4 hyphens
} // namespace width

// Field layouts of the application's tables, as the application writes them.
std::vector<dbf::Field> carabidaeLayout();
std::vector<dbf::Field> wcarabidaeLayout();
std::vector<dbf::Field> collezLayout();
std::vector<dbf::Field> statiLayout();
std::vector<dbf::Field> comuniLayout();
std::vector<dbf::Field> provinceLayout();
std::vector<dbf::Field> catturaLayout();
std::vector<dbf::Field> userLayout();
std::vector<dbf::Field> allegatiLayout();
std::vector<dbf::Field> pivotLayout();

// Layout by table name ("carabidae", "collez", ...; case-insensitive); empty for an unknown name.
std::vector<dbf::Field> layoutOf(const QString& tableName);
// Names of every table of the Data folder, in a stable order.
QStringList tableNames();

// Creates an empty table of the named layout at dbfPath (fails if it exists).
// Throws std::invalid_argument for an unknown table name.
std::unique_ptr<dbf::Table> createTable(const QString& tableName, const QString& dbfPath);

// The twenty region presence fields of carabidae, in their column order.
QStringList regionFields();

// Fields of the working lists, in their order.
QStringList elencoFields();
QStringList welencoFields();

// Orderings of the working lists.
std::vector<dbf::IndexTag> elencoTags();  // Base, taxa, taxon
std::vector<dbf::IndexTag> welencoTags(); // base1, base2, taxa1, taxa2, specie1, specie2

// The row condition of the welenco tags ending in 2: subsp empty, or, trimmed,
// beginning with the trimmed specie (so only species and nominotypical
// subspecies pass). Works on any record with specie and subsp.
bool isSpeciesOrNominotypical(const dbf::RecordView& row);

// A new identifier for a lot (collez.uuid): a random UUID, lower case, with its hyphens.
QString newLotUuid();

// Index tags of collez (all on the upper-case value of one field).
std::vector<dbf::IndexTag> collezTags(); // taxon, stato, regione, prov, comune, etichetta

} // namespace data
