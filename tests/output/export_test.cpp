/*
 * Exports a small table to CSV and to an Excel workbook and checks that other programs read the
 * same values back. The fixture builds a table with one deleted record, and most tests compare
 * what Python's csv module, xlrd or LibreOffice finds with the one set of rows in expected(),
 * adjusted where a format writes a value differently. Another test takes the workbook apart at
 * byte level: streamOf() extracts the stream from its container and recordSequence() names its
 * records. The remaining tests cover overwriting, filtering, the command line tool, tables larger
 * than one sheet and the cleaning of file names.
 */
#include "output/export/biffworkbook.h"
#include "output/export/tableexport.h"

#include "platform/dbf/table.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using output::ExportFormat;
using Rows = QList<QStringList>;

// Reads an exported file with an independent program and prints its rows as
// JSON lists of strings: numbers without a needless ".0", dates as
// day/month/year, booleans as TRUE/FALSE, empty cells as "".
const char kReadWorkbook[] = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
rows = []
for sheet in book.sheets():
    for r in range(sheet.nrows):
        out = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_DATE:
                y, m, d, *_ = xlrd.xldate_as_tuple(cell.value, book.datemode)
                out.append('%02d/%02d/%04d' % (d, m, y))
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                v = cell.value
                out.append(str(int(v)) if v == int(v) else repr(v))
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                out.append('TRUE' if cell.value else 'FALSE')
            else:
                out.append(cell.value)
        rows.append(out)
print(json.dumps(rows))
)";

// The encoding is the second argument because the two callers differ: the program's own CSV is
// read as cp1252, LibreOffice's as utf-8. With newline='' the csv module sees the line ends as
// they are in the file.
const char kReadCsv[] = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:
    print(json.dumps([row for row in csv.reader(f)]))
)";

// Debian's interpreter, where its python3-xlrd lives, before any other on the path.
QString python()
{
    // Given a list of folders, findExecutable looks nowhere else. An empty result falls back to
    // the bare name, which is then looked up on the path.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStringLiteral("python3") : debian;
}

// Runs a script given as text through -c, so args begin at sys.argv[1], and turns the JSON list it
// prints into rows. The checks are EXPECTs because gtest's fatal ASSERTs cannot be used in a
// function that returns a value.
Rows runReader(const char* script, const QStringList& args)
{
    QProcess python;
    // The local process hides the function of the same name, hence the leading colons.
    python.start(::python(), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    EXPECT_TRUE(python.waitForFinished(120000));
    const QByteArray out = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    Rows rows;
    // If the script failed, its output does not parse, the array is empty and no rows come back,
    // so the caller's comparison fails as well.
    for (const QJsonValue& row : QJsonDocument::fromJson(out).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// Rows as readable lines for failure messages: cells joined by " | ".
std::string lines(const Rows& rows)
{
    QString out;
    for (const QStringList& row : rows)
        out += row.join(QStringLiteral(" | ")) + u'\n';
    return out.toStdString();
}

// QProcess::execute returns a negative number when the interpreter cannot be started and a nonzero
// exit code when the import fails, so either case gives false.
bool pythonHas(const char* module)
{
    return QProcess::execute(python(),
                             {QStringLiteral("-c"), QStringLiteral("import %1").arg(QLatin1String(module))})
           == 0;
}

// Holds a table of three records whose middle one is deleted, with a different kind of field in
// nearly every column. Tests may change or close the table, since SetUp builds a new one for each.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto table = dbf::Table::create(dir.file(QStringLiteral("lotti.dbf")),
                                        {dbf::Field::autoKey(QStringLiteral("idlotto"), 1),
                                         dbf::Field::character(QStringLiteral("nome"), 30),
                                         dbf::Field::numeric(QStringLiteral("conta"), 5),
                                         dbf::Field::numeric(QStringLiteral("lat"), 11, 6),
                                         dbf::Field::date(QStringLiteral("data")),
                                         dbf::Field::logical(QStringLiteral("tenuto")),
                                         dbf::Field::memo(QStringLiteral("note"))});
        // The quotes need doubling in CSV, and the accented letter tells Windows-1252 (one byte,
        // E8) from UTF-8 (two bytes). The memo has a value so that its absence from the export
        // means something.
        table->append({{QStringLiteral("nome"), QStringLiteral("Carabus \"grande\" è")},
                       {QStringLiteral("conta"), 12},
                       {QStringLiteral("lat"), 45.123456},
                       {QStringLiteral("data"), QDate(2019, 6, 12)},
                       {QStringLiteral("tenuto"), true},
                       {QStringLiteral("note"), QStringLiteral("mai esportata")}});
        // The deleted record has used up key 2, which is why expected() goes from 1 to 3.
        const int gone = table->append({{QStringLiteral("nome"), QStringLiteral("Cancellato")}});
        table->setDeleted(gone, true);
        // The comma forces quoting in CSV. The date is left unset and must come out empty, while 0
        // and false are real values and must not.
        table->append({{QStringLiteral("nome"), QStringLiteral("Nebria, con virgola")},
                       {QStringLiteral("conta"), 0},
                       {QStringLiteral("lat"), -12.5},
                       {QStringLiteral("tenuto"), false}});
        table_ = std::move(table);
    }

    // Writes the table under the given name in the test's own folder and returns the full path.
    // Using a name twice writes to the same file.
    QString exported(ExportFormat format, const QString& name)
    {
        const QString path = dir.file(name);
        output::exportTable(*table_, path, format);
        return path;
    }

    // What every reader must find: the header of field names (the memo left
    // out), the rows not deleted, in order.
    static Rows expected()
    {
        // The values are spelt as kReadWorkbook prints them, for example -12.5 without trailing
        // zeros. Row 0 is the header, so the records are at indexes 1 and 2.
        return {{"idlotto", "nome", "conta", "lat", "data", "tenuto"},
                {"1", "Carabus \"grande\" è", "12", "45.123456", "12/06/2019", "TRUE"},
                {"3", "Nebria, con virgola", "0", "-12.5", "", "FALSE"}};
    }

    // Declared before the table so that it is destroyed after it: members go in reverse order, and
    // the table's file lies in this folder.
    testkit::TempDir dir;
    std::unique_ptr<dbf::Table> table_;
};

