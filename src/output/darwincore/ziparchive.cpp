/*
 * Collects named blocks of bytes and writes them out as an uncompressed zip archive. add stores
 * the content together with its checksum. bytes then lays out each entry as a local header
 * followed by its content and builds the central directory alongside, which goes after the last
 * entry, with the closing record that points back to it.
 */
#include "ziparchive.h"

#include "output/littleendian.h"

#include <QtEndian>
#include <array>

namespace output {
namespace {

using le::add16;
using le::add32;

constexpr quint16 kUtf8Names = 0x0800;
// The year since 1980 sits from bit 9 up, the month from bit 5 and the day in the lowest bits, so
// this is 1 January 2000.
constexpr quint16 kDosDate = (2000 - 1980) << 9 | 1 << 5 | 1; // a fixed date: the same data, the same archive

} // namespace

quint32 crc32Of(const QByteArray& data)
{
    // Built once, on the first call. Each element holds the result of eight shift steps for one
    // byte value, so the loop below needs a single lookup per byte.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void ZipArchive::add(const QString& name, const QByteArray& content)
{
    entries_.push_back({name.toUtf8(), content, crc32Of(content)});
}

QByteArray ZipArchive::bytes() const
{
    QByteArray out;
    QByteArray directory;
    for (const Entry& entry : entries_) {
        // Taken before the local header is appended, because the directory record must point at
        // that header's first byte.
        const quint32 offset = quint32(out.size());
        const auto header = [&](QByteArray& to, bool central) {
            add32(to, central ? 0x02014B50 : 0x04034B50);
            if (central)
                add16(to, 20); // made by
            add16(to, 20);     // needed to extract
            add16(to, kUtf8Names);
            add16(to, 0); // stored
            add16(to, 0); // time
            add16(to, kDosDate);
            add32(to, entry.crc);
            // The compressed and the uncompressed size, equal because the content is stored as it
            // is.
            add32(to, quint32(entry.content.size()));
            add32(to, quint32(entry.content.size()));
            add16(to, quint16(entry.name.size()));
            add16(to, 0); // extra
            if (central) {
                add16(to, 0); // comment
                add16(to, 0); // disk
                add16(to, 0); // internal attributes
                add32(to, 0); // external attributes
                add32(to, offset);
            }
            to.append(entry.name);
        };
        header(out, false);
        out.append(entry.content);
        header(directory, true);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    add32(out, 0x06054B50);
    add16(out, 0);
    add16(out, 0);
    add16(out, quint16(entries_.size()));
    add16(out, quint16(entries_.size()));
    add32(out, quint32(directory.size()));
    add32(out, directoryOffset);
    add16(out, 0);
    return out;
}

} // namespace output
