/*
 * Drives a LabelWindow through its own widgets and checks the label text, the layout, the
 * questions asked and the PDF sheets written. SetUp fills a scratch folder with tables and opens a
 * session on it; a test then builds the window over that session with open() and reaches its
 * controls by object name. The window's requests for messages, previews, printers and opened files
 * go to scripted services, so an answer is queued before the click that needs it and the record is
 * read afterwards. Where paper matters, the PDF is read back and its words are counted or measured
 * in millimetres.
 */
#include "windows/window_fixture.h"
#include "windows/realboxes.h"

#include "windows/labels/labelwindow.h"
#include "testkit/pdfreader.h"
#include "testkit/desktopfonts.h"
#include "testkit/linuxtools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>
#include <QUuid>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

namespace {

using windowtest::text;

// The member order matters, since members are destroyed in reverse: the window goes before the
// session it refers to, the scope goes before the services it was given, and the folder with the
// table files goes last.
class LabelWindowTest : public ::testing::Test {
protected:
    // The rows must be written and both tables closed before the session is made at the end,
    // because the session opens the same folder.
    void SetUp() override
    {
        windowtest::writeTables(folder.path(), QStringLiteral("Mario Rossi"));
        auto collez = dbf::Table::open(folder.file(QStringLiteral("Data/collez.dbf")));
        // Appends a lot and returns its row number, which is how the window is told which lot to
        // show. All lots share one longitude, so a latitude of 0 is what marks a lot without
        // coordinates: its label has no line of degrees although coordlong is 13.25.
        const auto lot = [&](const char* taxon, const char* prov, double lat) {
            return collez->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                   {QStringLiteral("taxon"), text(taxon)},
                                   {QStringLiteral("stato"), QStringLiteral("ITA")},
                                   {QStringLiteral("regione"), QStringLiteral("Marche")},
                                   {QStringLiteral("prov"), text(prov)},
                                   {QStringLiteral("localita"), QStringLiteral("Ancona")},
                                   {QStringLiteral("coordlat"), lat},
                                   {QStringLiteral("coordlong"), 13.25},
                                   {QStringLiteral("data"), QStringLiteral("12/05/2024")},
                                   {QStringLiteral("legit"), QStringLiteral("M. Rossi")},
                                   {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});
        };
        // Its taxon is in the world checklist, so the taxon label can add the author and year.
        heldLot = lot("Carabus auratus lotharingus", "AN", 43.5);
        // The opposite case in three ways: a taxon the world checklist lacks, no province and no
        // coordinates.
        strayLot = lot("Zabrus tenebrioides", "", 0);
        goneLot = lot("Nebria brevicollis", "AN", 43.5);
        // The deleted row keeps its number, so goneLot still points at a row, but one the window
        // must treat as no lot.
        collez->setDeleted(goneLot, true);
        collez->close();
        auto user = dbf::Table::open(folder.file(QStringLiteral("Data/user.dbf")));
        // The short form of the name replaces the full one given to writeTables; the determination
        // labels are expected to read "Det. M. Rossi".
        user->setValue(0, u"legit", QStringLiteral("M. Rossi"));
        user->close();
        session = std::make_unique<model::ChecklistSession>(folder.path());
    }

    void TearDown() override
    {
        // Destroyed before the check, so that whatever the window asks of the services while
        // closing is checked too.
        window.reset();
        EXPECT_TRUE(platform::checks::noProblems(services));
    }

