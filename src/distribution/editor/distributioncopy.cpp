/*
 * Holds one taxon's distribution in a one-row table in the temporary folder, so that the checklist
 * changes only on save. The constructor copies the row and remembers its key, and advance and
 * setEndemic alter the copy. save finds the taxon's row again and passes the distribution fields
 * to the edit path as one change. Once the copy is closed, record() throws, while presence and
 * endemic answer with empty or false.
 */
#include "distribution/editor/distributioncopy.h"

#include "distribution/regions.h"

#include <QDir>
#include <stdexcept>

namespace distribution {

namespace {

constexpr char16_t kKey[] = u"idcarab";
constexpr char16_t kEndemic[] = u"endem";

// The visible fields of the table as plain fields: the copy holds the row's
// key as it is instead of drawing a new one.
std::vector<dbf::Field> copyLayout(const dbf::Table& table)
{
    std::vector<dbf::Field> fields;
    for (dbf::Field field : table.schema().fields()) {
        if (field.isHidden())
            continue;
        // Keeps the binary bit alone; every other flag is cleared.
        field.flags &= dbf::FlagBinary;
        field.autoNext = 0;
        field.autoStep = 0;
        fields.push_back(field);
    }
    return fields;
}

} // namespace

DistributionCopy::DistributionCopy(dbf::Table& carabidae, int row, const QString& tempDir)
    : carabidae_(carabidae), row_(row), path_(QDir(tempDir).filePath(QLatin1String(kFileName)))
{
    // Without this column the key stays null, and tableRow() relies on the row number alone.
    if (carabidae.fieldIndex(kKey) >= 0)
        key_ = carabidae.value(row, kKey);
    // The file name is fixed, so a leftover copy is cleared first and one folder serves one copy
    // at a time.
    dbf::removeTableFiles(path_);
    copy_ = dbf::Table::create(path_, copyLayout(carabidae), carabidae.codePage().number());
    copy_->appendFrom(carabidae.row(row));
}

DistributionCopy::~DistributionCopy() = default;

dbf::RecordView DistributionCopy::record() const
{
    if (!copy_)
        throw std::logic_error("la copia di lavoro della distribuzione è chiusa");
    return copy_->row(0);
}

QString DistributionCopy::presence(const QString& presenceField) const
{
    const int field = copy_ ? copy_->fieldIndex(presenceField) : -1;
    return field < 0 ? QString() : record().trimmed(field);
}

bool DistributionCopy::endemic() const
{
    const int field = copy_ ? copy_->fieldIndex(kEndemic) : -1;
    return field >= 0 && record().logical(field);
}

void DistributionCopy::setEndemic(bool endemic)
{
    if (copy_ && copy_->fieldIndex(kEndemic) >= 0)
        copy_->setValue(0, kEndemic, endemic);
}

QString DistributionCopy::advance(const QString& presenceField)
{
    const int field = copy_ ? copy_->fieldIndex(presenceField) : -1;
    if (field < 0)
        return {};
    const QString stored = record().text(field);
    const QString next = nextPresence(stored);
    if (next != stored)
        copy_->setValue(0, field, next);
    return record().trimmed(field);
}

int DistributionCopy::tableRow() const
{
    // The remembered row is used while it still holds the key. If key 40 was opened at row 5 and
    // row 5 now holds 41, the search below finds where 40 went.
    if (key_.isNull() || carabidae_.value(row_, kKey) == key_)
        return row_;
    const int keyField = carabidae_.requireField(kKey);
    const std::vector<int> rows = carabidae_.select(
        [&](const dbf::RecordView& r) { return r.value(keyField) == key_; });
    if (rows.empty())
        throw std::runtime_error("il taxon della distribuzione non è più nella checklist");
    return rows.front();
}

model::EditResult DistributionCopy::save(model::EditPath& edits)
{
    // Throws when the copy is already closed, so a second save after a completed one stops here.
    const dbf::RecordView copied = record();
    dbf::RowValues values;
    QStringList fields{QString::fromUtf16(kEndemic)};
    for (const Region& region : regions())
        fields << region.field();
    // Only endem and the region fields are written, so the row's other columns keep what the
    // checklist holds now. A field missing on either side is left out.
    for (const QString& name : fields) {
        const int field = copy_->fieldIndex(name);
        if (field >= 0 && carabidae_.fieldIndex(name) >= 0)
            values.emplace_back(name, copied.value(field));
    }
    const int row = tableRow();
    const dbf::RecordView stored = carabidae_.row(row);
    const QString taxon = (stored.trimmed(carabidae_.requireField(u"taxa")) + u' '
                           + stored.trimmed(carabidae_.requireField(u"taxon")))
                              .trimmed();
    model::Change change(model::Side::Italian, QStringLiteral("distribuzione di %1").arg(taxon));
    change.set(model::Side::Italian, row, values);
    if (!key_.isNull())
        change.landOn(model::Side::Italian, key_.toLongLong());
    const model::EditResult result = edits.apply(change);
    // A refused change leaves the copy open with its edits, so saving can be tried again.
    if (result != model::EditOutcome::Refused)
        discard();
    return result;
}

void DistributionCopy::discard()
{
    // Tested so that a repeated call does nothing.
    if (copy_)
        copy_->close();
    copy_.reset();
}

} // namespace distribution
