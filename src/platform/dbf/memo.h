#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace dbf {

// Memo file of a table: .fpt (FoxPro, Visual FoxPro) or .dbt (dBase III).
// Blocks are read on demand; a write always appends and returns the new block.
class MemoStore {
public:
    virtual ~MemoStore() = default;
    // Bytes of the memo at block; empty for block 0. Throws TableError(MemoDamaged)
    // when the block lies past the end of the file or its length overruns it.
    virtual QByteArray read(quint32 block) const = 0;
    virtual quint32 write(QByteArrayView data) = 0; // throws TableError(ReadOnly) for .dbt
    virtual void flush() = 0;
    virtual QString path() const = 0;
    // The first of blocks (ascending, none of them 0) whose memo the file does not
    // hold whole, reading each block's header once; nothing when all are there.
    virtual std::optional<quint32> firstMissing(const std::vector<quint32>&) const { return std::nullopt; }

    // The file as it was before a row write; a write that fails half-way goes back to
    // it, so that no block is left that no record points at, nor a torn header.
    struct Savepoint {
        qint64 size = -1; // -1: nothing to go back to
        QByteArray header;
    };
    virtual Savepoint savepoint() const { return {}; }
    virtual void rollBack(const Savepoint&) {} // best effort, never throws

    // Opens an existing memo file; kind is "fpt" or "dbt".
    static std::unique_ptr<MemoStore> open(const QString& path, const QString& kind, bool writable,
                                           const QString& tableName);
    // Creates an empty .fpt with the given block size (64 as Visual FoxPro's default).
    static std::unique_ptr<MemoStore> createFpt(const QString& path, int blockSize,
                                                const QString& tableName);
};

} // namespace dbf
