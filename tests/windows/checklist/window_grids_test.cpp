// The two checklist grids: edits written through, alignment between the
// lists, orderings and the current row.
#include "windows/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <algorithm>

namespace windowtest {
namespace {

// Adds keyboard and cell helpers to the window fixture. Keys go to whatever widget has the focus,
// not to a chosen grid, so a key that ends up in the wrong place shows in the result. Cells are
// found by field name through the model, which keeps the tests free of column numbers.
class GridsTest : public WindowTest {
protected:
    // Keys as the user types them: each to the widget that has the focus then, with the
    // events of the moment handled in between (an editor opening, its content selected).
    void typeKeys(const QString& keys)
    {
        // The focus is looked up again for each character because the first key may open an
        // editor, and the rest must go there. Characters have to be Latin-1, since toLatin1()
        // gives 0 for others. A failed assertion leaves this helper but not the calling test.
        for (QChar key : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key.toLatin1());
            QCoreApplication::processEvents();
        }
    }

    // For single keys that have no character of their own, such as Tab or Return, with optional
    // modifiers. Events are handled before it returns, so the caller can check the new cell or
    // focus at once.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QCoreApplication::processEvents();
    }

    // Takes the row from the grid and the column from the model. The result belongs to the present
    // row order and must be asked for again after a rebuild.
    QModelIndex cellOfCurrentRow(QWidget* page, const char* field)
    {
        windows::ChecklistGrid* g = grid(page);
        return g->model()->index(g->currentIndex().row(), model(page)->columnOf(field));
    }

    // A cell editor of the grid is open.
    static bool cellOpen(windows::ChecklistGrid* g)
    {
        // Item views keep their editors as children of the viewport and delete a closed one later,
        // from the event loop. Being a child is therefore not enough, and the editor must also be
        // visible.
        const QList<QLineEdit*> editors = g->viewport()->findChildren<QLineEdit*>();
        return std::any_of(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); });
    }

    // The reverse of columnOf: it turns the current column back into its field name.
    QString currentField(QWidget* page)
    {
        return QString::fromLatin1(model(page)->column(grid(page)->currentIndex().column()).field);
    }
};

// Follows fontinalis through a search, three header clicks and a cleared search. The current row
// belongs to the taxon and not to a row number, and it falls back to row 0 when the taxon is no
// longer listed.
TEST_F(GridsTest, TheCurrentRowIsKeptAcrossRebuildsAndOrderings)
{
    selectRow(italianPage(), QStringLiteral("fontinalis"));
    auto* text = in<QLineEdit>(italianPanel(), "Text1");
    QTest::keyClicks(text, QStringLiteral("li")); // fontinalis still listed
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("fontinalis")));

    windows::ChecklistModel* m = model(italianPage());
    const int genus = m->columnOf("taxa");
    const int species = m->columnOf("taxon");
    // The picture marks the column that orders the list. It is on the genus column at first and
    // must move to the species column after the click below.
    EXPECT_FALSE(m->headerData(genus, Qt::Horizontal, Qt::DecorationRole).isNull()) << "sort picture at start";
    EXPECT_TRUE(m->headerData(species, Qt::Horizontal, Qt::DecorationRole).isNull());
    QHeaderView* header = grid(italianPage())->horizontalHeader();
    // The round ends on the genus column, so the later click on the species column is again a
    // change of ordering. Each click lands 5 pixels inside the section at half the header's
    // height.
    for (int section : {species, m->columnOf("subfam"), genus}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("fontinalis"))) << section;
    }
    // Species ordering: the first shown row is the lowest taxon text.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(species) + 5, header->height() / 2));
    EXPECT_EQ(window->session().italian().orderBy(), 3);
    EXPECT_FALSE(m->headerData(species, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_TRUE(m->headerData(genus, Qt::Horizontal, Qt::DecorationRole).isNull());
    // clear() does not emit textEdited, so the signal is sent by hand to have the list rebuilt
    // without the search text.
    text->clear();
    emit text->textEdited(QString());
    // Entry 0 is the control row, whose empty taxon sorts before any text. The lowest real taxon
    // is therefore entry 1.
    EXPECT_EQ(shownTaxa(italianPage()).value(1), QStringLiteral("alysidotus Illiger, 1798"));
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("fontinalis")));

    // A rebuild that drops the current taxon goes to the first row.
    QTest::keyClicks(text, QStringLiteral("campe"));
    EXPECT_EQ(grid(italianPage())->currentIndex().row(), 0);
}

