/*
 * Runs the collection-list window on four lots placed in the session's table and checks what it
 * filters, saves, prints or offers as a PDF. Answers for message boxes, the printer dialog and the
 * page set-up are queued in the scripted services before the click that needs them, and the
 * messages and opened URLs recorded there are read afterwards. Written lists are looked for in the
 * Liste folder under the fixture's own folder. The expected counts and texts follow from the four
 * lots, so a change to one of them reaches several tests. Where the real message box matters,
 * RealBoxes takes the place of the scripted answers for one block.
 */
#include "windows/window_fixture.h"

#include "windows/lists/collectionlistwindow.h"
#include "windows/support/help/contexthelp.h"
#include "testkit/pdfreader.h"
#include "testkit/listfiles.h"
#include "testkit/linuxtools.h"
#include "windows/realboxes.h"
#include "output/lists/listprinting.h"
#include "platform/translations/italiantranslations.h"

#include <QApplication>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTranslator>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

// The lots of the collection-list files under tests/output/lists.
class CollectionListWindowTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        // Must come first: the main window whose session is filled below is used without a check.
        WindowTest::SetUp();
        dbf::Table& collez = window->session().tables().collez();
        // Chosen so that each filter has a known result: one lot is French, one carries the mark
        // "!", one has both "Torino" and "Parco", and two share the taxon Carabus italicus and the
        // region Piemonte. Empty strings are there on purpose, for the lists and lines that must
        // leave them out.
        const struct {
            const char *taxon, *state, *region, *province, *place, *details, *number, *collector, *mark;
        } lots[] = {
            {"Carabus italicus", "ITA", "Piemonte", "TO", "Torino", "Parco del Valentino", "3", "M. Rossi", ""},
            {"Abax parallelus", "ITA", "Lombardia", "BG", "Bergamo", "", "", "", "!"},
            {"Nebria brevicollis", "FRA", "Savoie", "", "Chambéry", "Mont Revard", "1", "P. Bianchi", ""},
            {"Carabus italicus", "ITA", "Piemonte", "CN", "Cuneo", "Valle Stura", "2", "", ""},
        };
        for (const auto& lot : lots)
            collez.append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("taxon"), windowtest::text(lot.taxon)},
                           {QStringLiteral("stato"), windowtest::text(lot.state)},
                           {QStringLiteral("regione"), windowtest::text(lot.region)},
                           {QStringLiteral("prov"), windowtest::text(lot.province)},
                           {QStringLiteral("localita"), windowtest::text(lot.place)},
                           {QStringLiteral("etichetta"), windowtest::text(lot.details)},
                           {QStringLiteral("numero"), windowtest::text(lot.number)},
                           {QStringLiteral("legit"), windowtest::text(lot.collector)},
                           {QStringLiteral("notyet"), windowtest::text(lot.mark)}});
        // Built after the rows are in, so it opens on all four. It has two owners, this pointer
        // and its Qt parent: a child deleted first takes itself off its parent's list, while a
        // parent deleted first would leave the pointer dangling.
        list = std::make_unique<windows::CollectionListWindow>(window->session(), window.get());
        list->show();
        // A fatal failure here keeps the test body from running; the focus and key events sent
        // later need a window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    void TearDown() override
    {
        list.reset(); // before the main window, its parent
        WindowTest::TearDown();
    }

    // Searches all descendants and gives null unless both the name and the type T match. Callers
    // use the result unchecked, so the names here have to follow those set in the window.
    template <typename T = QWidget>
    T* control(const char* name) { return list->findChild<T*>(QString::fromLatin1(name)); }
    // Option1 and Option2 exist in Optiongroup1 and again in Optiongroup2, so a radio button can
    // be told apart only by naming its group as well.
    template <typename T = QWidget>
    T* control(const char* group, const char* name) { return windowtest::find<T>(list.get(), {group, name}); }
    QString count() { return control<QLineEdit>("Text2")->text(); }
    // The destination is chosen first because click() does nothing on a disabled button, and cmdOk
    // is disabled until there is one. Any message the save brings up is answered during the last
    // click, so callers queue their answers before calling this.
    void saveAs(const QString& name)
    {
        control<QRadioButton>("Optiongroup1", "Option1")->click();
        control<QLineEdit>("Text1")->setText(name);
        control<QPushButton>("cmdOk")->click();
    }
    // setText alone emits neither returnPressed nor editingFinished; the Return key is what
    // commits the filter, as it would for a user.
    void typeFilter(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text); // keyClicks cannot type letters beyond Latin-1
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString listFile(const QString& name) const { return QDir(folder.path()).filePath(QStringLiteral("Liste/") + name); }

    std::unique_ptr<windows::CollectionListWindow> list;
};

