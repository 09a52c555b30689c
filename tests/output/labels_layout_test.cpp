/*
 * Checks the label layouts, both those built into the program and the JSON files that a user may
 * edit. The first tests look layouts up by name and compare their measures with the type size, the
 * font's metrics and the page. The next one changes one value at a time in a built-in layout's
 * text and expects the parser to refuse it. The last follows loadLayout() through a missing, an
 * edited and a spoilt file in a temporary folder.
 */
#include "output/labels/labellayout.h"
#include "output/labels/labeltext.h"

#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

namespace labels = output::labels;
using labels::Alignment;

// A file that cannot be opened gives empty bytes, so a missing file fails the comparison with the
// expected text.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LabelLayouts, EachTypeSizeAndAlignmentHasItsLayout)
{
    struct Case {
        Alignment alignment;
        int size;
        const char* name;
        int perRow;
    };
    // The number after F in the name is the type size. Larger type makes wider labels, so fewer
    // fit in a row: 8, 7 and 6.
    const Case cases[] = {
        {Alignment::Left, 4, "etichL5F4Left", 8},     {Alignment::Left, 5, "etichL5F5Left", 7},
        {Alignment::Left, 6, "etichL5F6Left", 6},     {Alignment::Center, 4, "etichL5F4Center", 8},
        {Alignment::Center, 5, "etichL5F5Center", 7}, {Alignment::Center, 6, "etichL5F6Center", 6},
    };
    for (const Case& c : cases) {
        // The name made from alignment and size is the key for the lookup, and the layout found
        // must state the same name, size and alignment again.
        const QString name = labels::layoutName(c.alignment, c.size);
        EXPECT_EQ(name, QLatin1String(c.name));
        // The labels per row are given both by this function and by the layout itself, and the two
        // must agree.
        EXPECT_EQ(labels::labelsPerRow(c.size), c.perRow) << c.name;
        const std::optional<labels::LabelLayout> layout = labels::builtInLayout(name);
        ASSERT_TRUE(layout) << c.name;
        EXPECT_EQ(layout->name, name);
        EXPECT_EQ(layout->fontSize, c.size) << c.name;
        EXPECT_EQ(layout->perRow, c.perRow) << c.name;
        EXPECT_EQ(layout->alignment, c.alignment) << c.name;
        EXPECT_EQ(layout->fontFamily, QStringLiteral("Calibri")) << c.name;
        EXPECT_DOUBLE_EQ(layout->padding, 1.0) << c.name;
    }
}

// A label is as large as five lines of 34 characters of its type, with its
// 1 mm margins, rounded up to the half millimetre: neither cramped nor loose.
constexpr int kDesignedLineWidth = 34;

TEST(LabelLayouts, ALabelHoldsFiveLinesOf34Characters)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    QPrinter printer(QPrinter::HighResolution);
    // An inch is 25.4 mm, so at 1200 dots per inch one dot is about 0.021 mm.
    const double mmPerDot = 25.4 / printer.resolution();
    for (int size = 4; size <= 6; ++size) {
        const labels::LabelLayout layout = *labels::builtInLayout(labels::layoutName(Alignment::Left, size));
        QFont font(layout.fontFamily);
        font.setPointSizeF(size);
        // Measured for the printer and not the screen, so the metrics are in printer dots and
        // mmPerDot applies to them.
        const QFontMetricsF metrics(font, &printer);
        const double width = kDesignedLineWidth * metrics.averageCharWidth() * mmPerDot + 2 * layout.padding;
        const double height = labels::kPrintedLines * metrics.lineSpacing() * mmPerDot + 2 * layout.padding;
        // Rounding up to the half millimetre adds less than 0.5, so the label lies between the
        // needed size and that plus 0.5. A need of 26.6 mm gives 27, and exactly 27 stays 27.
        EXPECT_GE(layout.labelWidth, width) << size;
        EXPECT_LT(layout.labelWidth, width + 0.5) << size;
        EXPECT_GE(layout.labelHeight, height) << size;
        EXPECT_LT(layout.labelHeight, height + 0.5) << size;
        // The centred twin has the same sheet.
        const labels::LabelLayout twin = *labels::builtInLayout(labels::layoutName(Alignment::Center, size));
        EXPECT_EQ(twin.labelWidth, layout.labelWidth);
        EXPECT_EQ(twin.labelHeight, layout.labelHeight);
    }
}