// Enters counts for italicus and follows them into both tables, the world grid and the specimen
// tab. A count also ticks in_coll, and the tab follows that tick.
TEST_F(GridsTest, ACountTicksInCollAndReachesTheWorldListAtOnce)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
    typeInCell(italianPage(), "numero", QStringLiteral("3"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "numero").toString().trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    // This index is used again after the row changes below. It stays right because moving the
    // current row does not rebuild the list; a rebuild in between would call for a new lookup.
    const QModelIndex held = model(italianPage())->index(grid(italianPage())->currentIndex().row(),
                                                         model(italianPage())->columnOf("in_coll"));
    EXPECT_EQ(held.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(pageframe1()->isTabEnabled(2)) << "at once, as the tick does";

    // The world row of the same taxon, in the table and in the grid, without a rebuild.
    EXPECT_TRUE(stored("wcarabidae", QStringLiteral("italicus"), "in_coll").toBool());
    // The world list has its own rows and order, so the taxon is looked up there by name instead
    // of reusing the Italian row.
    const int worldRow = rowOf(worldPage(), QStringLiteral("italicus"));
    EXPECT_EQ(model(worldPage())->index(worldRow, model(worldPage())->columnOf("numero")).data().toString(),
              QStringLiteral("3"));

    // The male count too.
    typeInCell(italianPage(), "in_collm", QStringLiteral("2"));
    EXPECT_EQ(model(worldPage())->index(worldRow, model(worldPage())->columnOf("in_collm")).data().toString(),
              QStringLiteral("2"));

    // The specimen page follows in_coll at the next row change.
    selectRow(italianPage(), QStringLiteral("alysidotus"));
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
    selectRow(italianPage(), QStringLiteral("italicus"));
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));

    // Unticking disables it at once; a cleared count never unticks.
    grid(italianPage())->setCurrentIndex(held);
    // Space toggles the check box of the current cell, so the current index must be on in_coll
    // before the key is sent.
    QTest::keyClick(grid(italianPage()), Qt::Key_Space);
    EXPECT_FALSE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
}

TEST_F(GridsTest, EnteringAnotherCellOfTheRowRunsTheRowChangeHandling)
{
    // A count ticks the taxon; the next cell entered, on the same row, opens its specimen pages.
    selectRow(italianPage(), QStringLiteral("italicus"));
    typeInCell(italianPage(), "numero", QStringLiteral("3"));
    windows::ChecklistGrid* g = grid(italianPage());
    // Only the column changes here. Handling tied to a change of row number would not run and
    // would leave both specimen tabs as they were.
    g->setCurrentIndex(model(italianPage())->index(g->currentIndex().row(), model(italianPage())->columnOf("in_collm")));
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));
    EXPECT_TRUE(pageframe2()->isTabEnabled(2));

    // The world grid refreshes its notes box the same way.
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("niger"));
    auto* note = in<QWidget>(worldPage(), "Edit1");
    // The note is set through the session, behind the grid's back, so the box on the page gets the
    // new text only when the next cell is entered.
    window->session().world().setNote(QStringLiteral("da Aldo"));
    windows::ChecklistGrid* w = grid(worldPage());
    w->setCurrentIndex(model(worldPage())->index(w->currentIndex().row(), model(worldPage())->columnOf("posiz")));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(note)->toPlainText(), QStringLiteral("da Aldo"));
}

