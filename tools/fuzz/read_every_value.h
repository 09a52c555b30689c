#pragma once
// Decodes every value of every row of a table, the way a reader of the whole
// table would; shared by the fuzz target and the damaged-file tests.
#include "platform/dbf/table.h"

namespace fuzzing {

inline void readEveryValue(const dbf::Table& table)
{
    (void)table.version();
    (void)table.codePage().number();
    const dbf::Schema& schema = table.schema();
    for (int row = 0; row < table.rowCount(); ++row) {
        const dbf::RecordView record = table.row(row);
        (void)record.isDeleted();
        for (int field = 0; field < schema.count(); ++field) {
            (void)record.raw(field);
            (void)record.value(field);
            (void)record.text(field);
            (void)record.trimmed(field);
            if (schema.field(field).isMemo())
                (void)table.memoText(row, field);
        }
    }
}

} // namespace fuzzing
