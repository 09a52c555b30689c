#pragma once
#include "platform/dbf/table.h"

#include <QVariant>

namespace data::generator {

// Collects one row by field name and appends it. Fields the table lacks are
// skipped and texts are cut to their field's width, so the same code fills
// every layout, old or new.
class RowWriter {
public:
    explicit RowWriter(dbf::Table& table) : table_(table) {}
    RowWriter& set(const char* name, const QVariant& value);
    int append(); // the row number; the writer is empty again afterwards

private:
    dbf::Table& table_;
    dbf::RowValues values_;
};

} // namespace data::generator
