#pragma once
#include "field.h"
#include "memo.h"
#include "table_format.h"

#include <QByteArray>
#include <QString>

// What the open of a table checks beyond its header: a table that fails any of
// these is refused as damaged (TableError Damaged or MemoDamaged) and its files
// are left as they are. Reading the readable part instead would let the first
// compaction or copy make the loss permanent.
namespace dbf::check {

// The file holds at least the records the header counts.
void recordCount(const format::Header& info, qint64 fileSize, const QString& table);
// After the counted records: nothing, the end-of-file mark (whatever follows it is
// slack, as other programs leave), or less than one more record without the mark,
// which is what an append interrupted before it counted its record leaves. Whole
// records past the count are damage: the count was lowered.
void afterLastRecord(const format::Header& info, qint64 fileSize, const QByteArray& tail, const QString& table);
// Every record begins with a blank or the deletion mark "*" (or the zero byte that
// some programs write for a record not deleted).
void recordMarks(const char* records, int rows, int recordLength, const QString& table);
// Every memo block a record points at (deleted records too) lies whole in the memo file.
void memoBlocks(const Schema& schema, const char* records, int rows, int recordLength, const MemoStore& memo,
                const QString& table);

} // namespace dbf::check
