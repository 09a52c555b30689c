#pragma once
#include <QString>

namespace builddata {

// comuni and province from the municipality list (a JSON array of objects with
// nome, sigla, regione.nome and provincia.nome), and beside them the names of
// the provinces by code; fails when a region has no presence field, one of the
// 20 presence fields has no province, or a province has two regions or names.
void buildComuniAndProvince(const QString& dataDir, const QString& municipalityList);

// stati from the ISO 3166-1 list and its Italian catalogue; shortNames gives,
// one per line as code, tab, name, the names chosen for those that do not fit.
void buildStati(const QString& dataDir, const QString& countryList, const QString& italianCatalog,
                const QString& shortNames);

// cattura from a text file with one capture method per line.
void buildCattura(const QString& dataDir, const QString& methodList);

// user, with no row.
void buildUser(const QString& dataDir);

} // namespace builddata
