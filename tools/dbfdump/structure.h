#pragma once
#include <QString>

namespace dbf {
class Table;
}

namespace vdbf {

// Version byte, code page, record count and every field descriptor
// (hidden ones included), one per line.
QString describeStructure(const dbf::Table& table);

} // namespace vdbf
