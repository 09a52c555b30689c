/*
 * Compares a table's file size, record bytes and memo pointers with what its header and schema
 * state, and throws a TableError at the first contradiction. The functions share no state and
 * return nothing when the data agrees. The two that read records step through one contiguous
 * buffer, so the caller must supply rows * recordLength bytes.
 */
#include "table_check.h"

#include "errors.h"
#include "record.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace dbf::check {

void recordCount(const format::Header& info, qint64 fileSize, const QString& table)
{
    // Division drops a partial record: with a 296-byte header, 10-byte records and 325 bytes in
    // the file, 29 / 10 gives 2. A file shorter than its header counts as 0 records. recordLength
    // must not be zero; parseFixed refuses values below 2.
    const qint64 whole = qMax<qint64>(fileSize - info.headerLength, 0) / info.recordLength;
    if (whole < qint64(info.count))
        format::damaged(table, QStringLiteral("l'intestazione indica %1 record, ma il file ne contiene solo %2 "
                                              "(il file è stato troncato)")
                                   .arg(info.count)
                                   .arg(whole));
}

void afterLastRecord(const format::Header& info, qint64 fileSize, const QByteArray& tail, const QString& table)
{
    // Widened to 64 bits before multiplying, since count * recordLength can exceed 32 bits.
    const qint64 rest = fileSize - info.headerLength - qint64(info.count) * info.recordLength;
    // A negative rest means a file too short for its count, which recordCount reports.
    if (rest <= 0 || tail.isEmpty() || tail.at(0) == format::endOfFile || rest <= info.recordLength)
        return;
    format::damaged(table, QStringLiteral("l'intestazione indica %1 record, ma il file ne contiene altri %2 "
                                          "dopo di questi")
                               .arg(info.count)
                               .arg(rest / info.recordLength));
}

void recordMarks(const char* records, int rows, int recordLength, const QString& table)
{
    for (int r = 0; r < rows; ++r) {
        // The casts keep the offset from overflowing int in large tables.
        const char mark = records[size_t(r) * size_t(recordLength)];
        if (mark != ' ' && mark != '*' && mark != '\0')
            format::damaged(table, QStringLiteral("il record %1 non comincia con uno spazio né con il segno di "
                                                  "cancellazione (*): i record non sono allineati ai campi")
                                       .arg(r + 1));
    }
}

void memoBlocks(const Schema& schema, const char* records, int rows, int recordLength, const MemoStore& memo,
                const QString& table)
{
    std::vector<const Field*> memoFields;
    for (const Field& f : schema.fields())
        if (f.isMemo())
            memoFields.push_back(&f);
    if (memoFields.empty())
        return;
    std::vector<quint32> blocks;
    for (int r = 0; r < rows; ++r) {
        const char* record = records + size_t(r) * size_t(recordLength);
        // Block 0 means the record has no memo, so it is not looked up.
        for (const Field* f : memoFields)
            if (const quint32 block = memoBlock(*f, record + f->offset))
                blocks.push_back(block);
    }
    // Memos are appended, so the blocks mostly come in order already.
    if (!std::is_sorted(blocks.begin(), blocks.end()))
        std::sort(blocks.begin(), blocks.end());
    // unique only removes adjacent duplicates, so it relies on the sort above.
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    const std::optional<quint32> missing = memo.firstMissing(blocks);
    if (!missing)
        return;
    // The list kept no row numbers, so a second pass, needed only on failure, finds the first
    // record naming the block. Rows count from 1 here, leaving 0 for "not found yet".
    int row = 0;
    for (int r = 0; r < rows && !row; ++r)
        for (const Field* f : memoFields)
            if (memoBlock(*f, records + size_t(r) * size_t(recordLength) + f->offset) == *missing)
                row = r + 1;
    throw TableError(ErrorCode::MemoDamaged, table,
                     QStringLiteral("Il file memo %1 della tabella %2 è danneggiato: il record %3 rimanda al "
                                    "blocco %4, che il file non contiene per intero.")
                         .arg(QFileInfo(memo.path()).fileName(), table)
                         .arg(row)
                         .arg(*missing));
}

} // namespace dbf::check
