/*
 * Reads the first sheet of an .xls, .xlsx or .ods file into one common form, a vector of rows of
 * text cells, which sheetFromRows turns into the ImportSheet. The .xls reader asks FreeXL for each
 * cell in turn, while the other two stream the XML of a zip archive and place cells with put,
 * which grows the grid on demand. These two note merged ranges while reading and spread them only
 * once the grid is complete, because covered cells may come later. The .xlsx reader must load the
 * shared strings and the date styles before the sheet, since cells refer to both by index. A
 * workbook that cannot be read ends in a thrown SheetRefusal, so no half-read sheet is returned
 * from a broken part.
 */
#include "workbooks.h"

#include "platform/filenames.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <freexl.h>

namespace collection {

namespace {

// The sheet size of the xlsx format, whose last cell is XFD1048576. References beyond it are
// rejected by cellReference, and the loops that spread merges and repeats stop at it.
constexpr int kMostColumns = 16384;
constexpr int kMostRows = 1 << 20;

SheetRefusal unreadable()
{
    return SheetRefusal{QStringLiteral("Il foglio di calcolo è danneggiato o in un formato che il programma non legge.")};
}

QString mergedWarning(int ranges)
{
    return QStringLiteral("Il foglio ha %1 gruppi di celle unite: ogni cella di un gruppo riceve il valore della prima.")
        .arg(ranges);
}

// Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 gives "0.3", not
// "0.30000000000000004". A whole number comes out without a decimal point, 12.0 as "12".
QString numberText(double value) { return QString::number(value, 'g', 15); }

// "B12" -> column 1, row 11.
bool cellReference(QStringView reference, int& row, int& column)
{
    // The letters are a base-26 number whose digits run from 1 to 26, without a zero. "AB12" gives
    // 1, then 1 * 26 + 2 = 28, and the decrement below makes it the zero-based column 27.
    column = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter()) {
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool read = false;
    row = reference.mid(i).toInt(&read) - 1;
    --column;
    // Both outputs have been overwritten by now even when the answer is false, so a caller must
    // replace or drop them in that case.
    return read && i > 0 && row >= 0 && column >= 0 && column < kMostColumns && row < kMostRows;
}

// Rows and cells skipped on the way to the position are created empty, and each row is only as
// long as its last stored cell needs. Neither index may be negative.
void put(std::vector<QStringList>& rows, int row, int column, const QString& value)
{
    if (row >= int(rows.size()))
        rows.resize(size_t(row) + 1);
    QStringList& cells = rows[size_t(row)];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = value;
}

// A position outside the grid reads as empty, which matters because rows differ in length and
// blank cells are often not stored.
QString at(const std::vector<QStringList>& rows, int row, int column)
{
    return row < int(rows.size()) ? rows[size_t(row)].value(column) : QString();
}

// Zero-based corners, both ends included: B2:C3 is top 1, left 1, bottom 2, right 2.
struct Merge {
    int top, left, bottom, right;
};

// Every cell of each range takes the top-left value.
void spreadMerges(std::vector<QStringList>& rows, const std::vector<Merge>& merges, QStringList& warnings)
{
    for (const Merge& m : merges) {
        // Held as a copy, because put may resize the rows and move the cell it was read from.
        const QString value = at(rows, m.top, m.left);
        // Whatever a covered cell held is overwritten. A range reaching past the stored rows
        // extends the grid, so B2:C3 writes three cells even if row 3 had none.
        for (int r = m.top; r <= m.bottom && r < kMostRows; ++r)
            for (int c = m.left; c <= m.right && c < kMostColumns; ++c)
                if (r != m.top || c != m.left)
                    put(rows, r, c, value);
    }
    // One warning serves the whole sheet, giving the number of ranges.
    if (!merges.empty())
        warnings << mergedWarning(int(merges.size()));
}

// The number formats of an xlsx workbook that show a date, by style index.
QSet<int> dateStyles(const platform::ZipReader& archive)
{
    QSet<int> dates;
    const std::optional<QByteArray> styles = archive.read(QStringLiteral("xl/styles.xml"));
    // Without a styles part no cell can be known as a date, and numbers stay numbers.
    if (!styles)
        return dates;
    // Built-in formats are known by number alone and have no numFmt element giving their code, so
    // those taken as dates are listed here. The workbook's own formats join the set as they are
    // read.
    QSet<int> dateFormats = {14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57};
    static const QRegularExpression datePattern(QStringLiteral("[dDyY]|(^|[^h])mm?($|[^s])"));
    QXmlStreamReader xml(*styles);
    // Other style lists in this part hold xf elements too. Only those inside cellXfs are numbered
    // the way a cell's s attribute counts them.
    bool inCellStyles = false;
    int index = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                QString code = xml.attributes().value(QLatin1String("formatCode")).toString();
                // Quoted text and bracketed parts go first, since their letters are not date
                // letters: "[Red]0.00" would otherwise pass for a date through the d of Red.
                code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
                if (datePattern.match(code).hasMatch())
                    dateFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            } else if (xml.name() == u"cellXfs")
                inCellStyles = true;
            else if (inCellStyles && xml.name() == u"xf") {
                // The numFmt elements stand before cellXfs in the part, so dateFormats is complete
                // when this asks it.
                if (dateFormats.contains(xml.attributes().value(QLatin1String("numFmtId")).toInt()))
                    dates.insert(index);
                // Counts each xf, date or not, because the position is the style's number: the
                // third one is style 2.
                ++index;
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellStyles = false;
    }
    return dates;
}

QString serialDate(double serial)
{
    // Counting from 30 December 1899 makes up for the 29 February 1900 that Excel counts and the
    // calendar lacks, so days agree from serial 61, 1 March 1900. Serial 45292 gives 2024-01-01,
    // and 45292.75 gives the same day because the cast drops the time.
    return QDate(1899, 12, 30).addDays(qint64(serial)).toString(Qt::ISODate);
}

// The first sheet's part named by the workbook and its relationships.
QString firstSheetPart(const platform::ZipReader& archive)
{
    const std::optional<QByteArray> workbook = archive.read(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relations = archive.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook)
        throw unreadable();
    QString id;
    QXmlStreamReader xml(*workbook);
    // Stops at the first sheet element that carries a relationship id. The id is matched by local
    // name, whatever prefix the writer chose; sheetId is a different name and does not match.
    while (!xml.atEnd() && id.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet")
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
    }
    if (relations && !id.isEmpty()) {
        QXmlStreamReader rels(*relations);
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == u"Relationship"
                && rels.attributes().value(QLatin1String("Id")) == id) {
                QString target = rels.attributes().value(QLatin1String("Target")).toString();
                // A target with a leading slash starts at the archive's root, and its entries are
                // named without that slash. Any other is relative to xl/, so
                // "worksheets/sheet3.xml" becomes "xl/worksheets/sheet3.xml".
                return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
    }
    // The customary name, tried when the relationships are absent or do not know the id. If it
    // does not exist either, readXlsxWorkbook refuses the workbook.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

// Other Office documents of that age share this signature, so a match does not prove a workbook;
// opening it with FreeXL settles that.
bool looksLikeXls(const QByteArray& bytes) { return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

ImportSheet readXlsWorkbook(const QString& path)
{
    const void* handle = nullptr;
    const QByteArray name = platform::pathForCLibrary(path);
    if (name.isEmpty())
        throw SheetRefusal{QStringLiteral("Il lettore dei file .xls non può aprire questo file: il suo nome o quello della "
                                          "sua cartella contiene caratteri che Windows non gli sa passare.\nRinominare "
                                          "il file o la cartella, oppure salvare il foglio come .xlsx e importare quello.")};
    // Holds a reference to the handle, not a copy, so it sees the value freexl_open stores later
    // and closes it on every way out, the throws included.
    struct Closer {
        const void*& handle;
        ~Closer()
        {
            if (handle)
                freexl_close(handle);
        }
    } closer{handle};
    // FreeXL answers for the active worksheet, so sheet 0 must be selected before the dimensions
    // and cells are asked for.
    if (freexl_open(name.constData(), &handle) != FREEXL_OK || freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        throw unreadable();
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        throw unreadable();
    std::vector<QStringList> rows;
    rows.reserve(rowCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList cells;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            QString value;
            if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = QString::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = numberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // FreeXL hands dates and times over as text already, so they need no serial
                // conversion here.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
                }
            }
            // Appended even when the cell is blank or could not be read, or the later cells of the
            // row would move one column to the left.
            cells << value;
        }
        rows.push_back(std::move(cells));
    }
    return sheetFromRows(std::move(rows));
}

ImportSheet readXlsxWorkbook(const platform::ZipReader& archive)
{
    // A text cell of type s holds only an index into this list. The part may be absent, which
    // leaves the list empty.
    QStringList shared;
    if (const std::optional<QByteArray> strings = archive.read(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        QString current;
        bool inItem = false, inRuby = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"si") {
                    inItem = true;
                    current.clear();
                } else if (xml.name() == u"rPh")
                    inRuby = true; // phonetic runs are no part of the text
                else if (inItem && !inRuby && xml.name() == u"t")
                    current += xml.readElementText();
            } else if (xml.isEndElement()) {
                if (xml.name() == u"si") {
                    // An empty item is added too, since leaving it out would shift the index of
                    // each string after it.
                    shared << current;
                    inItem = false;
                } else if (xml.name() == u"rPh")
                    inRuby = false;
            }
        }
        // A list cut short would silently blank the cells that point past its end, so the workbook
        // is refused instead.
        if (xml.hasError())
            throw unreadable();
    }
    const QSet<int> dates = dateStyles(archive);
    const std::optional<QByteArray> sheetXml = archive.read(firstSheetPart(archive));
    if (!sheetXml)
        throw unreadable();
    std::vector<QStringList> rows;
    std::vector<Merge> merges;
    QXmlStreamReader xml(*sheetXml);
    int row = -1, column = -1, style = 0;
    QString type, value, inlineText;
    bool inCell = false;
    // Where the next cell goes if it carries no reference of its own, as the format allows.
    int nextRow = 0, nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"row") {
                const int r = xml.attributes().value(QLatin1String("r")).toInt();
                // Row numbers in the file start at 1, so r="5" gives 4. A row without a number
                // keeps the place after the previous one.
                nextRow = r > 0 ? r - 1 : nextRow;
                nextColumn = 0;
            } else if (name == u"c") {
                inCell = true;
                const QString reference = xml.attributes().value(QLatin1String("r")).toString();
                if (reference.isEmpty() || !cellReference(reference, row, column)) {
                    row = nextRow;
                    column = nextColumn;
                }
                type = xml.attributes().value(QLatin1String("t")).toString();
                style = xml.attributes().value(QLatin1String("s")).toInt();
                // Cleared for each cell, or one without a v element would inherit the text of the
                // cell before it.
                value.clear();
                inlineText.clear();
            } else if (inCell && name == u"v")
                value = xml.readElementText();
            else if (inCell && name == u"t")
                inlineText += xml.readElementText();
            else if (name == u"mergeCell") {
                // Only a reference with two valid corners, such as "A1:C2", is kept as a merge.
                const QStringList corners = xml.attributes().value(QLatin1String("ref")).toString().split(u':');
                Merge m{};
                if (corners.size() == 2 && cellReference(corners[0], m.top, m.left)
                    && cellReference(corners[1], m.bottom, m.right))
                    merges.push_back(m);
            }
        } else if (xml.isEndElement() && xml.name() == u"c") {
            inCell = false;
            QString text;
            if (type == u"s") {
                bool read = false;
                const int index = value.toInt(&read);
                // An index outside the list gives an empty text, as does one that is no number.
                text = read ? shared.value(index) : QString();
            } else if (type == u"inlineStr")
                text = inlineText;
            else if (type == u"b")
                text = value == u"1" ? QStringLiteral("VERO") : QStringLiteral("FALSO");
            else if (type.isEmpty() || type == u"n") {
                bool read = false;
                const double number = value.toDouble(&read);
                // The style alone tells a date from a number: 45292 becomes "2024-01-01" under a
                // date style and stays "45292" under another. A value that does not parse is kept
                // as written.
                text = !read ? value : dates.contains(style) ? serialDate(number) : numberText(number);
            } else
                text = value; // str (a formula's text), e: its cached value as written
            // Cells that carry only formatting are not stored, so they do not stretch the grid.
            if (!text.isEmpty())
                put(rows, row, column, text);
            // Moves on after blank cells as well, so that a following cell without a reference
            // lands in the right column.
            nextRow = row;
            nextColumn = column + 1;
        } else if (xml.isEndElement() && xml.name() == u"row")
            ++nextRow;
    }
    if (xml.hasError())
        throw unreadable();
    QStringList warnings;
    spreadMerges(rows, merges, warnings);
    return sheetFromRows(std::move(rows), warnings);
}

