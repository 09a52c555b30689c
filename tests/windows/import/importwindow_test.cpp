// The import window over a main window: the file chosen, the columns mapped
// and remembered, the preview, one import that Ctrl+Z takes back whole, and
// bad files refused through the real message box.
#include "windows/import/importwindow.h"

#include "../realboxes.h"
#include "../window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

namespace windowtest {
namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

class ImportWindowTest : public WindowTest {
protected:
    // The file is closed when the function returns, so its bytes are complete before a test hands
    // the path to the window.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.file(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Shown without its own modal loop, so the test keeps control. The events are processed so
    // that the window is laid out before the mouse clicks.
    std::unique_ptr<windows::ImportWindow> openImport()
    {
        auto importing = std::make_unique<windows::ImportWindow>(window->session(), services, window.get());
        importing->show();
        QCoreApplication::processEvents();
        return importing;
    }

    // The path is queued first, because the click itself asks the services for a file. The file is
    // read and checked within that same click.
    void chooseFile(windows::ImportWindow& importing, const QString& path)
    {
        services.answerNextOpenFile(path);
        QTest::mouseClick(find<QPushButton>(&importing, {"cmdScegli"}), Qt::LeftButton);
    }

    int liveLots() { return int(window->session().tables().collez().select({}).size()); }

