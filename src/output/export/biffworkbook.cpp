#include "biffworkbook.h"

#include "output/littleendian.h"

#include "compoundfile.h"

#include "platform/dbf/codepage.h"

#include <QtEndian>
#include <stdexcept>

namespace output {
namespace {

using le::add16;
using le::add32;

enum Record : quint16 {
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kBof = 0x0809,
    kIndex = 0x020B,
    kDimensions = 0x0200,
    kWindow2 = 0x023E,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
};

// Cell formats: the index of the cell XF after the 15 style XFs.
constexpr quint16 kGeneralXf = 15, kDateXf = 16, kDateTimeXf = 17, kLogicalXf = 18;
// A workbook's own number formats start at 164; the lower indexes are left to the built-in ones.
constexpr quint16 kDateFormat = 164, kDateTimeFormat = 165, kLogicalFormat = 166;

void addDouble(QByteArray& out, double value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// The length field has 16 bits and counts the body alone, without the four bytes of id and length.
void record(QByteArray& out, quint16 id, const QByteArray& body)
{
    add16(out, id);
    add16(out, quint16(body.size()));
    out.append(body);
}

// Windows-1252 bytes, a character without one as "?", at most 255 of them.
QByteArray latin(QStringView text)
{
    // The text is encoded in one go when that works. Otherwise each character is tried alone, so
    // one that has no byte costs a "?" and leaves its neighbours intact. The cut at 255 lets the
    // length fit the single byte that shortString writes.
    const dbf::CodePage& page = dbf::CodePage::forNumber(1252);
    QByteArray out;
    if (std::optional<QByteArray> bytes = page.encode(text))
        out = *bytes;
    else
        for (QChar c : text)
            out.append(page.encode(QStringView(&c, 1)).value_or(QByteArray("?")));
    return out.left(255);
}

QByteArray shortString(QStringView text)
{
    const QByteArray bytes = latin(text);
    QByteArray out;
    out.append(char(bytes.size()));
    out.append(bytes);
    return out;
}

QByteArray bof(quint16 type)
{
    QByteArray body;
    add16(body, 0x0500); // BIFF5
    add16(body, type);
    add16(body, 0x096C); // build
    add16(body, 0x07C9); // year
    return body;
}

QByteArray font()
{
    QByteArray body;
    add16(body, 200);    // 10 points
    add16(body, 0);      // options
    add16(body, 0x7FFF); // automatic colour
    add16(body, 400);    // normal weight
    add16(body, 0);      // escapement
    body.append(char(0)); // underline
    body.append(char(2)); // family: swiss
    body.append(char(0)); // character set
    body.append(char(0));
    body.append(shortString(u"Arial"));
    return body;
}

QByteArray format(quint16 index, QStringView code)
{
    QByteArray body;
    add16(body, index);
    body.append(shortString(code));
    return body;
}

// numberFormat is the index given in a Format record, 0 being the general format. It is not the XF
// index that cells carry.
QByteArray xf(bool style, quint16 numberFormat)
{
    QByteArray body;
    add16(body, 0); // font
    add16(body, numberFormat);
    add16(body, style ? 0xFFF5 : 0x0001); // style XF / cell XF locked, parent Normal
    // Bottom aligned; a cell XF with its own number format says so.
    add16(body, quint16(0x0020 | (!style && numberFormat != 0 ? 0x0400 : 0)));
    add16(body, 0x20C0); // automatic pattern colours
    add16(body, 0);
    add16(body, 0);
    add16(body, 0);
    return body;
}

} // namespace

double excelSerial(QDate date)
{
    // Counting from 30 December 1899 gives 61 for 1 March 1900, the number Excel reaches by
    // counting a 29 February 1900.
    return double(QDate(1899, 12, 30).daysTo(date));
}

void BiffWorkbook::addSheet(const QString& name)
{
    Sheet sheet;
    // Excel allows 31 characters in a sheet name, and in Windows-1252 each character is one byte.
    sheet.name = latin(name).left(31);
    sheets_.push_back(std::move(sheet));
}

BiffWorkbook::Sheet& BiffWorkbook::current()
{
    if (sheets_.empty())
        throw std::logic_error("a cell needs a sheet");
    // The reference points into the vector, so it must not be kept across a call of addSheet.
    return sheets_.back();
}

// Writes the record's id and length and the six bytes that begin each cell body: row, column and
// XF index. length covers the whole body, so the caller must append exactly length - 6 more bytes,
// or a reader loses its place in the records that follow.
void BiffWorkbook::cellHeader(quint16 id, quint16 length, int row, int column, quint16 format)
{
    // The check comes before the first append, so a refused cell leaves no half-written record
    // behind.
    if (row < 0 || row >= kRowsPerSheet || column < 0 || column > 255)
        throw std::out_of_range("cell outside an Excel 5.0 sheet");
    Sheet& sheet = current();
    // The extent is one past the highest index used, whatever the order in which cells arrive;
    // fileBytes puts it in the Dimensions record.
    sheet.rows = qMax(sheet.rows, row + 1);
    sheet.columns = qMax(sheet.columns, column + 1);
    add16(sheet.cells, id);
    add16(sheet.cells, length);
    add16(sheet.cells, quint16(row));
    add16(sheet.cells, quint16(column));
    add16(sheet.cells, format);
}

void BiffWorkbook::text(int row, int column, QStringView value)
{
    const QByteArray bytes = latin(value);
    // The 8 bytes are row, column, XF index and text length, two bytes each; the characters
    // follow.
    cellHeader(kLabel, quint16(8 + bytes.size()), row, column, kGeneralXf);
    add16(current().cells, quint16(bytes.size()));
    current().cells.append(bytes);
}

void BiffWorkbook::number(int row, int column, double value)
{
    // Six bytes of cell header and eight of the double make 14.
    cellHeader(kNumber, 14, row, column, kGeneralXf);
    addDouble(current().cells, value);
}

void BiffWorkbook::date(int row, int column, QDate value)
{
    cellHeader(kNumber, 14, row, column, kDateXf);
    addDouble(current().cells, excelSerial(value));
}

void BiffWorkbook::dateTime(int row, int column, const QDateTime& value)
{
    cellHeader(kNumber, 14, row, column, kDateTimeXf);
    // The time is the fraction of the day that has passed: noon is 43200000 / 86400000 = 0.5.
    addDouble(current().cells, excelSerial(value.date()) + value.time().msecsSinceStartOfDay() / 86400000.0);
}

void BiffWorkbook::logical(int row, int column, bool value)
{
    cellHeader(kBoolErr, 8, row, column, kLogicalXf);
    current().cells.append(char(value ? 1 : 0));
    current().cells.append(char(0)); // a boolean, not an error
}

QByteArray BiffWorkbook::fileBytes() const
{
    return compoundFileWithStream(QStringLiteral("Book"), workbookStream());
}

QByteArray BiffWorkbook::workbookStream() const
{
    std::vector<Sheet> sheets = sheets_;
    if (sheets.empty())
        sheets.push_back(Sheet{"Foglio1", {}, 0, 0});

    QByteArray globals;
    record(globals, kBof, bof(0x0005));
    {
        QByteArray body;
        add16(body, 1252);
        record(globals, kCodePage, body);
    }
    {
        QByteArray body;
        for (quint16 v : {quint16(0), quint16(0), quint16(0x3A5C), quint16(0x23BE), quint16(0x0038), quint16(0),
                          quint16(0), quint16(1), quint16(0x0258)})
            add16(body, v);
        record(globals, kWindow1, body);
    }
    // Five records, as Excel wants them: the fifth is font 5, since index 4 is never written.
    for (int i = 0; i < 5; ++i)
        record(globals, kFont, font());
    record(globals, kFormat, format(kDateFormat, u"dd/mm/yyyy"));
    record(globals, kFormat, format(kDateTimeFormat, u"dd/mm/yyyy hh:mm:ss"));
    // A boolean cell reads TRUE or FALSE in every program, not 1 or 0.
    record(globals, kFormat, format(kLogicalFormat, u"\"TRUE\";\"TRUE\";\"FALSE\""));
    for (int i = 0; i < 15; ++i)
        record(globals, kXf, xf(true, 0));
    record(globals, kXf, xf(false, 0));
    record(globals, kXf, xf(false, kDateFormat));
    record(globals, kXf, xf(false, kDateTimeFormat));
    record(globals, kXf, xf(false, kLogicalFormat));
    {
        QByteArray body;
        add16(body, 0x8000); // built-in style of XF 0
        body.append(char(0)); // Normal
        body.append(char(0xFF));
        record(globals, kStyle, body);
    }
    // Sheet positions are known once the globals are complete.
    std::vector<int> positionAt;
    for (const Sheet& sheet : sheets) {
        positionAt.push_back(int(globals.size()) + 4);
        QByteArray body;
        add32(body, 0); // filled in below
        body.append(char(0)); // visible
        body.append(char(0)); // worksheet
        body.append(char(sheet.name.size()));
        body.append(sheet.name);
        record(globals, kBoundSheet, body);
    }
    record(globals, kEof, {});

    QByteArray stream = globals;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const Sheet& sheet = sheets[i];
        qToLittleEndian(quint32(stream.size()), stream.data() + positionAt[i]);
        record(stream, kBof, bof(0x0010));
        // The rows in use; no row blocks are written, so the list of their offsets is empty.
        QByteArray index;
        add32(index, 0);
        add16(index, 0);
        add16(index, quint16(sheet.rows));
        add32(index, 0);
        record(stream, kIndex, index);
        QByteArray dimensions;
        add16(dimensions, 0);
        add16(dimensions, quint16(sheet.rows));
        add16(dimensions, 0);
        add16(dimensions, quint16(sheet.columns));
        add16(dimensions, 0);
        record(stream, kDimensions, dimensions);
        stream.append(sheet.cells);
        // After the cells, where Excel itself writes it: grid, headers and zeros shown, the sheet selected.
        QByteArray window2;
        add16(window2, 0x06B6);
        add16(window2, 0); // top row
        add16(window2, 0); // left column
        add32(window2, 0); // grid colour: automatic
        record(stream, kWindow2, window2);
        record(stream, kEof, {});
    }
    return stream;
}

} // namespace output
