#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Thin file access for the engine: positioned reads and writes on a descriptor,
// durable syncs, and the lookup of a table's companion files. Failures set errno
// on every system; tests make writes, syncs, renames and truncations fail through
// faults.h.
namespace dbf::io {

enum class Access { Read, ReadWrite, CreateNew, CreateOrOpen };

// Returns -1 on failure (errno set).
int openFile(const QString& path, Access access);
void closeFile(int fd);
qint64 fileSize(int fd); // -1 on failure

// Reads up to length bytes at offset; returns the count read (short at end of file), -1 on error.
qint64 readAt(int fd, char* buffer, qint64 length, qint64 offset);
// The same for a large block, read in pieces by several threads at once (the
// copy out of the system's cache is most of the time of opening a large
// table). Whether all of it was read; on failure io::lastError() tells why.
bool readWholeAt(int fd, char* buffer, qint64 length, qint64 offset);
// Writes all of it or returns false.
bool writeAt(int fd, const char* data, qint64 length, qint64 offset);
bool truncateFile(int fd, qint64 length);
bool syncData(int fd);
bool syncFile(int fd);
bool syncFolder(const QString& folder);
bool renameFile(const QString& from, const QString& to); // replaces to atomically
bool removeFile(const QString& path);                    // true also when it did not exist
bool exists(const QString& path);
// 0 when files can be made in folder, else the errno value of the refusal. On
// Linux the system is asked, so that nothing is written; Windows answers only
// by a probe file, made and removed at once.
int folderRefusesWrites(const QString& folder);
// Identity of the file behind a descriptor and a path, to notice a file replaced under us.
bool sameFile(int fd, const QString& path);
// What went wrong, in Italian, for an errno value; lastError() for the current one.
QString errorText(int error);
QString lastError();

// The existing file beside dbfPath with the given extension in any case, as
// its folder spells it (carabidae.FPT for carabidae.dbf), or an empty string.
QString companion(const QString& dbfPath, const QString& extension);
// path itself when the file is spelt so, else the file of the same folder whose name
// differs only in case (CARABIDAE.DBF for carabidae.dbf), else path. Windows opens a
// file in any case: the folder's spelling is what a rebuild must keep.
QString existingSpelling(const QString& path);
// dbfPath with its extension replaced (kept in the case of the original extension).
QString withExtension(const QString& dbfPath, const QString& extension);

} // namespace dbf::io