TEST_F(ExportTest, CsvReadByPythonGivesTheTableValuesWithQuotedTextInWindows1252)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString path = exported(ExportFormat::Csv, QStringLiteral("lotti.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes are checked first, because a CSV reader would hide which line ends and quotes
    // were written.
    EXPECT_TRUE(bytes.startsWith("idlotto,nome,conta,lat,data,tenuto\r\n"));
    // Only the text field is quoted here, with each inner quote doubled; number, date and logical
    // value stand bare.
    EXPECT_TRUE(bytes.contains("1,\"Carabus \"\"grande\"\" \xE8\",12,45.123456,12/06/2019,TRUE\r\n"));
    EXPECT_FALSE(bytes.contains("Cancellato"));

    Rows rows = runReader(kReadCsv, {path, QStringLiteral("cp1252")});
    Rows want = expected();
    // The other latitude, 45.123456, already has six decimals and needs no change.
    want[2][3] = QStringLiteral("-12.500000"); // as the field's six decimals write it
    EXPECT_EQ(lines(rows), lines(want));
}

TEST_F(ExportTest, WorkbookReadByXlrdGivesTheTableValues)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    // Without xlrd the script would fail on its import, so the test is skipped instead of reported
    // as a wrong export.
    if (!pythonHas("xlrd"))
        GTEST_SKIP() << "python3-xlrd is not installed";
    const QString path = exported(ExportFormat::Xls, QStringLiteral("lotti.Xls"));
    EXPECT_EQ(lines(runReader(kReadWorkbook, {path})), lines(expected()));
}

TEST_F(ExportTest, WorkbookConvertedBackByLibreOfficeGivesTheTableValues)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString path = exported(ExportFormat::Xls, QStringLiteral("lotti.xls"));
    const QString outDir = dir.file(QStringLiteral("converted"));
    QDir().mkpath(outDir);
    QProcess convert;
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + dir.file(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
                           outDir, path});
    ASSERT_TRUE(convert.waitForFinished(150000));
    const QString csv = QDir(outDir).filePath(QStringLiteral("lotti.csv"));
    // The converter names its result after the input, so lotti.xls becomes lotti.csv. The file's
    // existence is the test of success, and the error output is shown when it is not there.
    ASSERT_TRUE(QFile::exists(csv)) << convert.readAllStandardError().toStdString();
    // LibreOffice takes an Excel boolean as its =TRUE() or =FALSE() and writes
    // the value of that as 1 or 0.
    Rows want = expected();
    want[1][5] = QStringLiteral("1");
    want[2][5] = QStringLiteral("0");
    EXPECT_EQ(lines(runReader(kReadCsv, {csv, QStringLiteral("utf-8")})), lines(want));
}

