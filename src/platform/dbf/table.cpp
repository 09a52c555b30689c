#include "table.h"

#include "journal.h"
#include "lock.h"
#include "memo_format.h"
#include "rowjournal.h"
#include "table_check.h"
#include "table_impl.h"
#include "table_io.h"

#include "platform/filenames.h"

#include <QFileInfo>
#include <QDir>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <cerrno>
#include <cstring>

namespace dbf {

namespace {

// Drops the folder and the last extension only: "/x/Clienti.2.DBF" gives "clienti.2".
QString tableNameOf(const QString& path) { return QFileInfo(path).completeBaseName().toLower(); }

[[noreturn]] void inUse(const QString& table)
{
    throw TableError(ErrorCode::InUse, table,
                     QStringLiteral("La tabella %1 è già in uso da un altro programma.").arg(table));
}

// Every mode but Exclusive takes the shared lock, so even writers can hold a table open side by
// side.
lock::Kind lockFor(OpenMode mode) { return mode == OpenMode::Exclusive ? lock::Kind::Exclusive : lock::Kind::Shared; }

// Opens and locks the .dbf, finishing or undoing an interrupted structural change first.
int openLocked(const QString& path, OpenMode mode, const QString& table)
{
    // Some systems open a folder for reading as if it were a file, others refuse it
    // as access denied: either way the table is not there, and it is not a lock.
    if (QFileInfo(path).isDir())
        throw TableError(ErrorCode::NotATable, table,
                         QStringLiteral("La tabella %1 è danneggiata: al posto del file %2 c'è una cartella.")
                             .arg(table, QFileInfo(path).fileName()));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = io::openFile(path, mode == OpenMode::ReadOnly ? io::Access::Read : io::Access::ReadWrite);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT && journal::pending(path)) {
                // The old file is gone only if a change was interrupted between its steps.
                QString why;
                journal::recover(path, &why);
                if (io::exists(path))
                    continue;
            }
            if (error == ENOENT)
                throw TableError(ErrorCode::FileNotFound, table,
                                 QStringLiteral("La tabella %1 non esiste (%2).").arg(table, path));
            if (error == EBUSY)
                inUse(table);
            throw TableError(ErrorCode::CannotOpen, table,
                             QStringLiteral("Non è stato possibile aprire la tabella %1: %2.")
                                 .arg(table, io::errorText(error)), error);
        }
        if (!lock::tryLock(fd, lockFor(mode))) {
            io::closeFile(fd);
            inUse(table);
        }
        // Replaced by a structural change between our open and our lock: open the new one.
        if (!io::sameFile(fd, path)) {
            io::closeFile(fd);
            continue;
        }
        if (!journal::pending(path))
            return fd;
        // Only a lone holder may finish or undo someone else's interrupted change.
        if (!lock::tryLock(fd, lock::Kind::Exclusive)) {
            io::closeFile(fd);
            inUse(table);
        }
        QString why;
        const bool recovered = journal::recover(path, &why);
        io::closeFile(fd);
        if (!recovered)
            throw TableError(ErrorCode::WriteFailed, table,
                             QStringLiteral("Non è stato possibile completare una modifica interrotta "
                                            "della tabella %1: %2.")
                                 .arg(table, why));
    }
    inUse(table);
}

} // namespace

// --- Impl ---

Table::Impl::~Impl()
{
    memo.reset();
    io::closeFile(rowJournal);
    io::closeFile(fd);
}

void Table::Impl::fail(ErrorCode code, const QString& message, int systemError) const
{
    throw TableError(code, name, message, systemError);
}

void Table::Impl::writeFailed() const
{
    const int error = errno;
    fail(ErrorCode::WriteFailed,
         QStringLiteral("Non è stato possibile scrivere la tabella %1: %2.").arg(name, io::errorText(error)), error);
}

void Table::Impl::writeFailed(const QString& why) const
{
    fail(ErrorCode::WriteFailed, QStringLiteral("Non è stato possibile scrivere la tabella %1: %2.").arg(name, why));
}

