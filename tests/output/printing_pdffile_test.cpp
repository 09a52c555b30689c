/*
 * Checks how a free name is chosen for a PDF and that writePdf leaves either a finished file or
 * none. unusedPdfPath only looks at the files already in the folder; writePdf hands a QPrinter to
 * a drawing function and returns false when drawing fails.
 */
#include "output/printing/pdffile.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// A PDF saved before is never overwritten: the next free number is taken.
TEST(PdfFile, TheNameTakesTheFirstFreeNumber)
{
    struct Case {
        QStringList existing;
        bool numberFirst;
        const char* expected;
    };
    // With numberFirst even the first file gets a number. Gaps are filled: with 1 and 3 taken the
    // result is 2, not 4.
    const Case cases[] = {
        {{}, false, "lista.pdf"},
        {{"lista.pdf"}, false, "lista 2.pdf"},
        {{"lista.pdf", "lista 2.pdf", "lista 3.pdf"}, false, "lista 4.pdf"},
        {{}, true, "lista 1.pdf"},
        {{"lista 1.pdf", "lista 3.pdf"}, true, "lista 2.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        testkit::TempDir dir;
        for (const QString& name : c.existing)
            touch(dir.file(name));
        EXPECT_EQ(output::unusedPdfPath(dir.path(), QStringLiteral("lista"), c.numberFirst),
                  QDir(dir.path()).filePath(QLatin1String(c.expected)));
    }
}

// The file appears whole or not at all.
TEST(PdfFile, AFileThatCannotBeDrawnLeavesNothing)
{
    testkit::TempDir folder;
    const QString path = folder.file(QStringLiteral("stampa.pdf"));
    EXPECT_FALSE(output::writePdf(path, [](QPrinter&) { return false; }));
    // Here the folder is missing, so the failure comes from the path and not from the drawing.
    EXPECT_FALSE(output::writePdf(folder.file(QStringLiteral("manca/stampa.pdf")), [](QPrinter& pdf) {
        QPainter painter;
        return painter.begin(&pdf);
    }));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // The same path works after the failed attempt. The painter ends with the function, before
    // writePdf goes on.
    EXPECT_TRUE(output::writePdf(path, [](QPrinter& pdf) {
        QPainter painter(&pdf);
        painter.drawText(100, 100, QStringLiteral("prova"));
        return true;
    }));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("stampa.pdf")});
}

} // namespace
