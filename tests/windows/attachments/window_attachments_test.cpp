/*
 * Tests how documents are linked to a taxon, from the grid's document cell and from the
 * attachments window. Dialogs are never really answered by hand: a test queues the chosen file or
 * message answer in services, then acts, so the queuing has to come first. The outcome is checked
 * in three places that must agree: the docum marker in the carabidae row, the link and document
 * tables read through AttachmentStore, and what the grid or window shows. The tables are read back
 * after the attachments window has closed, since closing it is what drops documents with no links
 * left.
 */
#include "windows/window_fixture.h"

#include "output/attachments/taxondocument.h"
#include "output/attachments/attachmentstore.h"
#include "windows/attachments/attachmentswindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;
namespace checks = platform::checks;

// Offers two ways in, a click in the grid or a window built directly, and readers that go to the
// stored tables rather than trust what the screen shows.
class AttachmentTest : public windowtest::WindowTest {
protected:
    // Builds the path without creating anything. Attaching does not need the file to exist, so a
    // test calls writeFile first only where the file must really be there.
    QString inApp(const QString& relative) { return folder.file(relative); }

    // Makes the taxon current and clicks its document cell.
    void clickDocumentCell(const QString& taxon)
    {
        // The click position below is worked out from the grid's current row, so the taxon has to
        // be selected first.
        selectRow(italianPage(), taxon);
        windows::ChecklistGrid* g = grid(italianPage());
        const QModelIndex cell = g->model()->index(g->currentIndex().row(), model(italianPage())->columnOf("docum"));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    }

    // The taxon must have no document yet: once its marker is filled, the same click opens the
    // attachments window instead of asking for a file.
    void attachFromGrid(const QString& taxon, const QString& chosen)
    {
        // The click asks for the file before it returns, so the answer must already be waiting.
        services.answerNextOpenFile(chosen);
        clickDocumentCell(taxon);
    }

    // The marker on the taxon's own row, which decides what the cell offers. Trimming removes the
    // field's padding, so an empty marker compares equal to QString().
    QString docum(const QString& taxon) { return stored("carabidae", taxon, "docum").toString().trimmed(); }
    // The number that the link table keeps as idrecord; expected links are built from it instead
    // of from fixed numbers.
    qint64 idOf(const QString& taxon) { return stored("carabidae", taxon, "idcarab").toLongLong(); }
    QString cellToolTip(const QString& taxon)
    {
        // Asks the model directly, so the current row does not change.
        const int row = rowOf(italianPage(), taxon);
        return model(italianPage())->index(row, model(italianPage())->columnOf("docum")).data(Qt::ToolTipRole).toString();
    }

    // The links of the tables as pairs "idcarab:path", and the stored paths.
    QStringList links()
    {
        // Uses a store of its own on the folder, apart from the one an open attachments window
        // works with.
        output::AttachmentStore store(folder.path());
        QStringList out;
        const dbf::Table& pivot = store.pivot();
        // Joins the two tables by document number, skipping deleted rows on both sides. A link
        // with idrecord 7 and iddocum 3, and a document with idallegato 3 and path
        // Documenti\a.pdf, give "7:Documenti\a.pdf". A link whose document row is gone adds
        // nothing to the list.
        for (int r = 0; r < pivot.rowCount(); ++r)
            if (!pivot.isDeleted(r))
                for (int a = 0; a < store.allegati().rowCount(); ++a)
                    if (!store.allegati().isDeleted(a)
                        && store.allegati().value(a, u"idallegato") == pivot.value(r, u"iddocum"))
                        out << QStringLiteral("%1:%2").arg(pivot.value(r, u"idrecord").toLongLong())
                                   .arg(store.allegati().row(a).trimmed(store.allegati().requireField(u"documento")));
        return out;
    }
    // Reads the document table alone, so unlike links() it also shows a document that no taxon is
    // linked to.
    QStringList documents()
    {
        output::AttachmentStore store(folder.path());
        QStringList out;
        for (int a = 0; a < store.allegati().rowCount(); ++a)
            if (!store.allegati().isDeleted(a))
                out << store.allegati().row(a).trimmed(store.allegati().requireField(u"documento"));
        return out;
    }

