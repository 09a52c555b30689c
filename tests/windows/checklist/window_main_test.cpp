// The main window as a whole: caption, page coupling, the order selector,
// notes and the closing steps.
#include "windows/window_fixture.h"

#include "testkit/desktopfonts.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>

#include "windows/checklist/notebox.h"
#include "windows/distribution/editor/distributionarea.h"

#include <QPushButton>

namespace windowtest {
namespace {

using MainWindowTest = WindowTest;

// Drives the main window as a user would, with clicks, keys and page changes, over the tables in
// the fixture's temporary folder. Results are read from the widgets, through stored(), or from the
// files once window.reset() has destroyed the window. Tests about closing or restarting call
// open() again on the same folder, so the second window starts from what the first one left. Two
// small fixtures at the end override userName() and withOdonata() to get a window with another
// user or other data.
TEST_F(MainWindowTest, CaptionPagesAndControls)
{
    VARDELIO_NEEDS_DESKTOP_FONTS();
    EXPECT_EQ(window->objectName(), QStringLiteral("CHECKLIST"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) - Mario Rossi"));
    EXPECT_EQ(window->minimumSize(), QSize(1100, 564));
    EXPECT_EQ(window->maximumWidth(), 1600);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The ampersands are part of the captions and set the hot keys: Alt+T, Alt+M, Alt+D and Alt+C
    // for the four pages.
    const QStringList mainPages = {QStringLiteral("Elenco &taxa Italiani"), QStringLiteral("Elenco taxa &mondiali"),
                                   QStringLiteral("Inserimento &dati di raccolta"),
                                   QStringLiteral("Elenco &completo dati di raccolta")};
    // Stops here on a wrong count, before the loop asks for tabs by index.
    ASSERT_EQ(pageframe1()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pageframe1()->tabText(i), mainPages[i]);
    ASSERT_EQ(pageframe2()->count(), 3);
    EXPECT_EQ(pageframe2()->tabText(0), QStringLiteral("Italia"));
    EXPECT_EQ(pageframe2()->tabText(1), QStringLiteral("Mondo"));
    EXPECT_EQ(pageframe2()->tabText(2), QStringLiteral("Collez.")) << "once the window was active";
    // The tab opens only for a taxon held in the collection, and none has been selected yet.
    EXPECT_FALSE(pageframe2()->isTabEnabled(2));

    EXPECT_EQ(in<QPushButton>(window.get(), "cmdChiudi")->text(), QStringLiteral("   Chiudi"));
    EXPECT_EQ(italianPanel()->toolTip(), QStringLiteral("Filtri per selezione"));
    EXPECT_EQ(in<QLineEdit>(italianPage(), "Text2")->toolTip(), QStringLiteral("n° esemplari in collezione"));
    // No Odonata in carabidae: no order selector.
    EXPECT_FALSE(in<QWidget>(window.get(), "cmbOrdine")->isVisibleTo(window.get()));
    EXPECT_FALSE(in<QWidget>(window.get(), "lblOrdine")->isVisibleTo(window.get()));
    EXPECT_EQ(services.currentProgress(), QString()) << "the progress text is cleared at the first activation";
}

TEST_F(MainWindowTest, TheTwoPageFramesDriveEachOther)
{
    pageframe2()->setCurrentIndex(1); // "Mondo"
    EXPECT_EQ(pageframe1()->currentIndex(), 1);
    // Moving to the world page does not open the specimen page: that depends on the selected
    // taxon.
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
    pageframe1()->setCurrentIndex(0);
    EXPECT_EQ(pageframe2()->currentIndex(), 0);

    // A held taxon opens its specimen page, which shows the side panel's page 3.
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    ASSERT_TRUE(pageframe1()->isTabEnabled(2));
    ASSERT_TRUE(pageframe2()->isTabEnabled(2));
    pageframe1()->setCurrentIndex(2);
    EXPECT_EQ(pageframe2()->currentIndex(), 2);
    // Opening the page sets the collection filter to the taxon of the selected row, as genus and
    // species.
    EXPECT_EQ(window->filtrocollez(), QStringLiteral("Nebria brevicollis"));

    // The hot keys of the captions.
    pageframe1()->setCurrentIndex(0);
    QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(pageframe1()->currentIndex(), 1);
    EXPECT_EQ(pageframe2()->currentIndex(), 1);
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(pageframe1()->currentIndex(), 0);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(pageframe1()->currentIndex(), 3);
    // Alt+I belongs to the menu "Informazioni" alone, every time it is pressed.
    for (int press = 0; press < 2; ++press) {
        // Qt hands an ambiguous shortcut to its owners in turn. If a page caption also claimed
        // Alt+I, one of two presses could look right, so the key is pressed twice.
        QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "press " << press;
        EXPECT_EQ(menu->title(), QStringLiteral("&Informazioni"));
        // An open popup takes the keyboard, so it has to be gone before the next press.
        menu->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(pageframe1()->currentIndex(), 3) << "the page stays";
    }

    // "Collez" from a checklist page shows the whole collection.
    pageframe1()->setCurrentIndex(0);
    // The side page 2 has two partners: page 2 of the main frame when the specimen page was opened
    // from there, as above, and page 3 when the user comes from a checklist page.
    pageframe2()->setCurrentIndex(2);
    EXPECT_EQ(pageframe1()->currentIndex(), 3);
}

TEST_F(MainWindowTest, NotesAreWrittenOnRowChangeFocusLossAndClose)
{
    // The box belongs to this window, so the pointer is valid only until window.reset() below.
    auto* note = in<windows::NoteBox>(italianPage(), "Edit1");
    selectRow(italianPage(), QStringLiteral("italicus"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("sotto le pietre"));
    // Moving with the keyboard in the grid: the note goes to the row being left.
    grid(italianPage())->setFocus();
    // The focus has left the box before the key moves the row, and the text must be found under
    // "italicus", not under the row that becomes current.
    QTest::keyClick(grid(italianPage()), Qt::Key_Down);
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "collnote").toString(), QStringLiteral("sotto le pietre"));
    const QString next = currentCell(italianPage(), "taxon"); // genus ordering: Carabus (Orinocarabus)
    EXPECT_TRUE(next.startsWith(QStringLiteral("alysidotus"))) << qPrintable(next);
    // The next row has no note yet, so the text of the row just left must not remain in the box.
    EXPECT_EQ(note->toPlainText(), QString());

    // Clicking another row keeps it too.
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("in lettiera"));
    selectRow(italianPage(), QStringLiteral("fontinalis"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("alysidotus"), "collnote").toString(), QStringLiteral("in lettiera"));
    // Coming back to the row reads the note again, which shows that it was saved under the right
    // taxon and not just kept in the box.
    selectRow(italianPage(), QStringLiteral("alysidotus"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("in lettiera"));

    // The control row has no note box.
    grid(italianPage())->setCurrentIndex(model(italianPage())->index(0, 0));
    EXPECT_TRUE(note->isHidden());

    // Typed and never left: the close writes it.
    selectRow(italianPage(), QStringLiteral("campestris"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("dune"));
    // The focus is still in the box and the row has not changed, so only the closing itself can
    // save this text.
    window->close();
    // Destroys the window before the file is opened directly, so the value read is the one on
    // disk.
    window.reset();
    auto carabidae = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/carabidae.dbf")));
    bool found = false;
    for (int r = 0; r < carabidae->rowCount(); ++r)
        if (carabidae->row(r).text(carabidae->requireField(u"specie")).startsWith(QStringLiteral("campestris"))) {
            EXPECT_EQ(carabidae->value(r, u"collnote").toString(), QStringLiteral("dune"));
            found = true;
        }
    // Without this, a missing "campestris" row would let the loop end with nothing compared.
    EXPECT_TRUE(found);
}

TEST_F(MainWindowTest, TheWorldNotesBoxShowsTheNoteThatAnItalianEditAligned)
{
    // Makes "italicus" the current world row while its note is still empty. It is not selected
    // again later, so the box can show the new note only if it is refreshed when the page comes
    // back.
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("italicus"));
    pageframe1()->setCurrentIndex(0);

    // An Italian note goes to the world row with the next edit of the taxon.
    auto* italianNote = in<windows::NoteBox>(italianPage(), "Edit1");
    selectRow(italianPage(), QStringLiteral("italicus"));
    italianNote->setFocus();
    QTest::keyClicks(italianNote, QStringLiteral("sotto le pietre"));
    // The edit of another field is what carries the note over to the world table.
    typeInCell(italianPage(), "posiz", QStringLiteral("B1"));
    // Separates the two steps: if the stored world note is wrong, there is no point in looking at
    // the box.
    ASSERT_EQ(stored("wcarabidae", QStringLiteral("italicus"), "collnote").toString(), QStringLiteral("sotto le pietre"));

    pageframe1()->setCurrentIndex(1);
    auto* worldNote = in<windows::NoteBox>(worldPage(), "Edit1");
    EXPECT_EQ(worldNote->toPlainText(), QStringLiteral("sotto le pietre"));
    // What the user adds there extends the aligned note.
    worldNote->setFocus();
    // The text must go after the existing note, so the cursor is moved to its end before typing.
    worldNote->moveCursor(QTextCursor::End);
    QTest::keyClicks(worldNote, QStringLiteral(", 2024"));
    // Taking the focus away saves the note; the row stays the same.
    grid(worldPage())->setFocus();
    EXPECT_EQ(stored("wcarabidae", QStringLiteral("italicus"), "collnote").toString(),
              QStringLiteral("sotto le pietre, 2024"));
}

TEST_F(MainWindowTest, ClosingRemovesDeletedTaxaWhateverTheWayOut)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Data/carabidae.dbf"));
    // Opens the table afresh at each call and returns its row count with the number of rows whose
    // taxon contains "XXXX". The pair (6, 0) therefore means six rows left, none of them marked
    // that way.
    const auto countRows = [&] {
        auto table = dbf::Table::open(path);
        int xxxx = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            xxxx += table->row(r).text(table->requireField(u"taxon")).contains(QStringLiteral("XXXX"));
        return std::pair(table->rowCount(), xxxx);
    };
    // By the close button.
    QTest::mouseClick(in<QPushButton>(window.get(), "cmdChiudi"), Qt::LeftButton);
    // The button only closes the window; the object lives on until the reset below.
    EXPECT_FALSE(window->isVisible());
    window.reset();
    EXPECT_EQ(countRows(), std::pair(6, 0));

