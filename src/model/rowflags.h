#pragma once
#include "tally.h"

#include "platform/dbf/table.h"

#include <QString>
#include <map>
#include <vector>

namespace model {

// What every list rebuild reads of each row besides its names: whether it is
// deleted, held (in_coll) or marked (selez), and its specimen count. Kept in
// small arrays beside the table, so that a rebuild does not walk the long
// records; read again whenever the table was written since, unless the
// writer said which rows it wrote.
class RowFlags {
public:
    explicit RowFlags(const dbf::Table& table) : table_(&table) {}
    // Also keeps the key (a binary integer field) of every row, from the next sync.
    void keepKeys(const QString& keyField)
    {
        keyField_ = keyField;
        stamp_ = 0;
    }

    // Up to date with the table: read again when it was written since.
    void sync();
    // The rows written since the stamp the table had when these flags were
    // last in sync: only they are read again. Writes the flags did not see
    // (another stamp) leave them for the next sync.
    void rowsWritten(const std::vector<int>& rows, quint64 stampBefore);
    bool inSync() const { return stamp_ == table_->writeStamp() && int(bits_.size()) == table_->rowCount(); }

    // Changes whenever a row's held or deleted mark may have changed.
    quint64 heldVersion() const { return heldVersion_; }
    bool anyMarked() const { return marked_ > 0; }

    bool deleted(int row) const { return bits_[size_t(row)] & Deleted; }
    bool held(int row) const { return bits_[size_t(row)] & Held; }
    bool marked(int row) const { return bits_[size_t(row)] & Marked; }
    // Whether key() answers for the field at this record offset.
    bool keepsKeyAt(int offset) const { return keyOffset_ >= 0 && keyOffset_ == offset; }
    qint32 key(int row) const { return keys_[size_t(row)]; }
    bool approximate(int row) const { return bits_[size_t(row)] & Approximate; }
    SpecimenTally::Count count(int row) const
    {
        const quint8 bits = bits_[size_t(row)];
        return {bits & NotWhole ? notWhole_.at(row) : double(specimens_[size_t(row)]), (bits & Approximate) != 0};
    }

private:
    enum Bit : quint8 { Deleted = 1, Held = 2, Marked = 4, Approximate = 8, NotWhole = 16 };
    void read(int row, const char* record);

    const dbf::Table* table_;
    std::vector<quint8> bits_;
    // Counts are whole numbers but for a rare one typed otherwise, kept apart.
    std::vector<qint32> specimens_;
    std::map<int, double> notWhole_;
    std::vector<qint32> keys_;
    QString keyField_;
    int keyOffset_ = -1;
    quint64 stamp_ = 0;
    quint64 heldVersion_ = 0;
    int marked_ = 0;
    int inColl_ = -1;
    int numero_ = -1;
    int numeroWidth_ = 0;
    int selez_ = -1;
};

} // namespace model
