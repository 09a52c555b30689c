/*
 * Checks how a list gets its file name, how its lines are written to disk and how they are
 * printed. checkListName turns the application folder and a typed name into either a file, with
 * its path, shown path and title, or a refusal message in Italian. writeListFile takes a path and
 * lines and throws ListWriteError when it fails, and printListLines draws lines on a QPrinter,
 * here one that makes a PDF whose text and fonts are read back. Each test works in its own
 * temporary folder.
 */
#include "output/lists/listfile.h"
#include "output/lists/listprinting.h"

#include "testkit/pdfreader.h"
#include "testkit/listfiles.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"
#include "testkit/wine.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

TEST(ListFileName, ATypedNameLandsInListeWithItsTitle)
{
    testkit::TempDir app;
    // The extension is added to whatever was typed, so "CONSOLE.txt" becomes "CONSOLE.txt.txt" and
    // an empty name becomes ".txt". Blanks at the end go before the others turn into underscores:
    // "scambi 2025   " gives "scambi_2025", with none trailing. The title follows the changed
    // name, not the typed one. CONSOLE and com10 pass because a reserved word must match whole,
    // not just as a beginning.
    const struct {
        const char* typed;
        output::NameBlanks blanks;
        const char* fileName;
        const char* title;
    } cases[] = {
        {"lista lotti", output::NameBlanks::Keep, "lista lotti.txt", "lista lotti"},
        {"lista lotti", output::NameBlanks::Underscore, "lista_lotti.txt", "lista_lotti"},
        {"scambi 2025   ", output::NameBlanks::Underscore, "scambi_2025.txt", "scambi_2025"},
        {"Carabi d'Italia è già", output::NameBlanks::Keep, "Carabi d'Italia è già.txt", "Carabi d'Italia è già"},
        {"", output::NameBlanks::Keep, ".txt", ""},
        {"cono.testo", output::NameBlanks::Keep, "cono.testo.txt", "cono.testo"},
        {"a..b", output::NameBlanks::Keep, "a..b.txt", "a..b"},
        {"..carabi", output::NameBlanks::Keep, "..carabi.txt", "..carabi"},
        {"CONSOLE.txt", output::NameBlanks::Keep, "CONSOLE.txt.txt", "CONSOLE.txt"},
        {"com10", output::NameBlanks::Keep, "com10.txt", "com10"},
    };
    for (const auto& c : cases) {
        const output::ListNameCheck check =
            output::checkListName(app.path(), QString::fromUtf8(c.typed), c.blanks);
        // Must be an ASSERT: the lines below read check.file, which is empty after a refusal.
        ASSERT_TRUE(check.file.has_value()) << c.typed << ": " << qPrintable(check.refusal);
        EXPECT_EQ(check.file->path, QDir(app.path()).filePath(QStringLiteral("Liste/") + QString::fromUtf8(c.fileName)))
            << c.typed;
        // The shown path has a backslash on every platform, while the real path is built with Qt's
        // forward slash.
        EXPECT_EQ(check.file->shownPath, QStringLiteral("Liste\\") + QString::fromUtf8(c.fileName));
        EXPECT_EQ(check.file->title, QString::fromUtf8(c.title));
    }
}