// The offer cell opens only for a taxon that is held, and the control row takes no value in any of
// the listed fields. The test tries italicus before and after the tick.
TEST_F(GridsTest, OffroAndTheControlRowRefuseTheirCells)
{
    windows::ChecklistModel* m = model(italianPage());
    const int offer = m->columnOf("offer");
    // The control row (first in the genus ordering) takes nothing.
    for (const char* field : {"in_coll", "numero", "in_collm", "in_collf", "posiz", "offer"})
        EXPECT_FALSE(m->flags(m->index(0, m->columnOf(field))) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            << field;

    selectRow(italianPage(), QStringLiteral("italicus"));
    const int row = grid(italianPage())->currentIndex().row();
    EXPECT_FALSE(m->flags(m->index(row, offer)) & Qt::ItemIsEditable);
    // The flags keep the view from opening an editor, but code can still call setData directly.
    // The model has to refuse that too, and the stored value must stay empty.
    EXPECT_FALSE(m->setData(m->index(row, offer), QStringLiteral("2"), Qt::EditRole));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QString());

    // Ticked with a click in its cell: the offer is taken.
    windows::ChecklistGrid* g = grid(italianPage());
    const QRect held = g->visualRect(m->index(row, m->columnOf("in_coll")));
    // The tick is made with a real click 3 pixels inside the cell, not through the model, so the
    // view's own handling is tested. It reaches both tables at once.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, held.topLeft() + QPoint(3, 3));
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_TRUE(stored("wcarabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));
    typeInCell(italianPage(), "offer", QStringLiteral("2"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(stored("wcarabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QStringLiteral("2"));
}

// Follows edits made in the world grid. The world table always takes them; the Italian table takes
// them for area "IE" but not for "E", and its grid catches up when its page is shown.
TEST_F(GridsTest, WorldEditsReachTheItalianTableOnlyForAreasWithI)
{
    pageframe1()->setCurrentIndex(1);
    // A reference, so the checks below read the live value and not a copy taken here.
    auto& flags = window->session().flags();

    // Area "E": the Italian table stays as it was.
    selectRow(worldPage(), QStringLiteral("brevicollis"));
    typeInCell(worldPage(), "posiz", QStringLiteral("A1"));
    EXPECT_EQ(stored("wcarabidae", QStringLiteral("brevicollis"), "posiz").toString().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("brevicollis"), "posiz").toString().trimmed(), QString());
    EXPECT_FALSE(flags.igridrefresh);

    // Area "IE": it reaches carabidae, and the Italian list is rebuilt when shown.
    selectRow(worldPage(), QStringLiteral("italicus"));
    typeInCell(worldPage(), "posiz", QStringLiteral("B2"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "posiz").toString().trimmed(), QStringLiteral("B2"));
    // The table is already up to date, but the Italian list is not. The flag remembers this until
    // the page switch below rebuilds the list and clears it.
    EXPECT_TRUE(flags.igridrefresh);
    const int box = model(italianPage())->columnOf("posiz");
    pageframe1()->setCurrentIndex(0);
    EXPECT_FALSE(flags.igridrefresh);
    EXPECT_EQ(model(italianPage())->index(rowOf(italianPage(), QStringLiteral("italicus")), box).data().toString(),
              QStringLiteral("B2"));
}

// The fault seen in use: keys typed right after a click on the selected row went to the
// type-ahead search, which moved to the taxon whose value in that column they began.
TEST_F(GridsTest, ClickingACellOfTheSelectedRowAndTypingAtOnceEditsThatCell)
{
    // One edit on either page. The target row gets the typed keys, while brevicollis holds a decoy
    // value that a search by first letters would find.
    struct Case {
        int page;
        const char* target; // not held: its "offro" refuses
        const char* field;
        const char* other;  // brevicollis (held) has a value the typed text begins
        const char* typed;
        const char* written;
    };
    // In the second case "B7" is typed while brevicollis holds "B1": a search would jump there on
    // the "B", but the target must end with "B7". The offer rows expect an empty value, because a
    // taxon that is not held refuses the cell and the keys must be lost without moving the row.
    const Case cases[] = {
        {0, "italicus", "offer", "2", "2", ""},
        {0, "italicus", "posiz", "B1", "B7", "B7"},
        {0, "italicus", "numero", "1", "12", "12"},
        {1, "niger", "offer", "3", "3", ""},
        {1, "niger", "posiz", "C1", "C5", "C5"},
        {1, "niger", "in_collm", "4", "45", "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.field);
        QWidget* page = c.page == 0 ? italianPage() : worldPage();
        const char* table = c.page == 0 ? "carabidae" : "wcarabidae";
        pageframe1()->setCurrentIndex(c.page);
        // The decoy is written first and the target selected afterwards, so the click below falls
        // on a row that is already selected.
        selectRow(page, QStringLiteral("brevicollis"));
        typeInCell(page, c.field, text(c.other));
        selectRow(page, text(c.target));

        windows::ChecklistGrid* g = grid(page);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cellOfCurrentRow(page, c.field)).center());
        typeKeys(text(c.typed));
        pressKey(Qt::Key_Return);

        // The three checks belong together: the current taxon has not moved, the target holds just
        // the expected text, and the decoy on brevicollis is untouched.
        EXPECT_TRUE(currentCell(page, "taxon").startsWith(text(c.target)));
        EXPECT_EQ(stored(table, text(c.target), c.field).toString().trimmed(), text(c.written));
        EXPECT_EQ(stored(table, QStringLiteral("brevicollis"), c.field).toString().trimmed(), text(c.other));
    }
}

// In the taxon column typing still searches: from alysidotus, "ca" leads to campestris and the
// column stays the same.
TEST_F(GridsTest, TheTypeAheadSearchStaysInTheNameColumns)
{
    selectRow(italianPage(), QStringLiteral("alysidotus"), "taxon");
    typeKeys(QStringLiteral("ca"));
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("campestris")));
    EXPECT_EQ(currentField(italianPage()), QStringLiteral("taxon"));
}

// Walks from a starting cell to the row's end with Tab and back with Shift+Tab. The keys stop at
// cells that take a value and pass over the others, and at either end they stay on the last cell
// reached.
TEST_F(GridsTest, TabAndShiftTabMoveOverTheCellsOfTheRowAndNeverLeaveIt)
{
    struct Case {
        int page;
        const char* taxon; // "" is the control row
        const char* start;
        const char* forward;  // the cells Tab goes through, then it stays on the last
        const char* backward; // the same for Shift+Tab from there
    };
    // There is no offer in this list because italicus is not held and refuses it, so posiz is its
    // last stop. The held brevicollis goes one cell further.
    const char* all = "in_coll numero in_collm in_collf posiz";
    const char* back = "in_collf in_collm numero in_coll";
    // For niger, area has no open cell after it, so Tab stays there and Shift+Tab goes back to
    // posiz. From docum on brevicollis the single stop ahead is offer. The control row has no
    // stops in either direction.
    const Case cases[] = {
        {0, "italicus", "famiglia", all, back},
        {0, "italicus", "in_collm", "in_collf posiz", back},
        {0, "brevicollis", "docum", "offer", "posiz in_collf in_collm numero in_coll"},
        {0, "brevicollis", "taxa", "in_coll numero in_collm in_collf posiz offer",
         "posiz in_collf in_collm numero in_coll"},
        {0, "", "taxon", "", ""},
        {1, "niger", "area", "", "posiz in_collf in_collm numero in_coll"},
        {1, "brevicollis", "in_coll", "numero in_collm in_collf posiz offer",
         "posiz in_collf in_collm numero in_coll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taxon) + " from " + c.start);
        QWidget* page = c.page == 0 ? italianPage() : worldPage();
        pageframe1()->setCurrentIndex(c.page);
        windows::ChecklistGrid* g = grid(page);
        if (*c.taxon) {
            selectRow(page, text(c.taxon));
        } else {
            // The control row has no taxon text to select by, so it is reached by its place, row
            // 0.
            g->setFocus();
            g->setCurrentIndex(model(page)->index(0, 0));
        }
        const int row = g->currentIndex().row();
        const QString taxon = currentCell(page, "taxon");
        g->setCurrentIndex(cellOfCurrentRow(page, c.start));

        // Holds the cell where the last walk ended. The backward walk starts there, and it is also
        // the expected cell when a walk has no stops.
        QString at = text(c.start);
        const auto walk = [&](const char* visits, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QStringList expected = text(visits).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString last = expected.isEmpty() ? at : expected.last();
            // Three more presses must change nothing. For "in_collf posiz" this makes five Tabs:
            // in_collf, posiz, and posiz three times more. With no stops it makes three presses,
            // all on the starting cell.
            expected << last << last << last; // past the end of the row
            for (const QString& cell : expected) {
                pressKey(key, modifiers);
                EXPECT_EQ(g->currentIndex().row(), row);
                EXPECT_EQ(currentCell(page, "taxon"), taxon);
                EXPECT_EQ(currentField(page), cell) << qPrintable(cell) << " expected, at " << qPrintable(currentField(page));
                EXPECT_EQ(QApplication::focusWidget(), g);
            }
            at = last;
        };
        walk(c.forward, Qt::Key_Tab, Qt::NoModifier);
        // Qt delivers Shift+Tab as its own key, Key_Backtab, together with the Shift modifier.
        walk(c.backward, Qt::Key_Backtab, Qt::ShiftModifier);
    }
}

// Fills the row of italicus from numero to offer with typed values and Tab alone. Each Tab has to
// store the value and move on within the same row.
TEST_F(GridsTest, TabInAnOpenCellWritesItAndOpensTheNextOfTheSameRow)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    windows::ChecklistGrid* g = grid(italianPage());
    g->setCurrentIndex(cellOfCurrentRow(italianPage(), "numero"));
    // The first key opens the cell; a count ticks "In coll.", which opens "offro".
    const std::pair<const char*, const char*> cells[] = {
        {"numero", "5"}, {"in_collm", "2"}, {"in_collf", "3"}, {"posiz", "K9"}, {"offer", "1"}};
    for (const auto& [field, value] : cells) {
        // Checked before typing, so a Tab that went to the wrong cell is reported here and not
        // just as a missing value later.
        EXPECT_EQ(currentField(italianPage()), text(field));
        typeKeys(text(value));
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), field).toString().trimmed(), text(value));
        EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("italicus")));
    }
    // At the row's end the cell stays, closed.
    EXPECT_EQ(currentField(italianPage()), QStringLiteral("offer"));
    EXPECT_FALSE(cellOpen(g));
    EXPECT_EQ(QApplication::focusWidget(), g);

    // Shift+Tab from an open cell goes back along the row.
    typeKeys(QStringLiteral("4"));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QStringLiteral("4"));
    EXPECT_EQ(currentField(italianPage()), QStringLiteral("posiz"));
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("italicus")));
}

