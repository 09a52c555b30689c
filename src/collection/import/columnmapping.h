#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Which column of an imported sheet feeds which field of a lot.
namespace collection {

enum class LotColumn {
    Taxon,        // the collection name, or a scientific name with its author
    Genus,
    Species,
    Subspecies,
    Order,
    StateName,    // "Italia"
    StateCode,    // "ITA" or "IT"
    Region,
    Province,     // a code or a name
    Municipality,
    Locality,     // free locality, or details beside a municipality
    Details,
    Latitude,
    Longitude,
    Habitat,
    CaptureMethod,
    Number,
    Date,
    VerbatimDate, // the date as written, taken before an ISO one
    Collector,
    Box,
    Identifier,   // the lot's uuid, or "urn:uuid:<uuid>"
    Quantity,     // a number of specimens that is not a plain count, taken when there is none
    Males,        // holdings: specimens held by sex
    Females,
};
inline constexpr int kLotColumnCount = int(LotColumn::Females) + 1;

// The field's name as the mapping list offers it.
QString lotColumnName(LotColumn column);

// For each column of the sheet the field it feeds (none when unmapped): found
// by its header, read case-, accent- and punctuation-blind, among the table's
// field names, the grids' headers and Darwin Core terms (with or without
// their namespace). A field fed by two columns takes the first.
using ColumnMapping = std::vector<std::optional<LotColumn>>;
ColumnMapping automaticMapping(const QStringList& headers);

// The key under which the mapping of a set of headers is remembered.
QString mappingKey(const QStringList& headers);
// The mapping as the settings file keeps it ("0:Taxon,3:Date"), and back;
// a remembered text that no longer fits the headers gives nullopt.
QString mappingText(const ColumnMapping& mapping);
std::optional<ColumnMapping> mappingFromText(const QString& text, qsizetype columns);

// The column that feeds the field, if any.
std::optional<int> columnOf(const ColumnMapping& mapping, LotColumn field);

} // namespace collection