    // A failed ASSERT here leaves this helper but not the test that called it. A test that opens a
    // second window resets the first beforehand, because make_unique builds the new window before
    // the assignment drops the old one.
    void open(int lotRow, bool fromMenu, std::vector<int> lots = {})
    {
        window = std::make_unique<windows::LabelWindow>(*session, lotRow, fromMenu, services, nullptr, std::move(lots));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Finds the child at any depth, by object name and type together; the result is null when no
    // child has both. The default type is enough for checks such as isEnabled().
    template <typename T = QWidget>
    T* control(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    QPlainTextEdit* label() { return control<QPlainTextEdit>("Edit1"); }
    // Sends a real press and release to the middle of the button, so a disabled button ignores it.
    // Tests use this to show that nothing happens.
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QString shown(const char* name) { return control<QLineEdit>(name)->text(); }

    // The preview, where the user prints the sheet to a PDF file.
    QString printToPdf()
    {
        // The running number keeps a second print in the same test from overwriting the first:
        // labels1.pdf, then labels2.pdf.
        const QString pdf = folder.file(QStringLiteral("labels%1.pdf").arg(++prints));
        // The scripted preview hands over the window's printer, which is turned to a PDF file
        // here. The path is captured by value because the callback runs later, during the click.
        services.answerNextPreview(true, [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
        // If the window asks or warns before or during printing, the caller must have queued that
        // answer already; only the preview's is queued here.
        click("Command1");
        return pdf;
    }

    // Keeps repeated words, so the count of a word that stands once on a label is the number of
    // labels printed.
    static QStringList wordsOf(const testkit::PdfFacts& pdf)
    {
        QStringList words;
        for (const testkit::PdfWord& word : pdf.words)
            words << word.text;
        return words;
    }

    testkit::TempDir folder;
    platform::ScriptedServices services;
    platform::ScopedServices scoped{services};
    std::unique_ptr<model::ChecklistSession> session;
    std::unique_ptr<windows::LabelWindow> window;
    // The lot numbers start at -1, which is also what the window is given for "no lot", until
    // SetUp replaces them.
    int heldLot = -1;
    int strayLot = -1;
    int goneLot = -1;
    int prints = 0;
};

TEST_F(LabelWindowTest, FromALotTheLabelIsComposedAndEditable)
{
    open(heldLot, false);
    EXPECT_EQ(window->objectName(), QStringLiteral("CreaEtichetta"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stampa etichette"));
    EXPECT_TRUE(window->isModal());
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(shown("txtTaxon"), QStringLiteral("Carabus auratus lotharingus"));
    EXPECT_FALSE(control("txtTaxon")->isEnabled());
    // The expected text fixes the composing rules: country and region, then place with the
    // province in brackets and a space after it, then coordinates to six decimals, then date and
    // collector. The text ends with a line break, which later steps rely on.
    EXPECT_EQ(label()->toPlainText(),
              QStringLiteral("ITA - Marche\nAncona (AN) \n43.500000°N 13.250000°E\n12/05/2024 leg. M. Rossi\n"));
    EXPECT_TRUE(control("cmdTaxon")->isEnabled());
    // Size 5 gives seven labels per row. The per-row box is disabled because its value follows
    // from the size, and the count is 7 because one row is set at the start.
    EXPECT_EQ(control<QSpinBox>("nCorpo")->value(), 5);
    EXPECT_EQ(control<QSpinBox>("nPerRiga")->value(), 7);
    EXPECT_FALSE(control("nPerRiga")->isEnabled());
    EXPECT_EQ(shown("Text1"), QStringLiteral("7"));

    // The user's changes stay until "Reset" composes the label again.
    label()->setFocus();
    // Ctrl+End puts the cursor after the final line break, so the typed words start a line of
    // their own.
    QTest::keyClick(label(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(label(), QStringLiteral("sotto pietre"));
    EXPECT_TRUE(label()->toPlainText().endsWith(QStringLiteral("Rossi\nsotto pietre")));
    click("Command3");
    EXPECT_FALSE(label()->toPlainText().contains(QStringLiteral("pietre")));
    EXPECT_TRUE(label()->toPlainText().startsWith(QStringLiteral("ITA - Marche\n")));

    // Nothing typed or pasted through the text menu is cut: a long label is marked, not shortened.
    label()->setPlainText(QString());
    QTest::keyClicks(label(), QString(150, u'x'));
    services.setClipboardText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // Emitting the signal opens the text menu without a mouse. The call comes back with the menu
    // still open as a child of the edit, so its entries can be read and triggered.
    emit label()->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = label()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"Taglia", "Copia", "Incolla"}));
    // The third entry is "Incolla". Pasting adds the 26 letters to the 150 typed ones, and all 176
    // must remain on one line.
    menu->actions().at(2)->trigger();
    menu->close();
    EXPECT_EQ(label()->toPlainText(), QString(150, u'x') + QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(window->linesMarked(), std::vector<int>{0});
    ASSERT_EQ(label()->extraSelections().size(), 1);
    EXPECT_EQ(label()->extraSelections()[0].format.foreground().color(), QColor(Qt::red));
}

TEST_F(LabelWindowTest, TheTypeSizeSetsLabelsPerRowAndTheCount)
{
    open(heldLot, false);
    struct Step {
        const char* spinner;
        int value;
        int perRow;
        const char* count;
    };
    // The steps build on each other, since a spinner keeps its value until it is set again. Size 4
    // gives 8 per row and one row, so 8; three rows make 24; size 6 drops to 6 per row, so 18;
    // sixteen rows make 96. Reordering them changes the expected counts.
    const Step steps[] = {{"nCorpo", 4, 8, "8"}, {"nRighe", 3, 8, "24"}, {"nCorpo", 6, 6, "18"}, {"nRighe", 16, 6, "96"}};
    for (const Step& step : steps) {
        control<QSpinBox>(step.spinner)->setValue(step.value);
        EXPECT_EQ(control<QSpinBox>("nPerRiga")->value(), step.perRow) << step.spinner << step.value;
        EXPECT_EQ(shown("Text1"), QLatin1String(step.count)) << step.spinner << step.value;
    }
    // The edit shows the text five points larger than it prints: 11 points for size 6.
    EXPECT_EQ(label()->font().pointSize(), 6 + 5);
    EXPECT_EQ(control<QSpinBox>("nRighe")->maximum(), 16);
    EXPECT_EQ(control<QSpinBox>("nCorpo")->minimum(), 4);
}

TEST_F(LabelWindowTest, PrintsFiveLinesOfTheLabelOnTheChosenLayout)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    open(heldLot, false);
    control<QSpinBox>("nCorpo")->setValue(4);
    control<QSpinBox>("nRighe")->setValue(3);
    // Seven lines where a label takes five: the last two, numbers 5 and 6 counting from 0, are the
    // ones marked. Eight labels per row times three rows give the 24 copies counted below.
    label()->setPlainText(QStringLiteral("uno\ndue\ntre\nquattro\ncinque\nsei\nsette"));
    // The layout's name follows the controls: the number after F is the type size and the ending
    // is the alignment.
    EXPECT_EQ(window->layoutName(), QStringLiteral("etichL5F4Left"));
    // The lines past the fifth are marked, and the user is asked before they are left out.
    EXPECT_EQ(window->linesMarked(), (std::vector<int>{5, 6}));
    // Answering No must stop the print before the preview is reached, hence the count of 0.
    services.answerNextMessage(platform::Answer::No);
    click("Command1");
    EXPECT_EQ(services.previews(), 0);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Question);
    // The refusal is not remembered: the next print asks again, so another answer has to be queued
    // before printToPdf clicks.
    services.answerNextMessage(platform::Answer::Yes);
    const QString pdf = printToPdf();
    EXPECT_EQ(services.previews(), 1);

    const testkit::PdfFacts sheet = testkit::readPdf(pdf);
    ASSERT_EQ(sheet.pages, 1);
    // The width of an A4 sheet lying on its side, in PDF points.
    EXPECT_NEAR(sheet.pageWidth, 297 * testkit::kPointsPerMm, 0.5);
    const QStringList words = wordsOf(sheet);
    for (const char* line : {"uno", "due", "tre", "quattro", "cinque"})
        EXPECT_EQ(words.count(QLatin1String(line)), 24) << line;
    EXPECT_FALSE(words.contains(QStringLiteral("sei")));
    EXPECT_FALSE(words.contains(QStringLiteral("sette")));
    // The layout used is left beside the program for the user to adjust.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("etichL5F4Left.json"))));

    // Centred at size 6: its own layout, each line centred in its label.
    click("Command4");
    control<QSpinBox>("nCorpo")->setValue(6);
    control<QSpinBox>("nRighe")->setValue(1);
    EXPECT_EQ(window->layoutName(), QStringLiteral("etichL5F6Center"));
    // The text still has seven lines, so the question comes once more for the new layout.
    services.answerNextMessage(platform::Answer::Yes);
    const testkit::PdfFacts centred = testkit::readPdf(printToPdf());
    std::vector<double> middles;
    // Half the sum of the left and right edges is the middle of the word, converted from points to
    // millimetres. One row at size 6 must give six of them.
    for (const testkit::PdfWord& word : centred.words)
        if (word.text == QLatin1String("quattro"))
            middles.push_back((word.xMin + word.xMax) / 2 / testkit::kPointsPerMm);
    ASSERT_EQ(middles.size(), 6u);
    std::sort(middles.begin(), middles.end());
    // Labels are 39 mm wide with 2 mm between them, after a margin of 10 mm. The first middle is
    // 10 + 19.5 = 29.5 mm, the next 70.5 mm, and the sixth 234.5 mm.
    for (size_t i = 0; i < middles.size(); ++i)
        EXPECT_NEAR(middles[i], 10 + 39.0 / 2 + i * (39 + 2), 0.3) << i;
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("etichL5F6Center.json"))));
}

TEST_F(LabelWindowTest, TheChosenPrinterIsTheOnePrintedOn)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    open(heldLot, false);
    const QString pdf = folder.file(QStringLiteral("chosen.pdf"));
    // The PDF settings are made in the printer dialog alone, and the preview below is accepted
    // without touching the printer. The file can therefore appear only if the window carries the
    // chosen printer over to the print.
    services.answerNextPrinterDialog(true, [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    click("cmdPrinter");
    EXPECT_EQ(services.printerDialogs(), 1);
    services.answerNextPreview(true);
    click("Command1");
    EXPECT_TRUE(wordsOf(testkit::readPdf(pdf)).contains(QStringLiteral("Ancona")));

    // A preview closed without printing prints nothing.
    QFile::remove(pdf);
    services.answerNextPreview(false);
    click("Command1");
    EXPECT_EQ(services.previews(), 2);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LabelWindowTest, FromTheMenuTheLabelStartsEmptyAndBlankPrintsNothing)
{
    // A valid lot is passed on purpose: opened from the menu, the window must ignore it.
    open(heldLot, true);
    EXPECT_TRUE(label()->toPlainText().isEmpty());
    EXPECT_TRUE(shown("txtTaxon").isEmpty());
    EXPECT_FALSE(control("cmdTaxon")->isEnabled());

    // Nothing but blanks and breaks: neither button acts.
    QTest::keyClicks(label(), QStringLiteral("  "));
    QTest::keyClick(label(), Qt::Key_Return);
    click("cmdPrinter");
    click("Command1");
    EXPECT_EQ(services.printerDialogs(), 0);
    EXPECT_EQ(services.previews(), 0);

    QTest::keyClicks(label(), QStringLiteral("Monte Conero"));
    // With no lot to compose from, "Reset" clears what was typed instead of bringing a text back.
    click("Command3");
    EXPECT_TRUE(label()->toPlainText().isEmpty());
}

TEST_F(LabelWindowTest, WithoutALotTheLabelIsEmpty)
{
    // Three ways to have no lot: no row at all, a deleted row, and a row past the end of the
    // table, as goneLot was the last one appended.
    for (int row : {-1, goneLot, goneLot + 5}) {
        open(row, false);
        EXPECT_TRUE(label()->toPlainText().isEmpty()) << row;
        EXPECT_TRUE(shown("txtTaxon").isEmpty()) << row;
        // The taxon and reset buttons must also leave the label empty, not just the opening of the
        // window.
        click("cmdTaxon");
        click("Command3");
        EXPECT_TRUE(label()->toPlainText().isEmpty()) << row;
        window.reset();
    }
}

TEST_F(LabelWindowTest, TheTaxonLabelAndTheDeterminationKey)
{
    open(heldLot, false);
    // F2 types nothing before the taxon label is made.
    QTest::keyClick(label(), Qt::Key_F2);
    EXPECT_FALSE(label()->toPlainText().contains(QStringLiteral("Det.")));
    click("cmdTaxon");
    // The genus has its own line, then species and subspecies, then author and year. No line break
    // follows, so the test presses Return before F2 to put the determination on a new line.
    EXPECT_EQ(label()->toPlainText(), QStringLiteral("Carabus\nauratus lotharingus\nDejean, 1826"));
    label()->setFocus();
    QTest::keyClick(label(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(label(), Qt::Key_Return);
    QTest::keyClick(label(), Qt::Key_F2);
    EXPECT_EQ(label()->toPlainText(), QStringLiteral("Carabus\nauratus lotharingus\nDejean, 1826\nDet. M. Rossi"));

    // A lot whose taxon the world checklist lacks: its collection name alone.
    window.reset();
    open(strayLot, false);
    // The empty province leaves out its brackets but not the spaces around them, hence two after
    // "Ancona". The latitude of 0 drops the whole line of coordinates.
    EXPECT_EQ(label()->toPlainText(), QStringLiteral("ITA - Marche\nAncona  \n12/05/2024 leg. M. Rossi\n"));
    click("cmdTaxon");
    EXPECT_EQ(label()->toPlainText(), QStringLiteral("Zabrus tenebrioides"));
}

TEST_F(LabelWindowTest, ASpoiltLayoutFileIsSaidAndTheSheetStillPrints)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    // The name is that of the layout the window starts with, size 5 and left aligned, so printing
    // without touching any control has to read this file.
    QFile spoilt(folder.file(QStringLiteral("etichL5F5Left.json")));
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
    // The JSON stops after its first member, so it cannot be parsed.
    spoilt.write("{ \"name\": \"etichL5F5Left\", ");
    spoilt.close();
    open(heldLot, false);
    services.answerNextMessage(platform::Answer::Ok);
    const QString pdf = printToPdf();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(services.messages()[0].title, QStringLiteral("Attenzione"));
    EXPECT_TRUE(services.messages()[0].text.contains(QStringLiteral("etichL5F5Left.json")));
    // All seven labels of the default row are still on the sheet, so the warning replaces neither
    // the layout nor the print.
    EXPECT_EQ(wordsOf(testkit::readPdf(pdf)).count(QStringLiteral("Ancona")), 7);
}

// Without a printer, or when the printer refuses the job, the sheet is
// offered as a PDF in Liste, at full size, and opened once written.
TEST_F(LabelWindowTest, WithoutAPrinterTheSheetIsOfferedAsAPdf)
{
    VARDELIO_NEEDS_DESKTOP_FONTS(); // whether the lines fit their labels
    // Set before the window opens, so that it finds no printer from the start.
    services.setNoPrinter();
    open(heldLot, false);
    services.answerNextMessage(platform::Answer::Yes);
    click("Command1");
    EXPECT_EQ(services.previews(), 0);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, platform::MessageIcon::Warning);
    // The message shows the path with a backslash, while the file is looked up below with a
    // forward slash. The day in the name is fixed, so the expectation holds only while the test
    // setup supplies that date.
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Nessuna stampante è installata o disponibile.\n\n"
                                                          "Salvare la stampa come file PDF?\n"
                                                          "Liste\\etichette 2024-12-10 1.pdf"));
    const QString first = folder.file(QStringLiteral("Liste/etichette 2024-12-10 1.pdf"));
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(first)});
    EXPECT_TRUE(testkit::isWholePdf(first));
    // Kept in a lambda because the PDF can be measured only where the Linux tools run; the rest of
    // the test goes on without them. A failed ASSERT inside leaves just the lambda.
    const auto checkSheet = [&] {
        const testkit::PdfFacts sheet = testkit::readPdf(first);
        ASSERT_EQ(sheet.pages, 1);
        EXPECT_NEAR(sheet.pageWidth, 297 * testkit::kPointsPerMm, 0.5);
        EXPECT_NEAR(sheet.pageHeight, 210 * testkit::kPointsPerMm, 0.5);
        EXPECT_EQ(wordsOf(sheet).count(QStringLiteral("Ancona")), 7);
        // The labels keep their millimetres: 33 mm wide with 2 mm between, the seventh starts 6 × 35 mm after the first.
        std::vector<double> lefts;
        for (const testkit::PdfWord& word : sheet.words)
            if (word.text == QLatin1String("Ancona"))
                lefts.push_back(word.xMin / testkit::kPointsPerMm);
        // Sorted because the words need not come from the PDF in left-to-right order.
        std::sort(lefts.begin(), lefts.end());
        ASSERT_EQ(lefts.size(), 7u);
        EXPECT_NEAR(lefts.back() - lefts.front(), 6 * 35.0, 0.1);
    };
    if (testkit::kLinuxToolsRun)
        checkSheet();

    // The printer refused the job started from the preview: the same offer, a new file of the day.
    services.forget();
    services.setNoPrinter(false);
    // The folder "manca" is not created, so the printer cannot write its file there and the job
    // fails after the preview was accepted.
    const QString unwritable = folder.file(QStringLiteral("manca/etichette.pdf"));
    services.answerNextPreview(true, [unwritable](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unwritable);
    });
    services.answerNextMessage(platform::Answer::Yes);
    click("Command1");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.messages()[0].text.startsWith(QStringLiteral("Il file PDF")));
    // The first file of the day exists, so the offer moves on to number 2.
    EXPECT_TRUE(services.messages()[0].text.endsWith(QStringLiteral("Liste\\etichette 2024-12-10 2.pdf")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Liste/etichette 2024-12-10 2.pdf"))));
    EXPECT_FALSE(QFile::exists(unwritable));
}

// True when pdffonts lists fonts and every one is embedded.
bool fontsEmbedded(const QString& pdf)
{
    // The output of pdffonts begins with two heading lines, so fewer than three lines means no
    // font is listed and the loop starts at index 2.
    const QStringList lines = testkit::runPoppler(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 3)
        return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // name type encoding emb sub uni object ID: "emb" is the fourth column from the right.
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        // Counted from the right because a font type can contain spaces. The object ID takes two
        // fields, then come uni, sub and emb, which puts emb at size - 5.
        if (columns.size() < 7 || columns[columns.size() - 5] != QLatin1String("yes"))
            return false;
    }
    return true;
}

