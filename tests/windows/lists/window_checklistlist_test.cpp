/*
 * Opens the list window over the main window's session, ticks its boxes as a user would, and
 * compares the text files, printed pages and messages that come out. Two tests go through the save
 * buttons of the grid pages, where the window is modal and has to be handled from a timer; the
 * others build it directly with openList() and keep hold of it. Answers to messages are queued in
 * the services before the click that raises them.
 */
#include "windows/window_fixture.h"

#include "windows/lists/checklistlistwindow.h"
#include "windows/checklist/italianpage.h"
#include "windows/checklist/notebox.h"
#include "windows/checklist/worldpage.h"
#include "windows/support/help/contexthelp.h"
#include "testkit/pdfreader.h"
#include "testkit/listfiles.h"
#include "testkit/linuxtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

// The first line of a new file: a line break, then the user's name filled with spaces to 50
// characters, so 39 of them after these 11.
const QByteArray kUserLine = "\r\n" + QByteArray("Mario Rossi").leftJustified(50);

// Adds the list window to the fixture that already provides the main window, its pages, the
// scratch folder and the services.
class ChecklistListWindowTest : public windowtest::WindowTest {
protected:
    void TearDown() override
    {
        // Qt deletes children along with their parent, so a list still held here when the main
        // window goes would be deleted twice.
        list.reset(); // before the main window, its parent
        WindowTest::TearDown();
    }

    // Uses show() and not a modal loop, so the test keeps control and can still read the window's
    // result after it has closed. A failed ASSERT leaves this helper, not the test.
    void openList(int page)
    {
        list = std::make_unique<windows::ChecklistListWindow>(window->session(), page, window.get());
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    template <typename T = QWidget>
    T* control(const char* name) { return list->findChild<T*>(QString::fromLatin1(name)); }
    void chooseOutput(const char* option) { control<QRadioButton>(option)->click(); }
    // The order follows the window: the name field is hidden and OK is disabled until an output is
    // chosen.
    void saveAs(const QString& name)
    {
        chooseOutput("Option1");
        control<QLineEdit>("Text1")->setText(name);
        control<QPushButton>("cmdOk")->click();
    }
    QString listFile(const QString& name) const { return QDir(folder.path()).filePath(QStringLiteral("Liste/") + name); }

    std::unique_ptr<windows::ChecklistListWindow> list;
};

TEST_F(ChecklistListWindowTest, TheSaveButtonOfEachGridPageOpensTheListOfThatPage)
{
    // Pairs each page with the checklist whose rows its list must count.
    const struct {
        QWidget* page;
        const model::Checklist* checklist;
    } pages[] = {
        {italianPage(), &window->session().italian()},
        {worldPage(), &window->session().world()},
    };
    for (const auto& p : pages) {
        auto* save = in<QPushButton>(p.page, "cmdSave");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), QStringLiteral("Salva elenco"));
        EXPECT_EQ(save->toolTip(), QStringLiteral("Salva o stampa l'elenco visualizzato in un file di testo"));
        bool seen = false;
        // Queued before the click, because the click does not return while the dialog is open; the
        // timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<windows::ChecklistListWindow*>(QApplication::activeModalWidget());
            // A failure here returns from the lambda alone. The flag stays false, and the check
            // after the click reports it again.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->objectName(), QStringLiteral("SalvaElenco"));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Salva/Stampa elenco"));
            EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
            EXPECT_EQ(dialog->property(windows::ContextHelp::kTopicProperty).toInt(), 22);
            // The list has one row that does not count as an entry, hence the 1 taken off.
            EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblTotale"))->text(),
                      QStringLiteral("(%1)").arg(p.checklist->list().rowCount() - 1));
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cmbOrdina"))->currentText(),
                      QStringLiteral("1. genere+specie"));
            // Closing the dialog ends its loop and lets the click on the save button return.
            dialog->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        });
        p.page->window()->activateWindow();
        pageframe1()->setCurrentWidget(p.page);
        save->click();
        EXPECT_TRUE(seen);
    }
    // Opening the window is enough to create the folder, as both dialogs were cancelled.
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("Liste")));
    EXPECT_TRUE(platform::checks::noMessages(services));
}

