#pragma once
#include "errors.h"
#include "field.h"
#include "memo.h"
#include "record.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace dbf {

enum class OpenMode {
    Exclusive, // no other process may open the table
    Shared,    // other processes may open it shared, none exclusively
    ReadOnly,  // shared, and writes are refused
};

// Values for one row by field name; fields not named stay blank.
using RowValues = std::vector<std::pair<QString, QVariant>>;

// A dBase-family table held in memory as its stored record bytes and
// decoded on access. Every row write is written through to the file at once.
// Compaction and structural changes build a new file beside the old one and
// replace it by rename, so a crash leaves either the old or the new table.
class Table : public RecordSource {
public:
    static std::unique_ptr<Table> open(const QString& path, OpenMode mode = OpenMode::Exclusive);
    // Creates a new Visual FoxPro table (0x30, or 0x31 with an automatic key) with
    // an .fpt memo when a field is a memo. Fails if the file exists.
    static std::unique_ptr<Table> create(const QString& path, const std::vector<Field>& fields,
                                         int codePage = 1252, OpenMode mode = OpenMode::Exclusive);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void close(); // idempotent; the object is unusable afterwards

    QString name() const;     // file name without folder and extension, lower case
    QString path() const;     // path of the .dbf
    quint8 version() const;   // header byte 0
    const Schema& schema() const;
    const CodePage& codePage() const;
    OpenMode mode() const;
    int fieldIndex(QStringView name) const; // -1 when absent
    int requireField(QStringView name) const; // throws NoSuchField

    int rowCount() const override; // stored rows, deleted ones included
    // Changes with every row write and structural change (and only then), so
    // that what was read from the rows can tell whether it is still true.
    quint64 writeStamp() const;
    RecordView row(int row) const override;
    bool isDeleted(int row) const;
    QVariant value(int row, int field) const;
    QVariant value(int row, QStringView name) const;
    QString memoText(int row, int field) const;

    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, QStringView name, const QVariant& value);
    void setValues(int row, const RowValues& values); // one write for the whole row
    // Appends a row; automatic keys are assigned by the table (given values for them are ignored).
    int append(const RowValues& values = {});
    // Appends a row of another table by field name: fields the target lacks are dropped,
    // fields the source lacks stay blank, automatic keys come from the target.
    int appendFrom(const RecordView& source);
    void setDeleted(int row, bool deleted);
    // Puts back a record exactly as bytes taken earlier from row(row) (deletion
    // mark and memo block numbers included; memo blocks are never reused, so
    // the text they name is still there). One write, as for setValues.
    void restoreRecord(int row, QByteArrayView bytes);
    // Appends a record exactly as bytes taken earlier from row() (its automatic
    // keys included: the counters move past them). One write, as for append.
    int appendRecord(QByteArrayView bytes);
    // Keeps the first rows and drops the ones after, as if they had never been
    // appended: the count, the automatic-key counters (back to the first dropped
    // row's keys, when no kept row has one as high) and the file's length are
    // what they were before. Memo text of dropped rows stays unreferenced in the
    // memo file. Crash-safe: a cut broken off is finished by the next open.
    void truncate(int rows);

    // Row numbers (0-based, physical order) of the rows that pass; deleted rows
    // are skipped unless includeDeleted.
    std::vector<int> select(const RowPredicate& predicate, bool includeDeleted = false) const;

    // Structural operations: each rebuilds the table through a temporary file and an atomic rename.
    // They need the table to themselves (a shared opener is refused with InUse while another
    // process has it open), and invalidate RecordViews and references to the schema taken before.
    void pack();                   // drops deleted rows, compacts the memo
    // Whether pack() would change anything: a row is marked deleted, or the
    // memo file holds more than its texts need (text no row points at any more).
    bool packWouldShrink() const;
    void zap();                    // removes every row; automatic-key counters are kept
    void addField(const Field& field);
    void dropField(QStringView name);
    void widenField(QStringView name, int width); // C fields; never narrows
    void flush();                  // forces written data to disk
    // Writes the rows not marked deleted, with their memo text, as the table at target,
    // replacing the one there in one step: a failure leaves the earlier one whole.
    void copyTo(const QString& target) const;
    // As copyTo, and the copy open: it holds the records just written, not read back.
    std::unique_ptr<Table> copyOpen(const QString& target, OpenMode mode = OpenMode::Exclusive) const;
    // Takes the fields and the rows not marked deleted (with their memo text and
    // key counters) of source as this table's own, in one step: a failure leaves
    // this table as it was. Work on a copy can so be put in place whole.
    void replaceWith(const Table& source);

    const MemoStore* memo() const;

private:
    struct Impl;
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// Finishes or undoes a change of the table's files that was cut off (a structural
// change, a compaction, a copy onto it, a truncate), as its next open would, without opening it.
// True when nothing was left half done; false, with why, when it cannot be done now.
bool finishInterruptedChange(const QString& dbfPath, QString* why = nullptr);

// Removes a table with its memo, index and backup companions. Missing files are ignored.
void removeTableFiles(const QString& dbfPath);

// Puts the files of the table at source (whole on disk, with no row marked
// deleted, and never written again: a work copy, a backup copy) in place of
// the table at target in one step, as a second name of the same files, with
// nothing copied. False, with target untouched, when the disk cannot give a
// file two names (another drive, a disk without links): the caller copies
// instead. Throws TableError when the step was cut off half-way.
bool linkTableFiles(const QString& source, const QString& target);

} // namespace dbf