// "Salva PDF": the sheet of the day at full size, each label where its layout puts it, opened for the user.
TEST_F(LabelWindowTest, SalvaPdfWritesTheSheetToTheTenthOfAMillimetre)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    open(heldLot, false);
    // Size 4 gives 8 labels per row; with two rows the sheet holds the 16 labels measured below.
    control<QSpinBox>("nCorpo")->setValue(4);
    control<QSpinBox>("nRighe")->setValue(2);
    EXPECT_EQ(control<QPushButton>("cmdPdf")->text(), QStringLiteral("Salva PDF"));
    click("cmdPdf");
    // The composed label has four lines and fits, so no question may come up.
    EXPECT_TRUE(services.messages().empty());
    const QString first = folder.file(QStringLiteral("Liste/etichette 2024-12-10 1.pdf"));
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(first)});
    const testkit::PdfFacts sheet = testkit::readPdf(first);
    ASSERT_EQ(sheet.pages, 1);
    EXPECT_NEAR(sheet.pageWidth / testkit::kPointsPerMm, 297, 0.1);
    EXPECT_NEAR(sheet.pageHeight / testkit::kPointsPerMm, 210, 0.1);
    EXPECT_TRUE(fontsEmbedded(first));
    // Text, not pictures: every label's words read back, each line starting 1 mm inside its label.
    std::vector<std::pair<double, double>> places;
    for (const testkit::PdfWord& word : sheet.words)
        if (word.text == QLatin1String("ITA"))
            places.push_back({word.xMin / testkit::kPointsPerMm, word.yMin / testkit::kPointsPerMm});
    ASSERT_EQ(places.size(), 16u);
    // Compares the vertical place first, then the horizontal one, so that index / 8 is the row of
    // a label and index % 8 its column.
    std::sort(places.begin(), places.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    // A label is 27 mm wide with 2 mm between, after a 10 mm margin, and the text starts 1 mm in.
    // Label 0 starts at 11 mm and label 7 at 10 + 7 × 29 + 1 = 214 mm.
    for (int label = 0; label < 16; ++label)
        EXPECT_NEAR(places[label].first, 10 + (label % 8) * (27 + 2) + 1, 0.1) << label;
    // Label 8 is the first of the second row, one label height and one gap lower: 14.5 mm.
    EXPECT_NEAR(places[8].second - places[0].second, 12.5 + 2, 0.1);

    // A small layout, chosen in the window: its own paper and labels per row; the next file of the day.
    services.forget();
    QComboBox* format = control<QComboBox>("cboFormato");
    // Chosen by the data behind the entry, not by its visible text or position.
    format->setCurrentIndex(format->findData(QStringLiteral("etich15x8")));
    // This layout brings its own type size, so the size box is disabled. The two rows set earlier
    // stay, and 11 per row give 22 labels.
    EXPECT_FALSE(control("nCorpo")->isEnabled());
    EXPECT_EQ(control<QSpinBox>("nPerRiga")->value(), 11);
    EXPECT_EQ(shown("Text1"), QStringLiteral("22"));
    // A shorter text, since the count of words and the absence of a question depend on every line
    // fitting the small label.
    label()->setPlainText(QStringLiteral("ITA Marche\nAncona (AN)\n12/05/2024"));
    EXPECT_TRUE(window->linesMarked().empty());
    click("cmdPdf");
    const QString second = folder.file(QStringLiteral("Liste/etichette 2024-12-10 2.pdf"));
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(second)});
    const testkit::PdfFacts small = testkit::readPdf(second);
    EXPECT_NEAR(small.pageWidth / testkit::kPointsPerMm, 210, 0.1);
    EXPECT_NEAR(small.pageHeight / testkit::kPointsPerMm, 297, 0.1);
    std::vector<double> lefts;
    for (const testkit::PdfWord& word : small.words)
        if (word.text == QLatin1String("Ancona"))
            lefts.push_back(word.xMin / testkit::kPointsPerMm);
    ASSERT_EQ(lefts.size(), 22u);
    std::sort(lefts.begin(), lefts.end());
    EXPECT_NEAR(lefts.front(), 10 + 0.5, 0.1);
    // The eleventh column starts ten steps of 16 mm after the first: 10 + 160 + 0.5 = 170.5 mm.
    // The text is set in by 0.5 mm here, not 1 mm.
    EXPECT_NEAR(lefts.back(), 10 + 10 * (15 + 1) + 0.5, 0.1);
}