TEST_F(ChecklistListWindowTest, ANoteBeingTypedIsWrittenBeforeTheListOpensAndARefusedOneKeepsItClosed)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    auto* note = in<windows::NoteBox>(italianPage(), "Edit1");
    auto* save = in<QPushButton>(italianPage(), "cmdSave");
    // Reads the note from the table itself, not from the box, so it tells what has really been
    // stored.
    const auto storedNote = [&] {
        const dbf::Table& t = window->session().tables().carabidae();
        return t.memoText(window->session().italian().currentTableRow(), t.requireField(u"collnote"));
    };
    note->setPlainText(QStringLiteral("sotto i sassi"));
    int opened = 0;
    // Does nothing if no list is open; otherwise it counts the dialog, checks that the note was
    // stored before the dialog appeared, and closes it.
    const auto closeList = [&] {
        if (auto* dialog = qobject_cast<windows::ChecklistListWindow*>(QApplication::activeModalWidget())) {
            ++opened;
            EXPECT_EQ(storedNote(), QStringLiteral("sotto i sassi"));
            dialog->reject();
        }
    };
    QTimer::singleShot(0, closeList);
    save->click();
    EXPECT_EQ(opened, 1);

    services.answerNextMessage(Answer::Ok);
    // The sign "♂" is what the table refuses. The window reports it in one message, for which the
    // answer is queued above.
    note->setPlainText(QStringLiteral("3♂"));
    QTimer::singleShot(0, closeList);
    save->click();
    // With no dialog there is no inner loop to run the timer. Running it here gives closeList its
    // chance, so an unchanged count really means the list stayed closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1) << "a note the table refuses keeps the list closed";
    EXPECT_EQ(services.messages().size(), 1u);
    // The refusal loses nothing: the table keeps the earlier note and the box keeps the typed text
    // for the user to correct.
    EXPECT_EQ(storedNote(), QStringLiteral("sotto i sassi"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("3♂"));
}

TEST_F(ChecklistListWindowTest, SavingWritesTheShownListIntoListeTellsItOpensItAndCloses)
{
    openList(1);
    auto* ok = control<QPushButton>("cmdOk");
    // No output is chosen when the window opens, so there is nothing to confirm yet.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(control("Text1")->isHidden());
    chooseOutput("Option1");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(control("Text1")->isVisible());
    EXPECT_TRUE(control("lblTotale")->isHidden());
    services.answerNextMessage(Answer::Ok);
    // The space in the name becomes an underscore, both in the file name and in the heading inside
    // the file.
    saveAs(QStringLiteral("mia lista"));

    EXPECT_TRUE(platform::checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok, QString(),
                                                QStringLiteral("Lista salvata sul file\nListe\\mia_lista.txt")));
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls().front(), QUrl::fromLocalFile(listFile(QStringLiteral("mia_lista.txt"))));
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_FALSE(list->isVisible());
    // Line breaks stand before each line and not after it, so the file begins with one and ends
    // with the space after the last name. This is what lets a second list be appended directly.
    EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("mia_lista.txt"))),
              kUserLine + "\r\nmia_lista\r\n------------------------"
                          "\r\nCarabus (Orinocarabus) alysidotus \r\nCarabus italicus \r\nCicindela campestris "
                          "\r\nNebria brevicollis \r\nNebria fontinalis ");
}