    // By destroying the window, as the shutdown path does: runs once, changes nothing more.
    open();
    // No close() comes before this, so the destructor has to do the closing steps. The table was
    // already cleaned the first time, and the same pair shows that a second pass takes no further
    // row.
    window.reset();
    EXPECT_EQ(countRows(), std::pair(6, 0));
}

// The window's size, the side panel's split and the column widths the user
// dragged come back at the next start, and hold over the lists' rebuilds.
TEST_F(MainWindowTest, SizesSplitAndColumnWidthsAreKeptAcrossStarts)
{
    VARDELIO_NEEDS_DESKTOP_FONTS();
    window->resize(1300, 700);
    auto* split = in<QSplitter>(window.get(), "splitFrames");
    ASSERT_NE(split, nullptr);
    split->setSizes({330, 960});
    // The splitter fits the requested sizes to the room it has, so the width to compare later is
    // read back, not taken as 330.
    const int sideWidth = split->sizes()[0];
    const int column = model(italianPage())->columnOf("taxon");
    // The user drags the right edge of the column's header.
    QHeaderView* header = grid(italianPage())->horizontalHeader();
    // The last pixel of the section, at half the header's height, lies in the zone where a press
    // starts a resize.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    // Moves by the difference to the wanted width: a section 200 wide is dragged 133 to the right
    // and ends at 333.
    const QPoint dragged = edge + QPoint(333 - header->sectionSize(column), 0);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    // The move carries the left button as held down: QHeaderView gives up a resize when a move
    // arrives with no button pressed.
    QMouseEvent move(QEvent::MouseMove, dragged, header->viewport()->mapToGlobal(dragged), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, dragged);
    // Makes sure that the drag worked; otherwise the checks after the restart would say nothing
    // about keeping the width.
    ASSERT_EQ(header->sectionSize(column), 333);
    window->close();
    window.reset();

    QFile ini(QDir(folder.path()).filePath(QStringLiteral("Vardelio.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(ini.readAll());
    EXPECT_FALSE(kept.contains(QStringLiteral("brevicollis"))) << "window state only";

    open();
    // Lets pending layout and resize events run before sizes are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1300, 700));
    // The earlier splitter was destroyed with its window, so it is looked up again in the new one.
    split = in<QSplitter>(window.get(), "splitFrames");
    EXPECT_EQ(split->sizes()[0], sideWidth);
    EXPECT_EQ(grid(italianPage())->horizontalHeader()->sectionSize(column), 333);
    selectRow(italianPage(), QStringLiteral("italicus"));
    QTest::mouseClick(in<QRadioButton>(italianPage(), "Option2"), Qt::LeftButton); // another state: a rebuild
    QCoreApplication::processEvents();
    EXPECT_EQ(grid(italianPage())->horizontalHeader()->sectionSize(column), 333);
}

TEST_F(MainWindowTest, TheDistributionFollowsTheRowAndItsEditorLocksTheWindow)
{
    windows::DistributionArea* area = window->distributionArea();
    ASSERT_NE(area, nullptr);
    selectRow(italianPage(), QStringLiteral("italicus"));
    // The map's tooltip names the taxon on a second line; on the control row that line is missing.
    EXPECT_EQ(area->panel()->map()->toolTip(), QStringLiteral("Distribuzione in Italia di \nCarabus italicus"));
    EXPECT_TRUE(area->panel()->modifyButton()->isVisibleTo(window.get()));
    grid(italianPage())->setCurrentIndex(model(italianPage())->index(0, 0)); // the control row
    EXPECT_EQ(area->panel()->map()->toolTip(), QStringLiteral("Distribuzione in Italia"));
    // The control row is no taxon, so there is no distribution to modify.
    EXPECT_FALSE(area->panel()->modifyButton()->isVisibleTo(window.get()));

    selectRow(italianPage(), QStringLiteral("brevicollis"));
    area->panel()->modifyButton()->click();
    ASSERT_TRUE(area->isEditing());
    // The main frame is disabled as a whole, so the row cannot change during editing. In the side
    // frame the world tab and the filter fields are locked one by one.
    EXPECT_FALSE(pageframe1()->isEnabled());
    EXPECT_FALSE(pageframe2()->isTabEnabled(1));
    EXPECT_FALSE(in<QWidget>(italianPanel(), "Combo1")->isEnabled());
    EXPECT_FALSE(in<QWidget>(italianPanel(), "Text1")->isEnabled());
    area->editor()->cancelButton()->click();
    EXPECT_FALSE(area->isEditing());
    EXPECT_TRUE(pageframe1()->isEnabled());
    EXPECT_TRUE(pageframe2()->isTabEnabled(1));
    // The collection tab must come back according to the current row, which is why the test uses a
    // held taxon.
    EXPECT_TRUE(pageframe2()->isTabEnabled(2)) << "brevicollis is held";
    EXPECT_TRUE(in<QWidget>(italianPanel(), "Combo1")->isEnabled());
}

TEST_F(MainWindowTest, TheRegistrationsCountLeavesOutDeletedLots)
{
    // The table is opened for exclusive use next, so the window that works on the same folder has
    // to be gone.
    window.reset();
    {
        auto collez = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/collez.dbf")),
                                       dbf::OpenMode::Exclusive);
        for (const char* taxon : {"Carabus italicus", "Nebria brevicollis", "Carabus alysidotus"})
            collez->append({{QStringLiteral("taxon"), text(taxon)}, {QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        // Rows count from 0, so this marks the second lot, "Nebria brevicollis". A deleted DBF
        // record stays in the file with its mark: three records remain, and the count must be 2.
        collez->setDeleted(1, true);
        // Releases the exclusive hold before open() builds a window that reads the table.
        collez->close();
    }
    open();
    pageframe1()->setCurrentIndex(3);
    EXPECT_EQ(window->nDatiRaccolta(), 2);
}

// Gives the fixture an empty user name, the part that otherwise ends the caption after the dash.
class EmptyUserTest : public WindowTest {
    QString userName() const override { return QString(); }
};

TEST_F(EmptyUserTest, TheCaptionEndsInADash)
{
    // The separator stays but without its trailing blank: ") - Mario Rossi" shrinks to ") -".
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("12/2024) -"))) << qPrintable(window->windowTitle());
}

// Asks the fixture for data with Odonata, without which the order selector stays hidden.
class OdonataTest : public WindowTest {
    bool withOdonata() const override { return true; }
};

TEST_F(OdonataTest, TheOrderSelectorSwitchesTheListAndTheWorldPages)
{
    auto* order = in<QComboBox>(window.get(), "cmbOrdine");
    ASSERT_TRUE(order->isVisibleTo(window.get()));
    EXPECT_EQ(order->currentText(), QStringLiteral("Coleoptera"));
    EXPECT_EQ(in<QWidget>(window.get(), "lblOrdine")->property("text").toString(), QStringLiteral("Ordine"));
    // Starts from the world page, so that the change of order has to leave a page it is about to
    // disable.
    pageframe1()->setCurrentIndex(1);

    choose(order, QStringLiteral("Odonata"));
    EXPECT_EQ(pageframe1()->currentIndex(), 0);
    EXPECT_FALSE(pageframe1()->isTabEnabled(1));
    // The world page is closed in both frames; with one left open, the coupling of the frames
    // could still lead there.
    EXPECT_FALSE(pageframe2()->isTabEnabled(1));
    EXPECT_FALSE(in<QWidget>(italianPanel(), "Combo4")->isEnabled());
    // The list holds just the one species of the new order, against 5 once Coleoptera is chosen
    // again.
    EXPECT_EQ(counter(italianPage()), QStringLiteral("1"));
    EXPECT_GE(rowOf(italianPage(), QStringLiteral("cyanea")), 0);
    // findText() gives -1 for a missing entry, so this shows that the filter's choices follow the
    // order too.
    EXPECT_NE(in<QComboBox>(italianPanel(), "Combo1")->findText(QStringLiteral("Aeshnidae")), -1);

    choose(order, QStringLiteral("Coleoptera"));
    // Going back must undo the locks as well as reload the list.
    EXPECT_TRUE(pageframe1()->isTabEnabled(1));
    EXPECT_TRUE(pageframe2()->isTabEnabled(1));
    EXPECT_TRUE(in<QWidget>(italianPanel(), "Combo4")->isEnabled());
    EXPECT_EQ(counter(italianPage()), QStringLiteral("5"));
}

} // namespace
} // namespace windowtest
