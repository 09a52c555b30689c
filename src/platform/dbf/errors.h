#pragma once
#include <QString>
#include <stdexcept>

namespace dbf {

// Catalogue of engine failures; numbers are stable because the error log shows them.
enum class ErrorCode {
    FileNotFound = 1001,
    CannotOpen = 1002,
    InUse = 1003,          // locked by another process
    NotATable = 1004,      // unknown version byte or header that cannot be a table
    Damaged = 1005,        // truncated or inconsistent file
    MemoMissing = 1006,
    MemoDamaged = 1007,
    WriteFailed = 1008,
    NoSuchField = 1009,
    BadValue = 1010,       // value that does not fit the field (type, width, range)
    Unencodable = 1011,    // character that the table's code page cannot hold
    FieldExists = 1012,
    ReadOnly = 1013,
    RowOutOfRange = 1014,
};

// Every engine failure names the table and says in Italian what went wrong.
class TableError : public std::runtime_error {
public:
    TableError(ErrorCode code, const QString& table, const QString& message, int systemError = 0);
    ErrorCode code() const { return code_; }
    const QString& table() const { return table_; }
    const QString& message() const { return message_; }
    // The system's error number (errno) behind a failed write, 0 when not known.
    int systemError() const { return systemError_; }
    // The disk, or the user's share of it, is full: a cause the user can mend.
    bool outOfSpace() const;

private:
    ErrorCode code_;
    QString table_;
    QString message_;
    int systemError_;
};

} // namespace dbf
