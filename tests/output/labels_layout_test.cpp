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
    const Case cases[] = {
        {Alignment::Left, 4, "etichL5F4Left", 8},     {Alignment::Left, 5, "etichL5F5Left", 7},
        {Alignment::Left, 6, "etichL5F6Left", 6},     {Alignment::Center, 4, "etichL5F4Center", 8},
        {Alignment::Center, 5, "etichL5F5Center", 7}, {Alignment::Center, 6, "etichL5F6Center", 6},
    };
    for (const Case& c : cases) {
        const QString name = labels::layoutName(c.alignment, c.size);
        EXPECT_EQ(name, QLatin1String(c.name));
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
TEST(LabelLayouts, ALabelHoldsFiveLinesOf34Characters)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    QPrinter printer(QPrinter::HighResolution);
    const double mmPerDot = 25.4 / printer.resolution();
    for (int size = 4; size <= 6; ++size) {
        const labels::LabelLayout layout = *labels::builtInLayout(labels::layoutName(Alignment::Left, size));
        QFont font(layout.fontFamily);
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font, &printer);
        const double width = labels::kLineWidth * metrics.averageCharWidth() * mmPerDot + 2 * layout.padding;
        const double height = labels::kPrintedLines * metrics.lineSpacing() * mmPerDot + 2 * layout.padding;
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

TEST(LabelLayouts, ARowOfLabelsMustFitItsPage)
{
    QByteArray text = labels::builtInLayoutText(QStringLiteral("etichL5F4Left"));
    ASSERT_TRUE(labels::parseLayout(text));
    const std::pair<const char*, const char*> broken[] = {
        {"\"labels_per_row\": 8", "\"labels_per_row\": 11"},   // 11 labels of 27 mm on 297 mm
        {"\"labels_per_row\": 8", "\"labels_per_row\": 0"},
        {"\"height_mm\": 12.5", "\"height_mm\": 205"},         // no row fits under the margin
        {"\"padding_mm\": 1", "\"padding_mm\": 7"},            // no room left for text
        {"\"alignment\": \"left\"", "\"alignment\": \"right\""},
        {"\"size_pt\": 4", "\"size_pt\": \"4\""},
        {"}\n", ""},                                           // cut short
    };
    for (const auto& [from, to] : broken) {
        QByteArray changed = text;
        changed.replace(from, to);
        ASSERT_NE(changed, text) << from;
        EXPECT_FALSE(labels::parseLayout(changed)) << to;
    }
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
    EXPECT_EQ(fileText(path), labels::builtInLayoutText(name));

    // Edited by the user: the edit counts.
    QByteArray edited = fileText(path);
    edited.replace("\"width_mm\": 33", "\"width_mm\": 31.5");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    file.close();
    choice = labels::loadLayout(app.path(), name);
    EXPECT_TRUE(choice.problem.isEmpty());
    EXPECT_EQ(choice.layout.labelWidth, 31.5);

    // Spoilt, or another layout's: the program's copy, with a word for the user; the file stays.
    for (const QByteArray& spoilt : {QByteArray("{ \"name\": "), labels::builtInLayoutText(QStringLiteral("etichL5F5Left"))}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(spoilt);
        file.close();
        choice = labels::loadLayout(app.path(), name);
        EXPECT_TRUE(choice.problem.contains(QStringLiteral("non è leggibile o non è valido"))) << choice.problem.toStdString();
        EXPECT_TRUE(choice.problem.contains(name + QStringLiteral(".json")));
        EXPECT_EQ(choice.layout.labelWidth, 33);
        EXPECT_EQ(choice.layout.alignment, Alignment::Center);
        EXPECT_EQ(fileText(path), spoilt);
    }
}

} // namespace
