#include "workinglist.h"

#include "platform/dbf/errors.h"
#include "platform/services/errorcontext.h"

#include <QVarLengthArray>
#include <cstring>

namespace model {

// Memo blocks of the list: a block with the high bit set names a text written
// into the list; any other block is the table's.
class WorkingList::ListMemo : public dbf::MemoStore {
public:
    static constexpr quint32 kListBit = 0x80000000u;

    ListMemo(const dbf::Table* table, const QString& name) : table_(table), name_(name) {}

    QByteArray read(quint32 block) const override
    {
        if (block == 0)
            return {};
        if (block & kListBit) {
            const quint32 index = block & ~kListBit;
            if (index >= written_.size())
                throw dbf::TableError(dbf::ErrorCode::MemoDamaged, name_,
                                      QStringLiteral("Riferimento a un memo inesistente nella lista."));
            return written_[index];
        }
        // Asked each time: packing the table replaces its memo store.
        const dbf::MemoStore* memo = table_->memo();
        if (!memo)
            throw dbf::TableError(dbf::ErrorCode::MemoMissing, name_,
                                  QStringLiteral("La tabella di origine della lista non ha il file memo."));
        return memo->read(block);
    }
    quint32 write(QByteArrayView data) override
    {
        if (data.isEmpty())
            return 0;
        written_.emplace_back(data.toByteArray());
        return kListBit | quint32(written_.size() - 1);
    }
    void flush() override {}
    QString path() const override { return {}; }
    void clear() { written_.clear(); }

private:
    const dbf::Table* table_;
    QString name_;
    std::vector<QByteArray> written_;
};

WorkingList::WorkingList(const dbf::Table& table, std::vector<dbf::IndexTag> tags, const QString& name,
                         const QString& keyField)
    : table_(&table), name_(name), tags_(std::move(tags)), keyField_(table.requireField(keyField)),
      memo_(std::make_unique<ListMemo>(&table, name))
{
    platform::errorContext().tableOpened(name_, QString(), ordering());
}

WorkingList::~WorkingList() { platform::errorContext().tableClosed(name_); }

void WorkingList::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw dbf::TableError(dbf::ErrorCode::RowOutOfRange, name_,
                              QStringLiteral("La riga %1 non esiste nella lista (%2 righe).")
                                  .arg(row + 1)
                                  .arg(rowCount()));
}

const char* WorkingList::bytesOf(int row) const
{
    const int entry = entries_[size_t(row)];
    return entry >= 0 ? table_->row(entry).bytes() : own_[size_t(~entry)].get();
}

dbf::RecordView WorkingList::row(int row) const
{
    checkRow(row);
    return dbf::RecordView(&table_->schema(), bytesOf(row), &table_->codePage(), memo_.get());
}

QVariant WorkingList::value(int row, int field) const
{
    if (field < 0 || field >= schema().count())
        throw dbf::TableError(dbf::ErrorCode::NoSuchField, name_,
                              QStringLiteral("Il campo numero %1 non esiste nella lista.").arg(field + 1));
    return this->row(row).value(field);
}

char* WorkingList::ownBytes(int row)
{
    checkRow(row);
    int& entry = entries_[size_t(row)];
    if (entry < 0)
        return own_[size_t(~entry)].get();
    const size_t length = size_t(schema().recordLength());
    auto copy = std::make_unique<char[]>(length);
    std::memcpy(copy.get(), table_->row(entry).bytes(), length);
    ownSource_.push_back(entry);
    own_.push_back(std::move(copy));
    entry = ~int(own_.size() - 1);
    return own_.back().get();
}

void WorkingList::writeField(char* record, int field, const QVariant& value)
{
    if (field < 0 || field >= schema().count())
        throw dbf::TableError(dbf::ErrorCode::NoSuchField, name_,
                              QStringLiteral("Il campo numero %1 non esiste nella lista.").arg(field + 1));
    const dbf::Field& f = schema().field(field);
    char* out = record + f.offset;
    if (f.isMemo()) {
        const QString text = value.toString();
        QChar bad;
        const std::optional<QByteArray> bytes = table_->codePage().encode(text, &bad);
        if (!bytes)
            throw dbf::TableError(dbf::ErrorCode::Unencodable, name_,
                                  QStringLiteral("Il carattere \"%1\" non può essere scritto nel campo \"%2\".")
                                      .arg(bad)
                                      .arg(f.name));
        dbf::setMemoBlock(f, memo_->write(*bytes), out);
        return;
    }
    // Encoded aside first, so a refused value leaves the field as it was.
    QVarLengthArray<char, 256> encoded(f.width);
    dbf::encodeValue(f, value, table_->codePage(), name_, encoded.data());
    std::memcpy(out, encoded.data(), size_t(f.width));
}

void WorkingList::setValue(int row, int field, const QVariant& value)
{
    checkRow(row);
    writeField(ownBytes(row), field, value);
}

void WorkingList::setValues(int row, const dbf::RowValues& values)
{
    checkRow(row);
    const size_t length = size_t(schema().recordLength());
    std::vector<char> record(bytesOf(row), bytesOf(row) + length);
    for (const auto& [name, value] : values)
        writeField(record.data(), field(name), value);
    std::memcpy(ownBytes(row), record.data(), length);
}

