// The taxonomy tips of both grids and the notes menu with its note zoom.
#include "windows/window_fixture.h"

#include "windows/checklist/notebox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;
using windowtest::WindowTest;

// The tip and the notes menu are popups that return at once and are looked up afterwards; the zoom
// is modal, so its steps must be scheduled before it opens.
class NotesTest : public WindowTest {
protected:
    static void rightClick(QWidget* widget, const QPoint& at)
    {
        // The event carries the point both in the widget's coordinates and on the screen. Pending
        // events are then processed, so that whatever the click opened is there when the caller
        // looks.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        QCoreApplication::processEvents();
    }
    // Right-clicks a cell of the row whose taxon begins with the text; the tip it opened, if any.
    QWidget* tipOn(QWidget* page, const QString& taxon, const char* field)
    {
        const int row = rowOf(page, taxon);
        EXPECT_GE(row, 0) << qPrintable(taxon);
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex index = g->model()->index(row, model(page)->columnOf(field));
        // The cell must be scrolled into view first: visualRect gives a place outside the viewport
        // for a cell that is not shown, and the click would miss it.
        g->scrollTo(index);
        rightClick(g->viewport(), g->visualRect(index).center());
        // Null when the click opened nothing, which a test can expect as well.
        return QApplication::activePopupWidget();
    }
    static QString tipText(QWidget* tip) { return tip->findChild<QPlainTextEdit*>(QStringLiteral("Edit1"))->toPlainText(); }

    windows::NoteBox* noteBox(QWidget* page) { return in<windows::NoteBox>(page, "Edit1"); }
    QMenu* notesMenu(QWidget* page)
    {
        // The menu is looked up only after the right click, as a child of the notes box.
        rightClick(noteBox(page)->viewport(), QPoint(5, 5));
        return noteBox(page)->findChild<QMenu*>(QStringLiteral("notesMenu"));
    }
    static QAction* entry(QMenu* menu, const char* text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String(text))
                return action;
        return nullptr;
    }
    // Opens the zoom from the notes menu and runs the steps while it is up.
    void inZoom(QWidget* page, std::function<void(QDialog*)> steps)
    {
        QMenu* menu = notesMenu(page);
        ASSERT_NE(menu, nullptr);
        bool ran = false;
        // Triggering Zoom blocks until the window closes, so the steps wait in a timer that fires
        // inside the zoom's own event loop. The captured references stay valid because this
        // function is still waiting then.
        QTimer::singleShot(0, [&] {
            auto* zoom = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(zoom, nullptr);
            EXPECT_EQ(zoom->objectName(), "notezoom");
            steps(zoom);
            // Set only after the steps, so a zoom that never came up leaves it false and the check
            // at the end fails.
            ran = true;
            if (zoom->isVisible())
                zoom->reject(); // a refused text leaves it open: give the test its end
        });
        // The popup is closed before its action is triggered directly, so the zoom does not open
        // beneath it.
        menu->close();
        entry(menu, "Zoom")->trigger();
        EXPECT_TRUE(ran);
    }
    static QPlainTextEdit* zoomBox(QDialog* zoom) { return zoom->findChild<QPlainTextEdit*>(QStringLiteral("Edit1")); }
    QString storedNote(const QString& taxon)
    {
        // Reads the table itself, not the list or the box. Deleted rows are skipped and the first
        // taxon with this beginning counts. The marker for no row differs from an empty string,
        // which means a row with an empty note.
        dbf::Table& t = window->session().tables().carabidae();
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.isDeleted(r) && t.row(r).text(t.requireField(u"taxon")).startsWith(taxon))
                return t.memoText(r, t.requireField(u"collnote"));
        return QStringLiteral("<none>");
    }
};