// The named stream of a compound document, followed through its sector chain
// (512-byte sectors, the FAT sectors listed in the header).
QByteArray streamOf(const QByteArray& file, const QString& name)
{
    // Reads at an absolute offset without checking the length, so the file must be a well-formed
    // compound document.
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
    const auto sector = [&](quint32 s) { return qsizetype(s + 1) * 512; };
    std::vector<quint32> fat;
    // Offset 2C holds the number of FAT sectors and 4C starts the list of them, and each sector
    // has 128 entries of four bytes. The header has room for 109 in that list, so this works for
    // files of up to about 7 MB.
    for (quint32 i = 0; i < u32(0x2C); ++i)
        for (int entry = 0; entry < 128; ++entry)
            fat.push_back(u32(sector(u32(0x4C + 4 * qsizetype(i))) + 4 * entry));
    // Looks at the first directory sector alone: four entries of 128 bytes each.
    const qsizetype directory = sector(u32(0x30));
    for (int entry = 0; entry < 4; ++entry) {
        const qsizetype at = directory + 128 * entry;
        // The name is UTF-16 ended by a zero and is read in place, which fits a little-endian
        // machine.
        const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData() + at));
        if (entryName != name)
            continue;
        QByteArray stream;
        // The entry holds the first sector at 74 and the size in bytes at 78. The end-of-chain
        // mark is larger than any sector index and stops the loop, and the size stops it on a
        // chain that runs in a circle. Only ordinary sectors are followed, so a stream kept in the
        // container's mini stream would not be found this way.
        for (quint32 s = u32(at + 0x74); s < fat.size() && stream.size() < u32(at + 0x78); s = fat[s])
            stream += file.mid(sector(s), 512);
        // The last sector is read whole, so what lies beyond the stream's size is cut off.
        return stream.left(u32(at + 0x78));
    }
    return {};
}

// The records of a workbook stream by name, a run of the same record as NAME*count.
QStringList recordSequence(const QByteArray& stream)
{
    // An id that is not listed appears as hexadecimal, so an unexpected record shows up in the
    // comparison.
    static const QHash<quint16, QString> names = {
        {0x0809, "BOF"},   {0x0042, "CODEPAGE"}, {0x003D, "WINDOW1"},    {0x0031, "FONT"},   {0x041E, "FORMAT"},
        {0x00E0, "XF"},    {0x0293, "STYLE"},    {0x0085, "BOUNDSHEET"}, {0x000A, "EOF"},    {0x020B, "INDEX"},
        {0x0200, "DIMENSIONS"}, {0x0204, "LABEL"}, {0x0203, "NUMBER"},   {0x0205, "BOOLERR"}, {0x023E, "WINDOW2"}};
    QStringList sequence;
    QString last;
    int run = 0;
    // Writes out the run that has just ended. Before the first record the run is 0 and nothing is
    // added.
    const auto close = [&] {
        if (run > 0)
            sequence << (run == 1 ? last : QStringLiteral("%1*%2").arg(last).arg(run));
    };
    // Each record is a two-byte id, a two-byte length and then the body, so the next one is at 4 +
    // length.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        const QString name = names.value(id, QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0')));
        // EOF starts a new run each time, so two in a row would be shown as two and not as EOF*2.
        if (name != last || name == QLatin1String("EOF")) {
            close();
            last = name;
            run = 0;
        }
        ++run;
        at += 4 + length;
        // After the globals' EOF comes the sheet's BOF, whose id 0809 is stored as 09 08. Its
        // first byte is not zero, so the walk goes on there and ends at the padding.
        if (id == 0x000A && at < stream.size() && stream.at(at) == 0)
            break; // the zeros that pad the stream
    }
    close();
    return sequence;
}