    // The attachments window of the current taxon, as the leaf button opens it.
    struct Opened {
        // Held by pointer, so the store given to the window by reference keeps its address when
        // Opened is returned or moved.
        std::unique_ptr<output::AttachmentStore> store;
        std::unique_ptr<windows::AttachmentsWindow> window;
    };
    Opened openWindow(const QString& taxon)
    {
        // The window's title name and its links come from the checklist's current record, so the
        // taxon is made current before anything is built.
        selectRow(italianPage(), taxon);
        Opened opened;
        opened.store = std::make_unique<output::AttachmentStore>(folder.path());
        model::ItalianChecklist& italian = window->session().italian();
        // Built but not shown, so no modal loop starts and a test can call addDocument,
        // unlinkDocument and openDocument directly.
        opened.window = std::make_unique<windows::AttachmentsWindow>(
            *opened.store, italian, output::attachmentTaxonName(italian), QStringLiteral("ITA"), services);
        return opened;
    }
    // Keeps the window's order, so a position in this list is the index that unlinkDocument and
    // openDocument take.
    static QStringList shown(const windows::AttachmentsWindow& w)
    {
        QStringList paths;
        for (const output::LinkedDocument& d : w.documents())
            paths << d.documento;
        return paths;
    }
    void writeFile(const QString& relative)
    {
        // QFile does not create missing folders, so the parent folder is made first.
        QDir(folder.path()).mkpath(QFileInfo(inApp(relative)).path());
        QFile file(inApp(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("documento");
    }
};

TEST_F(AttachmentTest, AFileInDocumentiIsStoredRelativeAndTheCellTurnsIntoTheLeaf)
{
    EXPECT_EQ(cellToolTip(QStringLiteral("italicus")), QStringLiteral("Allega un documento relativo al taxon"));
    attachFromGrid(QStringLiteral("italicus"), inApp(QStringLiteral("Documenti/italicus.pdf")));
    EXPECT_EQ(docum(QStringLiteral("italicus")), QStringLiteral("Documenti\\italicus.pdf"));
    EXPECT_EQ(links(), QStringList{QStringLiteral("%1:Documenti\\italicus.pdf").arg(idOf(QStringLiteral("italicus")))});
    EXPECT_EQ(cellToolTip(QStringLiteral("italicus")), QStringLiteral("Visualizza il documento allegato"));
    EXPECT_TRUE(checks::noMessages(services));
    EXPECT_FALSE(window->session().edits().canUndo()); // attaching is not undone

    // A file outside the application folder keeps its full path; the same path is one document.
    attachFromGrid(QStringLiteral("brevicollis"), QStringLiteral("/altrove/carte/nota.txt"));
    // The second taxon picks a path that is already stored. It gets a link of its own but reuses
    // the document row, hence two documents and three links below.
    attachFromGrid(QStringLiteral("alysidotus"), QStringLiteral("/altrove/carte/nota.txt"));
    // Outside the application folder the path keeps the separators of the platform the test runs
    // on, while a path inside it is stored with backslashes everywhere.
    EXPECT_EQ(docum(QStringLiteral("brevicollis")), QDir::toNativeSeparators(QStringLiteral("/altrove/carte/nota.txt")));
    EXPECT_EQ(documents().size(), 2);
    EXPECT_EQ(links().size(), 3);
}

TEST_F(AttachmentTest, TheLeafOpensTheWindowOverTheTaxonsDocuments)
{
    attachFromGrid(QStringLiteral("italicus"), inApp(QStringLiteral("Documenti/a.pdf")));
    bool seen = false;
    // Queued before the click because the window is modal: the click does not return until it
    // closes, and this runs inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<windows::AttachmentsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Documenti ID %1 ITA").arg(idOf(QStringLiteral("italicus"))));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Allegati a Carabus italicus Dejean, 1826"));
        EXPECT_EQ(shown(*w), QStringList{QStringLiteral("Documenti\\a.pdf")});
        // Ends the modal loop; without it the click below would never return.
        w->findChild<QPushButton*>(QStringLiteral("cmdChiudi"))->click();
    });
    clickDocumentCell(QStringLiteral("italicus"));
    EXPECT_TRUE(seen);
    // The compaction text was shown at some point and has been cleared again by the time the click
    // returns.
    EXPECT_EQ(services.currentProgress(), QString());
    EXPECT_TRUE(services.progressTexts().contains(QStringLiteral("Compattazione allegati...")));
}

