/*
 * Holds query results as one buffer of fixed-length records, laid out from a chosen subset of a
 * source table's fields. The constructor works out a copy plan once, and fill() and fillRows()
 * replay it through copyRecord() for each row they take. Memo fields contain only block numbers,
 * which ListMemo turns into data from the list's own values or from the table's memo store, so
 * rows and memo values must be cleared together. Value writes end in writeField(); setValues(),
 * append() and appendFrom() aim it at a separate record, so a refused value leaves no half-written
 * row.
 */
#include "rowset.h"

#include "errors.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace dbf {
namespace {

// Stored bytes of a memo value, as the table writes them.
QByteArray memoBytes(const QVariant& value, const CodePage& codePage, const Field& field, const QString& list)
{
    // Only FieldType::Memo goes through the code page; other memo fields carry their bytes as
    // given.
    if (field.type != FieldType::Memo)
        return value.toByteArray();
    const QString text = value.toString();
    // Empty text needs no block: write() answers 0 for empty data.
    if (text.isEmpty())
        return {};
    QChar bad;
    std::optional<QByteArray> bytes = codePage.encode(text, &bad);
    if (!bytes)
        throw TableError(ErrorCode::Unencodable, list,
                         QStringLiteral("Il carattere \"%1\" non può essere scritto nel campo \"%2\".")
                             .arg(bad)
                             .arg(field.name));
    return *bytes;
}

} // namespace

// Memo blocks of a list: a block with the high bit set names a value written
// into the list; any other block belongs to the source table's memo file.
class RowSet::ListMemo : public MemoStore {
public:
    // Written values count from 0, so the bit also keeps the first one (0x80000000) distinct from
    // block 0, which means no memo. The largest block, 4294967295, still fits a field of ten
    // digits.
    static constexpr quint32 kListBit = 0x80000000u;

    explicit ListMemo(const Table* source) : source_(source) {}

    QByteArray read(quint32 block) const override
    {
        if (block == 0)
            return {};
        if (block & kListBit) {
            // Block 0x80000002 gives index 2, the third value written.
            const quint32 index = block & ~kListBit;
            if (index >= written_.size())
                throw TableError(ErrorCode::MemoDamaged, listName(),
                                 QStringLiteral("Riferimento a un memo inesistente nella lista."));
            return written_[index];
        }
        // Asked each time: packing the table replaces its memo store.
        const MemoStore* memo = source_ ? source_->memo() : nullptr;
        if (!memo)
            throw TableError(ErrorCode::MemoMissing, listName(),
                             QStringLiteral("La tabella di origine della lista non ha il file memo."));
        return memo->read(block);
    }
    quint32 write(QByteArrayView data) override
    {
        if (data.isEmpty())
            return 0;
        // Values are only added: rewriting a memo field or removing its row leaves the earlier
        // value here, unreferenced, until clear().
        written_.emplace_back(data.toByteArray());
        return kListBit | quint32(written_.size() - 1);
    }
    void flush() override {}
    QString path() const override { return {}; }

    void clear() { written_.clear(); }
    void setSource(const Table* source) { source_ = source; }

private:
    QString listName() const { return source_ ? source_->name() : QString(); }

    const Table* source_;
    std::vector<QByteArray> written_;
};

namespace {

[[noreturn]] void noSuchField(const QString& list, QStringView name)
{
    throw TableError(ErrorCode::NoSuchField, list,
                     QStringLiteral("Il campo \"%1\" non esiste nella lista.").arg(name));
}

// Bits of the hidden _NullFlags field (null and variable-length marks).
bool flagBit(const Schema& schema, const char* record, int bit)
{
    // Bit 10 is bit 2 of byte 1. A field without such a mark has bit -1, which reads as false, as
    // does a schema without a flags field.
    const int flags = schema.nullFlagsField();
    if (bit < 0 || flags < 0 || bit / 8 >= schema.field(flags).width)
        return false;
    return (quint8(record[schema.field(flags).offset + bit / 8]) >> (bit % 8)) & 1;
}

// Does nothing in the cases where flagBit() reads false for lack of a bit, so callers need not ask
// first whether a field can be null.
void setFlagBit(const Schema& schema, char* record, int bit, bool on)
{
    const int flags = schema.nullFlagsField();
    if (bit < 0 || flags < 0 || bit / 8 >= schema.field(flags).width)
        return;
    char& byte = record[schema.field(flags).offset + bit / 8];
    const quint8 mask = quint8(1u << (bit % 8));
    byte = char(on ? (quint8(byte) | mask) : (quint8(byte) & ~mask));
}

// Equal storage lets bytes be copied undecoded, provided the code page or memo store behind them
// also matches; appendFrom() checks that part.
bool sameStorage(const Field& a, const Field& b)
{
    return a.type == b.type && a.width == b.width && a.decimals == b.decimals;
}

} // namespace