// The question about lines that will not print whole, in the real box: Escape keeps the sheet back.
TEST_F(LabelWindowTest, TheRealBoxAsksBeforeASheetWithMarkedLines)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    using windowtest::BoxAnswer;
    open(heldLot, false);
    label()->setPlainText(QStringLiteral("uno\ndue\ntre\nquattro\ncinque\nsei"));
    int written = 0;
    // Escape comes first, while no file is there yet. The click and the Return key both mean going
    // on.
    for (BoxAnswer answer : {BoxAnswer::Escape, BoxAnswer::Click, BoxAnswer::Return}) {
        services.forget();
        {
            windowtest::RealBoxes boxes(services, answer);
            click("cmdPdf");
            ASSERT_EQ(boxes.shown().size(), 1u) << toString(answer);
            EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Question);
            EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("Procedere comunque?")));
        }
        // Adds 0 or 1, so the expected number of files runs 0, 1, 2. The files stay from one pass
        // to the next, whereas the record of opened files is cleared by forget() each time.
        written += answer != BoxAnswer::Escape;
        EXPECT_EQ(services.openedUrls().size(), answer == BoxAnswer::Escape ? 0 : 1) << toString(answer);
        EXPECT_EQ(QDir(folder.file(QStringLiteral("Liste"))).entryList({QStringLiteral("*.pdf")}).size(), written);
    }
}