TEST_F(AttachmentTest, PathsOf120CharactersAreTakenAnd121Refused)
{
    const QString prefix = QStringLiteral("Documenti\\");
    // The limit counts the stored relative path, not the full one. The prefix has 10 characters
    // and .pdf has 4, so 106 letters make exactly 120, and 107 in the next name make 121.
    const QString fits = QString(120 - prefix.size() - 4, u'a') + QStringLiteral(".pdf");
    const QString over = QString(121 - prefix.size() - 4, u'b') + QStringLiteral(".pdf");

    attachFromGrid(QStringLiteral("italicus"), inApp(QStringLiteral("Documenti/") + fits));
    EXPECT_EQ(docum(QStringLiteral("italicus")), prefix + fits);
    services.answerNextMessage(Answer::Ok);
    attachFromGrid(QStringLiteral("brevicollis"), inApp(QStringLiteral("Documenti/") + over));
    EXPECT_TRUE(checks::lastMessageIs(
        services, MessageIcon::Information, MessageButtons::Ok,
        QStringLiteral("Errore: lunghezza del percorso 121 caratteri"),
        QStringLiteral("Il percorso con il nome del file nel PC è troppo lungo.\n") + prefix + over
            + QStringLiteral("\n\nCopiare il file nella cartella Documenti di Vardelio ed effettuare il collegamento "
                             "dalla nuova posizione.")));
    EXPECT_EQ(docum(QStringLiteral("brevicollis")), QString());

    // The same limit applies in the window, but with an empty title and a shorter message than
    // from the grid.
    Opened w = openWindow(QStringLiteral("brevicollis"));
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/") + over));
    services.answerNextMessage(Answer::Ok);
    w.window->addDocument();
    EXPECT_TRUE(checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok, QString(),
                                      QStringLiteral("Il nome del file nel PC è troppo lungo.\n") + prefix + over
                                          + u'\n'));
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/") + fits));
    w.window->addDocument();
    EXPECT_EQ(shown(*w.window), QStringList{prefix + fits});
    w.window->accept();
    w = {};
    // Both taxa are linked to the one path that fits; the refused one left no link behind.
    EXPECT_EQ(links().size(), 2);
}

TEST_F(AttachmentTest, ProgramsAndWebPagesAreRefusedInTheWindowButTakenFromTheGrid)
{
    // Mixed case shows that the ending is compared without regard to case.
    const char* endings[] = {"setup.exe", "SETUP.EXE", "pagina.htm", "Pagina.HTML", "run.Com", "x.php", "y.hTmL"};
    Opened w = openWindow(QStringLiteral("italicus"));
    for (const char* name : endings) {
        const QString chosen = QStringLiteral("/altrove/") + QString::fromLatin1(name);
        services.answerNextOpenFile(chosen);
        services.answerNextMessage(Answer::Ok);
        w.window->addDocument();
        EXPECT_TRUE(checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok, QString(),
                                          QStringLiteral("Tipo di allegato non consentito.\n") + chosen + u'\n'))
            << name;
    }
    EXPECT_TRUE(w.window->documents().empty());
    // Closing comes before the reset, while the window's store still exists; links() then reads
    // the tables with a fresh store.
    w.window->accept();
    w = {};
    EXPECT_TRUE(links().isEmpty());

    attachFromGrid(QStringLiteral("italicus"), QStringLiteral("/altrove/Pagina.HTML"));
    EXPECT_EQ(docum(QStringLiteral("italicus")), QDir::toNativeSeparators(QStringLiteral("/altrove/Pagina.HTML")));
}

