#pragma once
#include "field.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

// The fixed header and field descriptors of a .dbf file.
namespace dbf::format {

enum TableFlag : quint8 {
    HasStructuralIndex = 0x01,
    HasMemo = 0x02,
};

constexpr int fixedHeaderSize = 32;
constexpr int descriptorSize = 32;
constexpr int backlinkSize = 263; // Visual FoxPro only: path of the owning database
constexpr char endOfFile = 0x1A;

inline bool isVisualFoxPro(quint8 version) { return version == 0x30 || version == 0x31 || version == 0x32; }
bool isKnownVersion(quint8 version);

struct Header {
    quint8 version = 0x30;
    quint32 count = 0;
    int headerLength = 0;
    int recordLength = 0;
    quint8 flags = 0;
    quint8 codePageMark = 0;
    std::vector<Field> fields;
};

// Throws TableError(Damaged): "La tabella <table> è danneggiata: <what>."
[[noreturn]] void damaged(const QString& table, const QString& what);

// The fixed part (first 32 bytes); throws TableError(NotATable / Damaged).
Header parseFixed(const char* bytes, const QString& table);
// The descriptors that lie in the header bytes (headerLength of them, or fewer when
// the file is truncated); checks them against the record and header lengths.
void parseFields(Header& header, const char* bytes, int available, const QString& table);

// Header bytes of a Visual FoxPro table with these fields (offsets taken from schema).
QByteArray build(quint8 version, const Schema& schema, quint8 codePageMark, quint8 flags, quint32 count,
                 QByteArrayView backlink = {});
void setCount(char* header, quint32 count);
void setUpdated(char* header, QDate date);
void setAutoNext(char* descriptor, qint32 next);
inline int descriptorOffset(int field) { return fixedHeaderSize + descriptorSize * field; }
// Version byte that fits the fields (0x31 with an automatic key, 0x32 with V/Q fields).
quint8 versionFor(const Schema& schema);

} // namespace dbf::format
