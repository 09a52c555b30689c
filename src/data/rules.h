#pragma once
#include "platform/dbf/table.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace data {

// Composed names. Results carry no trailing blanks (stored C fields are padded anyway).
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

// The same rules on stored bytes of one code page, for list rebuilds that must
// not decode every row. Bytes compare as characters do in a single-byte code page.
QByteArrayView trimmedBytes(QByteArrayView stored); // leading and trailing blanks (and NULs) removed
bool queryMatch(QByteArrayView a, QByteArrayView b);
bool beginsWith(QByteArrayView a, QByteArrayView b);
// Whether upperNeedle (already upper case in the code page) occurs in haystack
// read in upper case; an empty needle occurs everywhere.
bool containsUpper(QByteArrayView haystack, QByteArrayView upperNeedle, const dbf::CodePage& codePage);
// text in the code page, upper-cased when asked; nullopt when some character has no byte there.
std::optional<QByteArray> encodeForComparison(QStringView text, const dbf::CodePage& codePage,
                                              bool upperCase = false);

// First row not marked deleted whose taxa and taxon are empty (and genere and
// specie too when strict); nullopt when none.
std::optional<int> controlRow(const dbf::Table& checklist, bool strict = false);

// Same-taxon test from an Italian row to a world row: genus and species exactly
// equal after trimming, and subspecies too when the Italian row has one.
bool sameTaxon(const dbf::RecordView& italian, const dbf::RecordView& world);

// Marks a taxon deleted in its table row ("XXXX" in specie and taxon, deletion
// mark). Removing the working-list row is the caller's.
void deleteTaxonRow(dbf::Table& checklist, int row);

inline constexpr char16_t kDeletedMarker[] = u"XXXX";
// The marker as stored (its letters are the same bytes in every code page).
QByteArray deletedMarkerBytes();

} // namespace data
