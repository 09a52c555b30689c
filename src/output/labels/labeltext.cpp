/*
 * Builds the text of locality, taxon and determiner labels from table rows and splits label text
 * into lines for the sheet. The builders end or join lines with carriage returns; labelLines
 * accepts those as well as line feeds, and printedLines brings the result to a fixed number of
 * lines.
 */
#include "labeltext.h"

#include "platform/dbf/table.h"

namespace output::labels {

namespace {

QString trimmedEnd(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// A field the table does not have reads as empty text, just like a blank one.
QString fieldText(const dbf::RecordView& row, QStringView field)
{
    const int index = row.schema().indexOf(field);
    return index < 0 ? QString() : trimmedEnd(row.text(index));
}

double fieldNumber(const dbf::RecordView& row, QStringView field)
{
    return row.value(field).toDouble(); // blank gives a null value, read as 0
}

} // namespace

LotPlace lotPlaceOf(const dbf::RecordView& lot)
{
    LotPlace place;
    place.stato = fieldText(lot, u"stato");
    place.regione = fieldText(lot, u"regione");
    place.localita = fieldText(lot, u"localita");
    place.prov = fieldText(lot, u"prov");
    place.etichetta = fieldText(lot, u"etichetta");
    place.coordlat = fieldNumber(lot, u"coordlat");
    place.coordlong = fieldNumber(lot, u"coordlong");
    place.data = fieldText(lot, u"data");
    place.legit = fieldText(lot, u"legit");
    return place;
}

QString localityLabel(const LotPlace& lot)
{
    const QChar cr = u'\r';
    QString text = trimmedEnd(lot.stato) + QStringLiteral(" - ") + trimmedEnd(lot.regione) + cr;
    text += trimmedEnd(lot.localita) + QStringLiteral(" (") + trimmedEnd(lot.prov) + QStringLiteral(") ") + cr;
    text += trimmedEnd(lot.etichetta) + cr;
    // Blank coordinates read as 0, so a lot without them gets no coordinates line rather than one
    // of zeros.
    if (lot.coordlat > 0)
        text += QString::number(lot.coordlat, 'f', 6) + QStringLiteral("°N ") + QString::number(lot.coordlong, 'f', 6) + QStringLiteral("°E") + cr;
    text += trimmedEnd(lot.data);
    if (!trimmedEnd(lot.legit).isEmpty())
        text += QStringLiteral(" leg. ") + trimmedEnd(lot.legit);
    text += cr;
    // A lot without province keeps the blanks around its brackets; one pass
    // from the left joins doubled breaks, so an empty details line goes.
    text.remove(QStringLiteral("()"));
    text.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    return text;
}

// Splits the name at its first blank: "Carabus auratus" looks for a genere starting with "Carabus"
// and a taxon containing "auratus". With a single word the rest is empty, which each taxon
// contains, so the genus alone decides. Both comparisons heed letter case.
QString taxonLabel(const QString& collectionName, const dbf::Table& wcarabidae)
{
    const QString name = trimmedEnd(collectionName);
    const qsizetype blank = name.indexOf(u' ');
    const QString genus = blank < 0 ? name : name.left(blank);
    const QString rest = blank < 0 ? QString() : trimmedEnd(name.mid(blank + 1));
    const int genere = wcarabidae.requireField(u"genere");
    const int taxon = wcarabidae.requireField(u"taxon");
    // The first match wins, so the stored order of the rows decides between several that fit.
    for (int row = 0; row < wcarabidae.rowCount(); ++row) {
        const dbf::RecordView record = wcarabidae.row(row);
        if (record.isDeleted() || !record.trimmed(genere).startsWith(genus) || !record.text(taxon).contains(rest))
            continue;
        return fieldText(record, u"taxa") + u'\r' + fieldText(record, u"specie") + u' ' + fieldText(record, u"subsp")
            + u'\r' + fieldText(record, u"autore");
    }
    return name;
}

QString determinerText(const dbf::Table& user)
{
    QString collector;
    // Only the first row not deleted counts, even when its legit is blank; the result is then
    // "Det. " alone.
    for (int row = 0; row < user.rowCount(); ++row) {
        const dbf::RecordView record = user.row(row);
        if (!record.isDeleted()) {
            collector = fieldText(record, u"legit");
            break;
        }
    }
    return QStringLiteral("Det. ") + collector;
}

QStringList labelLines(const QString& label)
{
    QString text = label;
    // The pair must go first: changing lone carriage returns before it would make two breaks of
    // each CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // Only the end is cleared; an empty line between others stays and keeps its place on the
    // label.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList printedLines(const QString& label)
{
    // Lines past the fifth are cut here and shorter labels are filled with empty lines, so callers
    // can index all five.
    QStringList lines = labelLines(label).mid(0, kPrintedLines);
    while (lines.size() < kPrintedLines)
        lines << QString();
    return lines;
}

bool isBlankLabel(const QString& label) { return label.trimmed().isEmpty(); }

} // namespace output::labels
