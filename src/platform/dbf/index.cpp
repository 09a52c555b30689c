/*
 * Builds a sorted list of a source's rows and searches it by key prefix. rebuild() packs the keys
 * of the rows that qualify end to end in keys_, sorts slot numbers instead of the keys, and
 * derives two opposite maps: order_ from position to row, positions_ from row to position. keyAt()
 * and seek() read those arrays, so they describe the source as it was at the last rebuild().
 */
#include "errors.h"
#include "rowset.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace dbf {
namespace {

// A Table or RowSet knows its fields even when empty; another source is asked through its first
// row, so without rows the result is null.
const Schema* schemaOf(const RecordSource& source)
{
    if (auto table = dynamic_cast<const Table*>(&source))
        return &table->schema();
    if (auto list = dynamic_cast<const RowSet*>(&source))
        return &list->schema();
    return source.rowCount() > 0 ? &source.row(0).schema() : nullptr;
}

const CodePage& codePageOf(const RecordSource& source)
{
    if (auto table = dynamic_cast<const Table*>(&source))
        return table->codePage();
    if (auto list = dynamic_cast<const RowSet*>(&source))
        return list->codePage();
    return source.rowCount() > 0 ? source.row(0).codePage() : CodePage::forNumber(1252);
}

QString sourceName(const RecordSource& source)
{
    if (auto table = dynamic_cast<const Table*>(&source))
        return table->name();
    if (auto list = dynamic_cast<const RowSet*>(&source))
        return list->name();
    return {};
}

} // namespace

// Keeps a pointer to the source, which must outlive the index. Throws when a key field does not
// exist.
Index::Index(const RecordSource& source, IndexTag tag) : source_(&source), tag_(std::move(tag))
{
    rebuild();
}

void Index::resolveKey()
{
    keyParts_.clear();
    keyLength_ = 0;
    codePage_ = &codePageOf(*source_);
    const Schema* schema = schemaOf(*source_);
    if (!schema)
        return; // an unknown kind of source with no rows yet: resolved at a later rebuild
    for (const QString& name : tag_.keyFields) {
        const int field = schema->indexOf(name);
        if (field < 0)
            throw TableError(ErrorCode::NoSuchField, sourceName(*source_),
                             QStringLiteral("Il campo \"%1\" della chiave \"%2\" non esiste.").arg(name, tag_.name));
        const Field& f = schema->field(field);
        keyParts_.push_back({f.offset, f.width, f.type == FieldType::Integer});
        keyLength_ += f.width;
    }
}

void Index::rebuild()
{
    resolveKey(); // offsets may have moved if the source changed its fields
    const int count = source_->rowCount();
    const size_t length = size_t(keyLength_);
    // Room for every row at once, because key points into this buffer during the loop; the surplus
    // is cut off afterwards.
    keys_.resize(size_t(count) * length);
    std::vector<int> rows;
    rows.reserve(size_t(count));

    const bool upper = tag_.upperCase;
    char* key = keys_.data();
    for (int r = 0; r < count; ++r) {
        const RecordView view = source_->row(r);
        if (view.isDeleted() || (tag_.condition && !tag_.condition(view)))
            continue;
        const char* record = view.bytes();
        char* out = key;
        for (const KeyPart& part : keyParts_) {
            if (part.integer) {
                // Sign bit flipped and big-endian: byte order is then numeric order.
                qint32 value;
                std::memcpy(&value, record + part.offset, 4);
                // -1 becomes 7F FF FF FF, 0 becomes 80 00 00 00 and 1 becomes 80 00 00 01, which
                // memcmp puts in that order.
                qToBigEndian(quint32(value) ^ 0x80000000u, out);
            } else if (upper) {
                for (int i = 0; i < part.width; ++i)
                    out[i] = char(codePage_->upper(quint8(record[part.offset + i])));
            } else {
                std::memcpy(out, record + part.offset, size_t(part.width));
            }
            out += part.width;
        }
        rows.push_back(r);
        key += length;
    }
    keys_.resize(rows.size() * length);

    // Slots are in physical order, so breaking ties on them keeps equal keys in physical order.
    slots_.resize(rows.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = quint32(i);
    const char* keys = keys_.data();
    std::sort(slots_.begin(), slots_.end(), [keys, length](quint32 a, quint32 b) {
        // Text is ordered by byte value in the code page, not by alphabet: in 1252 an accented E
        // comes after Z.
        const int c = std::memcmp(keys + a * length, keys + b * length, length);
        return c != 0 ? c < 0 : a < b;
    });

    order_.resize(slots_.size());
    // Rows left out, deleted or failing the condition, keep -1.
    positions_.assign(size_t(count), -1);
    for (size_t p = 0; p < slots_.size(); ++p) {
        order_[p] = rows[slots_[p]];
        positions_[size_t(order_[p])] = int(p);
    }
}

int Index::positionOf(int row) const
{
    if (row < 0 || size_t(row) >= positions_.size())
        return -1;
    return positions_[size_t(row)];
}

// The view points into keys_, so it must not be kept across a rebuild().
QByteArrayView Index::keyAt(int position) const
{
    if (position < 0 || position >= size())
        return {};
    return QByteArrayView(keys_.data() + size_t(slots_[size_t(position)]) * size_t(keyLength_), keyLength_);
}

int Index::seek(QStringView keyPrefix) const
{
    if (order_.empty())
        return -1;
    std::optional<QByteArray> prefix = codePage_->encode(keyPrefix);
    if (!prefix)
        return -1; // a character the table cannot hold is in no key
    if (prefix->size() > keyLength_)
        return -1;
    // The stored keys were folded in the same way, so the prefix must be too.
    if (tag_.upperCase)
        for (char& c : *prefix)
            c = char(codePage_->upper(quint8(c)));
    // An empty prefix has length 0, matches the first key and so gives position 0.
    const size_t length = size_t(prefix->size());
    const auto begins = [&](int position) {
        return std::memcmp(keyAt(position).data(), prefix->constData(), length);
    };
    int low = 0;
    int high = size();
    // Narrows down to the first key not below the prefix. With ACQUA, MARE, MARETTA, SOLE and the
    // prefix MAR, middle goes 2, 1, 0 and low ends at 1.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (begins(middle) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low < size() && begins(low) == 0 ? low : -1;
}

} // namespace dbf