int WorkingList::append(const dbf::RowValues& values)
{
    const size_t length = size_t(schema().recordLength());
    auto record = std::make_unique<char[]>(length);
    record[0] = ' ';
    for (const dbf::Field& f : schema().fields())
        dbf::blankValue(f, record.get() + f.offset);
    for (const auto& [name, value] : values)
        writeField(record.get(), field(name), value);
    own_.push_back(std::move(record));
    ownSource_.push_back(-1);
    entries_.push_back(~int(own_.size() - 1));
    filled_ = false;
    return rowCount() - 1;
}

int WorkingList::appendFrom(const dbf::RecordView& source)
{
    dbf::RowValues values;
    for (const dbf::Field& f : schema().fields())
        if (!f.isHidden() && !f.isAutoIncrement() && source.schema().has(f.name))
            values.emplace_back(f.name, source.value(f.name));
    const int row = append(values);
    // Keys are copied as they are: the list assigns none.
    const int key = source.schema().indexOf(schema().field(keyField_).name);
    if (key >= 0)
        writeField(ownBytes(row), keyField_, source.value(key));
    return row;
}

void WorkingList::remove(int row)
{
    checkRow(row);
    entries_.erase(entries_.begin() + row);
    filled_ = false;
    if (current_ == row)
        current_ = -1;
    else if (current_ > row)
        --current_;
}

int WorkingList::tableRow(int row) const
{
    checkRow(row);
    const int entry = entries_[size_t(row)];
    return entry >= 0 ? entry : ownSource_[size_t(~entry)];
}

int WorkingList::tagIndex(const QString& tagName) const
{
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].name.compare(tagName, Qt::CaseInsensitive) == 0)
            return int(i);
    throw dbf::TableError(dbf::ErrorCode::NoSuchField, name_,
                          QStringLiteral("L'ordinamento \"%1\" non esiste.").arg(tagName));
}

void WorkingList::setOrdering(const QString& tagName)
{
    tag_ = tagIndex(tagName);
    const int kept = current_;
    if (digestValid())
        orderFromDigest();
    else
        orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
    platform::errorContext().setOrdering(name_, ordering());
}

int WorkingList::positionOf(int row) const
{
    if (row < 0 || size_t(row) >= positions_.size())
        return -1;
    return positions_[size_t(row)];
}

void WorkingList::setCurrent(int row) { current_ = positionOf(row) >= 0 ? row : -1; }

qint64 WorkingList::key(int row) const
{
    checkRow(row);
    qint32 stored;
    std::memcpy(&stored, bytesOf(row) + schema().field(keyField_).offset, sizeof stored);
    return stored;
}

int WorkingList::findKey(qint64 key) const
{
    const int offset = schema().field(keyField_).offset;
    for (int r = 0; r < rowCount(); ++r) {
        const char* record = bytesOf(r);
        qint32 stored;
        std::memcpy(&stored, record + offset, sizeof stored);
        if (stored == key && record[0] != '*')
            return positionOf(r) >= 0 ? r : -1;
    }
    return -1;
}

void WorkingList::rowsChanged()
{
    filled_ = false;
    const int kept = current_ < rowCount() ? current_ : -1;
    orderBySorting();
    current_ = positionOf(kept) >= 0 ? kept : firstRow();
}

void WorkingList::fill(std::vector<int> tableRows, const TableDigest& digest)
{
    entries_ = std::move(tableRows);
    own_.clear();
    ownSource_.clear();
    memo_->clear();
    digest_ = &digest;
    digestGeneration_ = digest.generation();
    filled_ = true;
    listRowOf_.assign(size_t(digest.rowCount()), -1);
    for (size_t i = 0; i < entries_.size(); ++i)
        listRowOf_[size_t(entries_[i])] = int(i);
    orderFromDigest();
    current_ = firstRow();
}

int WorkingList::listRowOfTableRow(int tableRow) const
{
    if (!filled_ || tableRow < 0 || size_t(tableRow) >= listRowOf_.size())
        return -1;
    return listRowOf_[size_t(tableRow)];
}

bool WorkingList::digestValid() const
{
    return filled_ && digest_ && !digest_->stale() && digest_->generation() == digestGeneration_;
}

void WorkingList::orderFromDigest()
{
    order_.clear();
    order_.reserve(entries_.size());
    for (int tableRow : digest_->sorted(tag_)) {
        const int row = listRowOf_[size_t(tableRow)];
        if (row >= 0)
            order_.push_back(row);
    }
    // A listed row that the digest missed (deleted when it was built, then
    // recalled) would vanish from the grid: sort instead.
    if (order_.size() != entries_.size() && !tags_[size_t(tag_)].condition) {
        orderBySorting();
        return;
    }
    setPositions();
}

void WorkingList::orderBySorting()
{
    const dbf::IndexTag& tag = tags_[size_t(tag_)];
    const dbf::Index index(*this, dbf::IndexTag{tag.name, orderingKey(tag), tag.condition, tag.upperCase});
    order_ = index.order();
    setPositions();
}

void WorkingList::setPositions()
{
    positions_.assign(size_t(rowCount()), -1);
    for (size_t p = 0; p < order_.size(); ++p)
        positions_[size_t(order_[p])] = int(p);
}

} // namespace model