TEST(LabelLayouts, TheSmallPinLabels)
{
    struct Case {
        const char* name;
        double width, height, size;
        bool landscape;
    };
    // The name gives width and height in millimetres, and the ending Orizz marks the same label on
    // a page turned to landscape.
    const Case cases[] = {{"etich15x8", 15, 8, 3.5, false},  {"etich15x8Orizz", 15, 8, 3.5, true},
                          {"etich18x8", 18, 8, 4, false},    {"etich18x8Orizz", 18, 8, 4, true},
                          {"etich20x10", 20, 10, 4.5, false}, {"etich20x10Orizz", 20, 10, 4.5, true}};
    // Equal counts mean that a small layout added to the program must be added to this table too.
    ASSERT_EQ(labels::smallLayoutNames().size(), std::size(cases));
    for (const Case& c : cases) {
        const std::optional<labels::LabelLayout> layout = labels::builtInLayout(QLatin1String(c.name));
        ASSERT_TRUE(layout) << c.name;
        EXPECT_EQ(layout->labelWidth, c.width) << c.name;
        EXPECT_EQ(layout->labelHeight, c.height) << c.name;
        EXPECT_EQ(layout->fontSize, c.size) << c.name;
        // The minimum is below the normal size, which leaves room to reduce the type of a text
        // that is too long.
        EXPECT_LT(layout->minFontSize, c.size) << c.name;
        EXPECT_EQ(layout->gapAcross, 1) << c.name;
        EXPECT_EQ(layout->gapDown, 1) << c.name;
        EXPECT_TRUE(layout->cutMarks) << c.name;
        EXPECT_EQ(std::min(layout->pageWidth, layout->pageHeight), 210) << c.name; // A4
        EXPECT_EQ(layout->pageWidth > layout->pageHeight, c.landscape) << c.name;
        // The rows fill the page to the margin and the last row keeps as much free paper below as above.
        const double rowsEnd = layout->marginTop + layout->rowsPerPage() * (c.height + 1) - 1;
        // Each row takes its height and a gap of 1 mm, and the -1 removes the gap after the last.
        // Three rows of 8 mm take 3 * 9 - 1 = 26 mm.
        EXPECT_LE(rowsEnd, layout->pageHeight - layout->marginTop) << c.name;
        const double rowEnd = layout->marginLeft + layout->perRow * (c.width + 1) - 1;
        EXPECT_LE(rowEnd, layout->pageWidth - layout->marginLeft) << c.name;
        // One more label would run into the right margin, so the row holds as many as the page
        // allows.
        EXPECT_GT(rowEnd + c.width + 1, layout->pageWidth - layout->marginLeft) << c.name;
    }
}

