#pragma once
#include "codepage.h"
#include "field.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QVariant>
#include <functional>

namespace dbf {

class MemoStore;

// Read access to one stored record: raw bytes, or values decoded on demand.
// Values: C/V -> QString as stored (padded); N/F/B/Y -> double (null QVariant when blank);
// I -> int; L -> bool (null when blank or '?'); D -> QDate (null when blank);
// T -> QDateTime; M -> QString (empty when no memo).
class RecordView {
public:
    RecordView(const Schema* schema, const char* bytes, const CodePage* codePage, const MemoStore* memo)
        : schema_(schema), bytes_(bytes), codePage_(codePage), memo_(memo) {}

    const Schema& schema() const { return *schema_; }
    bool isDeleted() const { return bytes_[0] == '*'; }
    QByteArrayView raw(int field) const;
    QVariant value(int field) const;
    QVariant value(QStringView name) const;
    QString text(int field) const;          // C as stored; other types as their value's text
    QString trimmed(int field) const;       // C with trailing blanks removed
    bool logical(int field) const;          // false when blank
    const char* bytes() const { return bytes_; }
    const CodePage& codePage() const { return *codePage_; }

private:
    const Schema* schema_;
    const char* bytes_;
    const CodePage* codePage_;
    const MemoStore* memo_;
};

using RowPredicate = std::function<bool(const RecordView&)>;

// Encodes a value for a field into its stored bytes (width bytes at out).
// Throws TableError(BadValue / Unencodable) naming the table; memo fields are
// handled by the owner of the memo store, not here.
void encodeValue(const Field& field, const QVariant& value, const CodePage& codePage,
                 const QString& tableName, char* out);

// Text in the code page; throws TableError(Unencodable) naming the character, the field and the table.
QByteArray encodeText(QStringView text, const CodePage& codePage, const QString& fieldName,
                      const QString& tableName);

// Decodes stored bytes of a field. A memo field gives its block number (uint);
// blank numbers, dates and logicals give a null QVariant of their type.
QVariant decodeValue(const Field& field, const char* bytes, const CodePage& codePage);

// Block number held by a memo field: 4 binary bytes in Visual FoxPro, 10 ASCII digits
// in FoxPro 2 and dBase III; 0 when empty or unreadable.
quint32 memoBlock(const Field& field, const char* bytes);
void setMemoBlock(const Field& field, quint32 block, char* out);
// Stored bytes of an empty value, as Visual FoxPro writes a blank record.
void blankValue(const Field& field, char* out);
// Date and time of a T field (Julian day and milliseconds); null when blank.
QDateTime decodeDateTime(const char* bytes);

} // namespace dbf

namespace dbf {

// Anything with numbered records: a table or an in-memory list.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual int rowCount() const = 0;
    virtual RecordView row(int row) const = 0;
};

} // namespace dbf
