/*
 * Turns the rows of a working list into text lines for a saved file or for paper. Both ways first
 * call select, which filters and sorts row numbers, then widthsOf, which measures the columns over
 * just those rows, and then format one line per row. Field positions are looked up once, in the
 * constructor; the rows are read afresh on each call through a reference, so their source must
 * outlive the object.
 */
#include "checklistlist.h"

#include "data/rules.h"

#include <algorithm>

namespace output {
namespace {

// A missing field throws and names the field, so a constructed list holds a valid index for each
// of its columns.
int requireField(const dbf::Schema& schema, const char16_t* name)
{
    const int index = schema.indexOf(name);
    if (index < 0)
        throw std::invalid_argument("checklist list: no field " + QString::fromUtf16(name).toStdString());
    return index;
}

// Compares bytes as unsigned. Where char is signed, 0xE8 would count as -24 and sort ahead of "A"
// (65) instead of after it.
bool bytesBefore(QByteArrayView a, QByteArrayView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return quint8(x) < quint8(y); });
}

} // namespace

ChecklistList::ChecklistList(const dbf::RecordSource& rows, const dbf::Schema& schema, Side side)
    : rows_(rows),
      side_(side),
      famiglia_(requireField(schema, u"famiglia")),
      subfam_(requireField(schema, u"subfam")),
      genere_(requireField(schema, u"genere")),
      subgen_(requireField(schema, u"subgen")),
      specie_(requireField(schema, u"specie")),
      subsp_(requireField(schema, u"subsp")),
      taxa_(requireField(schema, u"taxa")),
      taxon_(requireField(schema, u"taxon")),
      numero_(requireField(schema, u"numero")),
      males_(requireField(schema, u"in_collm")),
      females_(requireField(schema, u"in_collf")),
      offer_(requireField(schema, u"offer"))
{
}

// Looks at the offer column alone, without the name test of select, so the count can exceed the
// rows that select returns with exchangeOnly.
int ChecklistList::offerCount() const
{
    int count = 0;
    for (int row = 0; row < rows_.rowCount(); ++row)
        count += trimmed(row, offer_).isEmpty() ? 0 : 1;
    return count;
}

std::vector<int> ChecklistList::select(const ChecklistListChoices& choices) const
{
    const int named = side_ == Side::Italian ? taxa_ : taxon_;
    std::vector<int> rows;
    for (int row = 0; row < rows_.rowCount(); ++row)
        if (!trimmed(row, named).isEmpty() && (!choices.exchangeOnly || !trimmed(row, offer_).isEmpty()))
            rows.push_back(row);

    std::vector<int> keys;
    // Only the first character counts. An empty or unknown choice sorts by genere and specie, and
    // the isEmpty test keeps order[0] from being read on an empty string.
    switch (choices.order.isEmpty() ? u'1' : choices.order[0].unicode()) {
    case u'2': keys = {genere_, subgen_, specie_}; break;
    case u'3': keys = {subfam_, genere_, specie_}; break;
    case u'4': keys = {subfam_, genere_, subgen_, specie_}; break;
    default: keys = {genere_, specie_}; break;
    }
    // One key of stored bytes per row: the fields are fixed-width, so joining
    // them compares as comparing field by field.
    std::vector<std::pair<QByteArray, int>> keyed;
    keyed.reserve(rows.size());
    for (int row : rows) {
        const dbf::RecordView record = rows_.row(row);
        QByteArray key;
        for (int field : keys)
            key += record.raw(field);
        keyed.emplace_back(std::move(key), row);
    }
    // The sort is stable, so rows with equal keys keep their stored order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return bytesBefore(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
    return rows;
}

ChecklistList::Widths ChecklistList::widthsOf(const std::vector<int>& rows) const
{
    // Lengths in stored bytes: the tables' code page has one byte per character.
    const auto length = [](QByteArrayView stored) {
        qsizetype n = stored.size();
        while (n > 0 && (stored[n - 1] == ' ' || stored[n - 1] == '\0'))
            --n;
        return int(n);
    };
    // Each width starts at the struct's default of 20 and only grows, so a short or empty list
    // still gets columns of that width.
    Widths widths;
    for (int row : rows) {
        const dbf::RecordView record = rows_.row(row);
        widths.taxa = std::max(widths.taxa, length(record.raw(taxa_)));
        widths.taxon = std::max(widths.taxon, length(record.raw(taxon_)));
        // The blank between the two names is not counted here; the extra 4 in alignedLine covers
        // it. With 12 + 14 = 26 as the longest pair, the joined name has 27 characters and the
        // column 30.
        widths.species = std::max(widths.species, length(record.raw(specie_)) + length(record.raw(subsp_)));
    }
    return widths;
}

QString ChecklistList::alignedLine(int row, const ChecklistListChoices& choices, const Widths& widths) const
{
    QStringList columns;
    if (choices.subfamily)
        columns << trimmed(row, subfam_);
    // left() cuts but never pads, so this column relies on text() handing over the field with its
    // fill blanks.
    columns << text(row, taxa_).left(widths.taxa + 1);
    if (choices.descriptor)
        columns << text(row, taxon_).left(widths.taxon);
    else
        columns << (trimmed(row, specie_) + u' ' + trimmed(row, subsp_)).leftJustified(widths.species + 4);
    if (!choices.exchangeOnly) {
        if (choices.number)
            columns << text(row, numero_);
        if (choices.sexes)
            columns << text(row, males_) << text(row, females_);
    } else if (choices.offeredNumber) {
        columns << text(row, offer_);
    }
    return columns.join(u' ');
}

QString ChecklistList::simpleLine(int row, const ChecklistListChoices& choices) const
{
    const QString name = choices.descriptor ? trimmed(row, taxon_)
                                            : trimmed(row, specie_) + u' ' + trimmed(row, subsp_);
    return trimmed(row, taxa_) + u' ' + name;
}

QStringList ChecklistList::fileLines(const ChecklistListChoices& choices, const QString& userName,
                                     const QString& title, bool appending) const
{
    const std::vector<int> rows = select(choices);
    const Widths widths = widthsOf(rows);
    QStringList lines;
    if (!appending) {
        if (!data::trimRight(userName).isEmpty())
            lines << userName;
        lines << title;
    }
    lines << QStringLiteral("------------------------");
    // The family is read from the first row in the chosen order and stands for the whole list; an
    // empty list keeps the line without a name.
    if (choices.family)
        lines << QStringLiteral("Famiglia: ") + (rows.empty() ? QString() : trimmed(rows.front(), famiglia_).toUpper())
              << QString();
    // simpleLine has no place for numero or the male and female columns, so choosing them switches
    // to the aligned form even without alignedForm.
    const bool aligned = choices.exchangeOnly || choices.number || choices.sexes || choices.alignedForm;
    for (int row : rows)
        lines << (aligned ? alignedLine(row, choices, widths) : simpleLine(row, choices));
    return lines;
}

QStringList ChecklistList::printLines(const ChecklistListChoices& choices, const QString& userName) const
{
    const std::vector<int> rows = select(choices);
    const Widths widths = widthsOf(rows);
    // The line with the user's name is written even when the name is empty, unlike in fileLines.
    QStringList lines{QString(), u'\t' + userName, u'\t' + QString(38, u'-'), QString()};
    for (int row : rows)
        lines << u'\t' + alignedLine(row, choices, widths);
    return lines;
}

} // namespace output
