/*
 * Composes the taxon names that the tables store, and compares, finds and marks rows by them. The
 * QString functions trim and join name parts; the byte functions compare field contents as stored,
 * without decoding each row. Text to be compared with stored bytes first goes through
 * encodeForComparison, in upper case when containsUpper is to use it. No state is kept between
 * calls.
 */
#include "rules.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace data {
namespace {

constexpr QChar kBlank = u' ';

// Strips only U+0020, so tabs and other white space stay, unlike with QString::trimmed. Text of
// blanks alone gives an empty string.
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

// Stored fields may be padded with NUL bytes as well as blanks; both count as empty.
bool isPadding(char byte) { return byte == ' ' || byte == '\0'; }

// A missing field throws, so that it cannot pass for an empty value in a comparison.
QString fieldText(const dbf::RecordView& row, QStringView name)
{
    const int field = row.schema().indexOf(name);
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

// The species author appears only when there is no subspecies: "niger", "A" gives "niger A", but
// with "minor", "B" the result is "niger minor B".
QString composeItalianTaxon(const QString& species, const QString& speciesAuthor,
                            const QString& subspecies, const QString& subspeciesAuthor)
{
    const QString sub = trimBlanks(subspecies);
    const QString taxon = sub.isEmpty()
        ? trimBlanks(species) + kBlank + trimBlanks(speciesAuthor)
        : trimBlanks(species) + kBlank + sub + kBlank + trimBlanks(subspeciesAuthor);
    return trimRight(taxon);
}

QString composeWorldTaxon(const QString& species, const QString& subspecies, const QString& author)
{
    // An empty subspecies leaves two blanks in a row. One pass of replace only halves a longer
    // run, four blanks to two, which is why the loop repeats until no pair is left.
    QString taxon = trimBlanks(species) + kBlank + trimBlanks(subspecies) + kBlank + trimBlanks(author);
    // Every run of blanks collapses, not only the pair an empty part leaves:
    // a part may hold blanks of its own ("Neri   Gallo").
    while (taxon.contains(QLatin1String("  ")))
        taxon.replace(QLatin1String("  "), QLatin1String(" "));
    return trimRight(taxon);
}

QString collectionName(const QString& genus, const QString& species, const QString& subspecies)
{
    return trimRight(trimBlanks(genus) + kBlank + trimBlanks(species) + kBlank + trimBlanks(subspecies));
}

// Compares over the shorter length, so the order of the arguments does not matter: "Car" and
// "Carabus" match either way round, and an empty text matches everything. beginsWith works in one
// direction only.
bool queryMatch(QStringView a, QStringView b)
{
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

// The result points into the bytes passed in and must not outlive them.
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

// upperNeedle must already be upper-cased with the same code page, because only the haystack is
// raised here, byte by byte.
bool containsUpper(QByteArrayView haystack, QByteArrayView upperNeedle, const dbf::CodePage& codePage)
{
    const qsizetype n = upperNeedle.size();
    if (n == 0)
        return true;
    // Five bytes and a needle of three give 3 places, 0 to 2. A needle longer than the haystack
    // gives zero or less, and both loops are skipped.
    const qsizetype starts = haystack.size() - n + 1; // the places the needle may start
    const auto matchesAt = [&](qsizetype start) {
        qsizetype i = 0;
        while (i < n && codePage.upper(quint8(haystack[start + i])) == quint8(upperNeedle[i]))
            ++i;
        return i == n;
    };
    qsizetype start = 0;
#if defined(__SSE2__)
    // A needle that begins with letters that only their own two cases give
    // (one, or better two of them) is looked for sixteen places at a time:
    // with the bit of case (0x20) set, such a letter is one byte.
    if (codePage.onlyAsciiCasesOf(quint8(upperNeedle[0]))) {
        const bool pair = n >= 2 && codePage.onlyAsciiCasesOf(quint8(upperNeedle[1]));
        const __m128i caseBit = _mm_set1_epi8(0x20);
        const __m128i first = _mm_set1_epi8(char(quint8(upperNeedle[0]) | 0x20));
        const __m128i second = _mm_set1_epi8(char(quint8(upperNeedle[pair ? 1 : 0]) | 0x20));
        const auto casesAt = [&](qsizetype at, __m128i letter) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack.data() + at));
            return _mm_cmpeq_epi8(_mm_or_si128(block, caseBit), letter);
        };
        // The second load starts one byte further on and reads up to start + 16, so 17 bytes must
        // remain. Places too near the end are left to the plain loop below.
        for (; start < starts && start + 17 <= haystack.size(); start += 16) {
            __m128i hits = casesAt(start, first);
            if (pair)
                hits = _mm_and_si128(hits, casesAt(start + 1, second));
            unsigned mask = unsigned(_mm_movemask_epi8(hits));
            // Drops hits where the needle would run past the end. With 20 bytes and a needle of 6
            // there are 15 places, so bits 0 to 14 stay; a test at 15 would read byte 20.
            if (starts - start < 16)
                mask &= (1u << (starts - start)) - 1;
            // Takes the hits from the lowest bit up, clearing one each round. A hit covers one or
            // two letters only, so matchesAt still checks the whole needle.
            for (; mask; mask &= mask - 1)
                if (matchesAt(start + std::countr_zero(mask)))
                    return true;
        }
    }
#endif
    for (; start < starts; ++start)
        if (matchesAt(start))
            return true;
    return false;
}

// Upper-casing comes after encoding and uses the same codePage.upper as containsUpper, so both
// sides agree. When encode gives no value, neither does this.
std::optional<QByteArray> encodeForComparison(QStringView text, const dbf::CodePage& codePage,
                                              bool upperCase)
{
    std::optional<QByteArray> bytes = codePage.encode(text);
    if (bytes && upperCase)
        for (char& byte : *bytes)
            byte = char(codePage.upper(quint8(byte)));
    return bytes;
}

// Finds the first undeleted row whose taxa and taxon are both blank; strict also demands a blank
// genere and specie. Without strict those two positions stay -1 and are never read.
std::optional<int> controlRow(const dbf::Table& checklist, bool strict)
{
    const int taxa = checklist.requireField(u"taxa");
    const int taxon = checklist.requireField(u"taxon");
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

// The arguments are not interchangeable: an Italian row without subspecies matches any world row
// of its genus and species, while one with a subspecies needs the same subspecies there.
bool sameTaxon(const dbf::RecordView& italian, const dbf::RecordView& world)
{
    if (fieldText(italian, u"genere") != fieldText(world, u"genere")
        || fieldText(italian, u"specie") != fieldText(world, u"specie"))
        return false;
    const QString subspecies = fieldText(italian, u"subsp");
    return subspecies.isEmpty() || subspecies == fieldText(world, u"subsp");
}

// The row stays in the table, flagged as deleted, with the marker in place of its specie and
// taxon; its other fields keep their values.
void deleteTaxonRow(dbf::Table& checklist, int row)
{
    const QString marker = QString::fromUtf16(kDeletedMarker);
    checklist.setValues(row, {{QStringLiteral("specie"), marker}, {QStringLiteral("taxon"), marker}});
    checklist.setDeleted(row, true);
}

// Gives the marker as Latin-1 bytes whatever the table's code page. toLatin1 cannot represent
// characters beyond that set, so the marker has to stay within it.
QByteArray deletedMarkerBytes()
{
    return QString::fromUtf16(kDeletedMarker).toLatin1();
}

} // namespace data
