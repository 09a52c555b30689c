/*
 * Prints sheets of labels to PDF and reads the result back to see where each word and character
 * landed. LabelSheet tells the place of every label in millimetres, the PDF reader gives positions
 * in points, and the tests convert and compare the two. They cover rows, columns and pages, text
 * that is too long, cut marks, Data Matrix codes and a run of ten thousand labels. Some tests
 * print through a QPrinter with printToPdf(), others let the sheet write its PDF with writePdf().
 */
#include "output/labels/labelsheet.h"
#include "output/labels/labeltext.h"
#include "output/labels/linefit.h"
#include "output/labels/lotlabels.h"

#include "testkit/pdfreader.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QPrinter>
#include <QUuid>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

namespace labels = output::labels;
using testkit::kPointsPerMm;
using testkit::PdfFacts;
using testkit::PdfWord;

// Dereferences the result without a check, so the size must be one that has a built-in layout: 4,
// 5 or 6.
labels::LabelLayout layout(labels::Alignment alignment, int size)
{
    return *labels::builtInLayout(labels::layoutName(alignment, size));
}

// Takes the way of a real printer, print() on a QPrinter, with the output sent to a file that can
// be read back.
PdfFacts printToPdf(const labels::LabelSheet& sheet, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(sheet.print(printer));
    return testkit::readPdf(path);
}

std::vector<PdfWord> wordsOf(const PdfFacts& pdf, const QString& text)
{
    std::vector<PdfWord> found;
    // Whole words are compared, so "Ancona (AN)" is found by "Ancona", and a word that was cut
    // short is not found.
    for (const PdfWord& word : pdf.words)
        if (word.text == text)
            found.push_back(word);
    return found;
}

// Each word at the place of its label: the label whose box holds it, on its page.
int labelHolding(const labels::LabelSheet& sheet, const PdfWord& word)
{
    for (int label = 0; label < sheet.count(); ++label) {
        const QRectF box = sheet.labelRect(label);
        // The page has to match as well, because labels on different pages share the same
        // rectangles. Both corners of the word must lie inside, so one that sticks out belongs to
        // no label and gives -1.
        if (sheet.pageOf(label) == word.page && box.contains(QPointF(word.xMin, word.yMin) / kPointsPerMm)
            && box.contains(QPointF(word.xMax, word.yMax) / kPointsPerMm))
            return label;
    }
    return -1;
}

TEST(LabelSheet, ThreeRowsOfEightAtSizeFour)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const QStringList lines = labels::printedLines(
        QStringLiteral("ITA - Marche\rAncona (AN) \r43.500000°N 13.250000°E\r12/05/2024 leg. M. Rossi\r"));
    // The same lines are repeated on 24 labels, three full rows.
    const labels::LabelSheet sheet(layout(labels::Alignment::Left, 4), lines, 8 * 3);
    const PdfFacts pdf = printToPdf(sheet, folder.file(QStringLiteral("labels.pdf")));

    ASSERT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.pageWidth, 297 * kPointsPerMm, 0.5); // A4 across
    EXPECT_NEAR(pdf.pageHeight, 210 * kPointsPerMm, 0.5);
    // Every label once in its own box, every line flush with the label's 1 mm margin.
    for (const char* text : {"Ancona", "43.500000°N", "ITA", "12/05/2024"}) {
        const std::vector<PdfWord> words = wordsOf(pdf, QString::fromUtf8(text));
        ASSERT_EQ(words.size(), 24u) << text;
        // 24 words could still be two on one label and none on another; 24 different labels among
        // them rule that out.
        std::map<int, int> labelsSeen;
        for (const PdfWord& word : words) {
            const int label = labelHolding(sheet, word);
            ASSERT_GE(label, 0) << text << " at " << word.xMin << "," << word.yMin;
            ++labelsSeen[label];
            // The tolerance of 0.3 mm allows for the blank that a letter has at its own left side.
            EXPECT_NEAR(word.xMin / kPointsPerMm, sheet.labelRect(label).left() + 1, 0.3) << text;
        }
        EXPECT_EQ(labelsSeen.size(), 24u) << text;
    }
    // Rows and columns as the layout gives them: 8 columns 2 mm apart, 3 rows.
    EXPECT_NEAR(sheet.labelRect(1).left() - sheet.labelRect(0).left(), 27 + 2, 1e-9);
    EXPECT_NEAR(sheet.labelRect(8).top() - sheet.labelRect(0).top(), 12.5 + 2, 1e-9);
    EXPECT_EQ(sheet.labelRect(8).left(), sheet.labelRect(0).left());
    // The lines follow each other down the label.
    const PdfWord first = wordsOf(pdf, QStringLiteral("ITA")).front();
    const PdfWord last = wordsOf(pdf, QStringLiteral("12/05/2024")).front();
    // Positions grow downwards, so the last line must begin below the end of the first.
    EXPECT_GT(last.yMin, first.yMax);
    EXPECT_LT(last.yMax / kPointsPerMm, sheet.labelRect(0).bottom() - 1 + 0.2);
}

