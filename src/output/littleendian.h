#pragma once
#include <QByteArray>
#include <QtEndian>

// The little-endian integers of the binary files the exports write (workbook, zip).
namespace output::le {

inline void add16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void add32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace output::le