ImportSheet readOdsWorkbook(const platform::ZipReader& archive)
{
    const std::optional<QByteArray> content = archive.read(QStringLiteral("content.xml"));
    if (!content)
        throw unreadable();
    std::vector<QStringList> rows;
    std::vector<Merge> merges;
    QXmlStreamReader xml(*content);
    // Cells carry no position in this format, so row and column are counted from the elements. Row
    // starts at -1 because each table-row start adds one.
    int row = -1, column = 0, tables = 0;
    int rowRepeat = 1, cellRepeat = 1;
    QString cellValue, cellType;
    bool inCell = false;
    int paragraphs = 0;
    // By local name: the prefixes a writer chooses for its namespaces vary.
    const auto attribute = [&](const char* name) {
        for (const QXmlStreamAttribute& a : xml.attributes())
            if (a.name() == QLatin1String(name))
                return a.value().toString();
        return QString();
    };
    // The start of a second table ends the reading, so later sheets are not parsed.
    while (!xml.atEnd() && tables < 2) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"table")
                ++tables;
            else if (tables != 1)
                continue;
            else if (name == u"table-row") {
                ++row;
                column = 0;
                // A missing attribute reads as 0, and the maximum turns that into a single row.
                // Cells and spans below do likewise.
                rowRepeat = std::max(1, attribute("number-rows-repeated").toInt());
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                // Covered cells take up a column too and must be counted with the others.
                inCell = true;
                paragraphs = 0;
                cellRepeat = std::max(1, attribute("number-columns-repeated").toInt());
                const QString type = attribute("value-type");
                cellType = type;
                cellValue.clear();
                if (type == u"float" || type == u"percentage" || type == u"currency")
                    cellValue = numberText(attribute("value").toDouble());
                else if (type == u"date")
                    cellValue = attribute("date-value").left(10);
                else if (type == u"boolean")
                    cellValue = attribute("boolean-value") == u"true" ? QStringLiteral("VERO") : QStringLiteral("FALSO");
                const int spanRows = attribute("number-rows-spanned").toInt();
                const int spanColumns = attribute("number-columns-spanned").toInt();
                if (name == u"table-cell" && (spanRows > 1 || spanColumns > 1))
                    merges.push_back(Merge{row, column, row + std::max(1, spanRows) - 1, column + std::max(1, spanColumns) - 1});
            } else if (inCell && name == u"p") {
                // A text cell's paragraphs are its value; a number's or a date's text is only how it is shown.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (cellType.isEmpty() || cellType == u"string")
                    cellValue += (paragraphs++ > 0 ? QStringLiteral("\n") : QString()) + text;
            }
        } else if (xml.isEndElement() && tables == 1) {
            const auto name = xml.name();
            if (name == u"table-cell" || name == u"covered-table-cell") {
                inCell = false;
                // Repeated blank cells fill a row to the sheet's end: only those with a value are kept.
                if (!cellValue.isEmpty())
                    for (int i = 0; i < cellRepeat && column + i < kMostColumns; ++i)
                        put(rows, row, column + i, cellValue);
                // Blank cells advance the column as well: one repeated 3 times at column 2 puts
                // the next cell at column 5.
                column += cellRepeat;
            } else if (name == u"table-row") {
                // Only a row with text is copied. It is then the last one in the grid, so
                // push_back lands on the right rows: row 4 repeated 3 times fills rows 5 and 6.
                if (rowRepeat > 1 && row < int(rows.size()) && !rows[size_t(row)].join(QString()).isEmpty())
                    for (int i = 1; i < rowRepeat && row + i < kMostRows; ++i)
                        rows.push_back(rows[size_t(row)]);
                // Counts the repeats whether or not they were copied. Blank rows are thus only
                // skipped, and put fills the gap if a later row has a value.
                row += rowRepeat - 1;
            }
        }
    }
    if (xml.hasError())
        throw unreadable();
    if (int(rows.size()) > row + 1)
        rows.resize(size_t(row + 1));
    QStringList warnings;
    spreadMerges(rows, merges, warnings);
    return sheetFromRows(std::move(rows), warnings);
}

} // namespace collection
