/*
 * Reads and writes memo files, where a memo is found at its block number times the block size. The
 * fpt functions build such a file in memory; MemoStore::open() and createFpt() hand out a store
 * that owns an open descriptor and closes it when destroyed. FptMemo reads and appends blocks that
 * carry their length, while DbtMemo only reads text up to an end mark. Written memos are forced to
 * disk by flush(), and a savepoint() taken before them lets rollBack() cut them off again.
 */
#include <limits>
#include "memo.h"

#include "errors.h"
#include "memo_format.h"
#include "table_io.h"

#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <cerrno>

namespace dbf {

namespace fpt {

// The header keeps big-endian numbers: the next free block at byte 0 and the block size at byte 6,
// where two bytes limit it to 65535.
QByteArray emptyFile(int blockSize)
{
    QByteArray file(headerSize, '\0');
    qToBigEndian<quint32>(firstBlock(blockSize), file.data());
    qToBigEndian<quint16>(quint16(blockSize), file.data() + 6);
    // Pad to a whole block so that the first block starts right after.
    file.resize(qsizetype(firstBlock(blockSize)) * blockSize, '\0');
    return file;
}

// Eight bytes, type then data length, come before the data, and zeros fill the last block. With
// 64-byte blocks, 100 bytes of data use 108, so (108 + 63) / 64 gives 2 blocks, 128 bytes.
QByteArray block(int blockSize, QByteArrayView data, quint32 type)
{
    const qsizetype used = 8 + data.size();
    const qsizetype blocks = (used + blockSize - 1) / blockSize;
    QByteArray bytes(blocks * blockSize, '\0');
    qToBigEndian<quint32>(type, bytes.data());
    qToBigEndian<quint32>(quint32(data.size()), bytes.data() + 4);
    std::memcpy(bytes.data() + 8, data.data(), size_t(data.size()));
    return bytes;
}

// The file must already be a whole number of blocks, as emptyFile() and block() leave it, or the
// returned number would point inside earlier data. With 64-byte blocks a file of 1024 bytes
// returns 16; after a memo of two blocks the header says 18.
quint32 append(QByteArray& file, int blockSize, QByteArrayView data, quint32 type)
{
    const quint32 at = quint32(file.size() / blockSize);
    file.append(block(blockSize, data, type));
    qToBigEndian<quint32>(quint32(file.size() / blockSize), file.data());
    return at;
}

} // namespace fpt

namespace {

QString memoName(const QString& path) { return QFileInfo(path).fileName(); }

[[noreturn]] void damaged(const QString& table, const QString& path, quint32 block)
{
    throw TableError(ErrorCode::MemoDamaged, table,
                     QStringLiteral("Il file memo %1 della tabella %2 è danneggiato: il blocco %3 "
                                    "non si può leggere.")
                         .arg(memoName(path), table)
                         .arg(block));
}

class FileMemo : public MemoStore {
public:
    FileMemo(int fd, const QString& path, const QString& table, bool writable)
        : fd_(fd), path_(path), table_(table), writable_(writable)
    {
    }
    ~FileMemo() override { io::closeFile(fd_); }
    QString path() const override { return path_; }
    void flush() override
    {
        if (writable_ && !io::syncData(fd_))
            failed();
    }

protected:
    [[noreturn]] void failed() const
    {
        // Taken first, because building the message may change errno; for the same reason failed()
        // must directly follow the failed call.
        const int error = errno;
        throw TableError(ErrorCode::WriteFailed, table_,
                         QStringLiteral("Non è stato possibile scrivere il file memo %1 della tabella %2: %3.")
                             .arg(memoName(path_), table_, io::errorText(error)),
                         error);
    }
    // The file may have grown since the last look (another program in shared use).
    qint64 size() const
    {
        const qint64 now = io::fileSize(fd_);
        return now < 0 ? 0 : now;
    }

    int fd_;
    QString path_;
    QString table_;
    bool writable_;
};

class FptMemo final : public FileMemo {
public:
    FptMemo(int fd, const QString& path, const QString& table, bool writable)
        : FileMemo(fd, path, table, writable)
    {
        // A short or failed read leaves fewer than 8 bytes here, and the block size then stays at
        // 64.
        header_.resize(qMax<qint64>(io::readAt(fd_, header_.data(), 8, 0), 0));
        if (header_.size() == 8) {
            const int stored = qFromBigEndian<quint16>(header_.constData() + 6);
            // A block size of zero would make write() divide by zero and put every block at offset
            // 0.
            blockSize_ = stored == 0 ? 1 : stored;
        }
    }