TEST(ListFileName, ANameThatWouldLeaveListeOrThatNoFileCanHaveIsRefusedInItalian)
{
    testkit::TempDir app;
    // Reserved names are recognised in any case and by the part before the first dot, with blanks
    // before that dot ignored: "Com1.tar.gz" and "AUX .lista" are both refused. A colon after a
    // single first letter is reported as a drive, but the one in "ore 10:30" as a forbidden
    // character. The 252 accented letters also exceed the byte limit of a Linux disk, yet the
    // message must be the one about 251 characters, so the character count has to win.
    const struct {
        QString typed;
        const char* told; // a part of the message
    } cases[] = {
        {QStringLiteral("../fuori"), "barre"},
        {QStringLiteral(".."), "\"..\""},
        {QStringLiteral("sotto/lista"), "barre"},
        {QStringLiteral("sotto\\lista"), "barre"},
        {QStringLiteral("C:lista"), "unità disco"},
        {QStringLiteral("ore 10:30"), "\":\""},
        {QStringLiteral("due*stelle"), "\"*\""},
        {QStringLiteral("perché?"), "\"?\""},
        {QStringLiteral("a<b>"), "\"<\""},
        {QStringLiteral("pipe|x"), "\"|\""},
        {QStringLiteral("virgo\"lette"), "\"\"\""},
        {QStringLiteral("tab\tqui"), "di controllo"},
        {QStringLiteral("CON"), "riservato"},
        {QStringLiteral("lpt1"), "riservato"},
        {QStringLiteral("CON.txt"), "riservato"},
        {QStringLiteral("con.testo"), "riservato"},
        {QStringLiteral("nul.x"), "riservato"},
        {QStringLiteral("Com1.tar.gz"), "riservato"},
        {QStringLiteral("AUX .lista"), "riservato"},
        {QStringLiteral("prn"), "riservato"},
        {QStringLiteral("LPT¹"), "riservato"},
        {QStringLiteral("conout$"), "riservato"},
        {QStringLiteral("Łomnicki"), "Windows-1252"},
        {QString(260, u'a'), "troppo lungo"},
        {QString(252, u'è'), "al massimo 251 caratteri"},
    };
    for (const auto& c : cases) {
        const output::ListNameCheck check = output::checkListName(app.path(), c.typed, output::NameBlanks::Keep);
        EXPECT_FALSE(check.file.has_value()) << qPrintable(c.typed);
        EXPECT_TRUE(check.refusal.contains(QString::fromUtf8(c.told))) << qPrintable(c.typed) << " -> "
                                                                        << qPrintable(check.refusal);
    }
}

// The limit of the name counts characters, as Windows does; where the disk
// counts the bytes of the name (Linux), a name of accented letters that fits
// the count but not the disk is refused as too long for that disk.
TEST(ListFileName, TheLengthLimitCountsCharacters)
{
    testkit::TempDir app;
    // 251 characters and the four of ".txt" make 255, the longest file name Windows takes.
    EXPECT_TRUE(output::checkListName(app.path(), QString(251, u'a'), output::NameBlanks::Keep).file.has_value());
    const QString accented(200, u'è'); // 200 characters, 400 bytes in UTF-8
    const output::ListNameCheck check = output::checkListName(app.path(), accented, output::NameBlanks::Keep);
#if defined(Q_OS_WIN)
    EXPECT_TRUE(check.file.has_value()) << qPrintable(check.refusal);
#else
    EXPECT_FALSE(check.file.has_value());
    // With the extension the name needs 404 bytes, over the 255 a Linux file name may have. The
    // message must blame the disk and not quote the limit of 251, which 200 characters respect.
    EXPECT_TRUE(check.refusal.contains(QStringLiteral("disco di questo computer"))) << qPrintable(check.refusal);
    EXPECT_FALSE(check.refusal.contains(QStringLiteral("al massimo")));
#endif
    const QString fits(125, u'è'); // 250 bytes and the extension: every disk takes it
    // writeListFile throws when the folder is missing, so Liste has to exist before the write at
    // the end.
    QDir(app.path()).mkpath(QStringLiteral("Liste"));
    ASSERT_TRUE(output::checkListName(app.path(), fits, output::NameBlanks::Keep).file.has_value());
    if (testkit::runsUnderWine())
        GTEST_SKIP() << "Wine keeps the files on a Linux disk, which counts the bytes of a name, and Qt's save "
                        "file on Windows writes first to the name with 7 more characters: 261 bytes";
    // There is no expectation here: the test fails if the write throws.
    output::writeListFile(output::checkListName(app.path(), fits, output::NameBlanks::Keep).file->path,
                          {QStringLiteral("x")}, false);
}