// The filter lists are sorted, hold each value once and skip blanks: Piemonte is in two lots but
// listed once, and the French lot's empty province adds nothing to BG, CN, TO.
TEST_F(CollectionListWindowTest, OpensOnEveryLotWithTheFilterListsOfTheLots)
{
    EXPECT_EQ(list->objectName(), QStringLiteral("SalvaElenco"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Salva/Stampa elenco"));
    EXPECT_EQ(list->property(windows::ContextHelp::kTopicProperty).toInt(), 30);
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("Liste")));
    const auto entries = [](QComboBox* box) {
        QStringList all;
        for (int i = 0; i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    };
    EXPECT_EQ(entries(control<QComboBox>("Combo1")), (QStringList{"FRA", "ITA"}));
    EXPECT_EQ(entries(control<QComboBox>("Combo2")), (QStringList{"Lombardia", "Piemonte", "Savoie"}));
    EXPECT_EQ(entries(control<QComboBox>("Combo3")), (QStringList{"BG", "CN", "TO"}));
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), QString());
    EXPECT_EQ(count(), QStringLiteral("4"));
    EXPECT_TRUE(control("Optiongroup1")->isEnabled());
    // Four lots are selected but no destination is chosen yet, so there is nothing these three
    // buttons could act on.
    EXPECT_FALSE(control("cmdOk")->isEnabled());
    EXPECT_FALSE(control("cmdPrinter")->isEnabled());
    EXPECT_FALSE(control("cmdOrient")->isEnabled());
    // Option2 is the printer: it brings the printer and orientation buttons to life and hides the
    // box for the file name.
    control<QRadioButton>("Optiongroup1", "Option2")->click();
    EXPECT_TRUE(control("cmdOk")->isEnabled());
    EXPECT_TRUE(control("cmdPrinter")->isEnabled());
    EXPECT_TRUE(control("cmdOrient")->isEnabled());
    EXPECT_TRUE(control("Text1")->isHidden());
}

TEST_F(CollectionListWindowTest, OnlyNewLotsCanEmptyTheSelectionAndClearingTheFiltersKeepsThatChoice)
{
    // Chosen at the start so that the end of the test can show the choice outliving an empty
    // selection.
    control<QRadioButton>("Optiongroup1", "Option1")->click();
    auto* states = control<QComboBox>("Combo1");
    states->setCurrentIndex(states->findText(QStringLiteral("FRA")));
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand.
    emit states->activated(states->currentIndex());
    EXPECT_EQ(count(), QStringLiteral("1"));
    // The blank at the end belongs to the text.
    EXPECT_EQ(list->filters(), QStringLiteral("Stato=FRA "));

    control<QRadioButton>("Optiongroup2", "Option2")->click();
    // The two conditions combine: the one French lot has no mark and the one marked lot is
    // Italian, so 1 falls to 0 and neither a destination nor OK is available.
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_FALSE(control("Optiongroup1")->isEnabled());
    EXPECT_FALSE(control("cmdOk")->isEnabled());

    control<QPushButton>("cmdAnnFiltri")->click();
    EXPECT_EQ(states->currentText(), QString());
    EXPECT_TRUE(control<QRadioButton>("Optiongroup2", "Option2")->isChecked());
    EXPECT_EQ(count(), QStringLiteral("1")); // the lot marked "!"
    EXPECT_EQ(list->filters(), QStringLiteral(" - Non presenti nella checklist italiana"));
    // Enabled again without another click on Option1: the destination was kept while its group was
    // disabled.
    EXPECT_TRUE(control("cmdOk")->isEnabled());
}

