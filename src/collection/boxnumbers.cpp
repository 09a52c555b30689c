/*
 * Prepares the command that gives one box number to all held taxa sharing the current row's
 * species, subgenus or genus. boxQuestion words the confirmation and boxNumberChange collects the
 * rows to write; both treat a blank number as clearing the boxes. Nothing is written here: the
 * tables are only read, and the result is a model::Change for the caller.
 */
#include "boxnumbers.h"

#include "data/rules.h"

#include <QStringList>

namespace collection {

namespace {

// The fields in which a row must equal the current one; a wider scope compares less.
QStringList scopeFields(BoxScope scope)
{
    switch (scope) {
    case BoxScope::Species: return {QStringLiteral("taxa"), QStringLiteral("specie")};
    case BoxScope::Subgenus: return {QStringLiteral("taxa")};
    case BoxScope::Genus: return {QStringLiteral("genere")};
    }
    return {};
}

QString trimmedField(const dbf::Table& table, int row, const char16_t* field)
{
    return data::trimRight(table.value(row, field).toString());
}

} // namespace

QString boxMenuEntry(BoxScope scope)
{
    switch (scope) {
    case BoxScope::Species: return QStringLiteral("Stesso numero di scatola alla specie");
    case BoxScope::Subgenus: return QStringLiteral("Stesso numero di scatola al sottogenere");
    case BoxScope::Genus: return QStringLiteral("Stesso numero di scatola al genere");
    }
    return {};
}

QString boxQuestion(BoxScope scope, const dbf::Table& carabidae, int taxonRow, const QString& box)
{
    const QString taxa = trimmedField(carabidae, taxonRow, u"taxa");
    QString whom;
    switch (scope) {
    case BoxScope::Species:
        whom = QStringLiteral("tutte le razze di ") + taxa + u' ' + trimmedField(carabidae, taxonRow, u"specie");
        break;
    case BoxScope::Subgenus: whom = QStringLiteral("tutte le specie di ") + taxa; break;
    case BoxScope::Genus:
        whom = QStringLiteral("tutte le specie di ") + trimmedField(carabidae, taxonRow, u"genere");
        break;
    }
    // The trimmed number only words the question: " 12 " is asked about as 12, and a box of blanks
    // turns the assignment into a cancellation.
    const QString number = box.trimmed();
    const QString what = number.isEmpty()
                             ? QStringLiteral("Verrà annullato il numero di scatola a ")
                             : QStringLiteral("Verrà assegnato il numero di scatola ") + number + QStringLiteral(" a ");
    return what + whom + QStringLiteral(" presenti in collezione\nConfermi?");
}

model::Change boxNumberChange(BoxScope scope, const dbf::Table& carabidae, int taxonRow, const QString& box)
{
    // Field positions are the same for every row, so they are looked up once before the loop.
    std::vector<int> fields;
    for (const QString& name : scopeFields(scope))
        fields.push_back(carabidae.requireField(name));
    const int held = carabidae.requireField(u"in_coll");
    const dbf::RecordView current = carabidae.row(taxonRow);
    const QString number = box.trimmed();
    model::Change change(model::Side::Italian,
                         number.isEmpty() ? QStringLiteral("numero di scatola annullato")
                                          : QStringLiteral("numero di scatola %1").arg(number));
    for (int row = 0; row < carabidae.rowCount(); ++row) {
        const dbf::RecordView candidate = carabidae.row(row);
        // The current row gets no exception: if it isn't held itself, it keeps its box number
        // while held rows that match it are changed.
        if (candidate.isDeleted() || !candidate.logical(held))
            continue;
        // Starts as true, so an empty field list would match every held row; each BoxScope value
        // therefore needs its fields in scopeFields.
        bool same = true;
        for (int field : fields)
            same = same && candidate.raw(field) == current.raw(field);
        // The box is stored as it was passed in, untrimmed.
        if (same)
            change.set(model::Side::Italian, row, {{QStringLiteral("posiz"), box}});
    }
    // The landing place is given by idcarab, not by row number, and is set even when no row
    // matched.
    change.landOn(model::Side::Italian, carabidae.value(taxonRow, u"idcarab").toLongLong());
    return change;
}

} // namespace collection
