// Creation and structural changes: each builds complete new files beside the table
// and swaps them in through the commit journal.
#include "journal.h"
#include "rowjournal.h"
#include "lock.h"
#include "memo_format.h"
#include "table.h"
#include "table_impl.h"
#include "table_io.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dbf {

namespace {

// Given to every fpt call here, because a memo file must be extended with the block size it was
// created with. packWouldShrink rounds with the same value.
constexpr int memoBlockSize = 64;

// Takes a reason in words, for failures the journal describes itself. The overload below starts
// from an errno value and keeps it in the exception.
[[noreturn]] void writeFailed(const QString& table, const QString& why, int systemError = 0)
{
    throw TableError(ErrorCode::WriteFailed, table,
                     QStringLiteral("Non è stato possibile scrivere la tabella %1: %2.").arg(table, why), systemError);
}

[[noreturn]] void writeFailed(const QString& table, int systemError)
{
    writeFailed(table, io::errorText(systemError), systemError);
}

// The disk failed once the swap could no longer be undone: it was finished all the
// same, or is left for the next open to finish.
[[noreturn]] void failedLate(const QString& table, const QString& why, bool finished)
{
    // The distinction matters to the user: here the new form is already in place, while below the
    // journal still has steps to carry out.
    if (finished)
        throw TableError(ErrorCode::WriteFailed, table,
                         QStringLiteral("La modifica della tabella %1 è stata completata, ma il disco ha segnalato "
                                        "un errore: %2.")
                             .arg(table, why));
    throw TableError(ErrorCode::WriteFailed, table,
                     QStringLiteral("Non è stato possibile completare la modifica della tabella %1: %2. "
                                    "La modifica sarà completata alla prossima apertura della tabella.")
                         .arg(table, why));
}

// Writes the parts one after the other into a new file and returns its descriptor, still open and
// synced. On failure the partial file is removed before the exception leaves, so a caller has only
// its other files to clean up.
int writeNewFile(const QString& path, const QString& table, const std::initializer_list<QByteArrayView> parts)
{
    // A file left here by an interrupted attempt would make CreateNew fail.
    io::removeFile(path);
    const int fd = io::openFile(path, io::Access::CreateNew);
    if (fd < 0)
        writeFailed(table, errno);
    qint64 offset = 0;
    for (const QByteArrayView part : parts) {
        if (!io::writeAt(fd, part.data(), part.size(), offset)) {
            const int error = errno; // before the clean-up can change it
            io::closeFile(fd);
            io::removeFile(path);
            writeFailed(table, error);
        }
        offset += part.size();
    }
    // The content must be on disk before the journal gives the file the table's name, or a power
    // cut could leave that name on incomplete data.
    if (!io::syncFile(fd)) {
        const int error = errno;
        io::closeFile(fd);
        io::removeFile(path);
        writeFailed(table, error);
    }
    return fd;
}

// Checks a field for a new table or column and gives fixed-size types their width.
Field checkedField(Field f, const QString& table)
{
    // Names are brought to lower case before the check, so later comparisons can be plain ones: "
    // ID" and "id" are the same field.
    f.name = f.name.trimmed().toLower();
    static const QRegularExpression valid(QStringLiteral("^[a-z_][a-z0-9_]{0,9}$"));
    // Always throws, so the code after a call to it runs only for a valid field.
    auto refuse = [&](const QString& why) {
        throw TableError(ErrorCode::BadValue, table,
                         QStringLiteral("Il campo %1 non si può creare nella tabella %2: %3.").arg(f.name, table, why));
    };
    if (!valid.match(f.name).hasMatch())
        refuse(QStringLiteral("il nome deve avere da 1 a 10 lettere, cifre o trattini bassi"));
    switch (f.type) {
    case FieldType::Char:
        if (f.width < 1 || f.width > 254)
            refuse(QStringLiteral("la larghezza deve essere fra 1 e 254"));
        f.decimals = 0;
        break;
    case FieldType::Numeric:
    case FieldType::Float:
        // Decimals need room for the point and one digit before it: width 5 allows at most 3, as
        // in 9.999.
        if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
            refuse(QStringLiteral("larghezza o decimali non validi"));
        break;
    case FieldType::Logical:
        f.width = 1;
        break;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Double:
        f.width = 8;
        break;
    case FieldType::Currency:
        f.width = 8;
        f.decimals = 4;
        break;
    case FieldType::Integer:
        f.width = 4;
        break;
    case FieldType::Memo:
        f.width = 4;
        break;
    default:
        refuse(QStringLiteral("il tipo non è fra quelli che si possono scrivere"));
    }
    if (f.type != FieldType::Integer)
        f.flags &= quint8(~0x08);
    // The other types ignore whatever decimals the caller passed, so that a stray value does not
    // reach the descriptor.
    if (f.type != FieldType::Currency && f.type != FieldType::Numeric && f.type != FieldType::Float)
        f.decimals = 0;
    // The system flag is reserved for the _nullflags field that withNullFlags adds.
    f.flags &= quint8(~FlagSystem);
    // With a step of 0 newFiles would give every existing row the same key.
    if (f.isAutoIncrement() && f.autoStep == 0)
        f.autoStep = 1;
    return f;
}

// The fields with a _NullFlags field at the end when some field needs a bit in it.
Schema withNullFlags(std::vector<Field> fields)
{
    // The bit numbers are read from a Schema built of the fields. A field that needs no bit has
    // -1, so it adds nothing to the count.
    const Schema plain(fields);
    int bits = 0;
    for (const Field& f : plain.fields())
        bits = qMax(bits, qMax(f.nullBit, f.varLengthBit) + 1);
    if (bits > 0) {
        Field flags;
        flags.name = QStringLiteral("_nullflags");
        flags.type = FieldType::NullFlags;
        // Rounded up to whole bytes: with 8 as the highest bit number there are 9 bits, which take
        // 2 bytes.
        flags.width = (bits + 7) / 8;
        flags.flags = FlagSystem | FlagBinary;
        // Added at the end so that the positions in Rebuild::fields, which sourceOf and
        // numberField refer to, stay valid in the new schema.
        fields.push_back(flags);
    }
    return Schema(std::move(fields));
}

bool bitOf(const Schema& schema, const char* record, int bit)
{
    // A bit that does not exist, because the field has none, the table has no _NullFlags or the
    // field is too narrow, reads as not set.
    const int index = schema.nullFlagsField();
    if (bit < 0 || index < 0 || bit / 8 >= schema.field(index).width)
        return false;
    // Bits count from the lowest of each byte: bit 10 is in byte 1, shifted by 2.
    return (quint8(record[schema.field(index).offset + bit / 8]) >> (bit % 8)) & 1;
}

// Only sets and never clears, so the record has to start from blank null flags. Like bitOf, it
// passes over a bit that does not exist.
void setBit(const Schema& schema, char* record, int bit)
{
    const int index = schema.nullFlagsField();
    if (bit < 0 || index < 0 || bit / 8 >= schema.field(index).width)
        return;
    record[schema.field(index).offset + bit / 8] |= char(1u << (bit % 8));
}

QString memoPathFor(const QString& dbfPath)
{
    // An existing memo keeps the spelling its folder holds. A new one follows the case of the
    // table's own extension.
    const QString existing = io::companion(dbfPath, QStringLiteral("fpt"));
    return existing.isEmpty() ? io::withExtension(dbfPath, QStringLiteral("fpt")) : existing;
}

} // namespace