// Several lots on one sheet, in the grid's order, each as many times as asked, each with its determination.
TEST_F(LabelWindowTest, ASheetOfSeveralLotsWithTheirDeterminations)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    // The deleted lot in the middle must be dropped, which is why the box speaks of 2 lots. The
    // window's own lot comes last, so the text shown after the click proves that the grid's order
    // decides.
    open(heldLot, false, {strayLot, goneLot, heldLot});
    auto* several = control<QCheckBox>("chkLotti");
    EXPECT_TRUE(several->isVisible());
    EXPECT_EQ(several->text(), QStringLiteral("Etichette di tutti i 2 lotti, nell'ordine della griglia"));
    EXPECT_FALSE(control("nCopie")->isEnabled());
    several->click();
    EXPECT_TRUE(label()->isReadOnly());
    EXPECT_FALSE(control("nRighe")->isEnabled());
    EXPECT_TRUE(label()->toPlainText().startsWith(QStringLiteral("ITA - Marche\nAncona  \n"))); // the first lot's
    EXPECT_EQ(shown("Text1"), QStringLiteral("2")); // no numero: one label a lot
    control<QRadioButton>("optCopie")->click();
    control<QSpinBox>("nCopie")->setValue(3);
    // Two lots, three copies each. The determination labels ticked next add one to every copy and
    // double this to 12.
    EXPECT_EQ(shown("Text1"), QStringLiteral("6"));
    control<QCheckBox>("chkDet")->click();
    EXPECT_EQ(shown("Text1"), QStringLiteral("12"));

    click("cmdPdf");
    const testkit::PdfFacts sheet = testkit::readPdf(folder.file(QStringLiteral("Liste/etichette 2024-12-10 1.pdf")));
    ASSERT_EQ(sheet.pages, 1);
    // Seven labels a row at size 5: the stray lot's three pairs fill the first six places.
    const auto columnsOf = [&](const char* text) {
        std::vector<int> columns;
        // Turns a word's position into the number of its label, counted from 0 along the rows: 35
        // mm per column and 17 mm per row after the 10 mm margins. A word 46 mm from the left in
        // the second row gives 1 + 7 × 1 = 8.
        for (const testkit::PdfWord& word : sheet.words)
            if (word.text == QString::fromUtf8(text))
                columns.push_back(int((word.xMin / testkit::kPointsPerMm - 10) / 35) + 7 * int((word.yMin / testkit::kPointsPerMm - 10) / (15 + 2)));
        std::sort(columns.begin(), columns.end());
        return columns;
    };
    // Each lot label is followed by its determination, so the stray lot's name stands on places 1,
    // 3 and 5, beside its own labels on 0, 2 and 4.
    EXPECT_EQ(columnsOf("Zabrus"), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(columnsOf("43.500000°N"), (std::vector<int>{6, 8, 10}));
    EXPECT_EQ(columnsOf("Det."), (std::vector<int>{1, 3, 5, 7, 9, 11}));
    // Finds the year on the determination labels alone, because on the lot labels it is part of
    // the single word "12/05/2024".
    EXPECT_EQ(columnsOf("2024"), (std::vector<int>{1, 3, 5, 7, 9, 11}));

    // The catalogue labels follow on their own A4 sheet of 15 × 10 mm labels.
    control<QCheckBox>("chkCatalogo")->click();
    // One catalogue label per lot, however many copies are asked for: 12 + 2.
    EXPECT_EQ(shown("Text1"), QStringLiteral("14"));
    click("cmdPdf");
    const QString withCatalogue = folder.file(QStringLiteral("Liste/etichette 2024-12-10 2.pdf"));
    const testkit::PdfFacts both = testkit::readPdf(withCatalogue);
    ASSERT_EQ(both.pages, 2);
    const QString info = testkit::runPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("2"),
                                                                         QStringLiteral("-l"), QStringLiteral("2"), withCatalogue});
    EXPECT_TRUE(info.contains(QStringLiteral("Page    2 size:  595 x 842 pts (A4)"))) << info.toStdString(); // portrait after the landscape sheet

    // Back to the one label: the current lot's, to edit.
    several->click();
    EXPECT_FALSE(label()->isReadOnly());
    EXPECT_TRUE(label()->toPlainText().startsWith(QStringLiteral("ITA - Marche\nAncona (AN) \n")));
}