TEST(ListFile, LinesArePrecededByCarriageReturnAndLineFeedInWindows1252)
{
    testkit::TempDir app;
    const QString path = app.file(QStringLiteral("lista.txt"));
    // The break comes before each line and none is added at the end, so the final \r\n is the
    // empty third line. In the expected bytes B0 is the degree sign and E0 the accented a.
    output::writeListFile(path, {QStringLiteral("Titolo"), QStringLiteral("n° 3 Località"), QString()}, false);
    EXPECT_EQ(testkit::contentOf(path), QByteArray("\r\nTitolo\r\nn\xB0 3 Localit\xE0\r\n"));

    // With true the lines are added after the old content. The empty line adds one \r\n and
    // "altro" another, which with the one already there makes three in a row.
    output::writeListFile(path, {QString(), QStringLiteral("altro")}, true);
    EXPECT_EQ(testkit::contentOf(path), QByteArray("\r\nTitolo\r\nn\xB0 3 Localit\xE0\r\n\r\n\r\naltro"));

    output::writeListFile(path, {QStringLiteral("nuovo")}, false);
    EXPECT_EQ(testkit::contentOf(path), QByteArray("\r\nnuovo"));
}

TEST(ListFile, AFileThatCannotBeWrittenThrowsAndLeavesTheOldContent)
{
    testkit::TempDir app;
    const QString path = app.file(QStringLiteral("lista.txt"));
    output::writeListFile(path, {QStringLiteral("vecchio")}, false);
    // The writer itself refuses letters outside Windows-1252, even for a path that never went
    // through checkListName. Both replacing and appending must fail before the old file is
    // touched.
    EXPECT_THROW(output::writeListFile(path, {QStringLiteral("Łomnicki")}, false), output::ListWriteError);
    EXPECT_THROW(output::writeListFile(path, {QStringLiteral("Łomnicki")}, true), output::ListWriteError);
    EXPECT_EQ(testkit::contentOf(path), QByteArray("\r\nvecchio"));
    EXPECT_THROW(output::writeListFile(app.file(QStringLiteral("manca/lista.txt")), {QStringLiteral("x")}, true),
                 output::ListWriteError);
}

TEST(ListPrinting, LinesGoOnPagesInTheListFaceAndAFullPageGoesOn)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    testkit::TempDir folder;
    const struct {
        output::ListFace face;
        QStringList acceptedFonts;
    } cases[] = {
        {output::ListFace::Calibri, {QStringLiteral("Calibri"), QStringLiteral("Carlito")}},
        {output::ListFace::CourierNew, {QStringLiteral("CourierNewPSMT"), QStringLiteral("CourierNew"),
                                        QStringLiteral("LiberationMono")}},
    };
    for (const auto& c : cases) {
        const QFont font = output::listFont(c.face);
        EXPECT_EQ(font.pointSize(), 10);
        QStringList lines{QStringLiteral("Elenco")};
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("\tCarabus italicus riga %1").arg(i);
        // Letters a face joins into one sign (tt, ff, fi) read back as letters.
        lines << QStringLiteral("\tTrechus bocchettoi Effi fiume");
        // The face goes into the file name so that the second PDF does not replace the first in
        // the shared folder.
        const QString pdf = folder.file(QStringLiteral("stampa%1.pdf").arg(int(c.face)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        output::printListLines(printer, lines, font);

        const QString text = testkit::readPdfLayoutText(pdf);
        EXPECT_GE(testkit::readPdf(pdf).pages, 2) << "150 lines of 10 points do not fit one A4 page";
        // First, middle and last line show that nothing is lost at a page change. The \n after the
        // number keeps "riga 1" from matching "riga 10" or "riga 150".
        for (int i : {1, 75, 150})
            EXPECT_TRUE(text.contains(QStringLiteral("Carabus italicus riga %1\n").arg(i))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("Trechus bocchettoi Effi fiume\n"))) << qPrintable(text.right(80));
        // The tab moves the text in from the left edge, where the untabbed line starts.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^Elenco\n +Carabus italicus riga 1\n"))));
        const QStringList fonts = testkit::readPdfFonts(pdf);
        ASSERT_EQ(fonts.size(), 1) << qPrintable(fonts.join(u','));
        // Only the part before the first hyphen is compared, so a style suffix in the font name
        // does not matter.
        EXPECT_TRUE(c.acceptedFonts.contains(fonts.front().section(u'-', 0, 0))) << qPrintable(fonts.front());
    }
}

} // namespace
