/*
 * Filters the undeleted lots of the collection table, sorts them and renders them as text lines.
 * select must run before fileLines or printLines, since both walk the row numbers it leaves in
 * selection_; a new call replaces them, and before the first there are none. The table is held by
 * reference and must outlive the object. The filter is not remembered, so the caller hands its
 * description to fileLines separately.
 */
#include "collectionlist.h"

#include "data/rules.h"

#include <algorithm>
#include <set>

namespace output {
namespace {

QByteArrayView rightTrimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    return bytes;
}

// Upper case as the tables' code page has it (ß stays one letter).
QString upperInCodePage(const QString& text, const dbf::CodePage& codePage)
{
    // The encoding can fail on a character the code page lacks; then Qt's own upper case steps in,
    // which writes ß as "SS".
    const std::optional<QByteArray> upper = data::encodeForComparison(text, codePage, true);
    return upper ? codePage.decode(*upper) : text.toUpper();
}

// The unsigned comparison puts bytes from 0x80 up after the ASCII letters, whatever the signedness
// of char.
bool bytesBefore(QByteArrayView a, QByteArrayView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return quint8(x) < quint8(y); });
}

} // namespace

CollectionList::CollectionList(const dbf::Table& collez)
    : collez_(collez),
      taxon_(collez.requireField(u"taxon")),
      stato_(collez.requireField(u"stato")),
      regione_(collez.requireField(u"regione")),
      prov_(collez.requireField(u"prov")),
      localita_(collez.requireField(u"localita")),
      etichetta_(collez.requireField(u"etichetta")),
      numero_(collez.requireField(u"numero")),
      legit_(collez.requireField(u"legit")),
      notyet_(collez.requireField(u"notyet"))
{
}

QStringList CollectionList::distinct(int field) const
{
    // The set drops duplicates and sorts by UTF-16 code unit; values that differ only in case stay
    // separate entries.
    std::set<QString> values;
    for (int row = 0; row < collez_.rowCount(); ++row)
        if (!collez_.isDeleted(row))
            if (const QString value = collez_.row(row).trimmed(field); !value.isEmpty())
                values.insert(value);
    return QStringList(values.begin(), values.end());
}

bool CollectionList::passes(const dbf::RecordView& lot, const LotFilter& filter) const
{
    const dbf::CodePage& codePage = collez_.codePage();
    // Trimming only decides whether the condition is set, so blanks alone set none; beginsWith
    // gets the text as typed.
    if (!data::trimRight(filter.state).isEmpty() && !data::beginsWith(lot.text(stato_), filter.state))
        return false;
    if (!data::trimRight(filter.region).isEmpty()
        && !data::beginsWith(upperInCodePage(lot.text(regione_), codePage), upperInCodePage(filter.region, codePage)))
        return false;
    if (!data::trimRight(filter.province).isEmpty() && !data::beginsWith(lot.text(prov_), filter.province))
        return false;
    if (const QString words = data::trimRight(filter.words); !words.isEmpty()) {
        const std::optional<QByteArray> needle = data::encodeForComparison(words, codePage, true);
        if (!needle)
            return false; // a character no lot can hold
        // Both fields lose their fill before one blank joins them; otherwise the padding of
        // localita would break up a phrase that runs from one into the other. With "Roma" and
        // "Villa Ada" the text searched is "Roma Villa Ada", where "roma villa" is found.
        QByteArray place = rightTrimmed(lot.raw(localita_)).toByteArray();
        place += ' ';
        place += rightTrimmed(lot.raw(etichetta_));
        if (!data::containsUpper(place, *needle, codePage))
            return false;
    }
    return !filter.onlyNew || lot.trimmed(notyet_) == QLatin1String("!");
}

void CollectionList::select(const LotFilter& filter)
{
    selection_.clear();
    for (int row = 0; row < collez_.rowCount(); ++row)
        if (!collez_.isDeleted(row) && passes(collez_.row(row), filter))
            selection_.push_back(row);
    // Taxon order as stored; lots of one taxon keep the order they were entered in.
    std::stable_sort(selection_.begin(), selection_.end(), [this](int a, int b) {
        return bytesBefore(collez_.row(a).raw(taxon_), collez_.row(b).raw(taxon_));
    });
}

// Entries holding only blanks add nothing, so a filter without conditions gives an empty text, on
// which fileLines leaves out its filter line. State "I" with region "lazio" gives "Stato=I
// Regione: LAZIO ".
QString CollectionList::describe(const LotFilter& filter)
{
    // A static method has no table to ask for its code page, so it is fixed here.
    const dbf::CodePage& codePage = dbf::CodePage::forNumber(1252);
    QString text;
    if (const QString state = data::trimRight(filter.state); !state.isEmpty())
        text += QStringLiteral("Stato=") + state + u' ';
    if (const QString region = data::trimRight(filter.region); !region.isEmpty())
        text += QStringLiteral("Regione: ") + upperInCodePage(region, codePage) + u' ';
    if (!data::trimRight(filter.province).isEmpty())
        text += QStringLiteral(" prov: ") + filter.province + u' ';
    if (const QString words = data::trimRight(filter.words); !words.isEmpty())
        text += QStringLiteral(" Località: ") + upperInCodePage(words, codePage);
    if (filter.onlyNew)
        text += QStringLiteral(" - Non presenti nella checklist italiana");
    return text;
}

QStringList CollectionList::lotLines(int tableRow, const LotColumns& columns) const
{
    const dbf::RecordView lot = collez_.row(tableRow);
    // Each part brings its blank even when unwanted. With all five columns off, location is five
    // blanks and the test below drops the line.
    const auto part = [](bool wanted, const QString& text) { return (wanted ? text : QString()) + u' '; };
    const auto blankOnly = [](const QString& text) { return data::trimRight(text).isEmpty(); };

    QStringList lines{u'\t' + lot.trimmed(taxon_)};
    const QString location = part(columns.state, lot.trimmed(stato_)) + part(columns.region, lot.trimmed(regione_))
        + part(columns.province, lot.text(prov_)) + part(columns.locality, lot.trimmed(localita_))
        + part(columns.details, lot.trimmed(etichetta_));
    if (!blankOnly(location))
        lines << QStringLiteral("\t\t") + location;
    // The lots hold no male and female counts: between number and collector stand only the blanks.
    const QString data = (columns.number ? QStringLiteral("n° ") + lot.text(numero_) : QString())
        + QStringLiteral(" ") + QStringLiteral("  ")
        + (columns.collector ? QStringLiteral("leg. ") + lot.trimmed(legit_) : QString());
    // With both columns off only three blanks remain and the line goes. A chosen number or
    // collector keeps it even when the lot's field is empty, because "n° " or "leg. " is already
    // text.
    if (!blankOnly(data))
        lines << QStringLiteral("\t\t") + data;
    lines << QString();
    return lines;
}

QStringList CollectionList::fileLines(const QString& title, bool appending, const QString& filters,
                                      const LotColumns& columns) const
{
    QStringList lines{appending ? QString() : title, QStringLiteral("------------------------")};
    if (!filters.isEmpty())
        lines << QStringLiteral("Filtri: ") + filters + u'\r' << QString();
    lines << printLines(columns);
    return lines;
}

QStringList CollectionList::printLines(const LotColumns& columns) const
{
    QStringList lines;
    // An empty selection gives no lines, so a saved list then ends after its heading.
    for (int row : selection_)
        lines << lotLines(row, columns);
    return lines;
}

} // namespace output
