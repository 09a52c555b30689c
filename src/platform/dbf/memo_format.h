#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Layout of an .fpt memo file: a 512-byte header (next free block and block size,
// big-endian) and blocks of 8-byte header (type, length) followed by the data.
namespace dbf::fpt {

constexpr int headerSize = 512;
constexpr quint32 textType = 1;

inline quint32 firstBlock(int blockSize) { return quint32((headerSize + blockSize - 1) / blockSize); }

// A new memo file's bytes: the header alone.
QByteArray emptyFile(int blockSize);
// Appends one memo at the end of file (whose size is a whole number of blocks)
// and returns its block; updates the next-free field of the header inside file.
quint32 append(QByteArray& file, int blockSize, QByteArrayView data, quint32 type = textType);
// Bytes of one block as written at its offset: header, data and padding to whole blocks.
QByteArray block(int blockSize, QByteArrayView data, quint32 type = textType);

} // namespace dbf::fpt
