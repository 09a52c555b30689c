#include "output/labels/labelsheet.h"
#include "output/labels/labeltext.h"

#include "testkit/pdfreader.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QPrinter>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace labels = output::labels;
using testkit::kPointsPerMm;
using testkit::PdfFacts;
using testkit::PdfWord;

labels::LabelLayout layout(labels::Alignment alignment, int size)
{
    return *labels::builtInLayout(labels::layoutName(alignment, size));
}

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
    const labels::LabelSheet sheet(layout(labels::Alignment::Left, 4), lines, 8 * 3);
    const PdfFacts pdf = printToPdf(sheet, folder.file(QStringLiteral("labels.pdf")));

    ASSERT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.pageWidth, 297 * kPointsPerMm, 0.5); // A4 across
    EXPECT_NEAR(pdf.pageHeight, 210 * kPointsPerMm, 0.5);
    // Every label once in its own box, every line flush with the label's 1 mm margin.
    for (const char* text : {"Ancona", "43.500000°N", "ITA", "12/05/2024"}) {
        const std::vector<PdfWord> words = wordsOf(pdf, QString::fromUtf8(text));
        ASSERT_EQ(words.size(), 24u) << text;
        std::map<int, int> labelsSeen;
        for (const PdfWord& word : words) {
            const int label = labelHolding(sheet, word);
            ASSERT_GE(label, 0) << text << " at " << word.xMin << "," << word.yMin;
            ++labelsSeen[label];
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
    EXPECT_GT(last.yMin, first.yMax);
    EXPECT_LT(last.yMax / kPointsPerMm, sheet.labelRect(0).bottom() - 1 + 0.2);
}

TEST(LabelSheet, CentredLinesAndRowsBeyondAPage)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const labels::LabelLayout centred = layout(labels::Alignment::Center, 6);
    const int rows = 16;
    ASSERT_LT(centred.rowsPerPage(), rows); // the run needs a second page
    const labels::LabelSheet sheet(centred, labels::printedLines(QStringLiteral("Vizzavona\r\r\r\rmeno")), 6 * rows);
    const PdfFacts pdf = printToPdf(sheet, folder.file(QStringLiteral("labels.pdf")));

    ASSERT_EQ(pdf.pages, 2);
    const std::vector<PdfWord> words = wordsOf(pdf, QStringLiteral("Vizzavona"));
    ASSERT_EQ(words.size(), size_t(6 * rows));
    int onSecondPage = 0;
    for (const PdfWord& word : words) {
        const int label = labelHolding(sheet, word);
        ASSERT_GE(label, 0);
        onSecondPage += word.page;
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
            EXPECT_LE(word.xMax / kPointsPerMm, box.right() - 1 + 0.05) << size << " " << word.text.toStdString();
            EXPECT_LE(word.yMax / kPointsPerMm, box.bottom() - 1 + 0.05) << size << " " << word.text.toStdString();
        }
    }
}

} // namespace