namespace {

// The files beside a table that belong to the file being replaced: a memo of
// the other kind, a structural index, and a rewrite told for the old records,
// which must never be finished on the new ones.
void dropStaleCompanions(const QString& path, std::vector<journal::Step>& steps)
{
    for (const QString& kind : {QStringLiteral("dbt"), QStringLiteral("cdx")}) {
        const QString stale = io::companion(path, kind);
        // A step with an empty target removes its file. It goes through the journal with the
        // others, so the old companions are still there if the swap does not happen.
        if (!stale.isEmpty())
            steps.push_back({stale, QString()});
    }
    if (io::exists(rowjournal::pathFor(path)))
        steps.push_back({rowjournal::pathFor(path), QString()});
}

} // namespace

// Writes and syncs the complete new files under temporary names, lists every rename and removal as
// a step, then lets the journal carry out the list. Until commit is called, the table's own files
// are not touched. The descriptor in the result belongs to the caller.
Installed installTable(const QString& path, const QString& table, const NewTable& files)
{
    const QString dbfNew = journal::newPath(path);
    const char end = 0x1A;
    // Header, records and end mark are written from where they lie in memory, without first
    // joining them in one buffer.
    const int fd = writeNewFile(dbfNew, table,
                                {QByteArrayView(files.header),
                                 QByteArrayView(files.records.data(), qsizetype(files.records.size())),
                                 QByteArrayView(&end, 1)});
    // Locked before it takes the table's name, so that nobody slips in during the swap.
    lock::tryLock(fd, lock::Kind::Exclusive);

    std::vector<journal::Step> steps {{dbfNew, path}};
    const QString memoPath = memoPathFor(path);
    QString memoNew;
    if (!files.memoFile.isEmpty()) {
        memoNew = journal::newPath(memoPath);
        try {
            // Only the .dbf descriptor is handed on. The memo is closed here and opened again by
            // whoever loads the table.
            io::closeFile(writeNewFile(memoNew, table, {QByteArrayView(files.memoFile)}));
        } catch (...) {
            // writeNewFile has already removed its own partial memo, so the new .dbf is what
            // remains to be taken back.
            io::closeFile(fd);
            io::removeFile(dbfNew);
            throw;
        }
        steps.push_back({memoNew, memoPath});
    } else if (io::exists(memoPath)) {
        // The new form has no memo, so the old memo file goes in the same commit. Left behind, it
        // would lie beside a table that does not refer to it.
        steps.push_back({memoPath, QString()});
    }
    dropStaleCompanions(path, steps);
    QString why;
    // Done and Finished both mean that the new files are in place, the second with an error to
    // report. After Pending the descriptor is of no more use to the caller, so -1 stands for it.
    // Undone leaves the switch and throws.
    switch (journal::commit(path, steps, &why)) {
    case journal::Outcome::Done:
        return {fd, QString()};
    case journal::Outcome::Finished:
        return {fd, why};
    case journal::Outcome::Pending:
        io::closeFile(fd);
        return {-1, why};
    case journal::Outcome::Undone:
        break;
    }
    io::closeFile(fd);
    writeFailed(table, why);
}