    // Two rows with their dates in different forms, and a third whose taxon is not in the
    // checklist but resembles one that is. Tests replace the first header with "taxon", which is
    // the only place where "Specie" occurs.
    static constexpr const char kLots[] = "Specie;Località;Data;Note\n"
                                          "Carabus italicus;Bosco Nero;2019-06-12;una\n"
                                          "Nebria brevicollis;Fosso;12/06/2019;due\n"
                                          "Carabus italianus;Prato;;tre\n";
};

// Follows one import from the file to the undo: columns matched by header, the preview, the write,
// Ctrl+Z, and the mapping offered the next time.
TEST_F(ImportWindowTest, ImportsTheReadyRowsAsOneChangeThatCtrlZTakesBack)
{
    // Taken before the import, so that the undo can be compared with the files byte by byte and
    // not just by value.
    const QByteArray italianBefore = tableFileBytes(folder.path(), "carabidae");
    const QByteArray worldBefore = tableFileBytes(folder.path(), "wcarabidae");
    auto importing = openImport();
    chooseFile(*importing, writeFile("lotti.csv", QByteArray(kLots).replace("Specie", "taxon")));

    auto* mapping = find<QTableWidget>(importing.get(), {"grdColonne"});
    ASSERT_EQ(mapping->rowCount(), 4);
    EXPECT_EQ(find<QComboBox>(importing.get(), {"cmbCampo1"})->currentText(), QStringLiteral("Taxon"));
    // The "Note" header matches no field by itself, so the column starts out not imported; the
    // test gives it a field further down.
    EXPECT_EQ(find<QComboBox>(importing.get(), {"cmbCampo4"})->currentText(), QStringLiteral("(non importata)"));
    auto* preview = find<QTableView>(importing.get(), {"grdAnteprima"});
    ASSERT_EQ(preview->model()->rowCount(), 3);
    // Preview rows count from zero without the header: row 2 is the third row of data, which the
    // report below calls "Riga 4" because it counts the header line too.
    EXPECT_EQ(preview->model()->index(2, 1).data().toString(), QStringLiteral("rifiutata"));
    EXPECT_TRUE(preview->model()->index(2, 2).data().toString().contains(QStringLiteral("forse: Carabus italicus")));
    EXPECT_EQ(find<QLabel>(importing.get(), {"lblRiepilogo"})->text(),
              QStringLiteral("Righe pronte: 2; con avvisi: 0; rifiutate: 1."));
    EXPECT_EQ(liveLots(), 0); // nothing written before "Importa"

    // The notes column given to the details: the preview follows.
    choose(find<QComboBox>(importing.get(), {"cmbCampo4"}), QStringLiteral("Dettagli sulla località"));
    EXPECT_EQ(preview->model()->index(0, 7).data().toString(), QStringLiteral("una"));

    // Queued before the click, since the message is shown and answered while the click is still
    // being handled.
    services.answerNextMessage(Answer::Ok);
    QTest::mouseClick(find<QPushButton>(importing.get(), {"cmdImporta"}), Qt::LeftButton);
    ASSERT_FALSE(services.messages().empty());
    EXPECT_EQ(services.messages().back().icon, MessageIcon::Information);
    EXPECT_TRUE(services.messages().back().text.startsWith(QStringLiteral("Sono stati importati 2 lotti.\n"
                                                                          "Le 1 righe non importate, con i motivi, sono "
                                                                          "elencate nel file Liste/importazione_20250310_100000.txt.")))
        << services.messages().back().text.toStdString();
    EXPECT_FALSE(importing->isVisible());
    // Three rows less the refused one: a bad row is left out and reported, and does not hold back
    // the others.
    EXPECT_EQ(liveLots(), 2);
    QFile report(folder.file(QStringLiteral("Liste/importazione_20250310_100000.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(report.readAll()).contains(QStringLiteral("Riga 4: il taxon «Carabus italianus»")));
    // Importing a lot also marks its taxon as held, in the Italian and in the world table alike.
    // The undo has to take back both.
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_TRUE(stored("wcarabidae", QStringLiteral("italicus"), "in_coll").toBool());

    // The import window goes first, and the main window is made active with the focus on its grid,
    // so that the shortcut reaches the main window.
    importing.reset();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    grid(italianPage())->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // One Ctrl+Z removes both lots: the import counts as a single change.
    EXPECT_EQ(liveLots(), 0);
    EXPECT_EQ(services.currentNotice(), QStringLiteral("Annullato: Importazione di 2 lotti"));
    EXPECT_EQ(tableFileBytes(folder.path(), "carabidae"), italianBefore);
    EXPECT_EQ(tableFileBytes(folder.path(), "wcarabidae"), worldBefore);

    // The mapping chosen is what the same headers get next time.
    auto again = openImport();
    // A different file name with the same headers: the mapping is remembered by headers, and it
    // outlives the undo. Otherwise the fourth column would again be "(non importata)".
    chooseFile(*again, writeFile("ancora.csv", QByteArray(kLots).replace("Specie", "taxon")));
    EXPECT_EQ(find<QComboBox>(again.get(), {"cmbCampo4"})->currentText(), QStringLiteral("Dettagli sulla località"));
}

TEST_F(ImportWindowTest, HoldingsMarkTheTaxaHeldAddingToWhatIsAlreadyThere)
{
    auto importing = openImport();
    // The kind of import is chosen before the file, so the file is checked as holdings from the
    // start.
    QTest::mouseClick(find<QRadioButton>(importing.get(), {"optPossesso"}), Qt::LeftButton);
    auto* held = find<QComboBox>(importing.get(), {"cmbGiaPosseduti"});
    ASSERT_TRUE(held->isEnabled());
    EXPECT_EQ(held->currentText(), QStringLiteral("aggiungi"));
    chooseFile(*importing, writeFile("possesso.csv", "taxon;totale;scatola\nCarabus italicus;4;A7\nNebria brevicollis;2;\n"));
    auto* preview = find<QTableView>(importing.get(), {"grdAnteprima"});
    ASSERT_EQ(preview->model()->rowCount(), 2);
    EXPECT_EQ(preview->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("N° es."));
    EXPECT_EQ(preview->model()->index(0, 6).data().toString(), QStringLiteral("4"));
    // The taxon may already have a number, and the file's 2 is added to it: a blank gives 2, a 3
    // would give 5. The preview must show the same sum that is stored later.
    const QString before = stored("carabidae", QStringLiteral("brevicollis"), "numero").toString().trimmed();
    const QString expected = before.isEmpty() ? QStringLiteral("2") : QString::number(before.toInt() + 2);
    EXPECT_EQ(preview->model()->index(1, 6).data().toString(), expected);

    services.answerNextMessage(Answer::Ok);
    QTest::mouseClick(find<QPushButton>(importing.get(), {"cmdImporta"}), Qt::LeftButton);
    EXPECT_EQ(services.messages().back().text,
              QStringLiteral("È stato importato il possesso di 2 taxa.\nCtrl+Z annulla l'intera importazione."));
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "posiz").toString().trimmed(), QStringLiteral("A7"));
    // The number is read from the world table and the position from the Italian one, so both are
    // seen to receive the import.
    EXPECT_EQ(stored("wcarabidae", QStringLiteral("italicus"), "numero").toString().trimmed(), QStringLiteral("4"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("brevicollis"), "numero").toString().trimmed(), expected);
    // Holdings change the taxa only; no lot is created for them.
    EXPECT_EQ(liveLots(), 0);
}

TEST_F(ImportWindowTest, BadFilesAreRefusedThroughTheRealBoxAndNothingIsWritten)
{
    // An empty file, a header without rows, and a broken archive. The explicit length 15 of the
    // last one is needed because its bytes contain zeros, at the first of which a plain C string
    // would end.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } files[] = {
        {"vuoto.csv", QByteArray(), "Il file è vuoto: non c'è nulla da importare."},
        {"intestazioni.csv", QByteArray("taxon;data\n"),
         "Il file contiene solo la riga delle intestazioni: non ci sono dati da importare."},
        {"danneggiato.zip", QByteArray("PK\x03\x04\x14\x00\x00\x00garbage", 15),
         "Il file zip è danneggiato o non è un archivio zip."},
    };
    // Each of the three files is tried with each way of closing the box, nine passes in all,
    // because the keyboard must dismiss the warning as a click does.
    for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape})
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.name) + ", " + toString(answer));
            // A new window for each pass, so that nothing left by the previous file can affect the
            // result.
            auto importing = openImport();
            RealBoxes boxes(services, answer);
            chooseFile(*importing, writeFile(f.name, f.bytes));
            // An assertion, because the lines below read the first box and need it to exist.
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(boxes.shown()[0].title, windows::ImportWindow::caption());
            EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(f.says));
            EXPECT_TRUE(importing->isVisible());
            EXPECT_FALSE(find<QPushButton>(importing.get(), {"cmdImporta"})->isEnabled());
        }
    EXPECT_EQ(liveLots(), 0);
}