// Four saves in one opening of the window: a new file, a second file with a filter, an append to
// the first and a cancelled overwrite. Each step relies on the files and the filter left by the
// one before.
TEST_F(CollectionListWindowTest, SavedListsStayInListeUnderTheirNamesAndTheWindowStaysOpen)
{
    services.answerNextMessage(Answer::Ok);
    saveAs(QStringLiteral("lotti"));
    EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("lotti.txt"))), testkit::expectedList("collection_default.txt"));
    EXPECT_TRUE(platform::checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok, QString(),
                                                QStringLiteral("Lista salvata sul file\nListe\\lotti.txt")));
    // value(0) gives an empty URL when nothing was opened, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(services.openedUrls().value(0), QUrl::fromLocalFile(listFile(QStringLiteral("lotti.txt"))));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(control<QPushButton>("cmdAnnulla")->text(), QStringLiteral("Chiudi"));

    // A second list in the same opening, under a name with blanks.
    services.answerNextMessage(Answer::Ok);
    // Each word may match in a different field and in either case: "torino" is found in the place
    // and "parco" in the details, which leaves one lot. The filter line shows the words in
    // capitals.
    typeFilter(control<QLineEdit>("txtLocal"), QStringLiteral("torino parco"));
    EXPECT_EQ(count(), QStringLiteral("1"));
    saveAs(QStringLiteral("lotti di Torino"));
    // Compared byte for byte: the à is the single byte E0, not UTF-8, and the filter line ends in
    // CR CR LF. No collector follows the details, since chkLegit is not ticked here.
    EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("lotti di Torino.txt"))),
              QByteArray("\r\nlotti di Torino\r\n------------------------\r\nFiltri:  Localit\xE0: TORINO PARCO\r\r\n"
                         "\r\n\tCarabus italicus\r\n\t\tITA Piemonte TO Torino Parco del Valentino \r\n"));

    // No: appended to the first file after an empty line instead of the title.
    services.answerNextMessage(Answer::No);
    // Taken after the No: the first answer goes to the overwrite question, this one to the notice
    // that the list was saved.
    services.answerNextMessage(Answer::Ok);
    saveAs(QStringLiteral("lotti"));
    // Index 2, because the notices of the two earlier saves are 0 and 1.
    EXPECT_EQ(services.messages().at(2).text,
              QStringLiteral("Il file Liste\\lotti.txt\n esiste già: sovrascrivo, aggiungo o annullo?\n\n"
                             "Scegliere [SI] per sovrascriverlo, [NO] per aggiungere \n"
                             "la lista nel file esistente, [Annulla] per cambiare nome"));
    // The earlier content must still be there in full, with the new list behind it. The filter
    // typed for the second list is still in force, so one lot is appended, not four.
    EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("lotti.txt"))),
              testkit::expectedList("collection_default.txt")
                  + "\r\n\r\n------------------------\r\nFiltri:  Localit\xE0: TORINO PARCO\r\r\n"
                    "\r\n\tCarabus italicus\r\n\t\tITA Piemonte TO Torino Parco del Valentino \r\n");

    // Cancel: nothing written, the filters as they were.
    const QByteArray before = testkit::contentOf(listFile(QStringLiteral("lotti.txt")));
    services.answerNextMessage(Answer::Cancel);
    saveAs(QStringLiteral("lotti"));
    EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("lotti.txt"))), before);
    EXPECT_EQ(count(), QStringLiteral("1"));
    // lotti.txt and "lotti di Torino.txt"; neither the append nor the cancelled save adds a file.
    EXPECT_EQ(QDir(QDir(folder.path()).filePath(QStringLiteral("Liste"))).entryList(QDir::Files).size(), 2);
}

TEST_F(CollectionListWindowTest, PrintingPutsOnlyTheLotsOnThePagesOfTheChosenSetUp)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    control<QRadioButton>("Optiongroup1", "Option2")->click();
    const QString pdf = folder.file(QStringLiteral("lotti.pdf"));
    // Does what a user would do in the printer dialog; printing to a PDF leaves pages that can be
    // read back.
    services.answerNextPrinterDialog(true, [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
    });
    control<QPushButton>("cmdPrinter")->click();
    // Changes the orientation alone, so the file name and A4 size set in the printer dialog have
    // to survive this second dialog.
    services.answerNextPageSetup(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
    control<QPushButton>("cmdOrient")->click();
    control<QCheckBox>("chkLegit")->setChecked(true);
    control<QPushButton>("cmdOk")->click();

    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(control<QPushButton>("cmdAnnulla")->text(), QStringLiteral("Chiudi"));
    const testkit::PdfFacts facts = testkit::readPdf(pdf);
    // A4 is 210 x 297 mm, or 595.3 x 841.9 points; landscape swaps the two. One point of tolerance
    // absorbs rounding.
    EXPECT_NEAR(facts.pageWidth, 841.9, 1.0);
    EXPECT_NEAR(facts.pageHeight, 595.3, 1.0);
    const QString text = testkit::readPdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Abax parallelus\\n +ITA Lombardia BG Bergamo"))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("leg. M. Rossi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Chambéry Mont Revard")));
    // The dashed rule that heads a saved list must not reach the printed pages.
    EXPECT_FALSE(text.contains(QStringLiteral("---")));
    const QStringList fonts = testkit::readPdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    // Carlito has the same metrics as Calibri and replaces it where that font is not installed, so
    // the machine decides which name appears.
    EXPECT_TRUE(fonts.front().startsWith(QStringLiteral("Carlito")) || fonts.front().startsWith(QStringLiteral("Calibri")))
        << qPrintable(fonts.join(u','));
    // Unlike a save, a successful print ends without any notice.
    EXPECT_TRUE(platform::checks::noMessages(services));
}

