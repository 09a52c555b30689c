#include "codepage.h"

#include "table_codepages.h"

#include <QHash>

namespace dbf {

CodePage::CodePage(int number, const char16_t* table) : number_(number)
{
    for (int i = 0; i < 256; ++i)
        table_[i] = table[i];
    // Upper case of a byte: the byte whose character is the upper case of this one,
    // when the code page holds it.
    QHash<char16_t, quint8> byteOf;
    for (int i = 255; i >= 0; --i)
        byteOf.insert(table_[i], quint8(i));
    for (int i = 0; i < 256; ++i) {
        const char16_t up = QChar(table_[i]).toUpper().unicode();
        upper_[i] = byteOf.value(up, quint8(i));
    }
    for (int letter = 0; letter < 26; ++letter) {
        int sources = 0;
        for (int i = 0; i < 256; ++i)
            sources += upper_[i] == 'A' + letter;
        asciiCasesOnly_[letter] = sources == 2 && upper_['a' + letter] == 'A' + letter && upper_['A' + letter] == 'A' + letter;
    }
}

const CodePage& CodePage::forNumber(int number)
{
    static const CodePage cp1252(1252, codepages::cp1252);
    static const CodePage cp850(850, codepages::cp850);
    static const CodePage cp437(437, codepages::cp437);
    switch (number) {
    case 850:
        return cp850;
    case 437:
        return cp437;
    default:
        return cp1252;
    }
}

int CodePage::numberForMark(quint8 mark)
{
    switch (mark) {
    case 0x01:
    case 0x11: // dBase language driver: Italian OEM 437
        return 437;
    case 0x02:
    case 0x12: // dBase language driver: Italian OEM 850
        return 850;
    default: // 0x03, 0x57 and unspecified or unknown marks
        return 1252;
    }
}

quint8 CodePage::markForNumber(int number)
{
    switch (number) {
    case 437:
        return 0x01;
    case 850:
        return 0x02;
    default:
        return 0x03;
    }
}

QString CodePage::decode(const char* bytes, int length) const
{
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < length; ++i)
        out[i] = QChar(table_[quint8(bytes[i])]);
    return text;
}

std::optional<QByteArray> CodePage::encode(QStringView text, QChar* badChar) const
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ASCII is the same in every code page held here.
        if (c < 0x80) {
            out[i] = char(c);
            continue;
        }
        int found = -1;
        for (int b = 0x80; b < 256; ++b) {
            if (table_[b] == c) {
                found = b;
                break;
            }
        }
        if (found < 0) {
            if (badChar) {
                // A character outside the basic plane is named whole, not by half.
                *badChar = text[i];
            }
            return std::nullopt;
        }
        out[i] = char(found);
    }
    return bytes;
}

} // namespace dbf