// What a row write changes goes to disk before memory, and what it overwrote on disk
// goes back if a later step fails: a failed write leaves the row, the header (count,
// automatic keys, date) and the memo file as they were, both here and at the next open.
struct Table::Impl::Undo {
    // Registers itself with the Impl so that put() can ask for a memo savepoint. There is room for
    // one Undo at a time.
    explicit Undo(Impl& owner) : d(owner) { d.undo = this; }
    ~Undo()
    {
        d.undo = nullptr;
        if (!done)
            rollBack();
    }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

    void saveMemo()
    {
        // A negative size means that no savepoint was taken yet. Only the first memo of a write
        // takes one; a later one would leave the earlier memo's data out of the rollback.
        if (d.memo && memo.size < 0)
            memo = d.memo->savepoint();
    }
    void commit()
    {
        // Set before the index file is removed, so that nothing from here on can lead to a
        // rollback. Until this point the index file is still there, as a write that fails must
        // leave it.
        done = true;
        if (!staleIndex.isEmpty())
            io::removeFile(staleIndex);
    }

    Impl& d;
    QByteArray untouched; // the header before this write first touched it in the session
    // info.flags at the same moment, put back together with untouched
    quint8 flags = 0;
    QString staleIndex; // structural index file that goes once the write is done
    QVarLengthArray<std::pair<int, qint32>, 2> keys; // automatic-key counters before they moved
    MemoStore::Savepoint memo;
    int row = -1;           // record rewritten in place; memory still holds its old bytes
    bool appending = false; // a record written after the last one; the count may have grown
    bool done = false;

private:
    void rollBack()
    {
        if (row >= 0) {
            const int length = d.info.recordLength;
            std::vector<char> now(static_cast<size_t>(length));
            if (io::readAt(d.fd, now.data(), length, d.recordOffset(row)) == length)
                d.rewriteRecord(row, d.recordAt(row), now.data());
            else
                io::writeAt(d.fd, d.recordAt(row), length, d.recordOffset(row));
        }
        if (appending) {
            const qint64 end = d.recordOffset(d.rows);
            if (!d.tail.isEmpty())
                io::writeAt(d.fd, d.tail.constData(), d.tail.size(), end);
            if (d.storedSize < end + d.info.recordLength + 1)
                io::truncateFile(d.fd, d.storedSize);
        }
        for (const auto& [field, next] : keys) {
            d.schema.setAutoNext(field, next);
            format::setAutoNext(d.header.data() + format::descriptorOffset(field), next);
        }
        if (appending)
            format::setCount(d.header.data(), quint32(d.rows));
        if (!untouched.isEmpty()) {
            d.header = untouched;
            d.info.flags = flags;
            d.touched = false;
        }
        if (!untouched.isEmpty() || appending || !keys.isEmpty())
            io::writeAt(d.fd, d.header.constData(), d.header.size(), 0);
        if (d.memo)
            d.memo->rollBack(memo);
    }
};

// Keeps the bytes that an append can overwrite: at most one record and its end mark. For a file of
// 1001 bytes whose records end at 1000 that is 1 byte. A file ending at or before that point, or a
// failed read, gives an empty tail.
void Table::Impl::readTail()
{
    const qint64 end = recordOffset(rows);
    tail = QByteArray(int(qBound<qint64>(0, storedSize - end, qint64(info.recordLength) + 1)), Qt::Uninitialized);
    if (!tail.isEmpty())
        tail.resize(int(qMax<qint64>(io::readAt(fd, tail.data(), tail.size(), end), 0)));
}

void Table::Impl::checkOpen() const
{
    // close() sets fd to -1, which is how a closed table is recognised.
    if (fd < 0)
        fail(ErrorCode::CannotOpen, QStringLiteral("La tabella %1 è stata chiusa.").arg(name));
}

void Table::Impl::checkRow(int row) const
{
    checkOpen();
    if (row < 0 || row >= rows)
        fail(ErrorCode::RowOutOfRange,
             QStringLiteral("La tabella %1 non ha il record %2 (i record sono %3).").arg(name).arg(row + 1).arg(rows));
}

void Table::Impl::writeAt(const char* data, qint64 length, qint64 offset)
{
    if (!io::writeAt(fd, data, length, offset))
        writeFailed();
}