// A machine without a printer is ordinary: the user is told and may have the
// same pages as a PDF in Liste instead, opened once written.
TEST_F(CollectionListWindowTest, WithoutAPrinterTheListIsOfferedAsAPdf)
{
    services.setNoPrinter();
    control<QRadioButton>("Optiongroup1", "Option2")->click();
    services.answerNextMessage(Answer::No);
    control<QPushButton>("cmdOk")->click();
    // An assertion, not an expectation, because front() on an empty list would be undefined.
    ASSERT_EQ(services.messages().size(), 1u);
    const platform::ScriptedServices::Message& warning = services.messages().front();
    EXPECT_EQ(warning.icon, MessageIcon::Warning);
    EXPECT_EQ(warning.buttons, MessageButtons::YesNo);
    // With no name typed, the file is called "elenco" with the day and a running number.
    EXPECT_EQ(warning.text, QStringLiteral("Nessuna stampante è installata o disponibile.\n\n"
                                           "Salvare la stampa come file PDF?\nListe\\elenco 2025-03-10 1.pdf"));
    // Declined: nothing is written and the list may still be printed.
    EXPECT_FALSE(QFile::exists(listFile(QStringLiteral("elenco 2025-03-10 1.pdf"))));
    EXPECT_EQ(control<QPushButton>("cmdAnnulla")->text().trimmed(), QStringLiteral("Annulla"));
    EXPECT_TRUE(services.openedUrls().isEmpty());

    // Accepted, by a click on the real box's "Sì": the PDF holds the printed lines.
    services.forget();
    {
        // The click on OK does not return while the box is open; the timer in RealBoxes finds and
        // answers it from inside the box's event loop. The end of the block gives the messages
        // back to the scripted services.
        windowtest::RealBoxes boxes(services, windowtest::BoxAnswer::Click, QStringLiteral("Sì"));
        control<QPushButton>("cmdOk")->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.shown().front().buttons, (QStringList{QStringLiteral("Sì"), QStringLiteral("No")}));
    }
    const QString pdf = listFile(QStringLiteral("elenco 2025-03-10 1.pdf"));
    ASSERT_EQ(services.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(pdf)});
    EXPECT_TRUE(testkit::isWholePdf(pdf));
    // Only reading the text needs the Linux tools; the check that the PDF is whole runs
    // everywhere.
    if (testkit::kLinuxToolsRun) {
        EXPECT_TRUE(testkit::readPdfLayoutText(pdf).contains(QStringLiteral("Chambéry Mont Revard")));
    }
    EXPECT_EQ(control<QPushButton>("cmdAnnulla")->text(), QStringLiteral("Chiudi"));
    services.forget();

    // Escape on the real box answers No; Return its default, Yes, and a second
    // PDF of the day takes the next number, the first one left as it was.
    const QByteArray first = testkit::contentOf(pdf);
    {
        windowtest::RealBoxes boxes(services, windowtest::BoxAnswer::Escape);
        control<QPushButton>("cmdOk")->click();
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    // Escape counted as No, so the number 2 is still free for the next attempt.
    EXPECT_FALSE(QFile::exists(listFile(QStringLiteral("elenco 2025-03-10 2.pdf"))));
    {
        windowtest::RealBoxes boxes(services, windowtest::BoxAnswer::Return);
        control<QPushButton>("cmdOk")->click();
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_TRUE(QFile::exists(listFile(QStringLiteral("elenco 2025-03-10 2.pdf"))));
    EXPECT_EQ(testkit::contentOf(pdf), first);
    services.forget();
}

// A printer that cannot start the job is told in Italian, never through the
// error report, and the PDF offered takes the name typed for the list.
TEST_F(CollectionListWindowTest, APrinterThatCannotStartIsToldAndThePdfTakesTheTypedName)
{
    // The name can be typed only while the file destination shows its box. Switching to the
    // printer hides the box but must keep its text, which later names the PDF.
    control<QRadioButton>("Optiongroup1", "Option1")->click();
    control<QLineEdit>("Text1")->setText(QStringLiteral("raccolte 2024"));
    control<QRadioButton>("Optiongroup1", "Option2")->click();
    // The folder "manca" is never created, so the printer cannot open its output file.
    const QString unwritable = folder.file(QStringLiteral("manca/stampa.pdf"));
    services.answerNextPrinterDialog(true, [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(unwritable);
    });
    control<QPushButton>("cmdPrinter")->click();
    // Accepts the PDF offered in the same message that reports the failure, which is why a single
    // message is expected.
    services.answerNextMessage(Answer::Yes);
    control<QPushButton>("cmdOk")->click();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.messages().front().text.startsWith(
        QStringLiteral("Il file PDF \"%1\" non si può scrivere.").arg(QDir::toNativeSeparators(unwritable))))
        << qPrintable(services.messages().front().text);
    EXPECT_TRUE(services.messages().front().text.endsWith(QStringLiteral("Liste\\raccolte 2024.pdf")));
    const QString pdf = listFile(QStringLiteral("raccolte 2024.pdf"));
    EXPECT_TRUE(testkit::isWholePdf(pdf));
    if (testkit::kLinuxToolsRun) {
        EXPECT_TRUE(testkit::readPdfLayoutText(pdf).contains(QStringLiteral("Abax parallelus")));
    }
    EXPECT_EQ(services.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(pdf)});
    // No partial file may remain beside the finished PDF.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