    QByteArray read(quint32 block) const override
    {
        // Block 0 stands for an empty memo, since the file's header lies there.
        if (block == 0)
            return {};
        const qint64 offset = qint64(block) * blockSize_;
        const qint64 total = size();
        char header[8];
        if (offset < fpt::headerSize || offset + 8 > total || io::readAt(fd_, header, 8, offset) != 8)
            damaged(table_, path_, block);
        const quint32 length = qFromBigEndian<quint32>(header + 4);
        // Checked before the buffer is allocated, so a damaged length cannot ask for gigabytes. In
        // a file of 2048 bytes, a block at 1024 can hold at most 1016 bytes of data.
        if (qint64(length) > total - offset - 8)
            damaged(table_, path_, block);
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        if (io::readAt(fd_, data.data(), length, offset + 8) != qint64(length))
            damaged(table_, path_, block);
        return data;
    }

    quint32 write(QByteArrayView data) override
    {
        if (!writable_)
            throw TableError(ErrorCode::ReadOnly, table_,
                             QStringLiteral("La tabella %1 è aperta in sola lettura.").arg(table_));
        // New memos go after the last byte of the file, never over the header or
        // other data. The header's next-free block is not trusted: a damaged one
        // past the end would throw the memo far away and, wrapping, onto others.
        const qint64 sizeBefore = size();
        // Rounds the size up to a block boundary, but not below the first data block. With 64-byte
        // blocks, 1000 bytes give (1000 + 63) / 64 = 16, so the memo starts at byte 1024 if
        // firstBlock() is not higher.
        const qint64 atEnd = qMax<qint64>(fpt::firstBlock(blockSize_), (sizeBefore + blockSize_ - 1) / blockSize_);
        const quint32 next = quint32(atEnd);
        const QByteArray bytes = fpt::block(blockSize_, data);
        // The sum is taken in 64 bits before anything is written, so a block number cut short by
        // the cast above is never used.
        if (atEnd + bytes.size() / blockSize_ > qint64(std::numeric_limits<quint32>::max()))
            throw TableError(ErrorCode::MemoDamaged, table_,
                             QStringLiteral("Il file memo %1 della tabella %2 non può crescere oltre.")
                                 .arg(memoName(path_), table_));
        // Data goes first: if this fails, the header still has its old next-free block.
        if (!io::writeAt(fd_, bytes.constData(), bytes.size(), qint64(next) * blockSize_))
            failed();
        // A file cut inside its header gets the block size back too, or the
        // next open would read every block with another size.
        char header[8] = {};
        // Four bytes change only the next-free block and leave the stored block size as it was.
        const qint64 headerBytes = sizeBefore < 8 ? 8 : 4;
        qToBigEndian<quint32>(next + quint32(bytes.size() / blockSize_), header);
        qToBigEndian<quint16>(quint16(blockSize_), header + 6);
        if (!io::writeAt(fd_, header, headerBytes, 0))
            failed();
        header_ = QByteArray(header, 8);
        return next;
    }

    Savepoint savepoint() const override
    {
        if (!writable_)
            return {};
        return {size(), header_};
    }

    void rollBack(const Savepoint& point) override
    {
        if (point.size < 0)
            return;
        if (!point.header.isEmpty())
            io::writeAt(fd_, point.header.constData(), point.header.size(), 0);
        // Only a longer file is cut, since truncating to a larger size would extend it.
        if (size() > point.size)
            io::truncateFile(fd_, point.size);
    }

    // Returns the first block, in the order given, whose header or data would pass the end of the
    // file; the data itself is not checked. Block 0 counts as missing here, though read() takes it
    // as empty, so callers must leave it out.
    std::optional<quint32> firstMissing(const std::vector<quint32>& blocks) const override
    {
        // The headers are read through a window that slides forward, so that
        // memos lying close together cost one read between them.
        constexpr qint64 windowSize = 1 << 20;
        const qint64 total = size();
        QByteArray window;
        qint64 windowAt = 0;
        for (const quint32 block : blocks) {
            const qint64 offset = qint64(block) * blockSize_;
            if (offset < fpt::headerSize || offset + 8 > total)
                return block;
            // A header that straddles the window's end also moves the window, so its 8 bytes lie
            // in memory together. A step back to a lower block can move it too, so ascending order
            // costs the fewest reads.
            if (offset < windowAt || offset + 8 > windowAt + window.size()) {
                windowAt = offset;
                window.resize(qsizetype(qMin(windowSize, total - offset)));
                if (io::readAt(fd_, window.data(), window.size(), offset) != window.size())
                    return block;
            }
            const quint32 length = qFromBigEndian<quint32>(window.constData() + (offset - windowAt) + 4);
            if (qint64(length) > total - offset - 8)
                return block;
        }
        return std::nullopt;
    }