bool Table::Impl::rewriteRecord(int row, const char* bytes, const char* current)
{
    int first = 0, end = info.recordLength;
    while (first < end && bytes[first] == current[first])
        ++first;
    while (end > first && bytes[end - 1] == current[end - 1])
        --end;
    if (first == end)
        return true;
    const qint64 at = recordOffset(row) + first;
    const int span = end - first;
    if (rowjournal::withinOnePage(at, span))
        return io::writeAt(fd, bytes + first, span, at);
    if (!rowjournal::tell(rowJournal, path, {at, QByteArray(current + first, span), QByteArray(bytes + first, span)}))
        return false;
    if (!io::writeAt(fd, bytes + first, span, at)) {
        // The undo that follows writes the old bytes back: the told ones must not come after it.
        const int error = errno;
        rowjournal::forget(rowJournal);
        errno = error;
        return false;
    }
    return rowjournal::forget(rowJournal);
}

void Table::Impl::finishToldRewrite()
{
    const std::optional<rowjournal::Entry> told = rowjournal::leftBehind(path);
    if (!told)
        return; // none, or cut off before the record was touched
    const qint64 first = told->offset - info.headerLength;
    const qint64 span = told->after.size();
    if (first < 0 || first + span > qint64(records.size()) || first % info.recordLength + span > info.recordLength)
        return;
    char* at = records.data() + first;
    if (!rowjournal::fits(*told, at))
        return; // the bytes there are not the ones it was told for: another file since
    std::memcpy(at, told->after.constData(), size_t(span));
    if (mode == OpenMode::ReadOnly)
        return; // read as finished; the next open that writes puts the file right
    const bool lone = mode == OpenMode::Exclusive || lock::tryLock(fd, lock::Kind::Exclusive);
    if (!lone)
        return;
    if (io::writeAt(fd, told->after.constData(), span, told->offset) && io::syncData(fd))
        io::removeFile(rowjournal::pathFor(path));
    if (mode == OpenMode::Shared)
        lock::tryLock(fd, lock::Kind::Shared);
}

void Table::Impl::checkWritable() const
{
    checkOpen();
    if (mode == OpenMode::ReadOnly)
        fail(ErrorCode::ReadOnly, QStringLiteral("La tabella %1 è aperta in sola lettura.").arg(name));
    if (!format::isVisualFoxPro(info.version))
        fail(ErrorCode::ReadOnly,
             QStringLiteral("La tabella %1 è in un formato (dBase III o FoxPro 2) che si può solo leggere.").arg(name));
}

void Table::Impl::beginWrite(Undo& undo)
{
    checkWritable();
    // Moves on with each attempt, including one that is later rolled back.
    writeStamp = nextWriteStamp();
    // The rest is done once per session. Later writes leave undo.untouched empty, which tells the
    // rollback that the header was prepared before them.
    if (touched)
        return;
    // Both are saved before the first change below, or a rollback would restore a header already
    // altered.
    undo.untouched = header;
    undo.flags = info.flags;
    format::setUpdated(header.data(), QDate::currentDate());
    format::setCount(header.data(), quint32(rows)); // a count larger than the file is put right
    // Orderings live in memory only: a structural index that we do not update would
    // mislead other programs, so it goes (once the write is done), and the header
    // stops announcing it.
    undo.staleIndex = io::companion(path, QStringLiteral("cdx"));
    if (info.flags & format::HasStructuralIndex) {
        // The parsed flags and header byte 28 hold the same value and must change together.
        info.flags &= quint8(~format::HasStructuralIndex);
        header[28] = char(info.flags);
    }
    // Date, count and flags all lie in the first 32 bytes. touched is set only after the write has
    // succeeded.
    writeAt(header.constData(), 32, 0);
    touched = true;
}

std::vector<char> Table::Impl::blankRecord() const
{
    // The space fill also gives byte 0 its value, the mark of a live record.
    std::vector<char> record(size_t(info.recordLength), ' ');
    for (const Field& f : schema.fields())
        blankValue(f, record.data() + f.offset);
    return record;
}

// Does nothing for a field that has no null bit. Bit 3 is mask 0x08 in the first flags byte:
// setting it turns 0x01 into 0x09, and clearing it turns that back into 0x01.
void Table::Impl::putNull(char* record, int field, bool isNull)
{
    const Field& f = schema.field(field);
    const int flagsField = schema.nullFlagsField();
    if (f.nullBit < 0 || flagsField < 0)
        return;
    const Field& flags = schema.field(flagsField);
    if (f.nullBit / 8 >= flags.width)
        return;
    char& byte = record[flags.offset + f.nullBit / 8];
    const quint8 mask = quint8(1u << (f.nullBit % 8));
    byte = char(isNull ? (quint8(byte) | mask) : (quint8(byte) & ~mask));
}

