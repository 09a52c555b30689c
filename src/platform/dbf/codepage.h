#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace dbf {

// A single-byte code page with exact round-tripping: encode() refuses a
// character it cannot hold instead of replacing it.
class CodePage {
public:
    static const CodePage& forNumber(int number); // 1252, 850, 437; unknown numbers give 1252
    static int numberForMark(quint8 mark);        // header byte 29 -> code page (0 = unspecified -> 1252)
    static quint8 markForNumber(int number);

    int number() const { return number_; }
    QString decode(const char* bytes, int length) const;
    QString decode(QByteArrayView bytes) const { return decode(bytes.data(), int(bytes.size())); }
    // Empty optional when some character has no byte in this code page;
    // badChar then receives the first such character.
    std::optional<QByteArray> encode(QStringView text, QChar* badChar = nullptr) const;
    char16_t toUnicode(quint8 byte) const { return table_[byte]; }
    // Upper case of a byte inside the code page (for case-blind comparisons on stored bytes).
    quint8 upper(quint8 byte) const { return upper_[byte]; }
    // Whether the upper-case letter (A to Z) is the upper case of its two ASCII cases alone.
    bool onlyAsciiCasesOf(quint8 upperLetter) const
    {
        return upperLetter >= 'A' && upperLetter <= 'Z' && asciiCasesOnly_[upperLetter - 'A'];
    }

private:
    CodePage(int number, const char16_t* table);
    int number_;
    char16_t table_[256];
    quint8 upper_[256];
    bool asciiCasesOnly_[26];
};

} // namespace dbf