std::vector<Field> Table::Impl::visibleFields() const
{
    std::vector<Field> fields;
    for (const Field& f : schema.fields())
        if (f.type != FieldType::NullFlags)
            fields.push_back(f);
    return fields;
}

void Table::Impl::rebuild(std::unique_ptr<Impl>& table, const Rebuild& plan)
{
    QString late;
    // The assignment destroys the old Impl, and comes before the late error is thrown, so the
    // caller's table already holds the new form when it sees the exception. If rebuilt throws, the
    // assignment does not take place.
    table = table->rebuilt(plan, &late);
    if (!late.isEmpty())
        failedLate(table->name, late, true);
}

// Builds the new header, records and memo in memory and writes nothing to disk, so a failure in
// here leaves the table as it was. Each kept row starts as a blank or copied record, then receives
// its fields through sourceOf.
NewTable Table::Impl::newFiles(const Rebuild& plan) const
{
    Schema target = withNullFlags(plan.fields);
    const int length = target.recordLength();
    NewTable files;
    if (target.hasMemo())
        files.memoFile = fpt::emptyFile(memoBlockSize);
    // One blank record, built once and copied for each row. A field without a source, and the
    // extra width of a widened one, keep these bytes.
    const std::vector<char> blank = [&] {
        std::vector<char> record(size_t(length), ' ');
        for (const Field& f : target.fields())
            blankValue(f, record.data() + f.offset);
        return record;
    }();

    // A compaction keeps the layout: a record is then copied whole, and only
    // its memo references and null bits are written field by field.
    bool sameLayout = length == info.recordLength && plan.sourceOf.size() == size_t(target.count());
    for (size_t j = 0; j < plan.sourceOf.size() && sameLayout; ++j) {
        const Field& f = target.field(int(j));
        const int s = plan.sourceOf[j];
        sameLayout = s >= 0 && f.offset == schema.field(s).offset && f.width == schema.field(s).width
                     && f.type == schema.field(s).type;
    }
    const int nullFlags = target.nullFlagsField();
    // Room for all rows at once, so the appends below need not reallocate. Rows dropped as deleted
    // leave part of it unused.
    if (!plan.dropRows)
        files.records.reserve(size_t(rows) * size_t(length));
    for (int r = 0; r < rows && !plan.dropRows; ++r) {
        const char* old = recordAt(r);
        // The first byte of a record is its deletion mark, with * for deleted.
        if (plan.dropDeleted && old[0] == '*')
            continue;
        // An offset and not a pointer, because append may move the buffer. The pointer is taken
        // after it.
        const size_t at = files.records.size();
        if (sameLayout) {
            files.records.append(old, size_t(length));
            if (nullFlags >= 0) {
                const Field& flagsField = target.field(nullFlags);
                std::memcpy(files.records.data() + at + flagsField.offset, blank.data() + flagsField.offset,
                            size_t(flagsField.width));
            }
        } else {
            files.records.append(blank.data(), blank.size());
        }
        char* record = files.records.data() + at;
        // A deleted row that is kept stays deleted, and any other mark becomes a blank.
        record[0] = old[0] == '*' ? '*' : ' ';
        for (size_t j = 0; j < plan.sourceOf.size(); ++j) {
            const int s = plan.sourceOf[j];
            // A new column has no source and keeps the blank value.
            if (s < 0)
                continue;
            const Field& f = target.field(int(j));
            const Field& g = schema.field(s);
            if (sameLayout && !f.isMemo() && f.nullBit < 0 && f.varLengthBit < 0)
                continue; // already there
            if (f.isMemo()) {
                // Block 0 means that the field has no text, so the memo file is not read for it.
                const quint32 block = memoBlock(g, old + g.offset);
                const QByteArray data = block ? memo->read(block) : QByteArray();
                const quint32 type = f.type == FieldType::Memo ? fpt::textType : 2;
                // Texts are appended to the new memo one after the other, and the record gets the
                // new block number. Blocks that no kept row refers to are not carried over, which
                // is how a pack shrinks the memo.
                setMemoBlock(f, data.isEmpty() ? 0 : fpt::append(files.memoFile, memoBlockSize, data, type),
                             record + f.offset);
            } else {
                // When a field grows from 10 to 20, its 10 bytes are copied and the other 10 stay
                // blank.
                std::memcpy(record + f.offset, old + g.offset, size_t(qMin(f.width, g.width)));
            }
            // Bits are moved field by field because their numbers may change: dropping a field can
            // shift those of the fields after it.
            if (bitOf(schema, old, g.nullBit))
                setBit(target, record, f.nullBit);
            if (bitOf(schema, old, g.varLengthBit))
                setBit(target, record, f.varLengthBit);
        }
        if (plan.numberField >= 0) {
            const Field& key = target.field(plan.numberField);
            qToLittleEndian<qint32>(key.autoNext, record + key.offset);
            // The counter lives in the target schema and goes into the header built below.
            // Starting at 1 with step 1, three rows get 1, 2 and 3, and the table continues from
            // 4.
            target.setAutoNext(plan.numberField, key.autoNext + key.autoStep);
        }
        // Counts only the rows kept, and becomes the record count in the header.
        ++files.rows;
    }

    // The backlink follows the descriptors after one byte, counted with the old table's fields.
    // With 3 fields the descriptors end at 128, so the backlink starts at 129 and the header must
    // have at least 392 bytes. A shorter header, or another version, gives an empty one.
    const QByteArrayView backlink =
        format::isVisualFoxPro(info.version)
                && header.size() >= format::descriptorOffset(int(info.fields.size())) + 1 + format::backlinkSize
            ? QByteArrayView(header.constData() + format::descriptorOffset(int(info.fields.size())) + 1,
                             format::backlinkSize)
            : QByteArrayView();
    // Only the memo flag is set. The structural index flag is not carried over, as installTable
    // removes the .cdx file with the swap.
    files.header = format::build(format::versionFor(target), target, info.codePageMark,
                                 target.hasMemo() ? format::HasMemo : 0, quint32(files.rows), backlink);

    return files;
}