// Excel opens only a workbook whose globals hold five fonts (indexes 0-3 and
// 5), 15 style XFs and the cell XFs, and whose sheet carries INDEX and WINDOW2.
TEST_F(ExportTest, TheWorkbookHoldsTheRecordsExcelRequiresInTheirOrder)
{
    const QByteArray stream = streamOf(output::exportBytes(*table_, ExportFormat::Xls), QStringLiteral("Book"));
    ASSERT_FALSE(stream.isEmpty());
    const QStringList sequence = recordSequence(stream);
    // The 19 XFs are the 15 style XFs and four cell XFs, which are told apart further down.
    const QStringList globals = {"BOF", "CODEPAGE", "WINDOW1", "FONT*5", "FORMAT*3", "XF*19", "STYLE", "BOUNDSHEET", "EOF"};
    // The header of 6 names and two rows (an empty date writes no cell).
    const QStringList sheet = {"BOF",     "INDEX",  "DIMENSIONS", "LABEL*6", "NUMBER", "LABEL",   "NUMBER*3",
                               "BOOLERR", "NUMBER", "LABEL",      "NUMBER*2", "BOOLERR", "WINDOW2", "EOF"};
    // The first record gives NUMBER for the key, LABEL for the name, NUMBER*3 for count, latitude
    // and date, then BOOLERR. The second has no date, hence NUMBER*2.
    EXPECT_EQ(sequence.join(u' ').toStdString(), (globals + sheet).join(u' ').toStdString());

    // The sheet's BOF is where BOUNDSHEET says; INDEX and DIMENSIONS agree on the rows.
    qsizetype at = 0, boundSheet = -1, index = -1, dimensions = -1;
    QList<quint16> xfFonts, xfTypes;
    // This walk does not stop at the padding: zeros read as records of id 0 and length 0, which
    // are stepped over four bytes at a time.
    while (at + 4 <= stream.size()) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (id == 0x0085)
            boundSheet = qFromLittleEndian<quint32>(stream.constData() + at + 4);
        if (id == 0x020B && index < 0)
            index = at + 4;
        if (id == 0x0200 && dimensions < 0)
            dimensions = at + 4;
        if (id == 0x00E0) {
            // The body starts at offset 4, with the font index first and the type bits four bytes
            // further on.
            xfFonts << qFromLittleEndian<quint16>(stream.constData() + at + 4);
            xfTypes << qFromLittleEndian<quint16>(stream.constData() + at + 8);
        }
        at += 4 + length;
    }
    // These offsets start at -1 and are used as positions below, so a missing record must end the
    // test here.
    ASSERT_GT(boundSheet, 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + boundSheet), 0x0809);
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + boundSheet + 6), 0x0010); // a worksheet
    ASSERT_GT(index, 0);
    ASSERT_GT(dimensions, 0);
    // Both records give the first row and the row after the last: 0 and 3, for the header and two
    // records. DIMENSIONS does the same for columns, 6 because the memo is left out.
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + index + 4), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + index + 6), 3);
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + dimensions + 2), 3);
    EXPECT_EQ(qFromLittleEndian<quint16>(stream.constData() + dimensions + 6), 6);
    ASSERT_EQ(xfTypes.size(), 19);
    // In FFF5 the bit 0004 marks a style XF, and the upper twelve bits, all set, say that it has
    // no parent.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(xfTypes[i], 0xFFF5) << "style XF " << i;
    for (int i = 15; i < 19; ++i)
        EXPECT_NE(xfTypes[i] & 0x0004, 0x0004) << "cell XF " << i;
    EXPECT_FALSE(xfFonts.contains(4)); // no font has index 4
}

