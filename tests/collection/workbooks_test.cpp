// Workbooks brought in: the .xls our own export writes (through FreeXL), and
// .xlsx and .ods written here as small zipped fixtures: shared and inline
// strings, a formula's cached value, a date, a merged range, repeated cells.
#include "collection/import/importfile.h"
#include "collection/import/lotimport.h"
#include "collection/import/workbooks.h"

#include "lots_fixture.h"

#include "output/export/tableexport.h"
#include "platform/zip/zipfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

using collection::ImportSheet;
using collection::SheetRefusal;

// Writes workbooks to a temporary directory and reads them back through readImportFile, comparing
// headers, rows and warnings with what the fixtures contain. The .xls comes from the program's own
// export; the .xlsx and .ods are assembled member by member, so that each cell exercises one
// reading rule. The last tests feed in damaged bytes, where the only accepted failure is a
// SheetRefusal that carries a message.
QString writeFile(const testkit::TempDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.file(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile is destroyed on return, which flushes and closes it, so the reader opens a
    // complete file.
    file.write(bytes);
    return path;
}

// A small workbook; mutate (when given) changes every member before it is zipped.
platform::ZipWriter xlsxFixture(const std::function<QByteArray(QByteArray)>& mutate = {})
{
    platform::ZipWriter xlsx;
    // Only the content goes through mutate; names stay intact and the zip is built afterwards. The
    // damage therefore lies inside a well-formed archive and reaches the XML reading instead of
    // stopping at the unzipping.
    const auto add = [&](const QString& name, const QByteArray& content) { xlsx.add(name, mutate ? mutate(content) : content); };
    add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    add(QStringLiteral("xl/workbook.xml"),
             R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheets><sheet name="Lotti" sheetId="1" r:id="rId3"/></sheets></workbook>)");
    // The sheet is found by following rId3 from the workbook to this target. Its file name is not
    // the customary sheet1.xml, so a reader that assumed that name would find nothing.
    add(QStringLiteral("xl/_rels/workbook.xml.rels"),
             R"(<Relationships><Relationship Id="rId3" Target="worksheets/lotti.xml"/></Relationships>)");
    // Cells refer to these strings by position, from 0. Number 4 is split into two runs that must
    // join as "Carabus italicus"; number 5 has a phonetic "x" that must not be added to "Forlì".
    add(QStringLiteral("xl/sharedStrings.xml"),
             R"(<sst><si><t>taxon</t></si><si><t>data</t></si><si><t>numero</t></si><si><t>localita</t></si>)"
             R"(<si><r><t>Carabus </t></r><r><t>italicus</t></r></si><si><t>Forlì</t><rPh><t>x</t></rPh></si></sst>)");
    // A cell's s attribute is an index into cellXfs: s="1" picks the second xf, whose format 164
    // is the date pattern declared above it. Without that link B2 would be just a number.
    add(QStringLiteral("xl/styles.xml"),
             R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>)"
             R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)");
    // B2 holds day number 43628, which is 12 June 2019. C2 and C3 have formulas whose stored
    // results, 3 and "2 m", are what should be read. B3 is left out altogether, so values must be
    // placed by their cell reference and not by counting. D3 is absent too, but belongs to the
    // merged range D2:D3.
    add(QStringLiteral("xl/worksheets/lotti.xml"),
             R"(<worksheet><sheetData>)"
             R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>)"
             R"(<row r="2"><c r="A2" t="s"><v>4</v></c><c r="B2" s="1"><v>43628</v></c><c r="C2"><f>1+2</f><v>3</v></c><c r="D2" t="s"><v>5</v></c></row>)"
             R"(<row r="3"><c r="A3" t="inlineStr"><is><t>Nebria brevicollis</t></is></c><c r="C3" t="str"><f>"2 m"</f><v>2 m</v></c></row>)"
             R"(</sheetData><mergeCells count="1"><mergeCell ref="D2:D3"/></mergeCells></worksheet>)");
    return xlsx;
}

class WorkbookTest : public lotstest::LotsTest {};