std::unique_ptr<Table::Impl> Table::Impl::rebuilt(const Rebuild& plan, QString* lateFailure)
{
    // Checked before the new files are built, so that a table that cannot be written is refused
    // before that work.
    checkWritable();
    return installFiles(newFiles(plan), lateFailure);
}

// Swaps the given files in for this table's own and returns a new Impl for them, while this one
// stays for the caller to replace. The files may come from this table or, through replaceWith,
// from another.
std::unique_ptr<Table::Impl> Table::Impl::installFiles(NewTable&& files, QString* lateFailure)
{
    checkWritable();
    // A table opened shared must first be held alone. If another program has it open the lock is
    // refused, and nothing has been written yet.
    if (mode != OpenMode::Exclusive && !lock::tryLock(fd, lock::Kind::Exclusive))
        fail(ErrorCode::InUse,
             QStringLiteral("La tabella %1 è in uso da un altro programma: non se ne può cambiare la struttura.")
                 .arg(name));
    // Gives the shared lock back when installTable throws, so that a failed change does not go on
    // shutting others out of the old file.
    struct SharedAgain {
        Impl* d;
        ~SharedAgain()
        {
            if (d && d->mode != OpenMode::Exclusive)
                lock::tryLock(d->fd, lock::Kind::Shared);
        }
    } restore {this};

    const Installed installed = installTable(path, name, files);
    // From here the new descriptor counts, and the old one must not be locked again.
    restore.d = nullptr;
    if (installed.fd < 0) {
        // Our descriptors may already name replaced files: nothing more is written through them.
        close();
        failedLate(name, installed.failure, false);
    }
    // installTable locked the new file exclusively. A shared table goes back to a shared lock once
    // the swap is over.
    if (mode != OpenMode::Exclusive)
        lock::tryLock(installed.fd, lock::Kind::Shared);
    // The records move from files into the new Impl, so files must not be used after this.
    std::unique_ptr<Impl> fresh = adopt(path, mode, installed.fd, std::move(files));
    fresh->touched = true;
    *lateFailure = installed.failure;
    return fresh;
}

