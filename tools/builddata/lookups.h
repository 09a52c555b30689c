#pragma once
#include <QString>

namespace builddata {

// comuni and province from the municipality list (a JSON array of objects with
// nome, sigla and regione.nome); fails when a region has no presence field or
// one of the 20 presence fields has no province.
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
