/*
 * Turns collez rows into the texts of printed labels. catalogueLabels and lotLabels look up their
 * columns once, then walk the given rows in order, and pass over row numbers outside the table and
 * deleted lots. lotLabels builds a lot's texts and repeats them, with specimenCount giving the
 * number of copies when labels go by specimen.
 */
#include "lotlabels.h"

#include "labeltext.h"

#include "platform/dbf/table.h"

namespace output::labels {

int specimenCount(const QString& numero)
{
    const QString text = numero.trimmed();
    qsizetype digits = 0;
    // Six digits at most, so the number stays within an int. "12 ex" stops after two digits and
    // gives 12.
    while (digits < text.size() && digits < 6 && text.at(digits).isDigit())
        ++digits;
    const int count = text.left(digits).toInt();
    // An empty run of digits converts to 0, so a blank, "?" and "0" all end here as 1.
    return count > 0 ? count : 1;
}

QString determinationLabel(const QString& collectionName, const dbf::Table& wcarabidae, const QString& determiner,
                           int year)
{
    QString label = taxonLabel(collectionName, wcarabidae);
    // The carriage return starts a new line of the label; the year follows on that same line, and
    // 0 or less leaves it out.
    label += u'\r' + determiner;
    if (year > 0)
        label += u' ' + QString::number(year);
    return label;
}

CatalogueLabels catalogueLabels(const dbf::Table& collez, const std::vector<int>& rows)
{
    const int idcollez = collez.requireField(u"idcollez");
    const int uuid = collez.requireField(u"uuid");
    CatalogueLabels labels;
    for (int row : rows) {
        if (row < 0 || row >= collez.rowCount() || collez.isDeleted(row))
            continue;
        const dbf::RecordView lot = collez.row(row);
        labels.lines.push_back({QString::number(lot.value(idcollez).toLongLong())});
        const QString id = lot.trimmed(uuid);
        // An empty code is still pushed, so that codes and lines keep the same index for a lot.
        labels.codes.push_back(id.isEmpty() ? QByteArray() : "urn:uuid:" + id.toLatin1());
    }
    return labels;
}

std::vector<QStringList> lotLabels(const dbf::Table& collez, const dbf::Table& wcarabidae,
                                   const std::vector<int>& rows, const LotLabelChoice& choice)
{
    const int numero = collez.requireField(u"numero");
    const int taxon = collez.requireField(u"taxon");
    std::vector<QStringList> labels;
    for (int row : rows) {
        if (row < 0 || row >= collez.rowCount() || collez.isDeleted(row))
            continue;
        const dbf::RecordView lot = collez.row(row);
        const QStringList locality = labelLines(localityLabel(lotPlaceOf(lot)));
        QStringList determination;
        if (choice.determination)
            determination = labelLines(determinationLabel(lot.trimmed(taxon), wcarabidae, choice.determiner, choice.year));
        // A negative copies counts as 0 and gives no label. With perSpecimen, "3 es." and a
        // determination give six entries: locality and determination, three times over.
        const int copies = choice.perSpecimen ? specimenCount(lot.text(numero)) : std::max(choice.copies, 0);
        for (int copy = 0; copy < copies; ++copy) {
            labels.push_back(locality);
            if (choice.determination)
                labels.push_back(determination);
        }
    }
    return labels;
}

} // namespace output::labels
