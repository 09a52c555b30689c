/*
 * Wraps one stream in a compound document made of 512-byte sectors. After the header come the
 * stream, the sector map (FAT), the sectors that list further map sectors (DIFAT) when the header
 * has no room for them, and one directory sector. The sizes are settled first, because the map
 * covers its own sectors too; the map, the header and the directory are then filled from the
 * resulting sector numbers. Sector 0 is the one right after the header, so sector n starts at byte
 * (n + 1) * 512.
 */
#include "compoundfile.h"

#include <QtEndian>
#include <vector>

namespace output {
namespace {

constexpr int kSector = 512;
// A sector number takes four bytes, so one map sector describes 128 sectors.
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderFatSlots = 109;
constexpr quint32 kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                  kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
constexpr int kMinimumStream = 4096;

void put16(QByteArray& out, int at, quint16 value) { qToLittleEndian(value, out.data() + at); }
void put32(QByteArray& out, int at, quint32 value) { qToLittleEndian(value, out.data() + at); }

// Builds one 128-byte directory entry. child is the index of another entry, while start is a
// sector number. No siblings are set, which is enough for a root with a single child.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    for (int i = 0; i < name.size() && i < 31; ++i)
        put16(entry, i * 2, name[i].unicode());
    // The length is in bytes and includes the closing zero character: "Book" gives (4 + 1) * 2 =
    // 10.
    put16(entry, 64, quint16((qMin(int(name.size()), 31) + 1) * 2));
    entry[66] = char(type);
    entry[67] = 1; // black
    put32(entry, 68, kNoStream);
    put32(entry, 72, kNoStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

QByteArray unusedEntry()
{
    QByteArray entry(128, '\0');
    put32(entry, 68, kNoStream);
    put32(entry, 72, kNoStream);
    put32(entry, 76, kNoStream);
    return entry;
}

} // namespace

QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream)
{
    if (stream.size() < kMinimumStream)
        stream.append(QByteArray(kMinimumStream - stream.size(), '\0'));
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);

    // The sector map must also map its own sectors and those that list it.
    int fatSectors = 1, difatSectors = 0;
    // Repeats until the counts agree with the total they add to. A stream of 8 sectors needs 8 + 1
    // + 0 + 1 = 10 entries, so one map sector is enough at once; with 127 sectors the total is
    // 129, the map grows to two sectors, and the next turn confirms it with 130.
    for (;;) {
        const int total = streamSectors + fatSectors + difatSectors + 1;
        const int fatNeeded = (total + kIdsPerSector - 1) / kIdsPerSector;
        // A listing sector holds 127 map sector numbers, since its last slot links to the next
        // one. With 110 map sectors one is left over from the header, and (1 + 126) / 127 gives
        // one listing sector.
        const int difatNeeded =
            fatNeeded > kHeaderFatSlots ? (fatNeeded - kHeaderFatSlots + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (fatNeeded == fatSectors && difatNeeded == difatSectors)
            break;
        fatSectors = fatNeeded;
        difatSectors = difatNeeded;
    }
    const int firstFat = streamSectors;
    const int firstDifat = firstFat + fatSectors;
    const int directorySector = firstDifat + difatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFree);
    // Each sector's entry names the next one. The stream lies in one run, so sector 0 points to 1
    // and so on, and the last marks the end.
    for (int s = 0; s < streamSectors; ++s)
        fat[size_t(s)] = s + 1 < streamSectors ? quint32(s + 1) : kEndOfChain;
    for (int s = 0; s < fatSectors; ++s)
        fat[size_t(firstFat + s)] = kFatSector;
    for (int s = 0; s < difatSectors; ++s)
        fat[size_t(firstDifat + s)] = kDifatSector;
    fat[size_t(directorySector)] = kEndOfChain;

    QByteArray header(kSector, '\0');
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = char(signature[i]);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9); // 512-byte sectors
    put16(header, 32, 6); // 64-byte short sectors
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, quint32(directorySector));
    put32(header, 56, kMinimumStream);
    put32(header, 60, kEndOfChain); // no short-sector map
    put32(header, 68, difatSectors > 0 ? quint32(firstDifat) : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    // The 109 slots from byte 76 fill the header exactly to byte 512.
    for (int i = 0; i < kHeaderFatSlots; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? quint32(firstFat + i) : kFree);

    QByteArray out;
    out.reserve(kSector * (1 + directorySector + 1));
    out.append(header);
    out.append(stream);
    // Fills the last stream sector: 4097 bytes take 9 sectors, or 4608 bytes, so 511 zeros follow.
    out.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));
    QByteArray fatBytes(fatSectors * kSector, '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes, int(i * 4), fat[i]);
    out.append(fatBytes);
    for (int d = 0; d < difatSectors; ++d) {
        QByteArray sector(kSector, '\0');
        for (int i = 0; i < kIdsPerSector - 1; ++i) {
            // The numbering goes on where the header stopped: the first listing sector starts with
            // map sector 109, the second with 236.
            const int fatIndex = kHeaderFatSlots + d * (kIdsPerSector - 1) + i;
            put32(sector, i * 4, fatIndex < fatSectors ? quint32(firstFat + fatIndex) : kFree);
        }
        put32(sector, kSector - 4, d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kEndOfChain);
        out.append(sector);
    }
    // Child 1 is the index of the stream's entry, the next one written. The root itself has no
    // data, as there is no short-sector stream.
    out.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
    // The stream starts at sector 0, and its recorded size includes the padding to 4096 bytes.
    out.append(directoryEntry(streamName, 2, kNoStream, 0, quint32(stream.size())));
    // Four entries of 128 bytes fill the single directory sector that the map counts on.
    out.append(unusedEntry());
    out.append(unusedEntry());
    return out;
}

} // namespace output