TEST_F(ChecklistListWindowTest, AnExistingFileIsOverwrittenAppendedToOrLeftAsItWas)
{
    const QByteArray old = "\r\nvecchio";
    const QByteArray list5 = "\r\nCarabus (Orinocarabus) alysidotus \r\nCarabus italicus \r\nCicindela campestris "
                             "\r\nNebria brevicollis \r\nNebria fontinalis ";
    // Yes writes a complete new file with user, name and rule. No keeps the old bytes and adds
    // just the rule and the list. Cancel writes nothing and leaves the window open.
    const struct {
        Answer answer;
        QByteArray content;
        bool closes;
    } cases[] = {
        {Answer::Yes, kUserLine + "\r\nscambi\r\n------------------------" + list5, true},
        {Answer::No, old + "\r\n------------------------" + list5, true},
        {Answer::Cancel, old, false},
    };
    QDir(folder.path()).mkpath(QStringLiteral("Liste"));
    for (const auto& c : cases) {
        // Each case starts from an empty record, the same old file and a new window, since a
        // successful save closes the window.
        services.forget();
        QFile file(listFile(QStringLiteral("scambi.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(old);
        file.close();
        openList(1);
        services.answerNextMessage(c.answer);
        // A save that goes through also shows a notice, which needs a second answer after the one
        // to the question.
        if (c.closes)
            services.answerNextMessage(Answer::Ok);
        saveAs(QStringLiteral("scambi"));
        const auto& question = services.messages().front();
        EXPECT_EQ(question.icon, MessageIcon::Information);
        EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(question.title, QStringLiteral("Attenzione"));
        EXPECT_EQ(question.text, QStringLiteral("Il file Liste\\scambi.txt\n esiste già: lo sovrascrivo?\n\n"
                                                "Scegliere [Sì] per sovrascriverlo, [No] per aggiungere \n"
                                                "la lista nel file esistente, [Annulla] per cambiare nome"));
        EXPECT_EQ(testkit::contentOf(listFile(QStringLiteral("scambi.txt"))), c.content) << platform::toString(c.answer).toStdString();
        EXPECT_EQ(list->isVisible(), !c.closes);
        EXPECT_EQ(services.openedUrls().size(), c.closes ? 1 : 0);
        // After Cancel the user is back in the name field with the name still there, ready to
        // change it.
        if (!c.closes) {
            EXPECT_EQ(QApplication::focusWidget(), control("Text1"));
            EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("scambi"));
        }
    }
}

TEST_F(ChecklistListWindowTest, ANameThatWouldLeaveListeIsRefusedAndNothingIsWritten)
{
    openList(1);
    services.answerNextMessage(Answer::Ok);
    saveAs(QStringLiteral("../fuori"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages().front().icon, MessageIcon::Warning);
    EXPECT_EQ(services.messages().front().title, QStringLiteral("Attenzione"));
    EXPECT_TRUE(services.messages().front().text.contains(QStringLiteral("cartella Liste")));
    // The name would resolve to the folder above Liste, so that is where a stray file is looked
    // for.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("fuori.txt"))));
    EXPECT_TRUE(QDir(QDir(folder.path()).filePath(QStringLiteral("Liste"))).isEmpty());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("../fuori"));
    EXPECT_TRUE(services.openedUrls().isEmpty());
}

TEST_F(ChecklistListWindowTest, PrintingSendsTheUserTheRuleAndTheAlignedLinesToTheChosenPrinter)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    openList(1);
    chooseOutput("Option2");
    EXPECT_TRUE(control("Text1")->isHidden());
    EXPECT_TRUE(control("lblTotale")->isVisible());
    auto* printer = control<QPushButton>("cmdPrinter");
    ASSERT_TRUE(printer->isEnabled());
    const QString pdf = folder.file(QStringLiteral("stampa.pdf"));
    // Captures by reference, which holds because the callback runs during the click on the printer
    // button below, while the path still exists.
    services.answerNextPrinterDialog(true, [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    printer->click();
    control<QCheckBox>("chkSubfam")->setChecked(true);
    control<QPushButton>("cmdOk")->click();

    EXPECT_FALSE(list->isVisible());
    const QString text = testkit::readPdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Mario Rossi"))) << qPrintable(text);
    // On paper the rule is 38 dashes long, against 24 in the file, and the list's name is left
    // out.
    EXPECT_TRUE(text.contains(QString(38, u'-') + u'\n'));
    EXPECT_FALSE(text.contains(QStringLiteral("mia_lista")));
    // The subfamily goes on paper even without counts, the columns aligned in a fixed face.
    const auto lineWith = [&](const QString& words) {
        // Returns the first line that contains the words, or an empty string, on which the checks
        // below fail.
        for (const QString& line : text.split(u'\n'))
            if (line.contains(words))
                return line;
        return QString();
    };
    const QString alysidotus = lineWith(QStringLiteral("alysidotus"));
    const QString italicus = lineWith(QStringLiteral("italicus"));
    EXPECT_TRUE(alysidotus.contains(QRegularExpression(QStringLiteral("Carabinae Carabus \\(Orinocarabus\\) +alysidotus"))))
        << qPrintable(text);
    EXPECT_TRUE(italicus.contains(QRegularExpression(QStringLiteral("Carabinae Carabus +italicus"))));
    // One name has a subgenus and the other has none, yet both epithets must start in the same
    // column.
    EXPECT_EQ(alysidotus.indexOf(QStringLiteral("alysidotus")), italicus.indexOf(QStringLiteral("italicus")));
    const QStringList fonts = testkit::readPdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    // Either face is accepted, since which of the two is installed depends on the machine.
    EXPECT_TRUE(fonts.front().startsWith(QStringLiteral("LiberationMono")) || fonts.front().startsWith(QStringLiteral("CourierNew")))
        << qPrintable(fonts.join(u','));
    EXPECT_TRUE(platform::checks::noMessages(services));
}

// Without a printer the window stays open until the list is printed or saved as a PDF.
TEST_F(ChecklistListWindowTest, WithoutAPrinterTheWindowClosesOnlyOnceThePdfIsWritten)
{
    services.setNoPrinter();
    openList(1);
    // The name is typed under the file option before switching to printing. It is kept, and the
    // PDF is named after it.
    chooseOutput("Option1");
    control<QLineEdit>("Text1")->setText(QStringLiteral("mia lista"));
    chooseOutput("Option2");
    // Declining the PDF means nothing was put out, so the window must stay. The second click makes
    // the same offer again, hence two messages in all.
    services.answerNextMessage(Answer::No);
    control<QPushButton>("cmdOk")->click();
    EXPECT_TRUE(list->isVisible());
    services.answerNextMessage(Answer::Yes);
    control<QPushButton>("cmdOk")->click();
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_TRUE(services.messages()[1].text.endsWith(QStringLiteral("Liste\\mia_lista.pdf")));
    EXPECT_TRUE(testkit::isWholePdf(listFile(QStringLiteral("mia_lista.pdf"))));
    if (!testkit::kLinuxToolsRun)
        return;
    const QString text = testkit::readPdfLayoutText(listFile(QStringLiteral("mia_lista.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mario Rossi"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("italicus")));
}

TEST_F(ChecklistListWindowTest, TheExchangeAndCountBoxesEnableEachOther)
{
    // Without any offer the exchange-only box stays off.
    openList(1);
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("(0)"));
    EXPECT_FALSE(control("ChkSoloScambi")->isEnabled());
    // Closed before the table is changed, because the new offer is checked on a window opened
    // afterwards.
    list.reset();

    dbf::Table& carabidae = window->session().tables().carabidae();
    // A single species gets an offer of 2. The label then reads "(1)", so it counts the species
    // offered and not the specimens.
    for (int r = 0; r < carabidae.rowCount(); ++r)
        if (carabidae.row(r).trimmed(carabidae.requireField(u"specie")) == QLatin1String("brevicollis"))
            carabidae.setValue(r, QStringLiteral("offer"), QStringLiteral("2"));
    openList(1);
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("(1)"));
    auto* held = control<QCheckBox>("chkInColl");
    auto* number = control<QCheckBox>("chkNumero");
    auto* sexes = control<QCheckBox>("chkMF");
    auto* offer = control<QCheckBox>("chkOffer");
    auto* only = control<QCheckBox>("ChkSoloScambi");
    auto* offered = control<QCheckBox>("chkInclNum");
    EXPECT_FALSE(number->isEnabled());
    held->click();
    EXPECT_TRUE(number->isEnabled() && sexes->isEnabled());
    number->click();
    held->click(); // disabled again, ticked still
    EXPECT_FALSE(number->isEnabled());
    // The choice follows the tick, not whether the box can be used, so it stays on while the box
    // is disabled.
    EXPECT_TRUE(list->choices().number);

    ASSERT_TRUE(only->isEnabled());
    // Listing exchanges alone rules out the other four boxes: they are unticked and disabled, and
    // the box for the number offered becomes available instead.
    only->click();
    for (QCheckBox* box : {held, number, sexes, offer})
        EXPECT_TRUE(!box->isChecked() && !box->isEnabled()) << qPrintable(box->objectName());
    EXPECT_TRUE(offered->isEnabled());
    offered->click();
    // Going back frees all four boxes, the number and sexes ones included although the collection
    // box is now unticked, and it clears and disables the number offered.
    only->click();
    for (QCheckBox* box : {held, number, sexes, offer})
        EXPECT_TRUE(box->isEnabled()) << qPrintable(box->objectName());
    EXPECT_FALSE(offered->isEnabled() || offered->isChecked());
}

} // namespace