// Makes three cells current in turn and looks at the painted pixels. The frame must be on the
// current cell and absent from the other two.
TEST_F(GridsTest, TheCurrentCellIsFramed)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    windows::ChecklistGrid* g = grid(italianPage());
    // The expected colour comes from the grid's own palette, so the test does not depend on the
    // colours of the desktop.
    const QColor frame = g->palette().color(QPalette::Active, QPalette::HighlightedText);
    const char* fields[] = {"numero", "posiz", "taxon"};
    for (const char* current : fields) {
        g->setCurrentIndex(cellOfCurrentRow(italianPage(), current));
        const QImage shown = g->viewport()->grab().toImage();
        for (const char* field : fields) {
            const QRect cell = g->visualRect(cellOfCurrentRow(italianPage(), field));
            // Samples the middle of the left edge and the middle of the bottom edge. Both must
            // match, so one pixel that happens to have this colour is not taken for a frame.
            const bool framed = shown.pixelColor(cell.left(), cell.center().y()) == frame
                                && shown.pixelColor(cell.center().x(), cell.bottom()) == frame;
            EXPECT_EQ(framed, qstrcmp(field, current) == 0) << field << " with " << current << " current";
        }
    }
}

// A keyboard user going to the world page types his next keys into no cell of it, even
// when its grid was left on a cell that takes values.
TEST_F(GridsTest, TheKeyboardSwitchToTheWorldPageTypesIntoNoWorldCell)
{
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("niger"));
    // posiz takes values even for a taxon that is not held, so keys sent to this cell would be
    // written and show up in the snapshot.
    grid(worldPage())->setCurrentIndex(cellOfCurrentRow(worldPage(), "posiz"));
    // Both tables are recorded once, before the loop, so a change made during the first switch
    // would still be noticed in the second.
    const QStringList world = snapshot(window->session().tables().wcarabidae());
    const QStringList italian = snapshot(window->session().tables().carabidae());

    struct Switch {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Switch switches[] = {{"Alt+M", Qt::Key_M, Qt::AltModifier},
                               {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier}};
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        pageframe1()->setCurrentIndex(0);
        selectRow(italianPage(), QStringLiteral("italicus"));
        // The Italian grid starts on a cell that takes values too. Keys that stayed behind after
        // the switch would open an editor there.
        grid(italianPage())->setCurrentIndex(cellOfCurrentRow(italianPage(), "numero"));
        pressKey(s.key, s.modifiers);
        ASSERT_EQ(pageframe1()->currentIndex(), 1);
        EXPECT_FALSE(cellOpen(grid(worldPage())));
        typeKeys(QStringLiteral("3m"));
        EXPECT_FALSE(cellOpen(grid(worldPage())));
        EXPECT_FALSE(cellOpen(grid(italianPage())));
        EXPECT_EQ(snapshot(window->session().tables().wcarabidae()), world);
        EXPECT_EQ(snapshot(window->session().tables().carabidae()), italian);
    }
}