TEST_F(WorkbookTest, TheXlsOfOurOwnExportReadsBackCellForCell)
{
    addLot({"Coleoptera", "Carabus italicus", "ITA", "Toscana", "FI", "Forlì"});
    addLot({"Coleoptera", "Nebria brevicollis", "", "", "", "Col de Tende"});
    // Only the first lot gets a latitude and a date: one number and one text that is not in a
    // plain date format, both of which must survive the export unchanged.
    tables->collez().setValues(0, {{QStringLiteral("coordlat"), 43.85}, {QStringLiteral("data"), QStringLiteral("12.VI.2019")}});
    const QString path = writeFile(dir, "collez.xls", output::exportBytes(tables->collez(), output::ExportFormat::Xls));

    const ImportSheet sheet = collection::readImportFile(path);
    ASSERT_EQ(sheet.rows.size(), 2u);
    // Finds a column by its header without regard to case, so the test depends neither on the
    // order of the exported columns nor on their capitals. It returns -1 when there is none, which
    // must not be used as an index.
    const auto column = [&](const char* header) {
        for (qsizetype i = 0; i < sheet.headers.size(); ++i)
            if (sheet.headers[i].compare(QLatin1String(header), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    ASSERT_GE(column("taxon"), 0) << sheet.headers.join(u',').toStdString();
    EXPECT_EQ(sheet.rows[0][column("taxon")], QStringLiteral("Carabus italicus"));
    EXPECT_EQ(sheet.rows[0][column("localita")], QStringLiteral("Forlì"));
    // Compared exactly: the cell's text must parse back to the same double, with no digits lost.
    EXPECT_EQ(sheet.rows[0][column("coordlat")].toDouble(), 43.85);
    EXPECT_EQ(sheet.rows[0][column("data")], QStringLiteral("12.VI.2019"));
    EXPECT_EQ(sheet.rows[1][column("localita")], QStringLiteral("Col de Tende"));
    // The exported field name alone must be enough for the latitude column to be recognised
    // without the user's help.
    const auto mapping = collection::automaticMapping(sheet.headers);
    EXPECT_EQ(collection::columnOf(mapping, collection::LotColumn::Latitude), column("coordlat"));

    // A name Windows' code page cannot spell reaches the reader in its short form.
    const QString greek = dir.file(QStringLiteral("raccolta Ωμέγα.xls"));
    ASSERT_TRUE(QFile::copy(path, greek));
    const ImportSheet again = collection::readImportFile(greek);
    ASSERT_EQ(again.rows.size(), 2u);
    EXPECT_EQ(again.rows[0][column("localita")], QStringLiteral("Forlì"));
}

TEST(WorkbookFilesTest, XlsxGivesCachedValuesDatesAndMergedRanges)
{
    testkit::TempDir dir;
    const ImportSheet sheet = collection::readImportFile(writeFile(dir, "lotti.xlsx", xlsxFixture().bytes()));
    EXPECT_EQ(sheet.headers, (QStringList{"taxon", "data", "numero", "localita"}));
    ASSERT_EQ(sheet.rows.size(), 2u);
    // The date arrives in ISO form although the cell's format is dd/mm/yyyy.
    EXPECT_EQ(sheet.rows[0], (QStringList{"Carabus italicus", "2019-06-12", "3", "Forlì"}));
    // The missing B3 gives an empty string that keeps the later values in their columns, and the
    // merged value "Forlì" is repeated in the second row.
    EXPECT_EQ(sheet.rows[1], (QStringList{"Nebria brevicollis", "", "2 m", "Forlì"}));
    ASSERT_EQ(sheet.warnings.size(), 1);
    EXPECT_TRUE(sheet.warnings[0].contains(QStringLiteral("celle unite")));
}

TEST(WorkbookFilesTest, OdsGivesCachedValuesDatesRepeatsAndMergedRanges)
{
    platform::ZipWriter ods;
    ods.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    // The prefixes are bound to made-up namespace names. The header row ends with 1020 repeated
    // empty cells and the sheet with 1048570 repeated empty rows, as spreadsheets pad them;
    // neither may turn into headers or lots. The date cell shows 12/06/19, but its value attribute
    // is the one to read. A second table holds a "no" that must not appear among the rows.
    ods.add(QStringLiteral("content.xml"),
            R"(<office:document-content xmlns:office="o" xmlns:table="t" xmlns:text="x"><office:body><office:spreadsheet>)"
            R"(<table:table table:name="Lotti">)"
            R"(<table:table-row><table:table-cell><text:p>taxon</text:p></table:table-cell>)"
            R"(<table:table-cell><text:p>data</text:p></table:table-cell><table:table-cell><text:p>numero</text:p></table:table-cell>)"
            R"(<table:table-cell><text:p>legit</text:p></table:table-cell><table:table-cell table:number-columns-repeated="1020"/></table:table-row>)"
            R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Carabus <text:span>italicus</text:span></text:p></table:table-cell>)"
            R"(<table:table-cell office:value-type="date" office:date-value="2019-06-12T00:00:00"><text:p>12/06/19</text:p></table:table-cell>)"
            R"(<table:table-cell table:formula="of:=1+2" office:value-type="float" office:value="3"><text:p>3</text:p></table:table-cell>)"
            R"(<table:table-cell table:number-rows-spanned="2"><text:p>Rossi</text:p></table:table-cell></table:table-row>)"
            R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2"><text:p>Nebria brevicollis</text:p></table:table-cell>)"
            R"(<table:table-cell/><table:covered-table-cell/></table:table-row>)"
            R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
            R"(</table:table><table:table table:name="Altro"><table:table-row><table:table-cell><text:p>no</text:p></table:table-cell></table:table-row></table:table>)"
            R"(</office:spreadsheet></office:body></office:document-content>)");
    testkit::TempDir dir;
    const ImportSheet sheet = collection::readImportFile(writeFile(dir, "lotti.ods", ods.bytes()));
    EXPECT_EQ(sheet.headers, (QStringList{"taxon", "data", "numero", "legit"}));
    // One plain row and one repeated twice make three; the padding rows and the second table add
    // none.
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0], (QStringList{"Carabus italicus", "2019-06-12", "3", "Rossi"}));
    // The name fills two columns because its cell is repeated twice. "Rossi" comes down from the
    // cell above, which spans two rows.
    EXPECT_EQ(sheet.rows[1], (QStringList{"Nebria brevicollis", "Nebria brevicollis", "", "Rossi"}));
    // The same source row repeated, but now beyond the span of two, so its covered cell stays
    // empty.
    EXPECT_EQ(sheet.rows[2], (QStringList{"Nebria brevicollis", "Nebria brevicollis", "", ""}));
    EXPECT_EQ(sheet.warnings.size(), 1);
}