// A long sheet is written under a progress bar, which goes once the file is there.
TEST_F(LabelWindowTest, ALongSheetShowsItsProgress)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    open(heldLot, false, {heldLot, strayLot});
    control<QCheckBox>("chkLotti")->click();
    control<QRadioButton>("optCopie")->click();
    // 400 copies of two lots make the 800 labels counted at the end.
    control<QSpinBox>("nCopie")->setValue(400);
    EXPECT_EQ(shown("Text1"), QStringLiteral("800"));
    int seen = 0;
    QTimer watch;
    // The click returns only when the sheet is done, so the bar can be seen only from a timer that
    // fires while the window lets events run. With an interval of 0 it looks at each chance.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* bar = window->findChild<QProgressDialog*>(QStringLiteral("progressEtichette")); bar && bar->isVisible())
            ++seen;
    });
    watch.start(0);
    click("cmdPdf");
    watch.stop();
    EXPECT_GT(seen, 0);
    // The dialog must be destroyed, not just hidden, or it would still be found as a child.
    EXPECT_EQ(window->findChild<QProgressDialog*>(), nullptr);
    const testkit::PdfFacts sheet = testkit::readPdf(folder.file(QStringLiteral("Liste/etichette 2024-12-10 1.pdf")));
    EXPECT_EQ(wordsOf(sheet).count(QStringLiteral("Ancona")), 800);
}