std::unique_ptr<Table> Table::create(const QString& path, const std::vector<Field>& fields, int codePage,
                                     OpenMode mode)
{
    // The lower-case base name is used in messages. The file keeps the spelling of path.
    const QString table = QFileInfo(path).completeBaseName().toLower();
    checkFileName(path, table);
    if (io::exists(path))
        throw TableError(ErrorCode::CannotOpen, table, QStringLiteral("La tabella %1 esiste già.").arg(table));
    if (fields.empty())
        throw TableError(ErrorCode::BadValue, table,
                         QStringLiteral("La tabella %1 non si può creare senza campi.").arg(table));
    std::vector<Field> checked;
    for (const Field& f : fields) {
        checked.push_back(checkedField(f, table));
        // Compares the new field with those before it. checkedField has made the names lower case,
        // so Id and ID count as the same.
        for (size_t i = 0; i + 1 < checked.size(); ++i)
            if (checked[i].name == checked.back().name)
                throw TableError(ErrorCode::FieldExists, table,
                                 QStringLiteral("Il campo %1 compare due volte nella tabella %2.")
                                     .arg(checked.back().name, table));
    }
    const Schema schema(std::move(checked));
    if (schema.recordLength() > 65500)
        throw TableError(ErrorCode::BadValue, table,
                         QStringLiteral("I campi della tabella %1 sono troppo larghi.").arg(table));
    if (journal::pending(path)) {
        QString why;
        journal::recover(path, &why);
    }
    NewTable files;
    // A new table has a record count of 0 and an empty record area, so its file is the header
    // followed by the end mark.
    files.header = format::build(format::versionFor(schema), schema, CodePage::markForNumber(codePage),
                                 schema.hasMemo() ? format::HasMemo : 0, 0);
    if (schema.hasMemo())
        files.memoFile = fpt::emptyFile(memoBlockSize);
    const Installed installed = installTable(path, table, files);
    // The reason is set both when the swap was finished with an error and when it is still
    // pending. The descriptor tells them apart, and closeFile accepts the -1 of the second case.
    if (!installed.failure.isEmpty()) {
        io::closeFile(installed.fd);
        failedLate(table, installed.failure, installed.fd >= 0);
    }
    const int fd = installed.fd;
    if (mode != OpenMode::Exclusive)
        lock::tryLock(fd, lock::Kind::Shared);
    // load takes over the descriptor and reads the table back from the file just installed.
    std::unique_ptr<Impl> d = Impl::load(path, mode, fd);
    d->touched = true;
    return std::unique_ptr<Table>(new Table(std::move(d)));
}

