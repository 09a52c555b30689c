/*
 * Copies the deletion byte, the two logical marks, the specimen count and, on request, an integer
 * key of each record into arrays indexed by row. A full sync finds the fields, resets the arrays
 * and reads every row, while a partial one reads only the rows named by the writer. Both end by
 * taking the table's write stamp, against which later calls judge whether the arrays still hold.
 */
#include "rowflags.h"

#include "fieldranks.h"
#include "rowselection.h"

#include <cmath>
#include <cstring>

namespace model {

void RowFlags::read(int row, const char* record)
{
    quint8 bits = record[0] == '*' ? Deleted : 0;
    if (inColl_ >= 0 && storedTrue(record[inColl_]))
        bits |= Held;
    if (selez_ >= 0 && storedTrue(record[selez_]))
        bits |= Marked;
    const SpecimenTally::Count count =
        numero_ >= 0 ? SpecimenTally::countOf(QByteArrayView(record + numero_, numeroWidth_)) : SpecimenTally::Count{};
    if (count.approximate)
        bits |= Approximate;
    // A count of 2.5 fails this test: the array gets 0 and the map the true value. The bit and the
    // map entry must change together, or count() would ask the map for a missing row.
    const bool whole = count.specimens == std::trunc(count.specimens) && std::abs(count.specimens) < 2147483647.0;
    if (!whole)
        bits |= NotWhole;
    const quint8 before = bits_[size_t(row)];
    if ((before ^ bits) & (Held | Deleted))
        ++heldVersion_;
    // The earlier mark is taken off, so reading a row again keeps the total right: marked before
    // and not now adds 0 - 1.
    marked_ += ((bits & Marked) ? 1 : 0) - ((before & Marked) ? 1 : 0);
    bits_[size_t(row)] = bits;
    specimens_[size_t(row)] = whole ? qint32(count.specimens) : 0;
    if (!whole)
        notWhole_[row] = count.specimens;
    else if (before & NotWhole)
        notWhole_.erase(row);
    if (keyOffset_ >= 0)
        std::memcpy(&keys_[size_t(row)], record + keyOffset_, sizeof(qint32));
}

void RowFlags::sync()
{
    if (inSync())
        return;
    const dbf::Schema& schema = table_->schema();
    const auto offsetOf = [&](QStringView name) {
        const int field = table_->fieldIndex(name);
        return field < 0 ? -1 : schema.field(field).offset;
    };
    inColl_ = offsetOf(u"in_coll");
    selez_ = offsetOf(u"selez");
    numero_ = offsetOf(u"numero");
    numeroWidth_ = numero_ >= 0 ? schema.field(table_->fieldIndex(u"numero")).width : 0;
    const int key = keyField_.isEmpty() ? -1 : table_->fieldIndex(keyField_);
    keyOffset_ = key >= 0 && schema.field(key).type == dbf::FieldType::Integer ? schema.field(key).offset : -1;
    keys_.assign(keyOffset_ >= 0 ? size_t(table_->rowCount()) : 0, 0);
    const int count = table_->rowCount();
    bits_.assign(size_t(count), 0);
    specimens_.assign(size_t(count), 0);
    notWhole_.clear();
    marked_ = 0;
    ++heldVersion_;
    const StoredRows stored(*table_);
    for (int r = 0; r < count; ++r)
        read(r, stored[r]);
    stamp_ = table_->writeStamp();
}

void RowFlags::rowsWritten(const std::vector<int>& rows, quint64 stampBefore)
{
    // A write in between leaves the old stamp, so inSync() stays false and the next sync reads
    // everything.
    if (stamp_ != stampBefore || int(bits_.size()) != table_->rowCount())
        return;
    for (int row : rows)
        read(row, table_->row(row).bytes());
    stamp_ = table_->writeStamp();
}

} // namespace model
