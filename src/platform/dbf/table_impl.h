#pragma once
#include "table.h"
#include "table_format.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace dbf {

// The record area of a table. Bytes it grows by are left as they are (they
// are read or copied over at once), and a large area grows in place where the
// system can move its pages instead of the bytes.
class RecordBytes {
public:
    RecordBytes() = default;
    RecordBytes(RecordBytes&& other) noexcept { swap(other); }
    RecordBytes& operator=(RecordBytes&& other) noexcept
    {
        RecordBytes gone(std::move(*this));
        swap(other);
        return *this;
    }
    RecordBytes(const RecordBytes&) = delete;
    RecordBytes& operator=(const RecordBytes&) = delete;
    ~RecordBytes() { std::free(data_); }

    char* data() { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void reserve(size_t bytes)
    {
        if (bytes > capacity_)
            reallocate(bytes);
    }
    void resize(size_t bytes)
    {
        reserve(bytes);
        size_ = bytes;
    }
    void append(const char* bytes, size_t length)
    {
        if (size_ + length > capacity_)
            reallocate(std::max(size_ + length, capacity_ + capacity_ / 2));
        std::memcpy(data_ + size_, bytes, length);
        size_ += length;
    }
    void release()
    {
        RecordBytes gone(std::move(*this));
    }

private:
    void swap(RecordBytes& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    void reallocate(size_t bytes)
    {
        char* moved = static_cast<char*>(std::realloc(data_, bytes));
        if (!moved)
            throw std::bad_alloc();
        data_ = moved;
        capacity_ = bytes;
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The files of a table built in memory, to be swapped in for the table's own.
struct NewTable {
    QByteArray header;
    RecordBytes records;
    QByteArray memoFile; // empty: the table has no memo
    int rows = 0;
};

struct Table::Impl {
    QString path;
    QString name;
    OpenMode mode = OpenMode::Exclusive;
    int fd = -1;
    format::Header info;   // version, lengths, flags as read
    QByteArray header;     // header bytes as stored, rewritten in place
    Schema schema;
    const CodePage* codePage = nullptr;
    RecordBytes records; // every record as stored, one after the other
    int rows = 0;
    qint64 storedSize = 0; // length of the .dbf as we left it
    QByteArray tail;       // what the file holds after the last record (up to one record and the end mark)
    std::unique_ptr<MemoStore> memo;
    int rowJournal = -1; // the side file of rewrites across a page, once opened
    bool touched = false; // last-update date and index flag already written in this session
    quint64 writeStamp = nextWriteStamp(); // see Table::writeStamp
    struct Undo;          // a row write in progress, undone on the way out unless committed
    Undo* undo = nullptr; // the one in progress

    // Stamps taken by every change of any table of the process, never twice the same.
    static quint64 nextWriteStamp()
    {
        static quint64 last = 0;
        return ++last;
    }

    ~Impl();
    // Reads the table behind an open, locked descriptor, which the result then owns.
    static std::unique_ptr<Impl> load(const QString& path, OpenMode mode, int fd);
    // The same for files just installed from memory: their records are taken
    // over instead of read back, and only the memo is opened from the disk.
    static std::unique_ptr<Impl> adopt(const QString& path, OpenMode mode, int fd, NewTable&& files);

    void openMemo(); // the memo file beside the table, as the header names its kind
    [[noreturn]] void fail(ErrorCode code, const QString& message, int systemError = 0) const;
    [[noreturn]] void writeFailed() const;
    [[noreturn]] void writeFailed(const QString& why) const;
    void checkOpen() const;
    void checkRow(int row) const;
    const char* recordAt(int row) const { return records.data() + size_t(row) * size_t(info.recordLength); }
    char* recordAt(int row) { return records.data() + size_t(row) * size_t(info.recordLength); }
    RecordView view(const char* record) const { return RecordView(&schema, record, codePage, memo.get()); }

    // A row write in progress, undone on the way out unless committed.

    void checkWritable() const;
    void beginWrite(Undo& undo);
    void readTail();
    void writeAt(const char* data, qint64 length, qint64 offset);
    // Writes the bytes of the record that differ from current, what the file holds
    // there, so that a killed process leaves it old or new; false with errno on failure.
    bool rewriteRecord(int row, const char* bytes, const char* current);
    void finishToldRewrite(); // at the open: a rewrite a killed process left half done
    qint64 recordOffset(int row) const { return info.headerLength + qint64(row) * info.recordLength; }

    // Puts one value into a record copy; memo text goes to the memo file at once.
    void put(char* record, int field, const QVariant& value);
    void putNull(char* record, int field, bool isNull);
    void assignAutoKeys(char* record, Undo& undo);
    int appendRecord(const char* record, Undo& undo);
    std::vector<char> blankRecord() const;

    // Structural change: a new table file (and memo) built from this one and swapped in.
    struct Rebuild {
        std::vector<Field> fields; // the new fields; _NullFlags is recomputed
        std::vector<int> sourceOf; // for each new field, its field here, or -1 for blank
        bool dropDeleted = false;
        bool dropRows = false;
        int numberField = -1; // new automatic key given to the kept rows in order
    };
    // Puts the table as reopened from the new files in place of table. When the disk
    // fails before the swap, table stays as it was; when it fails after, table holds the
    // new form (or is closed, if the swap could not be finished) and the error follows.
    static void rebuild(std::unique_ptr<Impl>& table, const Rebuild& plan);
    NewTable newFiles(const Rebuild& plan) const;
    Rebuild packPlan() const; // every field, rows marked deleted left out
    std::unique_ptr<Impl> rebuilt(const Rebuild& plan, QString* lateFailure);
    std::unique_ptr<Impl> installFiles(NewTable&& files, QString* lateFailure);
    void close(); // files closed, memory freed; the table reads as closed afterwards
    std::vector<Field> visibleFields() const; // every field but _NullFlags
};

// Writes a whole new table beside path and swaps it in. Used by create, by every
// structural change and by copies. Throws, the old files left as they were, when the
// disk fails before the swap.
struct Installed {
    int fd = -1;     // the new .dbf, locked; -1 when the swap is left for the next open to finish
    QString failure; // what failed after the point of no return, even if the swap was finished
};
Installed installTable(const QString& path, const QString& table, const NewTable& files);

// Refuses (CannotOpen) a table whose file name Windows would not keep as given: a
// device name (which would read or write the device), a character it refuses, a
// final dot or blank. On every system, as the tables move between them.
void checkFileName(const QString& path, const QString& table);

} // namespace dbf
