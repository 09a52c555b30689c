/*
 * Composes the stored taxon names, compares names as text or as stored bytes, and finds or marks
 * special checklist rows. Parts are trimmed before they are joined or compared, since stored
 * fields come padded. The byte functions spare a decoding per row: encodeForComparison prepares
 * the search text once, and containsUpper or the byte overloads then test it against raw fields.
 * controlRow, sameTaxon and deleteTaxonRow apply these rules to table records.
 */
#include "rules.h"

#include <algorithm>

namespace data {
namespace {

constexpr QChar kBlank = u' ';

// Strips only the space character, whereas QString::trimmed would also take tabs and line breaks.
// Text made up of blanks ends with begin equal to end and gives an empty string.
QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == kBlank)
        ++begin;
    while (end > begin && text[end - 1] == kBlank)
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool isPadding(char byte) { return byte == ' ' || byte == '\0'; }

QString fieldText(const dbf::RecordView& row, QStringView name)
{
    const int field = row.schema().indexOf(name);
    // A missing field throws instead of reading as empty; otherwise sameTaxon could find two
    // records equal because both lack the column.
    if (field < 0)
        throw std::invalid_argument("record lacks field " + name.toString().toStdString());
    return trimBlanks(row.text(field));
}

} // namespace

QString composeTaxa(const QString& genus, const QString& subgenus)
{
    const QString sub = trimBlanks(subgenus);
    if (sub.isEmpty())
        return trimRight(genus);
    return trimBlanks(genus) + QLatin1String(" (") + sub + u')';
}

QString composeItalianTaxon(const QString& species, const QString& speciesAuthor,
                            const QString& subspecies, const QString& subspeciesAuthor)
{
    const QString sub = trimBlanks(subspecies);
    // Only one author is used. Species s by a gives "s a"; with subspecies t by b it gives "s t
    // b", and the species author is dropped.
    const QString taxon = sub.isEmpty()
        ? trimBlanks(species) + kBlank + trimBlanks(speciesAuthor)
        : trimBlanks(species) + kBlank + sub + kBlank + trimBlanks(subspeciesAuthor);
    return trimRight(taxon);
}

QString composeWorldTaxon(const QString& species, const QString& subspecies, const QString& author)
{
    // An empty subspecies first gives "s  a" with two blanks. One replacement pass does not clear
    // longer runs: five blanks become three, then two, then one, hence the loop.
    QString taxon = trimBlanks(species) + kBlank + trimBlanks(subspecies) + kBlank + trimBlanks(author);
    // Every run of blanks collapses, not only the pair an empty part leaves:
    // a part may hold blanks of its own ("Neri   Gallo").
    while (taxon.contains(QLatin1String("  ")))
        taxon.replace(QLatin1String("  "), QLatin1String(" "));
    return trimRight(taxon);
}

QString collectionName(const QString& genus, const QString& species, const QString& subspecies)
{
    // An empty subspecies leaves a blank at the end, which trimRight removes. Blanks inside a part
    // stay, unlike in composeWorldTaxon.
    return trimRight(trimBlanks(genus) + kBlank + trimBlanks(species) + kBlank + trimBlanks(subspecies));
}

bool queryMatch(QStringView a, QStringView b)
{
    // The test works both ways: "Car" matches "Carabus" and the reverse. An empty text matches
    // everything, so callers that want otherwise must check first.
    const qsizetype n = std::min(a.size(), b.size());
    return a.first(n) == b.first(n);
}

bool beginsWith(QStringView a, QStringView b) { return a.startsWith(b); }

bool exactlyEqual(QStringView a, QStringView b) { return a == b; }

QString trimRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == kBlank)
        --end;
    return text.first(end).toString();
}

QByteArrayView trimmedBytes(QByteArrayView stored)
{
    qsizetype begin = 0;
    qsizetype end = stored.size();
    while (begin < end && isPadding(stored[begin]))
        ++begin;
    while (end > begin && isPadding(stored[end - 1]))
        --end;
    return stored.sliced(begin, end - begin);
}

bool queryMatch(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return a.first(n) == b.first(n);
}

bool beginsWith(QByteArrayView a, QByteArrayView b) { return a.startsWith(b); }

bool containsUpper(QByteArrayView haystack, QByteArrayView upperNeedle, const dbf::CodePage& codePage)
{
    const qsizetype n = upperNeedle.size();
    // Must come before upperNeedle[0] is read, which an empty needle does not have.
    if (n == 0)
        return true;
    const auto first = quint8(upperNeedle[0]);
    // A needle longer than the haystack never enters the loop and gives false. Bytes go through
    // quint8 because char may be signed, and letters above 127 would turn negative.
    for (qsizetype start = 0; start + n <= haystack.size(); ++start) {
        if (codePage.upper(quint8(haystack[start])) != first)
            continue;
        qsizetype i = 1;
        while (i < n && codePage.upper(quint8(haystack[start + i])) == quint8(upperNeedle[i]))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

std::optional<QByteArray> encodeForComparison(QStringView text, const dbf::CodePage& codePage,
                                              bool upperCase)
{
    std::optional<QByteArray> bytes = codePage.encode(text);
    // Upper-casing is done on the bytes with the same code page mapping that containsUpper applies
    // to the haystack, so the two sides agree on accented letters.
    if (bytes && upperCase)
        for (char& byte : *bytes)
            byte = char(codePage.upper(quint8(byte)));
    return bytes;
}

std::optional<int> controlRow(const dbf::Table& checklist, bool strict)
{
    const int taxa = checklist.requireField(u"taxa");
    const int taxon = checklist.requireField(u"taxon");
    // genere and specie are required only in strict mode; the -1 is not used otherwise, because
    // the later test checks strict first.
    const int genus = strict ? checklist.requireField(u"genere") : -1;
    const int species = strict ? checklist.requireField(u"specie") : -1;
    const auto empty = [](const dbf::RecordView& row, int field) {
        return trimmedBytes(row.raw(field)).isEmpty();
    };
    for (int i = 0; i < checklist.rowCount(); ++i) {
        const dbf::RecordView row = checklist.row(i);
        if (row.isDeleted() || !empty(row, taxa) || !empty(row, taxon))
            continue;
        if (strict && (!empty(row, genus) || !empty(row, species)))
            continue;
        return i;
    }
    return std::nullopt;
}

bool sameTaxon(const dbf::RecordView& italian, const dbf::RecordView& world)
{
    if (fieldText(italian, u"genere") != fieldText(world, u"genere")
        || fieldText(italian, u"specie") != fieldText(world, u"specie"))
        return false;
    const QString subspecies = fieldText(italian, u"subsp");
    // The test is one-sided. An Italian row without a subspecies matches any world subspecies of
    // that species, while one with a subspecies does not match a world row that has none.
    return subspecies.isEmpty() || subspecies == fieldText(world, u"subsp");
}

void deleteTaxonRow(dbf::Table& checklist, int row)
{
    const QString marker = QString::fromUtf16(kDeletedMarker);
    // Only specie and taxon are overwritten; genere, subsp and taxa keep their values.
    checklist.setValues(row, {{QStringLiteral("specie"), marker}, {QStringLiteral("taxon"), marker}});
    checklist.setDeleted(row, true);
}

QByteArray deletedMarkerBytes()
{
    // Stored fields are padded to their width, so a raw field has to go through trimmedBytes
    // before it can equal these four bytes.
    return QString::fromUtf16(kDeletedMarker).toLatin1();
}

} // namespace data
