#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// A rewrite of a record in place reaches the file as one write, and one write
// within a page of the file is never cut off by a killed process; one across a
// page boundary may be, leaving half a record new. Such a rewrite is told to a
// side file first, "<table>.dbf.rec": the next open finds it whole and finishes
// the rewrite, or finds it cut off, when the record was not touched yet.
namespace dbf::rowjournal {

constexpr qint64 kPageBytes = 4096; // the smallest page of the systems we run on

struct Entry {
    qint64 offset = 0; // of the first byte rewritten, in the table file
    QByteArray before; // the bytes there before
    QByteArray after;  // the bytes written
};

QString pathFor(const QString& dbfPath);
// True when a write of length bytes at offset lies in one page.
inline bool withinOnePage(qint64 offset, qint64 length)
{
    return length <= 0 || offset / kPageBytes == (offset + length - 1) / kPageBytes;
}

// Tells the rewrite to the side file, opened on first use into fd (-1 before).
bool tell(int& fd, const QString& dbfPath, const Entry& entry);
// Forgets the told rewrite once it is on the table file.
bool forget(int fd);
// The told rewrite left by a process that ended before forgetting it, when whole.
std::optional<Entry> leftBehind(const QString& dbfPath);
// The bytes of the table file where the entry writes: true when each is the old or the
// new one, as a rewrite cut off leaves them (a file put there since gives other bytes).
bool fits(const Entry& entry, const char* bytesNow);

} // namespace dbf::rowjournal