// The plan behind pack, also used by copyOpen and replaceWith, so copies too leave out rows marked
// deleted and unused memo blocks.
Table::Impl::Rebuild Table::Impl::packPlan() const
{
    Rebuild plan;
    plan.fields = visibleFields();
    for (const Field& f : plan.fields)
        plan.sourceOf.push_back(schema.indexOf(f.name));
    plan.dropDeleted = true;
    return plan;
}

void Table::pack() { Impl::rebuild(d, d->packPlan()); }

// One deleted row is enough for a yes. Otherwise only the memo can shrink, and to know by how much
// every text is read, which takes time on a large memo.
bool Table::packWouldShrink() const
{
    d->checkOpen();
    for (int r = 0; r < d->rows; ++r)
        if (d->recordAt(r)[0] == '*')
            return true;
    if (!d->memo)
        return false;
    // The size of the memo file that pack() would write, text after text.
    qint64 packed = fpt::emptyFile(memoBlockSize).size();
    for (const Field& f : d->schema.fields()) {
        if (!f.isMemo())
            continue;
        for (int r = 0; r < d->rows; ++r)
            if (const quint32 block = memoBlock(f, d->recordAt(r) + f.offset)) {
                // Each text takes 8 bytes more than its length, rounded up to whole blocks: 100
                // bytes become 108 and take 128. A block named by two rows counts twice, as
                // newFiles would write it twice.
                const qint64 used = 8 + d->memo->read(block).size();
                packed += (used + memoBlockSize - 1) / memoBlockSize * memoBlockSize;
            }
    }
    return QFileInfo(d->memo->path()).size() > packed;
}

// The table returned by copyOpen is dropped at once, which closes the copy.
void Table::copyTo(const QString& target) const { copyOpen(target); }