    int blockSize() const { return blockSize_; }

private:
    int blockSize_ = 64;
    QByteArray header_ = QByteArray(8, '\0'); // the first bytes as read at open and written since
};

// dBase III: 512-byte blocks of text ended by 0x1A, no length.
class DbtMemo final : public FileMemo {
public:
    using FileMemo::FileMemo;

    QByteArray read(quint32 block) const override
    {
        if (block == 0)
            return {};
        const qint64 offset = qint64(block) * 512;
        const qint64 total = size();
        if (offset >= total)
            damaged(table_, path_, block);
        QByteArray data;
        char chunk[512];
        // The text may run over many blocks: an end mark at index 100 of the second chunk gives
        // 612 bytes.
        for (qint64 at = offset; at < total; at += 512) {
            const qint64 got = io::readAt(fd_, chunk, 512, at);
            if (got <= 0)
                break;
            const QByteArrayView view(chunk, got);
            const qsizetype end = view.indexOf('\x1A');
            if (end >= 0) {
                data.append(chunk, end);
                return data;
            }
            data.append(chunk, got);
        }
        return data; // end of file without the end mark: the readable part
    }

    // Only the start is checked, because without a stored length the end is known only by reading
    // the text.
    std::optional<quint32> firstMissing(const std::vector<quint32>& blocks) const override
    {
        const qint64 total = size();
        for (const quint32 block : blocks)
            if (qint64(block) * 512 >= total)
                return block;
        return std::nullopt;
    }

    quint32 write(QByteArrayView) override
    {
        throw TableError(ErrorCode::ReadOnly, table_,
                         QStringLiteral("La tabella %1 è in un formato dBase III che si può solo leggere.")
                             .arg(table_));
    }
};

} // namespace

std::unique_ptr<MemoStore> MemoStore::open(const QString& path, const QString& kind, bool writable,
                                           const QString& tableName)
{
    const bool dbt = kind.compare(u"dbt", Qt::CaseInsensitive) == 0;
    if (QFileInfo(path).isDir())
        throw TableError(ErrorCode::MemoDamaged, tableName,
                         QStringLiteral("Il file memo %1 della tabella %2 è danneggiato: al suo posto c'è una cartella.")
                             .arg(memoName(path), tableName));
    // A dbt file is opened for reading even when the table is writable, as DbtMemo::write()
    // refuses every call.
    const int fd = io::openFile(path, writable && !dbt ? io::Access::ReadWrite : io::Access::Read);
    if (fd < 0) {
        // Saved before io::exists() can change errno.
        const int error = errno;
        throw TableError(io::exists(path) ? ErrorCode::CannotOpen : ErrorCode::MemoMissing, tableName,
                         QStringLiteral("Non è stato possibile aprire il file memo %1 della tabella %2: %3.")
                             .arg(memoName(path), tableName, io::errorText(error)),
                         error);
    }
    if (dbt)
        return std::make_unique<DbtMemo>(fd, path, tableName, false);
    return std::make_unique<FptMemo>(fd, path, tableName, writable);
}

std::unique_ptr<MemoStore> MemoStore::createFpt(const QString& path, int blockSize, const QString& tableName)
{
    const int fd = io::openFile(path, io::Access::CreateNew);
    const QByteArray bytes = fpt::emptyFile(blockSize);
    if (fd < 0 || !io::writeAt(fd, bytes.constData(), bytes.size(), 0)) {
        const int error = errno;
        io::closeFile(fd);
        throw TableError(ErrorCode::WriteFailed, tableName,
                         QStringLiteral("Non è stato possibile creare il file memo %1 della tabella %2: %3.")
                             .arg(memoName(path), tableName, io::errorText(error)),
                         error);
    }
    // The constructor reads the header back and so picks up the block size just written.
    return std::make_unique<FptMemo>(fd, path, tableName, true);
}

} // namespace dbf