TEST(LabelSheet, CentredLinesAndRowsBeyondAPage)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const labels::LabelLayout centred = layout(labels::Alignment::Center, 6);
    const int rows = 16;
    // If a change of layout made 16 rows fit on one page, the test would no longer reach what it
    // is meant to check.
    ASSERT_LT(centred.rowsPerPage(), rows); // the run needs a second page
    // The empty lines between the two words keep their place, so the text is five lines long.
    const labels::LabelSheet sheet(centred, labels::printedLines(QStringLiteral("Vizzavona\r\r\r\rmeno")), 6 * rows);
    const PdfFacts pdf = printToPdf(sheet, folder.file(QStringLiteral("labels.pdf")));

    ASSERT_EQ(pdf.pages, 2);
    const std::vector<PdfWord> words = wordsOf(pdf, QStringLiteral("Vizzavona"));
    ASSERT_EQ(words.size(), size_t(6 * rows));
    int onSecondPage = 0;
    for (const PdfWord& word : words) {
        const int label = labelHolding(sheet, word);
        ASSERT_GE(label, 0);
        // Pages count from 0 and there are two of them, so the sum of the page numbers is the
        // number of words on the second.
        onSecondPage += word.page;
        // The middle of the word is compared with the middle of the label, since its left edge
        // depends on its length.
        EXPECT_NEAR((word.xMin + word.xMax) / 2 / kPointsPerMm, sheet.labelRect(label).center().x(), 0.3);
    }
    EXPECT_EQ(onSecondPage, 6 * (rows - centred.rowsPerPage()));
    // The second page starts again at the top.
    EXPECT_EQ(sheet.labelRect(6 * centred.rowsPerPage()).topLeft(), sheet.labelRect(0).topLeft());
}

// Full lines of everyday label text stay inside the label's 1 mm margin at every size.
TEST(LabelSheet, LinesOf34CharactersFitTheirLabel)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const QString label = QStringLiteral("ITA - Trentino-Alto Adige/Südtirol\r"
                                         "Sant'Anna di Valdieri (CN) faggeta\r"
                                         "Foresta di Tarvisio, Rio Bartolo 1\r"
                                         "46.503412°N 13.587721°E 1180 m s.l\r"
                                         "28/06/2024 leg. M. Rossi & G. Bian");
    const QStringList lines = labels::printedLines(label);
    // Guards the test's own text: a shorter line would fit easily and a longer one is not what the
    // labels are designed for.
    for (const QString& line : lines)
        ASSERT_EQ(line.size(), 34) << line.toStdString();
    for (int size = 4; size <= 6; ++size) {
        testkit::TempDir folder;
        const labels::LabelSheet sheet(layout(labels::Alignment::Left, size), lines, labels::labelsPerRow(size));
        const PdfFacts pdf = printToPdf(sheet, folder.file(QStringLiteral("labels.pdf")));
        ASSERT_FALSE(pdf.words.empty()) << size;
        for (const PdfWord& word : pdf.words) {
            const int holder = labelHolding(sheet, word);
            ASSERT_GE(holder, 0) << size << " " << word.text.toStdString();
            const QRectF box = sheet.labelRect(holder);
            // The text must end 1 mm before the label's edge; 0.05 mm is allowed for rounding.
            EXPECT_LE(word.xMax / kPointsPerMm, box.right() - 1 + 0.05) << size << " " << word.text.toStdString();
            EXPECT_LE(word.yMax / kPointsPerMm, box.bottom() - 1 + 0.05) << size << " " << word.text.toStdString();
        }
    }
}

// The longest values a collez lot holds, in wide letters.
QString longestLot()
{
    labels::LotPlace lot;
    lot.stato = QStringLiteral("ITA");
    lot.regione = QStringLiteral("Trentino-Alto Adige/Südti");
    lot.localita = QStringLiteral("MONTE WÜRMLI, VERSANTE NORD-OVEST M");
    lot.prov = QStringLiteral("BZ");
    lot.etichetta = QStringLiteral("sotto pietre e muschio, bosco misto");
    lot.coordlat = 46.503412;
    lot.coordlong = 11.587721;
    lot.data = QStringLiteral("12/12/2012 ore 12");
    // A run of one letter without blanks prints as a single word, so a test can look for it and
    // see that the end of the label was not lost.
    lot.legit = QString(19, u'C');
    return labels::localityLabel(lot);
}

