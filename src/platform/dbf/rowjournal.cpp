/*
 * Keeps one pending record rewrite in a side file: magic, offset, span length, old bytes, new
 * bytes, then a checksum over everything before it. tell writes this before the table is touched,
 * and forget empties the file afterwards. On a later open, leftBehind returns the entry only if it
 * is whole, and fits then checks it against the table's present bytes.
 */
#include "rowjournal.h"

#include "table_io.h"

#include <QtEndian>
#include <cstring>

namespace dbf::rowjournal {

namespace {

constexpr char kMagic[8] = {'V', 'R', 'D', 'R', 'E', 'C', '1', '\n'};
constexpr int kHeadBytes = 8 + 8 + 4; // magic, offset, span length
constexpr int kSumBytes = 8;

quint64 sum(const char* data, qint64 length)
{
    quint64 hash = 14695981039346656037ull; // FNV-1a
    for (qint64 i = 0; i < length; ++i) {
        hash ^= quint8(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

QString pathFor(const QString& dbfPath) { return dbfPath + QStringLiteral(".rec"); }

bool tell(int& fd, const QString& dbfPath, const Entry& entry)
{
    if (fd < 0) {
        fd = io::openFile(pathFor(dbfPath), io::Access::CreateOrOpen);
        if (fd < 0)
            return false;
    }
    // Only the length of after is stored, so before must be just as long. A span of 10 gives 20 +
    // 20 + 8 = 48 bytes.
    const qint64 span = entry.after.size();
    QByteArray bytes(kHeadBytes + 2 * span + kSumBytes, Qt::Uninitialized);
    char* at = bytes.data();
    std::memcpy(at, kMagic, sizeof kMagic);
    qToLittleEndian<qint64>(entry.offset, at + 8);
    qToLittleEndian<quint32>(quint32(span), at + 16);
    std::memcpy(at + kHeadBytes, entry.before.constData(), size_t(span));
    std::memcpy(at + kHeadBytes + span, entry.after.constData(), size_t(span));
    qToLittleEndian<quint64>(sum(at, kHeadBytes + 2 * span), at + kHeadBytes + 2 * span);
    return io::writeAt(fd, bytes.constData(), bytes.size(), 0);
}

// The file is emptied, not removed, so fd stays usable for the next tell.
bool forget(int fd) { return fd >= 0 && io::truncateFile(fd, 0); }

std::optional<Entry> leftBehind(const QString& dbfPath)
{
    const QString path = pathFor(dbfPath);
    if (!io::exists(path))
        return std::nullopt;
    const int fd = io::openFile(path, io::Access::Read);
    if (fd < 0)
        return std::nullopt;
    const qint64 size = io::fileSize(fd);
    QByteArray bytes;
    // A forgotten entry has size 0 and fails here, leaving bytes empty.
    if (size >= kHeadBytes + kSumBytes && size < (1 << 20)) {
        bytes.resize(int(size));
        if (io::readAt(fd, bytes.data(), size, 0) != size)
            bytes.clear();
    }
    io::closeFile(fd);
    if (bytes.size() < kHeadBytes + kSumBytes || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const char* at = bytes.constData();
    const qint64 span = qFromLittleEndian<quint32>(at + 16);
    const qint64 whole = kHeadBytes + 2 * span;
    // The bounds are tested before the checksum is read, since a damaged span could point past the
    // buffer. Extra bytes after the checksum are tolerated.
    if (span <= 0 || whole + kSumBytes > bytes.size()
        || qFromLittleEndian<quint64>(at + whole) != sum(at, whole))
        return std::nullopt;
    Entry entry;
    entry.offset = qFromLittleEndian<qint64>(at + 8);
    entry.before = QByteArray(at + kHeadBytes, int(span));
    entry.after = QByteArray(at + kHeadBytes + span, int(span));
    return entry;
}

bool fits(const Entry& entry, const char* bytesNow)
{
    // With old AB and new CD, a half-written CB passes but XB does not. bytesNow must hold at
    // least as many bytes as after.
    for (int i = 0; i < entry.after.size(); ++i)
        if (bytesNow[i] != entry.before[i] && bytesNow[i] != entry.after[i])
            return false;
    return true;
}

} // namespace dbf::rowjournal