// With no source, fill() and fillRows() merely empty the list.
RowSet::RowSet() : codePage_(&CodePage::forNumber(1252)), memo_(std::make_unique<ListMemo>(nullptr)) {}

RowSet::RowSet(const Table& source, const QStringList& fieldNames)
    : source_(&source), codePage_(&source.codePage()), name_(source.name()),
      memo_(std::make_unique<ListMemo>(&source))
{
    const Schema& from = source.schema();
    std::vector<Field> fields;
    if (fieldNames.isEmpty()) {
        for (int i = 0; i < from.count(); ++i)
            if (!from.field(i).isHidden()) {
                fields.push_back(from.field(i));
                sourceField_.push_back(i);
            }
    } else {
        for (const QString& name : fieldNames) {
            const int i = from.indexOf(name);
            if (i < 0 || from.field(i).isHidden())
                throw TableError(ErrorCode::NoSuchField, source.name(),
                                 QStringLiteral("Il campo \"%1\" non esiste nella tabella.").arg(name));
            fields.push_back(from.field(i));
            sourceField_.push_back(i);
        }
    }
    int flagBits = 0; // Schema numbers the list's bits in list order
    for (const Field& f : fields)
        flagBits += (f.varLengthBit >= 0 ? 1 : 0) + (f.nullBit >= 0 ? 1 : 0);
    if (flagBits > 0 && from.nullFlagsField() >= 0) {
        Field flags = from.field(from.nullFlagsField());
        // Nine marks need (9 + 7) / 8 = 2 bytes, whatever the width in the table. The field goes
        // last, so list field i still pairs with sourceField_[i] in the loop below.
        flags.width = (flagBits + 7) / 8;
        fields.push_back(flags);
    }
    schema_ = Schema(std::move(fields));

    // The deletion byte, then each field; neighbours in both records share one memcpy.
    copyPlan_.push_back({0, 0, 1});
    for (size_t i = 0; i < sourceField_.size(); ++i) {
        const Field& to = schema_.field(int(i));
        const Field& fromField = from.field(sourceField_[i]);
        const CopyRun run{fromField.offset, to.offset, to.width};
        CopyRun& last = copyPlan_.back();
        // If the first two list fields lie at source offsets 1 and 11 with widths 10 and 5, the
        // opening run of 1 byte grows to 11 and then to 16, and a single memcpy moves them all. A
        // gap or a changed order on either side starts a new run.
        if (last.from + last.length == run.from && last.to + last.length == run.to)
            last.length += run.length;
        else
            copyPlan_.push_back(run);
        if (fromField.varLengthBit >= 0 && to.varLengthBit >= 0)
            flagPlan_.push_back({fromField.varLengthBit, to.varLengthBit});
        if (fromField.nullBit >= 0 && to.nullBit >= 0)
            flagPlan_.push_back({fromField.nullBit, to.nullBit});
    }
    // Added only after the loop above, which would otherwise use -1 as a source field number.
    if (schema_.nullFlagsField() >= 0)
        sourceField_.push_back(-1); // the list's own flags field
}

void RowSet::copyRecord(const char* in, char* out) const
{
    for (const CopyRun& run : copyPlan_)
        std::memcpy(out + run.to, in + run.from, size_t(run.length));
    if (flagPlan_.empty())
        return;
    const Field& flags = schema_.field(schema_.nullFlagsField());
    // Bits are moved one by one because a field's bit number in the list may differ from the one
    // in the table: source bit 5 can be list bit 0. Spare bits stay 0.
    std::memset(out + flags.offset, 0, size_t(flags.width));
    for (const BitCopy& bit : flagPlan_)
        setFlagBit(schema_, out, bit.to, flagBit(source_->schema(), in, bit.from));
}

// Defined here because the unique_ptr needs the complete ListMemo to delete it.
RowSet::~RowSet() = default;

// The memo values are cloned, not shared: list blocks in the rows are indexes into them, and
// clearing one list must not take them from the other.
RowSet::RowSet(const RowSet& other)
    : source_(other.source_), codePage_(other.codePage_), name_(other.name_), schema_(other.schema_),
      sourceField_(other.sourceField_), copyPlan_(other.copyPlan_), rows_(other.rows_),
      memo_(std::make_unique<ListMemo>(*other.memo_))
{
}

