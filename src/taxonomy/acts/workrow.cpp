/*
 * Builds the one-row scratch table on disk from the checklist's own field list, and removes its
 * files again when the object goes. Text, set and values all work on row 0, which the constructor
 * appends.
 */
#include "taxonomy/acts/workrow.h"

#include <QDir>

namespace taxonomy::acts {

WorkRow::WorkRow(const dbf::Table& checklist, const QString& keyField, const QString& tempDir)
    : path_(QDir(tempDir).filePath(QStringLiteral("%1.dbf").arg(QLatin1String(kName))))
{
    QDir().mkpath(tempDir);
    dbf::removeTableFiles(path_); // one left by a run that ended abruptly
    std::vector<dbf::Field> fields = checklist.schema().fields();
    // The key stays out, so values() never carries one into the checklist row.
    std::erase_if(fields, [&](const dbf::Field& field) { return field.isHidden() || field.name.compare(keyField, Qt::CaseInsensitive) == 0;
    });
    table_ = dbf::Table::create(path_, fields);
    table_->append();
}

WorkRow::~WorkRow()
{
    // Closed first, because an open file may not be deletable.
    table_->close();
    dbf::removeTableFiles(path_);
}

QString WorkRow::text(QStringView field) const { return table_->row(0).trimmed(table_->requireField(field)); }

void WorkRow::set(const dbf::RowValues& values) { table_->setValues(0, values); }

dbf::RowValues WorkRow::values() const
{
    dbf::RowValues values;
    for (int f = 0; f < table_->schema().count(); ++f) {
        const dbf::Field& field = table_->schema().field(f);
        if (!field.isMemo() && !field.isHidden())
            values.emplace_back(field.name, table_->value(0, f));
    }
    return values;
}

} // namespace taxonomy::acts
