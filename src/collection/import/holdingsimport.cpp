#include "holdingsimport.h"

#include "data/rules.h"
#include "model/alignment.h"
#include "model/entrycheck.h"

#include <QHash>
#include <QRegularExpression>

namespace collection {

namespace {

QString stored(const dbf::Table& table, int row, QStringView field)
{
    return data::trimRight(table.value(row, field).toString()).trimmed();
}

bool wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text).hasMatch();
}

} // namespace

std::vector<PreviewRow> checkHoldings(const ImportSheet& sheet, const ColumnMapping& mapping,
                                      const ImportSources& sources, HeldTaxa held)
{
    // The taxa are found as the lots find them: the lot checker knows the names.
    ImportSources taxaOnly;
    taxaOnly.carabidae = sources.carabidae;
    LotChecker taxa(taxaOnly);
    QHash<int, int> seen; // carabidae row -> the sheet line that named it
    std::vector<PreviewRow> rows;
    const dbf::Table& carabidae = *sources.carabidae;
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        PreviewRow found = taxa.check(sheet, mapping, int(i));
        PreviewRow row;
        row.line = found.line;
        row.taxonRow = found.taxonRow;
        row.taxon = found.taxon;
        QStringList refusals, warnings;
        if (row.taxonRow < 0)
            refusals << found.reasons.value(0);
        else if (seen.contains(row.taxonRow))
            refusals << QStringLiteral("il taxon è già alla riga %1").arg(seen.value(row.taxonRow));
        const QStringList& cells = sheet.rows[i];
        const auto cell = [&](LotColumn field) {
            const auto column = columnOf(mapping, field);
            return column ? cells.value(*column).trimmed() : QString();
        };
        if (refusals.isEmpty()) {
            seen.insert(row.taxonRow, row.line);
            const bool alreadyHeld = carabidae.value(row.taxonRow, u"in_coll").toBool();
            row.values.emplace_back(QStringLiteral("in_coll"), true);
            const std::pair<LotColumn, const char*> counts[] = {
                {LotColumn::Number, "numero"}, {LotColumn::Males, "in_collm"}, {LotColumn::Females, "in_collf"}};
            for (const auto& [column, field] : counts) {
                const QString given = cell(column);
                if (given.isEmpty())
                    continue;
                const QString before = stored(carabidae, row.taxonRow, QString::fromLatin1(field));
                QString value = given;
                if (held == HeldTaxa::Add && alreadyHeld && !before.isEmpty()) {
                    if (wholeNumber(given) && wholeNumber(before))
                        value = QString::number(before.toLongLong() + given.toLongLong());
                    else
                        refusals << QStringLiteral("%1 «%2» non si può sommare a «%3»")
                                        .arg(lotColumnName(column), given, before);
                }
                row.values.emplace_back(QString::fromLatin1(field), value);
            }
            if (const QString box = cell(LotColumn::Box); !box.isEmpty()) {
                const QString before = stored(carabidae, row.taxonRow, u"posiz");
                if (!before.isEmpty() && before != box)
                    warnings << QStringLiteral("la scatola %1 prende il posto di %2").arg(box, before);
                row.values.emplace_back(QStringLiteral("posiz"), box);
            }
            if (refusals.isEmpty())
                for (const auto& [field, value] : row.values)
                    if (const auto problem = model::checkEntry(carabidae, field, value))
                        refusals << *problem;
        }
        row.state = !refusals.isEmpty() ? RowState::Refused : !warnings.isEmpty() ? RowState::Warning : RowState::Ready;
        row.reasons = refusals + warnings;
        if (row.state == RowState::Refused)
            seen.remove(row.taxonRow);
        rows.push_back(std::move(row));
    }
    return rows;
}

model::Change holdingsImportChange(const std::vector<PreviewRow>& rows, const dbf::Table& carabidae,
                                   const dbf::Table& wcarabidae)
{
    const int count = countPreview(rows).importable();
    model::Change change(model::Side::Italian, count == 1 ? QStringLiteral("Importazione del possesso di 1 taxon")
                                                          : QStringLiteral("Importazione del possesso di %1 taxa").arg(count));
    for (const PreviewRow& row : rows) {
        if (row.state == RowState::Refused)
            continue;
        change.set(model::Side::Italian, row.taxonRow, row.values);
        const int twin = model::allineaTarget(model::taxonNameOf(carabidae.row(row.taxonRow)), wcarabidae);
        if (twin < 0)
            continue;
        const model::Holdings after = model::withValues(model::holdingsOf(carabidae.row(row.taxonRow)), row.values);
        change.set(model::Side::World, twin, model::alignedValues(after));
    }
    return change;
}

} // namespace collection