// Fills a field in a working record, not in the stored one. Only memo data reaches the disk from
// here, so a refused plain value can simply throw and the working record is dropped.
void Table::Impl::put(char* record, int field, const QVariant& value)
{
    const Field& f = schema.field(field);
    char* at = record + f.offset;
    if (f.isHidden())
        fail(ErrorCode::BadValue, QStringLiteral("Il campo %1 della tabella %2 non si può scrivere.").arg(f.name, name));
    if (f.isMemo()) {
        if (!memo)
            fail(ErrorCode::MemoMissing, QStringLiteral("La tabella %1 non ha il file memo.").arg(name));
        QByteArray data;
        if (f.type == FieldType::Memo) {
            // Text passes through the code page and fails on a character it lacks; other memo
            // types are stored as raw bytes.
            data = encodeText(value.toString(), *codePage, f.name, name);
        } else {
            data = value.toByteArray();
        }
        // The memo data is on disk before the record points at it.
        if (!data.isEmpty() && undo)
            undo->saveMemo();
        // An empty value stores block 0 and writes nothing. A replaced memo is written as new
        // data, as write() is not told of the old block.
        setMemoBlock(f, data.isEmpty() ? 0 : memo->write(data), at);
        // An empty memo counts as empty, not as null.
        putNull(record, field, false);
        return;
    }
    encodeValue(f, value, *codePage, name, at);
    putNull(record, field, !value.isValid() || value.isNull());
}

void Table::Impl::assignAutoKeys(char* record, Undo& undo)
{
    for (int i = 0; i < schema.count(); ++i) {
        const Field& f = schema.field(i);
        if (!f.isAutoIncrement())
            continue;
        // Worked out in 64 bits so that passing the 32-bit limit shows. A step of 0 counts as 1:
        // with autoNext 41 the record gets 41 and the counter becomes 42.
        const qint64 next = qint64(f.autoNext) + (f.autoStep == 0 ? 1 : f.autoStep);
        // The test is on the following value, so with step 1 the last key given out is 2147483646;
        // at 2147483647 the counter could not move on and the append is refused.
        if (next > std::numeric_limits<qint32>::max())
            fail(ErrorCode::BadValue,
                 QStringLiteral("La chiave automatica %1 della tabella %2 ha raggiunto il valore massimo.")
                     .arg(f.name, name));
        qToLittleEndian<qint32>(f.autoNext, record + f.offset);
        putNull(record, i, false);
        // The counter reaches the disk with the count, in one write after the
        // record: a record cut off before it is not counted, and its key is
        // free again, so no counted record ever shares a key.
        undo.keys.emplace_back(i, f.autoNext);
        // The old counter must be in undo.keys before this line, or a rollback would have nothing
        // to return to.
        schema.setAutoNext(i, qint32(next));
        format::setAutoNext(header.data() + format::descriptorOffset(i), qint32(next));
    }
}

int Table::Impl::appendRecord(const char* record, Undo& undo)
{
    const int length = info.recordLength;
    const qint64 at = recordOffset(rows);
    // Set before the first write, since even a truncation or a partly written record has to be
    // undone.
    undo.appending = true;
    // The count grows only once the record is on disk, and the end mark follows
    // the count: a file cut off in between ends in less than a record, or in one
    // whole uncounted record, without the mark. The open tells that from a count
    // that was lowered, which leaves records followed by the mark.
    const qint64 end = at + length;
    if (storedSize > end && !io::truncateFile(fd, at)) // slack after the mark, which other programs leave
        writeFailed();
    writeAt(record, length, at);
    // Changes only the header buffer; rows stays as it is until the writes are over, because the
    // rollback relies on it.
    format::setCount(header.data(), quint32(rows + 1));
    // The count and the automatic-key counters moved by assignAutoKeys, in
    // one write (the header bytes between them are written as they are).
    qint64 headerEnd = 8;
    // headerEnd is exclusive. Without automatic keys bytes 4 to 7, the count, are written; a key
    // whose descriptor starts at byte 32 gives 32 + 23 = 55, so bytes 4 to 54 go out.
    for (const auto& [field, next] : undo.keys)
        headerEnd = std::max<qint64>(headerEnd, format::descriptorOffset(field) + 23);
    writeAt(header.constData() + 4, headerEnd - 4, 4);
    const char endMark = format::endOfFile;
    writeAt(&endMark, 1, end);
    // Memory follows once the disk is complete. rows goes up after the bytes are added, so running
    // out of memory here still rolls back to the old count.
    records.append(record, size_t(length));
    ++rows;
    // The file now ends with the mark, so size and tail are known without reading them back for
    // the next append.
    storedSize = end + 1;
    tail = QByteArray(1, endMark);
    undo.commit();
    return rows - 1;
}