TEST_F(CollectionListWindowTest, AFilterTextTheListsCannotHoldIsRefusedAndStaysInItsBox)
{
    services.answerNextMessage(Answer::Ok);
    auto* words = control<QLineEdit>("txtLocal");
    typeFilter(words, QStringLiteral("Łódź"));
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages().front().icon, MessageIcon::Warning);
    // The message names the first letter that cannot be held; the ó after it exists in Latin-1,
    // the Ł does not.
    EXPECT_TRUE(services.messages().front().text.contains(QStringLiteral("\"Ł\"")));
    EXPECT_EQ(words->text(), QStringLiteral("Łódź"));
    EXPECT_EQ(QApplication::focusWidget(), words);
    // The refused text stays visible but is not applied: all four lots remain selected and the
    // filter description is empty.
    EXPECT_EQ(count(), QStringLiteral("4"));
    EXPECT_EQ(list->filters(), QString());
}

} // namespace

namespace {

// VARDELIO_SCREENSHOTS=<folder> test_windows --gtest_filter=*Screenshot*
// The print preview of a collection list, in Italian as the program shows it.
TEST_F(CollectionListWindowTest, Screenshot)
{
    // Hides the fixture's member of the same name: the pictures go to the folder given by the
    // environment, not to the temporary data of the test.
    const QByteArray folder = qgetenv("VARDELIO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VARDELIO_SCREENSHOTS not set";
    // Installed before the dialogs are made, since they fetch their captions while being built.
    QTranslator* italian = platform::installItalianTranslations();
    ASSERT_NE(italian, nullptr);
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer);
        const QStringList lines = {QStringLiteral("Carabus italicus"), QStringLiteral("\tITA Piemonte TO Torino Parco del Valentino"),
                                   QStringLiteral("\t3 es. leg. M. Rossi"), QString(),
                                   QStringLiteral("Abax parallelus"), QStringLiteral("\tITA Lombardia BG Bergamo")};
        // The preview has no pages of its own: it emits this signal whenever it needs them, and
        // the lines are drawn on the printer it passes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
            output::printListLines(*target, lines, output::listFont(output::ListFace::Calibri));
        });
        preview.resize(900, 640);
        preview.show();
        // Ten short turns of the event loop let the preview lay out and paint itself before it is
        // grabbed.
        for (int i = 0; i < 10; ++i)
            QTest::qWait(10);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Anteprima di stampa"));
        EXPECT_TRUE(preview.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/anteprima_stampa.png")));
        // Its print button leads to the print dialog, in Italian too.
        QPrintDialog printing(&printer);
        // show() rather than exec(), which would block here until someone closed the dialog.
        printing.show();
        for (int i = 0; i < 10; ++i)
            QTest::qWait(10);
        EXPECT_EQ(printing.windowTitle(), QStringLiteral("Stampa"));
        EXPECT_TRUE(printing.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/dialogo_stampa.png")));
    }
    // The inner block has already destroyed both dialogs and the printer, so nothing on screen
    // still depends on the translator. It is taken out of the application before being deleted.
    QCoreApplication::removeTranslator(italian);
    delete italian;
}

} // namespace