QStringList everyLayout()
{
    // The small pin layouts come first, followed by the left and centred layout of each size.
    QStringList names = labels::smallLayoutNames();
    for (int size = 4; size <= 6; ++size)
        names << labels::layoutName(labels::Alignment::Left, size) << labels::layoutName(labels::Alignment::Center, size);
    return names;
}

int visibleCharacters(const QStringList& lines)
{
    int count = 0;
    for (const QString& line : lines)
        for (QChar c : line)
            count += !c.isSpace() && !c.isLowSurrogate();
    return count;
}

// Each character inside the text area of its own label, and every line that
// the sheet calls whole printed to its last letter, on every layout.
TEST(LabelSheet, EveryGlyphLiesInsideItsLabel)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    const std::vector<QStringList> texts = {
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÈÉÌÒÙQW")}, // the capitals that once ran off at size 4
        {QString(34, u'W'), QString(30, u'W'), QString(20, u'W')},
        {QString(34, u'm'), QString(40, u'm')},
        labels::labelLines(longestLot()),
        {QString(90, u'W'), QStringLiteral("due"), QStringLiteral("tre"), QStringLiteral("quattro"),
         QStringLiteral("cinque"), QStringLiteral("sei")},
        {QStringLiteral("♂ ♀ × Ω ẞ ✓ 北京 \U0001F41E"), QStringLiteral("Ḫ ǅ ĳ")}, // letters Carlito lacks
    };
    const int fallback = 5; // drawn in whatever font has them, if any: only its place is checked
    // Keeps the fourth text a demanding one if the composing of the label should change.
    ASSERT_GT(longestLot().size(), 160);
    for (const QString& name : everyLayout()) {
        testkit::TempDir folder;
        // Here each label has its own text, so a label's number is also its index in texts.
        const labels::LabelSheet sheet(*labels::builtInLayout(name), texts);
        const QString path = folder.file(QStringLiteral("labels.pdf"));
        ASSERT_TRUE(sheet.writePdf(path)) << name.toStdString();
        const std::vector<testkit::PdfCharacter> characters = testkit::readPdfCharacters(path);
        ASSERT_FALSE(characters.empty()) << name.toStdString();
        std::map<int, int> drawn;
        for (const testkit::PdfCharacter& c : characters) {
            int holder = -1;
            for (int label = 0; label < sheet.count(); ++label) {
                // Stricter than labelHolding(): the text rectangle leaves out the margins, and the
                // 0.01 mm covers rounding alone.
                const QRectF text = sheet.textRect(label).adjusted(-0.01, -0.01, 0.01, 0.01);
                if (text.contains(QPointF(c.xMin, c.yMin) / kPointsPerMm) && text.contains(QPointF(c.xMax, c.yMax) / kPointsPerMm))
                    holder = label;
            }
            ASSERT_GE(holder, 0) << name.toStdString() << " U+" << std::hex << unsigned(c.code) << " at "
                                 << c.xMin / kPointsPerMm << "," << c.yMin / kPointsPerMm << " mm";
            ++drawn[holder];
        }
        // The sheet itself reports the labels whose text it could not print in full, and the loop
        // below holds that report against the characters really drawn.
        const std::vector<int> notWhole = sheet.labelsNotWhole();
        const auto isWhole = [&](int label) { return std::find(notWhole.begin(), notWhole.end(), label) == notWhole.end(); };
        if (!labels::smallLayoutNames().contains(name)) {
            EXPECT_TRUE(isWhole(0)) << name.toStdString(); // condensed or reduced, but whole
        }
        // A label has five printed lines, so a text of six cannot be whole on any layout.
        EXPECT_FALSE(isWhole(4)) << name.toStdString(); // six lines, one of 90 capitals
        for (int label = 0; label < fallback; ++label) {
            // Checked in both directions: a label called whole has all its characters, and one
            // reported as not whole really lacks some. A report that named too many labels would
            // fail just as one that named too few.
            if (isWhole(label))
                EXPECT_EQ(drawn[label], visibleCharacters(texts[label])) << name.toStdString() << " " << label;
            else
                EXPECT_LT(drawn[label], visibleCharacters(texts[label])) << name.toStdString() << " " << label;
        }
    }
}