TEST_F(NotesTest, TheItalianTipShowsTheClassificationAndClosesOnAClickOutside)
{
    selectRow(italianPage(), "italicus");
    QWidget* tip = tipOn(italianPage(), "italicus", "famiglia");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->objectName(), "tipform");
    // The number in the heading is the key of the current row, so it is taken from the session and
    // not written out.
    const qint64 key = window->session().italian().list().key(window->session().italian().current());
    EXPECT_EQ(tip->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Albero tassonomico (id:%1)").arg(key));
    EXPECT_EQ(tipText(tip), "Classe    : Insecta\nOrdine   : Coleoptera\nFamiglia: Carabidae\nSubfam  : Carabinae\n"
                            "Genere  : Carabus \nSubgen  :  \nSpecie   : italicus Dejean, 1826\nsubsp    :  ")
        << "the empty subgenus keeps its line";
    // Closing may delete the tip, and a QPointer then turns null instead of dangling; a tip that
    // is only hidden is accepted too.
    QPointer<QWidget> open = tip;
    // The point is in the tip's coordinates, so negative values lie above and to the left of it.
    // An open popup receives clicks made outside it as well.
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(-20, -20));
    QCoreApplication::processEvents();
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "a click outside closes it";
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "italicus Dejean, 1826") << "the grid keeps its row";

    EXPECT_NE(tipOn(italianPage(), "italicus", "subfam"), nullptr) << "the subfamily opens it too";
    QApplication::activePopupWidget()->close();
}

TEST_F(NotesTest, TheWorldTipOpensOnTheSubfamilyOnly)
{
    // Tab 1 holds the world grid, which must be in front before its cells can be clicked.
    pageframe1()->setCurrentIndex(1);
    QWidget* tip = tipOn(worldPage(), "niger", "subfam");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->objectName(), "wtipform");
    EXPECT_EQ(tip->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Albero tassonomico");
    EXPECT_EQ(tipText(tip), "Classe      : Insecta\nOrdine      : Coleoptera\nFamiglia  : Carabidae\n"
                            "Subfam    : Pterostichinae\nTribù        : \nSubtribu  : \nGenere    : Pterostichus\n"
                            "Subgen    : \nTaxon      : niger (Schaller, 1783)\n");
    tip->close();
    // The first tip must be gone before the next click, otherwise tipOn would return it and hide
    // that the family column opens nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(tipOn(worldPage(), "niger", "famiglia"), nullptr);
}

TEST_F(NotesTest, TheZoomStartsFromTheTypedNoteAndWritesOnEveryClose)
{
    selectRow(italianPage(), "italicus");
    windows::NoteBox* note = noteBox(italianPage());
    note->setFocus();
    // The note is typed but the focus does not move, so it is the right click in notesMenu that
    // has to write it.
    QTest::keyClicks(note, "sotto i sassi");
    QMenu* menu = notesMenu(italianPage());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"Taglia", "Copia", "Incolla", "-", "Zoom"}));
    EXPECT_EQ(storedNote("italicus"), "sotto i sassi") << "the typed note is written before the menu opens";
    menu->close();

    // Closed by its close box without a change, the same text stays.
    inZoom(italianPage(), [](QDialog* zoom) {
        EXPECT_EQ(zoomBox(zoom)->toPlainText(), "sotto i sassi");
        EXPECT_EQ(zoom->windowTitle(), "Note su Carabus italicus Dejean, 1826");
        // The window is already closed when the steps end, so inZoom does not reject it.
        zoom->close();
    });
    EXPECT_EQ(storedNote("italicus"), "sotto i sassi");

    // A character the table cannot hold keeps the window open with the text.
    services.answerNextMessage(Answer::Ok);
    // The queued answer serves the warning that the first press of cmdChiudi brings up. Once the
    // box is cleared the same button closes the window, because an empty note can be stored.
    inZoom(italianPage(), [&](QDialog* zoom) {
        zoomBox(zoom)->setPlainText(QStringLiteral("3♂"));
        zoom->findChild<QPushButton*>(QStringLiteral("cmdChiudi"))->click();
        EXPECT_TRUE(zoom->isVisible());
        EXPECT_EQ(zoomBox(zoom)->toPlainText(), QStringLiteral("3♂"));
        EXPECT_EQ(services.messages().back().title, "Attenzione");
        zoomBox(zoom)->clear();
        zoom->findChild<QPushButton*>(QStringLiteral("cmdChiudi"))->click();
        EXPECT_FALSE(zoom->isVisible());
    });
    // The emptied note has to reach three places: the table, the list in memory and the notes box
    // of the page. An empty string here also shows that the row itself is still there.
    EXPECT_EQ(storedNote("italicus"), "") << "emptied in the table";
    EXPECT_EQ(window->session().italian().list().value(window->session().italian().current(), u"collnote").toString(),
              "")
        << "and in the list";
    EXPECT_EQ(note->toPlainText(), "");
}

} // namespace