TEST_F(LabelWindowTest, EscapeAndChiudiClose)
{
    for (bool escape : {true, false}) {
        open(heldLot, false);
        if (escape)
            QTest::keyClick(label(), Qt::Key_Escape);
        else
            click("cmdChiudi");
        // Closing hides the window but does not delete it, as the fixture owns it; the reset makes
        // room for the next pass.
        EXPECT_FALSE(window->isVisible()) << escape;
        window.reset();
    }
}

} // namespace

namespace {

// VARDELIO_SCREENSHOTS=<folder> test_windows --gtest_filter=*Screenshot*
// The label window with a line too long for its label, and the top left of
// the sheets it writes (small labels with cut marks, catalogue labels), as rendered from the PDF.
TEST_F(LabelWindowTest, Screenshot)
{
    const QByteArray folderName = qgetenv("VARDELIO_SCREENSHOTS");
    // The pictures are made on request only, so an ordinary run skips this test.
    if (folderName.isEmpty())
        GTEST_SKIP() << "VARDELIO_SCREENSHOTS not set";
    const QString shots = QString::fromLocal8Bit(folderName);
    open(heldLot, false, {heldLot, strayLot});
    QComboBox* format = control<QComboBox>("cboFormato");
    format->setCurrentIndex(format->findData(QStringLiteral("etich18x8")));
    // The composed text ends with a line break, so the long sentence becomes a line of its own and
    // is marked. That is why a Yes is queued before the sheet is written.
    label()->setPlainText(label()->toPlainText() + QStringLiteral("sotto pietre ai margini del bosco di faggio e abete bianco"));
    control<QCheckBox>("chkDet")->click();
    control<QCheckBox>("chkCatalogo")->click();
    // Lets pending layout and paint events run, so the picture shows the window after the last
    // clicks.
    for (int i = 0; i < 10; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(window->grab().save(shots + QStringLiteral("/etichette_finestra.png")));

    services.answerNextMessage(platform::Answer::Yes);
    click("cmdPdf");
    const QString pdf = folder.file(QStringLiteral("Liste/etichette 2024-12-10 1.pdf"));
    // Renders one page at 600 dots per inch and cuts out 1400 × 700 pixels, about 59 × 30 mm,
    // starting some 8.5 mm from the top left. With -singlefile the tool adds ".png" but no page
    // number, so the name checked below is known.
    const auto render = [&](int page, const char* name) {
        testkit::runPoppler(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                             QStringLiteral("-x"), QStringLiteral("200"), QStringLiteral("-y"), QStringLiteral("200"),
                             QStringLiteral("-W"), QStringLiteral("1400"), QStringLiteral("-H"), QStringLiteral("700"), pdf,
                             shots + u'/' + QLatin1String(name)});
        EXPECT_TRUE(QFile::exists(shots + u'/' + QLatin1String(name) + QStringLiteral(".png"))) << name;
    };
    render(1, "etichette_foglio");
    render(2, "etichette_catalogo");
}

} // namespace
