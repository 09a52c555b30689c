#pragma once
// Builds table and memo files byte by byte, so that a test can damage exactly
// one part of an otherwise valid file.
#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace compat {

struct FieldBytes {
    const char* name;
    char type;
    int width;
    int decimals = 0;
    quint8 flags = 0;
};

inline void putLE16(QByteArray& bytes, int at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
inline void putLE32(QByteArray& bytes, int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }
inline void putBE32(QByteArray& bytes, int at, quint32 value) { qToBigEndian(value, bytes.data() + at); }

// A table file: header, descriptors (displacements filled in), terminator,
// the 263-byte backlink for the Visual FoxPro versions, records, 0x1A.
inline QByteArray tableBytes(quint8 version, const std::vector<FieldBytes>& fields,
                             const std::vector<QByteArray>& records, quint8 tableFlags = 0)
{
    const bool vfp = version == 0x30 || version == 0x31 || version == 0x32;
    QByteArray descriptors;
    int offset = 1;
    for (const FieldBytes& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(f.name)), f.name);
        d[11] = f.type;
        putLE32(d, 12, quint32(offset));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        descriptors += d;
        offset += f.width;
    }
    QByteArray header(32, '\0');
    header[0] = char(version);
    header[1] = 126;
    header[2] = 12;
    header[3] = 22;
    putLE32(header, 4, quint32(records.size()));
    putLE16(header, 8, quint16(32 + descriptors.size() + 1 + (vfp ? 263 : 0)));
    putLE16(header, 10, quint16(offset));
    header[28] = char(tableFlags);
    header[29] = 0x03;
    QByteArray bytes = header + descriptors + '\r';
    if (vfp)
        bytes += QByteArray(263, '\0');
    for (const QByteArray& record : records)
        bytes += record;
    return bytes + '\x1a';
}

// An .fpt memo file with text memos; blocks receives the block of each memo.
inline QByteArray fptBytes(int blockSize, const std::vector<QByteArray>& memos, std::vector<quint32>* blocks)
{
    quint32 block = quint32((512 + blockSize - 1) / blockSize);
    QByteArray body;
    for (const QByteArray& memo : memos) {
        blocks->push_back(block);
        QByteArray entry(8, '\0');
        putBE32(entry, 0, 1);
        putBE32(entry, 4, quint32(memo.size()));
        entry += memo;
        const int padded = (int(entry.size()) + blockSize - 1) / blockSize * blockSize;
        body += entry.leftJustified(padded, '\0');
        block += quint32(padded / blockSize);
    }
    QByteArray header(512, '\0');
    putBE32(header, 0, block);
    header[6] = char(blockSize >> 8);
    header[7] = char(blockSize & 0xFF);
    return header + body;
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    putLE32(bytes, 0, value);
    return bytes;
}

} // namespace compat
