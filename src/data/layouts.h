#pragma once
#include "platform/dbf/field.h"
#include "platform/dbf/rowset.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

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

// Layout by table name ("carabidae", "collez", ...); empty for an unknown name.
std::vector<dbf::Field> layoutOf(const QString& tableName);
// Names of every table of the Data folder, in a stable order.
QStringList tableNames();

// Creates an empty table of the named layout at dbfPath (fails if it exists).
std::unique_ptr<dbf::Table> createTable(const QString& tableName, const QString& dbfPath);

// Fields of the working lists, in their order.
QStringList elencoFields();
QStringList welencoFields();

// Orderings of the working lists.
std::vector<dbf::IndexTag> elencoTags();  // Base, taxa, taxon
std::vector<dbf::IndexTag> welencoTags(); // base1, base2, taxa1, taxa2, specie1, specie2

// Index tags of collez (all on the upper-case value of one field).
std::vector<dbf::IndexTag> collezTags(); // taxon, stato, regione, prov, comune, etichetta

} // namespace data