// Hides the subspecies and shows them again. The rows vanish from the grid but stay in the list
// underneath, and a current taxon that remains visible keeps its place.
TEST_F(GridsTest, HidingSubspeciesChangesOnlyTheOrdering)
{
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("auratus lotharingus"));
    auto* hide = in<QCheckBox>(worldPage(), "chkNoSsp");
    EXPECT_EQ(hide->text(), QStringLiteral("Nascondi le sottospecie"));
    hide->click();
    // The one auratus in this list is the subspecies lotharingus, so hiding it leaves no match. It
    // was also the current row, which is why the current index falls back to row 0.
    EXPECT_EQ(rowOf(worldPage(), QStringLiteral("auratus")), -1);
    EXPECT_EQ(grid(worldPage())->currentIndex().row(), 0);
    // Seven taxa and the control row make 8, the same as before hiding.
    EXPECT_EQ(window->session().world().list().rowCount(), 8) << "the hidden rows stay in welenco";
    selectRow(worldPage(), QStringLiteral("niger"));
    hide->click();
    EXPECT_TRUE(currentCell(worldPage(), "taxon").startsWith(QStringLiteral("niger")));
}

TEST_F(GridsTest, SynonymsAreTealItalicInTheSpeciesColumnOnly)
{
    windows::ChecklistModel* m = model(italianPage());
    const int row = rowOf(italianPage(), QStringLiteral("fontinalis"));
    const QModelIndex species = m->index(row, m->columnOf("taxon"));
    EXPECT_EQ(species.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(64, 128, 128));
    EXPECT_TRUE(species.data(Qt::FontRole).value<QFont>().italic());
    // The genus cell of the same row gives no colour of its own, so the view paints it in its
    // default. An ordinary species cell, checked below, returns black explicitly.
    EXPECT_TRUE(m->index(row, m->columnOf("taxa")).data(Qt::ForegroundRole).isNull());
    const QModelIndex plain = m->index(rowOf(italianPage(), QStringLiteral("italicus")), m->columnOf("taxon"));
    EXPECT_EQ(plain.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

TEST_F(GridsTest, TheMagnifierStepsTheRowHeight)
{
    auto* lens = in<QAbstractButton>(window.get(), "cmdLente");
    EXPECT_EQ(lens->toolTip(), QStringLiteral("Ingrandisce il testo nella griglia"));
    // The height grows by one pixel a click up to 22 and then wraps to 18, so five clicks go
    // through the whole round.
    const int expected[] = {19, 20, 21, 22, 18};
    for (int height : expected) {
        lens->click();
        EXPECT_EQ(grid(italianPage())->rowHeight(), height);
        EXPECT_EQ(grid(worldPage())->rowHeight(), height);
        // The view lays out its rows by the vertical header's section size, so this must follow
        // the height. The column header keeps its 28 pixels at each step.
        EXPECT_EQ(grid(italianPage())->verticalHeader()->defaultSectionSize(), height);
        EXPECT_EQ(grid(italianPage())->horizontalHeader()->height(), 28);
    }
}

} // namespace
} // namespace windowtest