// The long composed label keeps its collector to the last letter on the six sizes' layouts.
TEST(LabelSheet, TheLongestLotPrintsWholeOnTheSixLayouts)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    for (int size = 4; size <= 6; ++size) {
        testkit::TempDir folder;
        const labels::LabelSheet sheet(layout(labels::Alignment::Left, size), labels::labelLines(longestLot()), 1);
        // The text may be condensed or reduced to fit, but nothing of it may be left out.
        EXPECT_TRUE(sheet.labelsNotWhole().empty()) << size;
        const QString path = folder.file(QStringLiteral("labels.pdf"));
        ASSERT_TRUE(sheet.writePdf(path));
        const PdfFacts pdf = testkit::readPdf(path);
        ASSERT_FALSE(wordsOf(pdf, QString(19, u'C')).empty()) << size << " " << testkit::readPdfLayoutText(path).toStdString();
        // Every line starts at the text area's left edge, to the tenth of a millimetre.
        const std::vector<testkit::PdfCharacter> characters = testkit::readPdfCharacters(path);
        ASSERT_FALSE(characters.empty());
        // Starts above any real position, so the first character replaces it.
        double leftmost = 1e9;
        for (const testkit::PdfCharacter& c : characters)
            leftmost = std::min(leftmost, c.xMin / kPointsPerMm);
        EXPECT_NEAR(leftmost, sheet.textRect(0).left(), 0.1) << size;
    }
}

// Cut marks: eight hair lines per label, at its corners, none touching a label.
TEST(LabelSheet, CutMarksLieAtTheCornersOutsideEveryLabel)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const labels::LabelLayout small = *labels::builtInLayout(QStringLiteral("etich15x8"));
    ASSERT_TRUE(small.cutMarks);
    // One label more than a row holds starts a second row, so there are marks between rows as well
    // as between columns.
    const labels::LabelSheet sheet(small, {QStringLiteral("ITA")}, small.perRow + 1);
    const QString path = folder.file(QStringLiteral("labels.pdf"));
    ASSERT_TRUE(sheet.writePdf(path));
    const std::vector<testkit::PdfCharacter> marks = testkit::readPdfCharacters(path, true);
    // Two marks at each of a label's four corners make eight, and labels side by side do not share
    // theirs.
    ASSERT_EQ(marks.size(), size_t(8 * sheet.count()));
    for (const testkit::PdfCharacter& mark : marks) {
        const QRectF box(QPointF(mark.xMin, mark.yMin) / kPointsPerMm, QPointF(mark.xMax, mark.yMax) / kPointsPerMm);
        EXPECT_LT(std::max(box.width(), box.height()), 0.6);
        int nearCorner = 0;
        for (int label = 0; label < sheet.count(); ++label) {
            // The label is taken 0.02 mm smaller on each side, so that rounding at the edge does
            // not count as a mark inside.
            const QRectF inside = sheet.labelRect(label).adjusted(0.02, 0.02, -0.02, -0.02);
            EXPECT_FALSE(inside.intersects(box)) << label;
            const QRectF edge = sheet.labelRect(label);
            for (const QPointF& corner : {edge.topLeft(), edge.topRight(), edge.bottomLeft(), edge.bottomRight()}) {
                // Near means less than 0.5 mm away both across and down; the comparison adds 1 for
                // each corner that qualifies.
                const QPointF away = box.center() - corner;
                nearCorner += std::max(std::abs(away.x()), std::abs(away.y())) < 0.5;
            }
        }
        EXPECT_GE(nearCorner, 1);
    }
}