// --- Table ---

Table::Table(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Table::~Table() = default;

std::unique_ptr<Table::Impl> Table::Impl::load(const QString& path, OpenMode mode, int fd)
{
    auto d = std::make_unique<Table::Impl>();
    d->path = path;
    d->name = tableNameOf(path);
    d->mode = mode;
    d->fd = fd;
    const QString& table = d->name;
    const qint64 size = io::fileSize(fd);
    char fixed[format::fixedHeaderSize];
    if (size < format::fixedHeaderSize || io::readAt(fd, fixed, sizeof fixed, 0) != qint64(sizeof fixed))
        throw TableError(size == 0 ? ErrorCode::NotATable : ErrorCode::Damaged, table,
                         QStringLiteral("La tabella %1 è danneggiata: il file è troppo corto.").arg(table));
    d->info = format::parseFixed(fixed, table);
    d->header = QByteArray(d->info.headerLength, '\0');
    const qint64 got = io::readAt(fd, d->header.data(), d->info.headerLength, 0);
    if (got < 0)
        throw TableError(ErrorCode::CannotOpen, table,
                         QStringLiteral("Non è stato possibile leggere la tabella %1: %2.").arg(table, io::lastError()));
    format::parseFields(d->info, d->header.constData(), int(got), table);
    if (got < d->info.headerLength)
        throw TableError(ErrorCode::Damaged, table,
                         QStringLiteral("La tabella %1 è danneggiata: l'intestazione è troncata.").arg(table));
    std::vector<Field> fields = d->info.fields;
    d->schema = Schema(std::move(fields));
    d->codePage = &CodePage::forNumber(CodePage::numberForMark(d->info.codePageMark));

    // A table that has lost records, or shows records that are not its own, is
    // refused rather than read in part.
    check::recordCount(d->info, size, table);
    d->rows = int(d->info.count);
    d->records.resize(size_t(d->rows) * size_t(d->info.recordLength));
    if (!d->records.empty()) {
        const qint64 length = qint64(d->records.size());
        if (!io::readWholeAt(fd, d->records.data(), length, d->info.headerLength))
            throw TableError(ErrorCode::CannotOpen, table,
                             QStringLiteral("Non è stato possibile leggere la tabella %1: %2.")
                                 .arg(table, io::lastError()));
    }
    d->finishToldRewrite();

    d->storedSize = size;
    d->readTail();
    check::afterLastRecord(d->info, size, d->tail, table);
    check::recordMarks(d->records.data(), d->rows, d->info.recordLength, table);

    if (d->schema.hasMemo()) {
        d->openMemo();
        check::memoBlocks(d->schema, d->records.data(), d->rows, d->info.recordLength, *d->memo, table);
    }
    return d;
}

void Table::Impl::openMemo()
{
    // These two versions keep memos in a .dbt file; the others use .fpt.
    const bool dbt = info.version == 0x83 || info.version == 0x03;
    const QString kind = dbt ? QStringLiteral("dbt") : QStringLiteral("fpt");
    const QString memoPath = io::companion(path, kind);
    if (memoPath.isEmpty())
        throw TableError(ErrorCode::MemoMissing, name,
                         QStringLiteral("Manca il file memo %1 della tabella %2.")
                             .arg(QFileInfo(io::withExtension(path, kind)).fileName(), name));
    // The memo file is opened for writing only when the table itself could be written, the same
    // two conditions that checkWritable() applies.
    const bool writable = mode != OpenMode::ReadOnly && format::isVisualFoxPro(info.version);
    memo = MemoStore::open(memoPath, kind, writable, name);
}

// Opens a table from the header and records just produced, without reading them back or running
// load()'s checks. The descriptor passes to the Impl, as with load().
std::unique_ptr<Table::Impl> Table::Impl::adopt(const QString& path, OpenMode mode, int fd, NewTable&& files)
{
    // The size is tested first because parseFixed() needs a full fixed header. The -1 of a shorter
    // one matches no size and leads to load().
    const int headerLength = files.header.size() >= format::fixedHeaderSize
                                 ? int(format::parseFixed(files.header.constData(), tableNameOf(path)).headerLength)
                                 : -1;
    if (headerLength != files.header.size())
        return load(path, mode, fd); // not the plain layout written here: read as any table
    auto d = std::make_unique<Table::Impl>();
    d->path = path;
    d->name = tableNameOf(path);
    d->mode = mode;
    d->fd = fd;
    d->info = format::parseFixed(files.header.constData(), d->name);
    // Moved only after parseFixed() has read it; from here on the fields are parsed from
    // d->header.
    d->header = std::move(files.header);
    format::parseFields(d->info, d->header.constData(), int(d->header.size()), d->name);
    std::vector<Field> fields = d->info.fields;
    d->schema = Schema(std::move(fields));
    d->codePage = &CodePage::forNumber(CodePage::numberForMark(d->info.codePageMark));
    d->rows = files.rows;
    d->records = std::move(files.records);
    // The size and the tail are taken from the file itself, as files is not asked for what follows
    // the last record.
    d->storedSize = io::fileSize(fd);
    d->readTail();
    if (d->schema.hasMemo())
        d->openMemo();
    return d;
}

void checkFileName(const QString& path, const QString& table)
{
    const QString file = QFileInfo(path).fileName();
    const QString refusal = platform::windowsNameRefusal(file);
    if (!refusal.isEmpty())
        throw TableError(ErrorCode::CannotOpen, table,
                         QStringLiteral("Il file \"%1\" non può essere una tabella: %2.").arg(file, refusal));
}

std::unique_ptr<Table> Table::open(const QString& givenPath, OpenMode mode)
{
    checkFileName(givenPath, tableNameOf(givenPath));
    const QString path = io::existingSpelling(givenPath);
    const QString table = tableNameOf(path);
    const int fd = openLocked(path, mode, table);
    return std::unique_ptr<Table>(new Table(Impl::load(path, mode, fd))); // load owns fd from its first line
}

void Table::Impl::close()
{
    memo.reset();
    io::closeFile(rowJournal);
    rowJournal = -1;
    io::closeFile(fd);
    fd = -1;
    records.release();
    rows = 0;
}

void Table::close()
{
    // A second close() does nothing.
    if (d && d->fd >= 0)
        d->close();
}

QString Table::name() const { return d->name; }
QString Table::path() const { return d->path; }
quint8 Table::version() const { return d->info.version; }
const Schema& Table::schema() const { return d->schema; }
const CodePage& Table::codePage() const { return *d->codePage; }
OpenMode Table::mode() const { return d->mode; }
int Table::fieldIndex(QStringView name) const { return d->schema.indexOf(name); }

int Table::requireField(QStringView name) const
{
    const int index = d->schema.indexOf(name);
    if (index < 0)
        d->fail(ErrorCode::NoSuchField,
                QStringLiteral("La tabella %1 non ha il campo %2.").arg(d->name, name.toString().toLower()));
    return index;
}

int Table::rowCount() const { return d->rows; }

quint64 Table::writeStamp() const { return d->writeStamp; }

RecordView Table::row(int row) const
{
    d->checkRow(row);
    // The view points at the record in memory and is no copy, so it must not be used after
    // close().
    return d->view(d->recordAt(row));
}

bool Table::isDeleted(int row) const
{
    d->checkRow(row);
    return d->recordAt(row)[0] == '*';
}

QVariant Table::value(int row, int field) const
{
    d->checkRow(row);
    if (field < 0 || field >= d->schema.count())
        d->fail(ErrorCode::NoSuchField, QStringLiteral("La tabella %1 non ha il campo numero %2.").arg(d->name).arg(field + 1));
    return d->view(d->recordAt(row)).value(field);
}

QVariant Table::value(int row, QStringView name) const { return value(row, requireField(name)); }

QString Table::memoText(int row, int field) const { return value(row, field).toString(); }

void Table::setValue(int row, int field, const QVariant& value)
{
    if (field < 0 || field >= d->schema.count())
        d->fail(ErrorCode::NoSuchField, QStringLiteral("La tabella %1 non ha il campo numero %2.").arg(d->name).arg(field + 1));
    // Both forms of setValue() end in setValues(), so a single field gets the same checks and the
    // same rollback.
    setValues(row, {{d->schema.field(field).name, value}});
}

void Table::setValue(int row, QStringView name, const QVariant& value)
{
    setValues(row, {{name.toString(), value}});
}

void Table::setValues(int row, const RowValues& values)
{
    d->checkRow(row);
    std::vector<int> fields;
    for (const auto& [fieldName, value] : values) {
        const int field = requireField(fieldName);
        if (d->schema.field(field).isAutoIncrement())
            d->fail(ErrorCode::BadValue,
                    QStringLiteral("Il campo %1 della tabella %2 è una chiave automatica e non si può modificare.")
                        .arg(d->schema.field(field).name, d->name));
        fields.push_back(field);
    }
    Impl::Undo undo(*d);
    d->beginWrite(undo);
    const int length = d->info.recordLength;
    std::vector<char> record(d->recordAt(row), d->recordAt(row) + length);
    // Plain values first, so that a refused value leaves no memo block behind.
    for (size_t i = 0; i < values.size(); ++i)
        if (!d->schema.field(fields[i]).isMemo())
            d->put(record.data(), fields[i], values[i].second);
    bool memoWritten = false;
    for (size_t i = 0; i < values.size(); ++i)
        if (const Field& f = d->schema.field(fields[i]); f.isMemo()) {
            d->put(record.data(), fields[i], values[i].second);
            memoWritten = memoWritten || memoBlock(f, record.data() + f.offset) != 0;
        }
    // The record is rewritten in place and may reach the disk long before the
    // memo file grows there: after a power cut it would point past the memo's end.
    if (memoWritten)
        d->memo->flush();
    undo.row = row;
    if (!d->rewriteRecord(row, record.data(), d->recordAt(row)))
        d->writeFailed();
    std::memcpy(d->recordAt(row), record.data(), size_t(length));
    undo.commit();
}

int Table::append(const RowValues& values)
{
    d->checkOpen();
    std::vector<std::pair<int, const QVariant*>> fields;
    for (const auto& [fieldName, value] : values) {
        const int field = requireField(fieldName);
        // A value given for an automatic key is dropped without an error, unlike in setValues();
        // assignAutoKeys() supplies the key. The pointers stay valid because values outlives the
        // call.
        if (!d->schema.field(field).isAutoIncrement())
            fields.emplace_back(field, &value);
    }
    Impl::Undo undo(*d);
    d->beginWrite(undo);
    std::vector<char> record = d->blankRecord();
    // Plain values go before memos for the same reason as in setValues().
    for (const auto& [field, value] : fields)
        if (!d->schema.field(field).isMemo())
            d->put(record.data(), field, *value);
    for (const auto& [field, value] : fields)
        if (d->schema.field(field).isMemo())
            d->put(record.data(), field, *value);
    // Comes after all values, so counters move only once every value has been accepted.
    d->assignAutoKeys(record.data(), undo);
    return d->appendRecord(record.data(), undo);
}

int Table::appendFrom(const RecordView& source)
{
    d->checkOpen();
    Impl::Undo undo(*d);
    d->beginWrite(undo);
    std::vector<char> record = d->blankRecord();
    const Schema& from = source.schema();
    const bool sameCodePage = source.codePage().number() == d->codePage->number();
    std::vector<std::pair<int, int>> memos;
    for (int i = 0; i < d->schema.count(); ++i) {
        const Field& f = d->schema.field(i);
        // Automatic keys are not copied: the new record gets a key of its own. It also starts
        // live, whatever the source's deletion mark.
        if (f.isAutoIncrement() || f.isHidden())
            continue;
        // Tables of one layout hold each field at the same place: no search by name then.
        const int s = i < from.count() && from.field(i).name == f.name ? i : from.indexOf(f.name);
        if (s < 0 || from.field(s).isHidden())
            continue;
        const Field& g = from.field(s);
        if (f.isMemo() || g.isMemo()) {
            // A block number means nothing in another memo file, so memos are copied by value,
            // after the plain fields. That holds even when the source is a row of this same table.
            memos.emplace_back(i, s);
            continue;
        }
        // A raw copy does not carry the null bit, so a field that has one on either side goes
        // through put().
        const bool sameNullBits = g.nullBit < 0 && f.nullBit < 0;
        // Only Char fields need the same code page here. Any difference in type, width or decimals
        // means decoding and encoding again, which may refuse a value.
        if (g.type == f.type && g.width == f.width && g.decimals == f.decimals && sameNullBits
            && (sameCodePage || f.type != FieldType::Char)) {
            std::memcpy(record.data() + f.offset, source.bytes() + g.offset, size_t(f.width));
            continue;
        }
        d->put(record.data(), i, source.value(s));
    }
    for (const auto& [i, s] : memos)
        d->put(record.data(), i, source.value(s));
    // The source may be a row of this table: its bytes are all in the working record before the
    // table's own records grow.
    d->assignAutoKeys(record.data(), undo);
    return d->appendRecord(record.data(), undo);
}

void Table::setDeleted(int row, bool deleted)
{
    d->checkRow(row);
    Impl::Undo undo(*d);
    d->beginWrite(undo);
    const char mark = deleted ? '*' : ' ';
    // Only the mark is written, but a rollback rewrites the whole record from memory.
    undo.row = row;
    d->writeAt(&mark, 1, d->recordOffset(row));
    d->recordAt(row)[0] = mark;
    undo.commit();
}

void Table::restoreRecord(int row, QByteArrayView bytes)
{
    d->checkRow(row);
    const int length = d->info.recordLength;
    if (bytes.size() != length)
        d->fail(ErrorCode::BadValue, QStringLiteral("Il record da ripristinare nella tabella %1 ha %2 byte invece di %3.")
                                         .arg(d->name)
                                         .arg(bytes.size())
                                         .arg(length));
    Impl::Undo undo(*d);
    d->beginWrite(undo);
    undo.row = row;
    if (!d->rewriteRecord(row, bytes.data(), d->recordAt(row)))
        d->writeFailed();
    std::memcpy(d->recordAt(row), bytes.data(), size_t(length));
    undo.commit();
}

// Gives row numbers in physical order, ready for RowSet::fillRows(). It does not call checkOpen():
// a closed table has no rows and gives an empty list.
std::vector<int> Table::select(const RowPredicate& predicate, bool includeDeleted) const
{
    std::vector<int> found;
    for (int r = 0; r < d->rows; ++r) {
        const char* record = d->recordAt(r);
        if (!includeDeleted && record[0] == '*')
            continue;
        if (!predicate || predicate(d->view(record)))
            found.push_back(r);
    }
    return found;
}

void Table::flush()
{
    d->checkOpen();
    // A table opened for reading has nothing to bring to disk, so this is no error.
    if (d->mode == OpenMode::ReadOnly)
        return;
    if (!io::syncData(d->fd))
        d->writeFailed();
    if (d->memo)
        d->memo->flush();
}

const MemoStore* Table::memo() const { return d->memo.get(); }

void removeTableFiles(const QString& givenPath)
{
    const QString dbfPath = io::existingSpelling(givenPath);
    const QFileInfo info(dbfPath);
    const QString base = info.dir().filePath(info.completeBaseName()) + u'.';
    for (const QString& extension : QStringList {"fpt", "dbt", "cdx", "bak", "tbk"}) {
        // Every spelling present where names are case-sensitive.
        io::removeFile(base + extension);
        io::removeFile(base + extension.toUpper());
        for (QString other = io::companion(dbfPath, extension); !other.isEmpty();
             other = io::companion(dbfPath, extension))
            if (!io::removeFile(other) || io::exists(other))
                break;
    }
    io::removeFile(journal::markerPath(dbfPath));
    io::removeFile(rowjournal::pathFor(dbfPath));
    io::removeFile(dbfPath);
}

} // namespace dbf