// The collection's folder may go to Windows, where such a name opens a device.
TEST_F(AttachmentTest, ANameWindowsKeepsForADeviceIsRefusedFromTheWindowAndFromTheGrid)
{
    const QString told = QStringLiteral("è un nome che Windows riserva a un dispositivo");
    Opened w = openWindow(QStringLiteral("italicus"));
    // Windows reserves these names in any case and with any ending: the part before the first dot
    // counts, so nul.tar.gz is caught, and a space before the dot does not help Lpt1.
    for (const QString& chosen : {inApp(QStringLiteral("Documenti/CON.pdf")), QStringLiteral("/altrove/nul.tar.gz"),
                                  QStringLiteral("/altrove/Lpt1 .txt")}) {
        services.answerNextOpenFile(chosen);
        services.answerNextMessage(Answer::Ok);
        w.window->addDocument();
        // Guards the back() calls below, which are undefined on an empty list.
        ASSERT_FALSE(services.messages().empty());
        EXPECT_EQ(services.messages().back().icon, MessageIcon::Information);
        EXPECT_TRUE(services.messages().back().text.startsWith(
            QStringLiteral("Il file \"%1\" non può essere collegato: ").arg(QFileInfo(chosen).fileName())))
            << qPrintable(services.messages().back().text);
        EXPECT_TRUE(services.messages().back().text.contains(told));
    }
    EXPECT_TRUE(w.window->documents().empty());
    w.window->accept();
    w = {};

    services.answerNextMessage(Answer::Ok);
    attachFromGrid(QStringLiteral("italicus"), QStringLiteral("/altrove/aux.pdf"));
    EXPECT_TRUE(services.messages().back().text.contains(told));
    EXPECT_EQ(docum(QStringLiteral("italicus")), QString());
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(AttachmentTest, UnlinkingLeavesAnotherTaxonsLinkAndTheLastUnlinkTurnsTheCellBack)
{
    const QString shared = inApp(QStringLiteral("Documenti/comune.pdf"));
    attachFromGrid(QStringLiteral("italicus"), shared);
    attachFromGrid(QStringLiteral("brevicollis"), shared);
    const qint64 brevicollis = idOf(QStringLiteral("brevicollis"));

    Opened w = openWindow(QStringLiteral("italicus"));
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/solo.pdf")));
    w.window->addDocument();
    // The marker follows the document added last, although the window lists comune.pdf first.
    EXPECT_EQ(docum(QStringLiteral("italicus")), QStringLiteral("Documenti\\solo.pdf"));
    ASSERT_EQ(shown(*w.window), (QStringList{"Documenti\\comune.pdf", "Documenti\\solo.pdf"}));

    services.answerNextMessage(Answer::No);
    // Answering No must leave both links in place.
    w.window->unlinkDocument(0);
    EXPECT_EQ(w.window->documents().size(), 2u);

    services.answerNextMessage(Answer::Yes);
    w.window->unlinkDocument(0);
    EXPECT_TRUE(checks::lastMessageIs(services, MessageIcon::Question, MessageButtons::YesNo, QString(),
                                      QStringLiteral("Confermi l'eliminazione del collegamento al documento \n"
                                                     "Documenti\\comune.pdf?")));
    EXPECT_EQ(docum(QStringLiteral("italicus")), QStringLiteral("Documenti\\solo.pdf"));
    services.answerNextMessage(Answer::Yes);
    // Index 0 again: with comune.pdf gone, solo.pdf has moved up to the first place.
    w.window->unlinkDocument(0);
    EXPECT_EQ(docum(QStringLiteral("italicus")), QString());
    EXPECT_EQ(cellToolTip(QStringLiteral("italicus")), QStringLiteral("Allega un documento relativo al taxon"));
    w.window->accept();
    w = {};
    EXPECT_EQ(links(), QStringList{QStringLiteral("%1:Documenti\\comune.pdf").arg(brevicollis)});
    // solo.pdf lost its last link and went when the window closed; comune.pdf stays because
    // brevicollis still uses it.
    EXPECT_EQ(documents(), QStringList{QStringLiteral("Documenti\\comune.pdf")});
    EXPECT_EQ(docum(QStringLiteral("brevicollis")), QStringLiteral("Documenti\\comune.pdf"));
}

TEST_F(AttachmentTest, AddedAndUnlinkedInOneOpeningLeavesNoLinkAndTheOrphanGoesOnClosing)
{
    Opened w = openWindow(QStringLiteral("italicus"));
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/nuovo.pdf")));
    w.window->addDocument();
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/nuovo.pdf")));
    w.window->addDocument();
    // Adding the same file twice gives two entries in the window over a single document row.
    EXPECT_EQ(shown(*w.window), (QStringList{"Documenti\\nuovo.pdf", "Documenti\\nuovo.pdf"}));
    services.answerNextMessage(Answer::Yes);
    // Unlinking one of the two entries removes both, since they stand for the same document.
    w.window->unlinkDocument(1);
    EXPECT_TRUE(w.window->documents().empty());
    EXPECT_EQ(w.store->allegati().rowCount(), 1); // until the window closes
    w.window->show(); // closed by its title bar, not by Chiudi
    w.window->close();
    w = {};
    EXPECT_TRUE(links().isEmpty());
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_EQ(docum(QStringLiteral("italicus")), QString());
}

TEST_F(AttachmentTest, AMissingFileIsToldAndItsLinksGoForEveryTaxon)
{
    writeFile(QStringLiteral("Documenti/presente.pdf"));
    attachFromGrid(QStringLiteral("italicus"), inApp(QStringLiteral("Documenti/presente.pdf")));
    // This file is never written, yet the grid links it without complaint; its absence is noticed
    // only when it is opened.
    attachFromGrid(QStringLiteral("brevicollis"), inApp(QStringLiteral("Documenti/sparito.pdf")));
    Opened w = openWindow(QStringLiteral("italicus"));
    services.answerNextOpenFile(inApp(QStringLiteral("Documenti/sparito.pdf")));
    w.window->addDocument();

    w.window->openDocument(0);
    ASSERT_EQ(services.openedUrls().size(), 1);
    EXPECT_EQ(services.openedUrls().front(), QUrl::fromLocalFile(inApp(QStringLiteral("Documenti/presente.pdf"))));
    EXPECT_TRUE(checks::noMessages(services));

    services.answerNextMessage(Answer::Ok);
    // Opening the missing file removes the document's links for both taxa, not just for the one
    // whose window is open.
    w.window->openDocument(1);
    EXPECT_TRUE(checks::lastMessageIs(services, MessageIcon::Information, MessageButtons::Ok,
                                      QStringLiteral("Documenti\\sparito.pdf"),
                                      QStringLiteral("Il documento collegato non è più disponibile.\nE' stato "
                                                     "cancellato o spostato.\nIl collegamento viene rimosso.")));
    EXPECT_EQ(shown(*w.window), QStringList{QStringLiteral("Documenti\\presente.pdf")});
    w.window->accept();
    w = {};
    EXPECT_EQ(links(), QStringList{QStringLiteral("%1:Documenti\\presente.pdf").arg(idOf(QStringLiteral("italicus")))});
    EXPECT_EQ(documents(), QStringList{QStringLiteral("Documenti\\presente.pdf")});
    // brevicollis lost its only link; its marker is cleared only from its own window.
    EXPECT_EQ(docum(QStringLiteral("brevicollis")), QStringLiteral("Documenti\\sparito.pdf"));
}

TEST_F(AttachmentTest, AFileNameTheTablesCannotHoldIsRefusedWithAMessage)
{
    services.answerNextMessage(Answer::Ok);
    attachFromGrid(QStringLiteral("italicus"), QStringLiteral("/altrove/3♂ Łomnicki.pdf"));
    ASSERT_FALSE(services.messages().empty());
    // Recognised by the shared refusal title, so the wording of the text can change without
    // breaking this test.
    EXPECT_EQ(services.messages().back().title, model::refusalTitle());
    EXPECT_EQ(docum(QStringLiteral("italicus")), QString());
    EXPECT_TRUE(links().isEmpty());
}

} // namespace