TEST(WorkbookFilesTest, ADamagedWorkbookIsRefused)
{
    testkit::TempDir dir;
    QByteArray xls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Eight leading bytes and 600 letters: nothing after the start can be read as a workbook.
    xls += QByteArray(600, 'x');
    platform::ZipWriter xlsx;
    // The zip itself is sound here, but the XML breaks off inside a tag, so the two files fail at
    // different depths.
    xlsx.add(QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet");
    for (const auto& [name, bytes] : {std::pair{"rotto.xls", xls}, {"rotto.xlsx", xlsx.bytes()}}) {
        // Stays empty when nothing is thrown, so a damaged file that is accepted fails the check
        // as well.
        QString message;
        try {
            collection::readImportFile(writeFile(dir, name, bytes));
        } catch (const SheetRefusal& refusal) {
            message = refusal.message;
        }
        EXPECT_TRUE(message.contains(QStringLiteral("danneggiato")))
            << name << ": " << message.toStdString();
    }
}

// Damaged workbooks and sheets of every kind give a refusal or a sheet, never a crash.
TEST(WorkbookFilesTest, MangledFilesGiveARefusalOrASheet)
{
    testkit::TempDir dir;
    // A fixed seed gives the same damage on every run, so the round number printed by a failure is
    // enough to find the case again.
    QRandomGenerator random(30);
    // Makes one to four changes to its own copy: a byte replaced, the end cut off, or up to 12
    // bytes copied to another place. A cut at position 0 empties the data, and the loop then
    // stops, because bounded() needs a size above zero.
    const auto mangle = [&](QByteArray bytes) {
        for (int flips = 1 + int(random.bounded(4)); flips > 0 && !bytes.isEmpty(); --flips) {
            const qsizetype at = random.bounded(int(bytes.size()));
            switch (random.bounded(3)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes.truncate(at); break;
            default: bytes.insert(at, bytes.mid(random.bounded(int(bytes.size())), 12)); break;
            }
        }
        return bytes;
    };
    const QByteArray csv = "taxon;data;prov\n\"Carabus italicus\";2019-06-12;FI\n";
    for (int round = 0; round < 300; ++round) {
        // A hundred rounds of each kind: damage to the zip's own bytes, damage to the members
        // inside a sound zip, and damage to a CSV text. Rounds 0, 1 and 2 are one of each.
        const QByteArray bytes = round % 3 == 0 ? mangle(xlsxFixture().bytes())
                                 : round % 3 == 1 ? xlsxFixture(mangle).bytes()
                                                  : mangle(csv);
        try {
            // The file name has no extension, so it tells the reader nothing about the format. An
            // exception of another type is not caught here and fails the test.
            collection::readImportFile(writeFile(dir, "mangled", bytes));
        } catch (const SheetRefusal& refusal) {
            EXPECT_FALSE(refusal.message.isEmpty()) << round;
        }
    }
}

} // namespace