TEST(LabelLayouts, ARowOfLabelsMustFitItsPage)
{
    QByteArray text = labels::builtInLayoutText(QStringLiteral("etichL5F4Left"));
    // The unchanged text must parse, or the refusals below would prove nothing.
    ASSERT_TRUE(labels::parseLayout(text));
    // The patterns must match the built-in text to the letter. The quote before size_pt keeps it
    // from matching inside min_size_pt. Eleven labels of 27 mm fill the 297 mm already, with no
    // room for gaps, and a padding of 7 mm on both sides exceeds the height of 12.5 mm.
    const std::pair<const char*, const char*> broken[] = {
        {"\"labels_per_row\": 8", "\"labels_per_row\": 11"},   // 11 labels of 27 mm on 297 mm
        {"\"labels_per_row\": 8", "\"labels_per_row\": 0"},
        {"\"height_mm\": 12.5", "\"height_mm\": 205"},         // no row fits under the margin
        {"\"padding_mm\": 1", "\"padding_mm\": 7"},            // no room left for text
        {"\"alignment\": \"left\"", "\"alignment\": \"right\""},
        {"\"size_pt\": 4", "\"size_pt\": \"4\""},
        {"\"size_pt\": 4,", "\"size_pt\": 3,"},                // below 3.5 points
        {"\"size_pt\": 4,", "\"size_pt\": 6.5,"},              // above 6
        {"\"min_size_pt\": 3", "\"min_size_pt\": 4.5"},       // a minimum above the size
        {"\"alignment\": \"left\"", "\"alignment\": \"left\", \"cut_marks\": \"yes\""},
        {"}\n", ""},                                           // cut short
    };
    for (const auto& [from, to] : broken) {
        // Each case starts from a new copy, so a refusal is due to that one change.
        QByteArray changed = text;
        changed.replace(from, to);
        // Tells a pattern that no longer occurs in the text from a parser that accepts a bad
        // value.
        ASSERT_NE(changed, text) << from;
        EXPECT_FALSE(labels::parseLayout(changed)) << to;
    }
    // A file of before the minimum size and cut marks: no reduction, no marks, the size 3.5 taken.
    QByteArray older = text;
    // With the entry gone, the minimum becomes the size itself, 3.5, which is also the smallest
    // size accepted.
    older.replace(", \"min_size_pt\": 3", "").replace("\"size_pt\": 4", "\"size_pt\": 3.5");
    const std::optional<labels::LabelLayout> read = labels::parseLayout(older);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fontSize, 3.5);
    EXPECT_EQ(read->minFontSize, 3.5);
    EXPECT_FALSE(read->cutMarks);
}

TEST(LabelLayouts, TheFileBesideTheProgramIsTheOneUsed)
{
    testkit::TempDir app;
    const QString name = QStringLiteral("etichL5F5Center");
    const QString path = app.file(name + QStringLiteral(".json"));

    // Missing: the program's copy, and the file is put there for the user.
    labels::LayoutChoice choice = labels::loadLayout(app.path(), name);
    EXPECT_TRUE(choice.problem.isEmpty());
    EXPECT_EQ(choice.layout.labelWidth, 33);
    // The file written for the user is the built-in text byte for byte, so editing starts from the
    // values in use.
    EXPECT_EQ(fileText(path), labels::builtInLayoutText(name));

    // Edited by the user: the edit counts.
    QByteArray edited = fileText(path);
    edited.replace("\"width_mm\": 33", "\"width_mm\": 31.5");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    // Closing writes out the buffered bytes; loadLayout() opens the file separately and has to see
    // them.
    file.close();
    choice = labels::loadLayout(app.path(), name);
    EXPECT_TRUE(choice.problem.isEmpty());
    EXPECT_EQ(choice.layout.labelWidth, 31.5);

    // Spoilt, or another layout's: the program's copy, with a word for the user; the file stays.
    for (const QByteArray& spoilt : {QByteArray("{ \"name\": "), labels::builtInLayoutText(QStringLiteral("etichL5F5Left"))}) {
        // The first text is not complete JSON. The second is a valid layout, but its name is not
        // the one asked for, so copying one layout's file over another's is caught as well.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(spoilt);
        file.close();
        choice = labels::loadLayout(app.path(), name);
        EXPECT_TRUE(choice.problem.contains(QStringLiteral("non è leggibile o non è valido"))) << choice.problem.toStdString();
        EXPECT_TRUE(choice.problem.contains(name + QStringLiteral(".json")));
        // The measures are the built-in ones again, 33 mm and centred, and neither the earlier
        // edit of 31.5 nor the left alignment of the other layout.
        EXPECT_EQ(choice.layout.labelWidth, 33);
        EXPECT_EQ(choice.layout.alignment, Alignment::Center);
        // The user's file is not overwritten, so a slip in editing can still be corrected by hand.
        EXPECT_EQ(fileText(path), spoilt);
    }
}

} // namespace