std::unique_ptr<Table> Table::copyOpen(const QString& target, OpenMode mode) const
{
    d->checkOpen();
    const QString copy = QFileInfo(target).completeBaseName().toLower();
    checkFileName(target, copy);
    // Built in memory before anything at the target changes, so a source that cannot be read
    // leaves the target as it is.
    NewTable files = d->newFiles(d->packPlan());
    QString why;
    // An interrupted change at the target has to be settled first, since its journal names files
    // that this copy is about to replace.
    if (journal::pending(target) && !journal::recover(target, &why))
        writeFailed(copy, why);
    const Installed installed = installTable(target, copy, files);
    if (!installed.failure.isEmpty()) {
        io::closeFile(installed.fd);
        failedLate(copy, installed.failure, installed.fd >= 0);
    }
    if (mode != OpenMode::Exclusive)
        lock::tryLock(installed.fd, lock::Kind::Shared);
    // The copy takes over the records already in memory, so they are not read back from the disk.
    return std::unique_ptr<Table>(new Table(Impl::adopt(target, mode, installed.fd, std::move(files))));
}

// Takes fields and rows from source, while path, name and open mode stay those of this table. Rows
// marked deleted in source do not come along.
void Table::replaceWith(const Table& source)
{
    d->checkWritable();
    source.d->checkOpen();
    QString late;
    // As in rebuild, the new form is in place before a late error is thrown.
    d = d->installFiles(source.d->newFiles(source.d->packPlan()), &late);
    if (!late.isEmpty())
        failedLate(d->name, late, true);
}

// Puts hard links to the source's files in place of the target's, without copying data. False
// means that a link could not be made, for instance across volumes, and the target's files are as
// before. Both names then share one file: a write in place through either shows in both, until a
// rebuild gives one of them new files.
bool linkTableFiles(const QString& source, const QString& target)
{
    const QString table = QFileInfo(target).completeBaseName().toLower();
    QString why;
    if (journal::pending(target) && !journal::recover(target, &why))
        writeFailed(table, why);
    const QString sourceMemo = io::companion(source, QStringLiteral("fpt"));
    const QString targetMemo = memoPathFor(target);
    std::vector<journal::Step> steps;
    const auto link = [&steps](const QString& from, const QString& to) {
        const QString linked = journal::newPath(to);
        // A link cannot be made over an existing name, so a leftover goes first.
        io::removeFile(linked);
        std::error_code failed;
        std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(), QFile::encodeName(linked).toStdString(),
                                          failed);
        if (failed)
            return false;
        steps.push_back({linked, to});
        return true;
    };
    // So far steps holds only new links, so each source name in it can be removed without touching
    // a file of the target.
    if (!link(source, target) || (!sourceMemo.isEmpty() && !link(sourceMemo, targetMemo))) {
        for (const journal::Step& step : steps)
            io::removeFile(step.from);
        return false;
    }
    // The source has no memo, so the one the target had must not stay beside the linked table.
    if (sourceMemo.isEmpty() && io::exists(targetMemo))
        steps.push_back({targetMemo, QString()});
    dropStaleCompanions(target, steps);
    // The new names are on disk before the record that names them.
    if (!io::syncFolder(QFileInfo(target).absolutePath())) {
        const QString error = io::lastError();
        // By now steps also holds removals, whose source is a real file of the target. Only steps
        // with a destination are new links to take back.
        for (const journal::Step& step : steps)
            if (!step.to.isEmpty())
                io::removeFile(step.from);
        writeFailed(table, error);
    }
    // failedLate does not return, so neither of its cases runs into the next. Only Undone reaches
    // the throw at the end.
    switch (journal::commit(target, steps, &why)) {
    case journal::Outcome::Done:
        return true;
    case journal::Outcome::Finished:
        failedLate(table, why, true);
    case journal::Outcome::Pending:
        failedLate(table, why, false);
    case journal::Outcome::Undone:
        break;
    }
    writeFailed(table, why);
}

// True when no change was pending or the pending one has been settled. On false the reason goes to
// why, which may be null.
bool finishInterruptedChange(const QString& dbfPath, QString* why)
{
    if (!journal::pending(dbfPath))
        return true;
    QString reason;
    if (journal::recover(dbfPath, &reason))
        return true;
    if (why)
        *why = reason;
    return false;
}