// The copy is made first and then moved in, so running out of memory leaves this list unchanged.
RowSet& RowSet::operator=(const RowSet& other)
{
    if (this != &other) {
        RowSet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// A RecordView points at the schema inside the list object, so views taken before a move must not
// be used after it.
RowSet::RowSet(RowSet&& other) noexcept = default;
RowSet& RowSet::operator=(RowSet&& other) noexcept = default;

int RowSet::requireField(QStringView name) const
{
    const int field = schema_.indexOf(name);
    if (field < 0 || schema_.field(field).isHidden())
        noSuchField(name_, name);
    return field;
}

void RowSet::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw TableError(ErrorCode::RowOutOfRange, name_,
                         QStringLiteral("La riga %1 non esiste nella lista (%2 righe).").arg(row + 1).arg(rowCount()));
}

int RowSet::checkField(int field) const
{
    if (field < 0 || field >= schema_.count())
        throw TableError(ErrorCode::NoSuchField, name_,
                         QStringLiteral("Il campo numero %1 non esiste nella lista.").arg(field + 1));
    return field;
}

// Does no check of its own: callers run checkRow() first. The pointer is good only until rows are
// added or removed.
char* RowSet::rowBytes(int row)
{
    return rows_.data() + size_t(row) * size_t(schema_.recordLength());
}

RecordView RowSet::row(int row) const
{
    // The view borrows the row's bytes, so it must not be kept across calls that change the number
    // of rows.
    checkRow(row);
    return RecordView(&schema_, rows_.data() + size_t(row) * size_t(schema_.recordLength()), codePage_,
                      memo_.get());
}

QVariant RowSet::value(int row, int field) const
{
    // The parameter hides the method row(), hence this->.
    return this->row(row).value(checkField(field));
}

QVariant RowSet::value(int row, QStringView name) const
{
    return value(row, requireField(name));
}

// The record must not lie inside rows_, because the insert may move the buffer while reading it;
// callers pass a separate buffer.
void RowSet::appendRecord(const char* record)
{
    rows_.insert(rows_.end(), record, record + schema_.recordLength());
}

void RowSet::fill(const RowPredicate& predicate, bool includeDeleted)
{
    clear();
    if (!source_)
        return;
    const int count = source_->rowCount();
    const size_t length = size_t(schema_.recordLength());
    rows_.reserve(size_t(count) * length); // capacity stays for the next rebuild
    for (int r = 0; r < count; ++r) {
        const RecordView view = source_->row(r);
        // An unwanted deleted row never reaches the predicate. An empty predicate passes every
        // row; calling it would throw.
        if ((!includeDeleted && view.isDeleted()) || (predicate && !predicate(view)))
            continue;
        const size_t at = rows_.size();
        rows_.resize(at + length);
        copyRecord(view.bytes(), rows_.data() + at);
    }
}

void RowSet::fillRows(const std::vector<int>& sourceRows)
{
    // The list is emptied before the row numbers are checked, so a bad number leaves it empty, not
    // as it was. All numbers are checked before the first copy; a number given twice gives two
    // rows.
    clear();
    if (!source_)
        return;
    const int count = source_->rowCount();
    const size_t length = size_t(schema_.recordLength());
    for (int r : sourceRows)
        if (r < 0 || r >= count)
            throw TableError(ErrorCode::RowOutOfRange, source_->name(),
                             QStringLiteral("La riga %1 non esiste nella tabella (%2 righe).").arg(r + 1).arg(count));
    // Sized once, so that out stays valid through the whole loop.
    rows_.resize(sourceRows.size() * length);
    char* out = rows_.data();
    for (int r : sourceRows) {
        copyRecord(source_->row(r).bytes(), out);
        out += length;
    }
}

void RowSet::writeField(char* record, int field, const QVariant& value)
{
    const Field& f = schema_.field(field);
    char* out = record + f.offset;
    if (f.isMemo()) {
        // Encoding may throw, and does so before the memo list or the record is touched.
        const QByteArray bytes = memoBytes(value, *codePage_, f, name_);
        setMemoBlock(f, memo_->write(bytes), out);
        // A null value becomes an empty memo (block 0), not a null one.
        setFlagBit(schema_, record, f.nullBit, false);
        return;
    }
    // Encoded aside first, so a refused value leaves the field as it was.
    QVarLengthArray<char, 256> encoded(f.width);
    encodeValue(f, value, *codePage_, name_, encoded.data());
    std::memcpy(out, encoded.data(), size_t(f.width));
    setFlagBit(schema_, record, f.nullBit, !value.isValid() || value.isNull());
}

void RowSet::setValue(int row, int field, const QVariant& value)
{
    checkRow(row);
    writeField(rowBytes(row), checkField(field), value);
}

void RowSet::setValue(int row, QStringView name, const QVariant& value)
{
    setValue(row, requireField(name), value);
}

void RowSet::setValues(int row, const RowValues& values)
{
    checkRow(row);
    // The row is changed in a copy. If a later name or value is refused, the stored row keeps its
    // old bytes; memo values already written are just left unreferenced. A name given twice ends
    // with the last value.
    std::vector<char> record(rowBytes(row), rowBytes(row) + schema_.recordLength());
    for (const auto& [name, value] : values)
        writeField(record.data(), requireField(name), value);
    std::memcpy(rowBytes(row), record.data(), record.size());
}

int RowSet::append(const RowValues& values)
{
    std::vector<char> record(size_t(schema_.recordLength()));
    // A space marks a live record. The vector starts as zero bytes, so each field is then given
    // the blank form of its type.
    record[0] = ' ';
    for (int i = 0; i < schema_.count(); ++i)
        blankValue(schema_.field(i), record.data() + schema_.field(i).offset);
    for (const auto& [name, value] : values)
        writeField(record.data(), requireField(name), value);
    appendRecord(record.data());
    return rowCount() - 1;
}

int RowSet::appendFrom(const RecordView& source)
{
    const Schema& from = source.schema();
    // A view of the source table itself: its memo blocks are valid here as they are.
    const bool fromSourceTable = source_ && &from == &source_->schema();
    const bool sameCodePage = source.codePage().number() == codePage_->number();
    std::vector<char> record(size_t(schema_.recordLength()));
    // The new row is live even when the source row is marked deleted.
    record[0] = ' ';
    for (int i = 0; i < schema_.count(); ++i) {
        const Field& f = schema_.field(i);
        if (f.isHidden())
            continue; // the list's own flags, set field by field
        char* out = record.data() + f.offset;
        const int s = from.indexOf(f.name);
        if (s < 0) {
            blankValue(f, out);
            continue;
        }
        const Field& sf = from.field(s);
        // A memo field's bytes are a block number, meaningful only with the same memo store. A row
        // of another list, even one over the same table, has a different schema object, so its
        // memo is read and written anew.
        const bool rawCopy = sameStorage(f, sf) && (f.isMemo() ? fromSourceTable : sameCodePage);
        if (rawCopy) {
            std::memcpy(out, source.bytes() + sf.offset, size_t(f.width));
            // The marks travel with the raw bytes, each from its source bit to its own bit in the
            // list.
            setFlagBit(schema_, record.data(), f.varLengthBit, flagBit(from, source.bytes(), sf.varLengthBit));
            setFlagBit(schema_, record.data(), f.nullBit, flagBit(from, source.bytes(), sf.nullBit));
        } else
            writeField(record.data(), i, source.value(s));
    }
    appendRecord(record.data());
    return rowCount() - 1;
}

void RowSet::remove(int row)
{
    // Later rows move down by one number, so row numbers held elsewhere no longer match.
    checkRow(row);
    const auto begin = rows_.begin() + ptrdiff_t(size_t(row) * size_t(schema_.recordLength()));
    rows_.erase(begin, begin + schema_.recordLength());
}

void RowSet::clear()
{
    rows_.clear();
    if (memo_) // absent only in a moved-from list
        memo_->clear();
}

int RowSet::findKey(int field, qint64 key) const
{
    const Field& f = schema_.field(checkField(field));
    const size_t length = size_t(schema_.recordLength());
    const int count = rowCount();
    for (int r = 0; r < count; ++r) {
        const char* record = rows_.data() + size_t(r) * length;
        if (record[0] == '*')
            continue;
        // Integers are compared without building a QVariant. The memcpy allows for fields at
        // unaligned offsets, and a key beyond 32 bits matches nothing because stored is widened
        // for the comparison.
        if (f.type == FieldType::Integer) {
            qint32 stored;
            std::memcpy(&stored, record + f.offset, sizeof stored); // little-endian, as on every target
            if (stored == key)
                return r;
        } else {
            // A blank number decodes to null and is skipped, so it does not match key 0.
            const QVariant v = decodeValue(f, record + f.offset, *codePage_);
            if (!v.isNull() && v.toDouble() == double(key))
                return r;
        }
    }
    return -1;
}

} // namespace dbf
