#pragma once
#include "platform/dbf/table.h"

#include <QString>
#include <optional>

namespace data {

// Composed names.
QString composeTaxa(const QString& genus, const QString& subgenus);
QString composeItalianTaxon(const QString& species, const QString& speciesAuthor,
                            const QString& subspecies, const QString& subspeciesAuthor);
QString composeWorldTaxon(const QString& species, const QString& subspecies, const QString& author);
QString collectionName(const QString& genus, const QString& species, const QString& subspecies);

// Text comparison.
bool queryMatch(QStringView a, QStringView b);   // compare up to the end of the shorter text
bool beginsWith(QStringView a, QStringView b);   // a begins with all of b, trailing blanks of b included
bool exactlyEqual(QStringView a, QStringView b); // identical (callers trim as they need)
QString trimRight(QStringView text);              // trailing blanks removed (C fields are stored padded)

// First row whose taxa and taxon are empty (and genere and specie too when strict); nullopt when none.
std::optional<int> controlRow(const dbf::Table& checklist, bool strict = false);

// Same-taxon test from an Italian row to a world row.
bool sameTaxon(const dbf::RecordView& italian, const dbf::RecordView& world);

// Marks a taxon deleted in its table row ("XXXX" in specie and taxon, deletion mark).
void deleteTaxonRow(dbf::Table& checklist, int row);

inline constexpr char16_t kDeletedMarker[] = u"XXXX";

} // namespace data