TEST_F(ImportWindowTest, AnnullaStopsTheCheckOfALongFileBeforeAnythingIsWritten)
{
    // Enough rows for the check to be still running when the queued click on Annulla arrives.
    QByteArray lots("taxon;localita\n");
    for (int i = 0; i < 5000; ++i)
        lots += "Carabus italicus;Bosco " + QByteArray::number(i) + "\n";
    auto importing = openImport();
    bool progressShown = false;
    // chooseFile() does not return until the check ends, so the click has to be queued before it.
    // It runs when the check lets events through. With the window as context, the timer is dropped
    // if the window is destroyed first.
    QTimer::singleShot(0, importing.get(), [&] {
        progressShown = find<QProgressBar>(importing.get(), {"barAvanzamento"})->isVisible();
        // The mapping is locked while the rows are being checked against it, and must be usable
        // again after the stop.
        EXPECT_FALSE(find<QTableWidget>(importing.get(), {"grdColonne"})->isEnabled());
        QTest::mouseClick(find<QPushButton>(importing.get(), {"cmdAnnulla"}), Qt::LeftButton);
    });
    chooseFile(*importing, writeFile("lunghi.csv", lots));
    // Also proves that the timer ran during the check: otherwise the flag would still be false.
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(importing->isVisible()); // the first Annulla stops the check, the window stays
    EXPECT_EQ(find<QLabel>(importing.get(), {"lblRiepilogo"})->text(),
              QStringLiteral("Verifica interrotta: nulla è stato importato."));
    // Rows already checked are dropped as well, so a partial result can be neither seen nor
    // imported.
    EXPECT_EQ(find<QTableView>(importing.get(), {"grdAnteprima"})->model()->rowCount(), 0);
    EXPECT_FALSE(find<QPushButton>(importing.get(), {"cmdImporta"})->isEnabled());
    EXPECT_TRUE(find<QTableWidget>(importing.get(), {"grdColonne"})->isEnabled());
    EXPECT_EQ(liveLots(), 0);
}

TEST_F(ImportWindowTest, TheMenuOpensTheWindowAndAnnullaClosesItWithoutWriting)
{
    QAction* entry = window->findChild<QAction*>(QStringLiteral("Importa"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Importa dati di raccolta"));
    bool opened = false;
    // Queued before trigger(), which blocks in the modal window until the lambda closes it.
    QTimer::singleShot(0, [&] {
        auto* importing = qobject_cast<windows::ImportWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(importing, nullptr);
        opened = true;
        // Loads the path directly, without the file chooser. The check is over when load()
        // returns, so Annulla now closes the window instead of stopping a check.
        importing->load(writeFile("lotti.csv", QByteArray(kLots).replace("Specie", "taxon")));
        QTest::mouseClick(find<QPushButton>(importing, {"cmdAnnulla"}), Qt::LeftButton);
    });
    entry->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(liveLots(), 0);
}

} // namespace
} // namespace windowtest