// Catalogue labels: every Data Matrix, rendered at 1200 dpi, reads back as its lot's occurrenceID;
// modules of at least a quarter of a millimetre with their quiet zone; the number beside the code.
TEST(LabelSheet, EveryDataMatrixDecodesToItsOccurrenceId)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const labels::LabelLayout catalogue = *labels::builtInLayout(QStringLiteral("etichCatalogo"));
    EXPECT_EQ(catalogue.labelWidth, 15);
    EXPECT_EQ(catalogue.labelHeight, 10);
    const int lots = catalogue.perRow + 2; // into a second row
    std::vector<QStringList> numbers;
    std::vector<QByteArray> codes;
    for (int lot = 0; lot < lots; ++lot) {
        // The first lot has a number of ten digits to test the width beside the code. The others
        // are 38, 75, 112 and so on, all different, so each is found on its own label.
        numbers.push_back({QString::number(lot == 0 ? 1234567890 : 1 + lot * 37)});
        // The UUIDs are new on each run, so the codes must be compared with this list and not with
        // fixed values.
        codes.push_back("urn:uuid:" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
    }
    labels::LabelSheet sheet(catalogue, numbers);
    // Codes go with labels by position and must be set before the sheet is written.
    sheet.setCodes(codes);
    const QString pdf = folder.file(QStringLiteral("catalogue.pdf"));
    ASSERT_TRUE(sheet.writePdf(pdf));

    QStringList crops;
    // About 47.2 dots to the millimetre, which turns the sheet's measures into the pixels that
    // pdftoppm expects for its crop.
    constexpr double dotsPerMm = 1200 / 25.4;
    for (int label = 0; label < lots; ++label) {
        EXPECT_GE(sheet.moduleMm(label), 0.25) << label;
        const QRectF code = sheet.codeRect(label);
        // The code takes its room from the label's text area, so it keeps clear of the margins.
        EXPECT_TRUE(sheet.textRect(label).contains(code)) << label;
        // The symbol with its quiet zone and a little of the paper round it.
        const QRect pixels = QRectF(code.adjusted(-0.3, -0.3, 0.3, 0.3).topLeft() * dotsPerMm,
                                    code.adjusted(-0.3, -0.3, 0.3, 0.3).size() * dotsPerMm).toAlignedRect();
        const QString stem = folder.file(QStringLiteral("code%1").arg(label));
        // With -singlefile the program renders one page and adds .pgm to the name without a page
        // number, so the file can be found by its stem.
        testkit::runPoppler(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("1200"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                             QStringLiteral("-x"), QString::number(pixels.x()), QStringLiteral("-y"), QString::number(pixels.y()),
                             QStringLiteral("-W"), QString::number(pixels.width()), QStringLiteral("-H"), QString::number(pixels.height()),
                             pdf, stem});
        ASSERT_TRUE(QFile::exists(stem + QStringLiteral(".pgm"))) << label;
        crops << stem + QStringLiteral(".pgm");
    }
    // All the images go to the reader in a single run. It prints one line for each in the order
    // given, so line and label have the same index.
    const QStringList decoded = testkit::runPoppler(QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(VARDELIO_SOURCE_DIR "/tests/testkit/dmtxread.py")} + crops).split(u'\n');
    // The line end after the last result leaves an extra empty string in the list, so there may be
    // more entries than labels.
    ASSERT_GE(decoded.size(), lots);
    for (int label = 0; label < lots; ++label)
        EXPECT_EQ(decoded[label], QString::fromLatin1(codes[label])) << label;

    // Each number whole, to the right of its code, inside its label.
    EXPECT_TRUE(sheet.labelsNotWhole().empty());
    const PdfFacts words = testkit::readPdf(pdf);
    for (int label = 0; label < lots; ++label) {
        const std::vector<PdfWord> found = wordsOf(words, numbers[label].front());
        // Stops here when the number is missing, since front() of an empty vector is undefined.
        ASSERT_FALSE(found.empty()) << label;
        const PdfWord& number = found.front();
        EXPECT_GE(number.xMin / kPointsPerMm, sheet.codeRect(label).right()) << label;
        EXPECT_LE(number.xMax / kPointsPerMm, sheet.labelRect(label).right()) << label;
    }
}

// Ten thousand labels, one of a lot with nothing filled in: every page
// written, the progress told in steps up to the last label.
TEST(LabelSheet, TenThousandLabelsAndAnEmptyLot)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    std::vector<QStringList> texts(10000, labels::labelLines(longestLot()));
    // An empty lot in the middle of the run must neither stop the printing nor shift the labels
    // after it.
    texts[4321] = labels::labelLines(labels::localityLabel(labels::LotPlace{}));
    const labels::LabelSheet sheet(layout(labels::Alignment::Left, 4), texts);
    std::vector<int> steps;
    const QString path = folder.file(QStringLiteral("labels.pdf"));
    // The callback is told how many labels are drawn and the total, and it returns true at every
    // step here.
    ASSERT_TRUE(sheet.writePdf(path, [&steps](int drawn, int total) {
        EXPECT_EQ(total, 10000);
        steps.push_back(drawn);
        return true;
    }));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 10000);
    // Steps may repeat but never go back.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(testkit::readPdf(path).pages, sheet.pageCount());
    // A page holds 8 * 13 = 104 labels, and the division rounds up: 10103 / 104 gives 97. The
    // first 96 pages take 9984 labels and the last one the other 16.
    EXPECT_EQ(sheet.pageCount(), (10000 + 8 * 13 - 1) / (8 * 13));
    // The empty lot counts as whole too, since nothing of its text was left out.
    EXPECT_TRUE(sheet.labelsNotWhole().empty());
}

} // namespace