void Table::zap()
{
    Impl::Rebuild plan;
    plan.fields = d->visibleFields();
    // No field has a source and the row loop is skipped, so the result is the same structure with
    // no rows and, if it has memo fields, an empty memo file.
    plan.sourceOf.assign(plan.fields.size(), -1);
    plan.dropRows = true;
    Impl::rebuild(d, plan);
}

void Table::addField(const Field& field)
{
    d->checkWritable();
    const Field added = checkedField(field, d->name);
    // Compares the cleaned name, so a name that differs only in case or outer blanks is refused
    // too.
    if (d->schema.has(added.name))
        d->fail(ErrorCode::FieldExists,
                QStringLiteral("La tabella %1 ha già il campo %2.").arg(d->name, added.name));
    Impl::Rebuild plan;
    plan.fields = d->visibleFields();
    for (const Field& f : plan.fields)
        plan.sourceOf.push_back(d->schema.indexOf(f.name));
    plan.fields.push_back(added);
    // -1 leaves the column blank in the rows that exist, unless it is an automatic key.
    plan.sourceOf.push_back(-1);
    // A new key column numbers the rows already there, in their physical order.
    if (added.isAutoIncrement())
        plan.numberField = int(plan.fields.size()) - 1;
    if (Schema(plan.fields).recordLength() > 65500)
        d->fail(ErrorCode::BadValue, QStringLiteral("I campi della tabella %1 sono troppo larghi.").arg(d->name));
    Impl::rebuild(d, plan);
}

void Table::dropField(QStringView name)
{
    d->checkWritable();
    const int dropped = requireField(name);
    // _NullFlags is reported as a missing field, because it is kept by the engine and not listed
    // among the visible ones.
    if (d->schema.field(dropped).type == FieldType::NullFlags)
        d->fail(ErrorCode::NoSuchField,
                QStringLiteral("La tabella %1 non ha il campo %2.").arg(d->name, name.toString().toLower()));
    // A table must keep at least one field, the rule create also applies.
    if (d->visibleFields().size() == 1)
        d->fail(ErrorCode::BadValue,
                QStringLiteral("Il campo %1 è l'unico della tabella %2 e non si può eliminare.")
                    .arg(d->schema.field(dropped).name, d->name));
    Impl::Rebuild plan;
    for (const Field& f : d->visibleFields()) {
        const int source = d->schema.indexOf(f.name);
        // Leaving the field out of the plan is all it takes: newFiles never reads it, and a memo
        // field's texts stay behind with the old file.
        if (source == dropped)
            continue;
        plan.fields.push_back(f);
        plan.sourceOf.push_back(source);
    }
    Impl::rebuild(d, plan);
}

void Table::widenField(QStringView name, int width)
{
    d->checkWritable();
    const int index = requireField(name);
    // Refers into the present schema, which goes away when rebuild replaces d, so it is used only
    // before that.
    const Field& current = d->schema.field(index);
    if (current.type != FieldType::Char)
        d->fail(ErrorCode::BadValue,
                QStringLiteral("Il campo %1 della tabella %2 non è di testo e non si può allargare.")
                    .arg(current.name, d->name));
    // A width equal to or below the present one changes nothing and is no error, so this call
    // never cuts text.
    if (width <= current.width)
        return;
    if (width > 254)
        d->fail(ErrorCode::BadValue,
                QStringLiteral("Il campo %1 della tabella %2 non può essere largo più di 254 caratteri.")
                    .arg(current.name, d->name));
    Impl::Rebuild plan;
    for (const Field& f : d->visibleFields()) {
        plan.fields.push_back(f);
        plan.sourceOf.push_back(d->schema.indexOf(f.name));
        // Matched by position in the schema, so just the requested field gets the new width.
        // newFiles then copies its old bytes and leaves the rest blank.
        if (plan.sourceOf.back() == index)
            plan.fields.back().width = width;
    }
    Impl::rebuild(d, plan);
}

} // namespace dbf