TEST_F(ExportTest, ExportingAgainReplacesTheFile)
{
    const QString path = exported(ExportFormat::Csv, QStringLiteral("lotti.csv"));
    // Record 0 is the one with "grande" in its name, so finding that word after the second export
    // would mean that old content was left.
    table_->setDeleted(0, true);
    exported(ExportFormat::Csv, QStringLiteral("lotti.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("grande"));
}

TEST_F(ExportTest, AFilterKeepsOnlyTheRowsItAccepts)
{
    const int nome = table_->requireField(u"nome");
    // The field's index is looked up once outside the filter. The value is compared trimmed
    // because a DBF character field is padded with blanks.
    const QByteArray bytes = output::exportBytes(*table_, ExportFormat::Csv, [nome](const dbf::RecordView& row) {
        return row.trimmed(nome).startsWith(u"Nebria");
    });
    // Two line ends are the header, which the filter does not remove, and the one record accepted.
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(bytes.contains("Nebria"));
}

// The table tool writes what the export window writes.
TEST_F(ExportTest, TheTableToolWritesTheSameFiles)
{
    const QString vdbf = QStringLiteral(VARDELIO_BINARY_DIR "/tools/vdbf" VARDELIO_EXE_SUFFIX);
    ASSERT_TRUE(QFile::exists(vdbf));
    const QString source = table_->path();
    // Closed before another process opens the file; the path was taken beforehand.
    table_->close();
    for (const auto& [format, name] : {std::pair{"xls", "tool.xls"}, std::pair{"csv", "tool.csv"}}) {
        const QString out = dir.file(QString::fromLatin1(name));
        EXPECT_EQ(QProcess::execute(vdbf, {QStringLiteral("export"), QString::fromLatin1(format), source, out}), 0);
        auto reopened = dbf::Table::open(source, dbf::OpenMode::ReadOnly);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The expected bytes come from the same source through the library, so the tool must match
        // byte for byte and not just in its values.
        EXPECT_EQ(file.readAll(), output::exportBytes(*reopened, QLatin1String(format) == u"xls" ? ExportFormat::Xls
                                                                                               : ExportFormat::Csv))
            << format;
    }
    // A format the tool does not offer must end in a nonzero exit code.
    EXPECT_NE(QProcess::execute(vdbf, {QStringLiteral("export"), QStringLiteral("pdf"), source,
                                       dir.file(QStringLiteral("x.pdf"))}),
              0);
}

// More rows than an Excel 5.0 sheet holds go on to further sheets, each with
// its header; a file this size needs the extended sector map of the container.
TEST(ExportLargeTest, RowsBeyondOneSheetContinueOnAnotherAndEveryRowIsRead)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    if (!pythonHas("xlrd"))
        GTEST_SKIP() << "python3-xlrd is not installed";
    testkit::TempDir dir;
    auto table = dbf::Table::create(dir.file(QStringLiteral("molti.dbf")),
                                    {dbf::Field::integer(QStringLiteral("n")),
                                     dbf::Field::character(QStringLiteral("testo"), 250)});
    const int total = 40000;
    const QString filler(240, u'x');
    for (int i = 0; i < total; ++i)
        table->append({{QStringLiteral("n"), i}, {QStringLiteral("testo"), filler}});
    const QString path = dir.file(QStringLiteral("molti.xls"));
    output::exportTable(*table, path, ExportFormat::Xls);
    // The header lists 109 FAT sectors, each mapping 128 sectors of 512 bytes: 7,143,424 bytes.
    // The 40000 texts of 240 characters come to 9.6 million, which is well past that.
    EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);

    const Rows rows = runReader(kReadWorkbook, {path});
    // One row of each sheet is its header, so this is total divided by the records per sheet,
    // rounded up. If a sheet held 10001 rows, it would be (40000 + 9999) / 10000 = 4.
    const int sheets = (total + output::BiffWorkbook::kRowsPerSheet - 2) / (output::BiffWorkbook::kRowsPerSheet - 1);
    ASSERT_EQ(rows.size(), total + sheets);
    int expectedNumber = 0;
    for (const QStringList& row : rows) {
        // The reader puts all sheets into one list, so headers turn up in the middle. A record's
        // first cell holds digits and cannot be mistaken for one.
        if (row[0] == u"n")
            continue;
        // Consecutive numbers across the sheets show that no record was lost, doubled or moved
        // where one sheet ends and the next begins.
        ASSERT_EQ(row[0], QString::number(expectedNumber++));
        ASSERT_EQ(row[1], filler);
    }
    EXPECT_EQ(expectedNumber, total);
}

TEST(SafeFileNameTest, AFamilyNameNeverLeavesItsFolder)
{
    // Separators and characters Windows forbids become underscores, and outer blanks and dots are
    // dropped: "../../etc/passwd" turns into ".._.._etc_passwd" and then loses its leading dots. A
    // device name such as CON or Com1 gets an underscore right after it, before the extension and
    // in any case of letters, while Console is left alone. If nothing remains, the name is a
    // single underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"Carabidae", "Carabidae"},     {"../../etc/passwd", "_.._etc_passwd"}, {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"  Nebriidae.  ", "Nebriidae"}, {"..", "_"},                          {"CON", "CON_"},
        {"", "_"},                      {"nul.x", "nul_.x"},                      {"Com1.tar.gz", "Com1_.tar.gz"},
        {"CON .x", "CON_ .x"},           {"Console", "Console"},                   {"a..b", "a..b"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(output::safeFileName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;
}

} // namespace
