// The two checklist grids: edits written through, alignment between the
// lists, orderings and the current row.
#include "window_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>

namespace windowtest {
namespace {

using GridsTest = WindowTest;

// Searches and orderings move rows about, so the current row has to be found again by its taxon,
// not by its number. Only when the taxon is no longer listed does the grid fall back to row 0.
TEST_F(GridsTest, TheCurrentRowIsKeptAcrossRebuildsAndOrderings)
{
    selectRow(italianPage(), QStringLiteral("fontinalis"));
    auto* text = in<QLineEdit>(italianPanel(), "Text1");
    // The search matches inside a name as well as at its start: "li" is found in "fontinalis".
    QTest::keyClicks(text, QStringLiteral("li")); // fontinalis still listed
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("fontinalis")));

    browser::ChecklistModel* m = model(italianPage());
    const int genus = m->columnOf("taxa");
    const int species = m->columnOf("taxon");
    EXPECT_FALSE(m->headerData(genus, Qt::Horizontal, Qt::DecorationRole).isNull()) << "sort picture at start";
    EXPECT_TRUE(m->headerData(species, Qt::Horizontal, Qt::DecorationRole).isNull());
    QHeaderView* header = grid(italianPage())->horizontalHeader();
    // Genus is the ordering at the start, so it comes last: each click then changes the ordering,
    // and so does the species click after the loop.
    for (int section : {species, m->columnOf("subfam"), genus}) {
        // Mouse events for a header go to its viewport. The section's viewport position allows for
        // scrolling, and 5 pixels in lands inside the section.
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
    text->clear();
    // QLineEdit::clear() does not emit textEdited, which is sent only for edits by the user, so
    // the signal is emitted by hand to make the window drop the filter.
    emit text->textEdited(QString());
    EXPECT_EQ(shownTaxa(italianPage()).value(1), QStringLiteral("alysidotus Illiger, 1798"));
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("fontinalis")));

    // A rebuild that drops the current taxon goes to the first row.
    QTest::keyClicks(text, QStringLiteral("campe"));
    EXPECT_EQ(grid(italianPage())->currentIndex().row(), 0);
}

// One typed count has to travel a long way: into carabidae, on to the in_coll tick, to the same
// taxon in wcarabidae and to the world grid, and it opens the specimen tab as well. italicus
// starts unticked, with that tab shut.
TEST_F(GridsTest, ACountTicksInCollAndReachesTheWorldListAtOnce)
{
    selectRow(italianPage(), QStringLiteral("italicus"));
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
    typeInCell(italianPage(), "numero", QStringLiteral("3"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "numero").toString().trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    // A plain model index, used again at the end of the test. It stays good because nothing in
    // between filters or reorders the Italian list.
    const QModelIndex held = model(italianPage())->index(grid(italianPage())->currentIndex().row(),
                                                         model(italianPage())->columnOf("in_coll"));
    EXPECT_EQ(held.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(pageframe1()->isTabEnabled(2)) << "at once, as the tick does";

    // The world row of the same taxon, in the table and in the grid, without a rebuild.
    EXPECT_TRUE(stored("wcarabidae", QStringLiteral("italicus"), "in_coll").toBool());
    const int worldRow = rowOf(worldPage(), QStringLiteral("italicus"));
    EXPECT_EQ(model(worldPage())->index(worldRow, model(worldPage())->columnOf("numero")).data().toString(),
              QStringLiteral("3"));

    // The male count too.
    typeInCell(italianPage(), "in_collm", QStringLiteral("2"));
    EXPECT_EQ(model(worldPage())->index(worldRow, model(worldPage())->columnOf("in_collm")).data().toString(),
              QStringLiteral("2"));

    // The specimen page follows in_coll at the next row change.
    selectRow(italianPage(), QStringLiteral("alysidotus"));
    // alysidotus is not held, so the tab shuts; going back to italicus opens it again from the
    // stored tick.
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
    selectRow(italianPage(), QStringLiteral("italicus"));
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));

    // Unticking disables it at once; a cleared count never unticks.
    grid(italianPage())->setCurrentIndex(held);
    // Space toggles the check box of the current cell, which is why the in_coll cell is made
    // current first.
    QTest::keyClick(grid(italianPage()), Qt::Key_Space);
    EXPECT_FALSE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_FALSE(pageframe1()->isTabEnabled(2));
}

// Moving sideways keeps the row number, so a handler that looked only for a new row would miss it.
// Both grids must react to any change of cell.
TEST_F(GridsTest, EnteringAnotherCellOfTheRowRunsTheRowChangeHandling)
{
    // A count ticks the taxon; the next cell entered, on the same row, opens its specimen pages.
    selectRow(italianPage(), QStringLiteral("italicus"));
    typeInCell(italianPage(), "numero", QStringLiteral("3"));
    browser::ChecklistGrid* g = grid(italianPage());
    g->setCurrentIndex(model(italianPage())->index(g->currentIndex().row(), model(italianPage())->columnOf("in_collm")));
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));
    EXPECT_TRUE(pageframe2()->isTabEnabled(2));

    // The world grid refreshes its notes box the same way.
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("niger"));
    auto* note = in<QWidget>(worldPage(), "Edit1");
    // Written through the session and not typed in the box, so Edit1 can show the new text only if
    // the move to "posiz" reloads it.
    window->session().world().setNote(QStringLiteral("da Aldo"));
    browser::ChecklistGrid* w = grid(worldPage());
    w->setCurrentIndex(model(worldPage())->index(w->currentIndex().row(), model(worldPage())->columnOf("posiz")));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(note)->toPlainText(), QStringLiteral("da Aldo"));
}

// An offer is accepted only for a taxon that is held. The same "2" is refused while italicus is
// unticked and stored in both tables once it is ticked.
TEST_F(GridsTest, OffroAndTheControlRowRefuseTheirCells)
{
    browser::ChecklistModel* m = model(italianPage());
    const int offer = m->columnOf("offer");
    // The control row (first in the genus ordering) takes nothing.
    for (const char* field : {"in_coll", "numero", "in_collm", "in_collf", "posiz", "offer"})
        EXPECT_FALSE(m->flags(m->index(0, m->columnOf(field))) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            << field;

    selectRow(italianPage(), QStringLiteral("italicus"));
    const int row = grid(italianPage())->currentIndex().row();
    EXPECT_FALSE(m->flags(m->index(row, offer)) & Qt::ItemIsEditable);
    // setData can be called without asking for the flags, so the model has to refuse the value
    // itself, and the table must stay blank.
    EXPECT_FALSE(m->setData(m->index(row, offer), QStringLiteral("2"), Qt::EditRole));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QString());

    // Ticked with a click in its cell: the offer is taken.
    browser::ChecklistGrid* g = grid(italianPage());
    // visualRect gives viewport coordinates, so the click goes to the viewport, 3 pixels inside
    // the cell's corner.
    const QRect held = g->visualRect(m->index(row, m->columnOf("in_coll")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, held.topLeft() + QPoint(3, 3));
    EXPECT_TRUE(stored("carabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_TRUE(stored("wcarabidae", QStringLiteral("italicus"), "in_coll").toBool());
    EXPECT_TRUE(pageframe1()->isTabEnabled(2));
    typeInCell(italianPage(), "offer", QStringLiteral("2"));
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(stored("wcarabidae", QStringLiteral("italicus"), "offer").toString().trimmed(), QStringLiteral("2"));
}

TEST_F(GridsTest, WorldEditsReachTheItalianTableOnlyForAreasWithI)
{
    pageframe1()->setCurrentIndex(1);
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
    EXPECT_TRUE(flags.igridrefresh);
    const int box = model(italianPage())->columnOf("posiz");
    // Showing the page rebuilds the list and clears the flag. The row of italicus is looked up
    // afterwards, since a rebuild may move it.
    pageframe1()->setCurrentIndex(0);
    EXPECT_FALSE(flags.igridrefresh);
    EXPECT_EQ(model(italianPage())->index(rowOf(italianPage(), QStringLiteral("italicus")), box).data().toString(),
              QStringLiteral("B2"));
}

// The tick box filters what the grid shows and leaves the list's table alone. The current row is a
// subspecies, so hiding it sends the grid to row 0; niger is shown either way and stays current
// when the others return.
TEST_F(GridsTest, HidingSubspeciesChangesOnlyTheOrdering)
{
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("auratus lotharingus"));
    auto* hide = in<QCheckBox>(worldPage(), "chkNoSsp");
    EXPECT_EQ(hide->text(), QStringLiteral("Nascondi le sottospecie"));
    hide->click();
    EXPECT_EQ(rowOf(worldPage(), QStringLiteral("auratus")), -1);
    EXPECT_EQ(grid(worldPage())->currentIndex().row(), 0);
    EXPECT_EQ(window->session().world().list().rowCount(), 8) << "the hidden rows stay in welenco";
    selectRow(worldPage(), QStringLiteral("niger"));
    hide->click();
    EXPECT_TRUE(currentCell(worldPage(), "taxon").startsWith(QStringLiteral("niger")));
}

// fontinalis is the synonym here and italicus the accepted name it is compared with.
TEST_F(GridsTest, SynonymsAreTealItalicInTheSpeciesColumnOnly)
{
    browser::ChecklistModel* m = model(italianPage());
    const int row = rowOf(italianPage(), QStringLiteral("fontinalis"));
    const QModelIndex species = m->index(row, m->columnOf("taxon"));
    EXPECT_EQ(species.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(64, 128, 128));
    EXPECT_TRUE(species.data(Qt::FontRole).value<QFont>().italic());
    // No colour at all is given for the genus cell, so the view uses its own, whereas an ordinary
    // species cell is given black explicitly.
    EXPECT_TRUE(m->index(row, m->columnOf("taxa")).data(Qt::ForegroundRole).isNull());
    const QModelIndex plain = m->index(rowOf(italianPage(), QStringLiteral("italicus")), m->columnOf("taxon"));
    EXPECT_EQ(plain.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

// One button drives both grids. Each click adds a pixel up to 22, and the next goes round to 18,
// so five clicks cover the whole cycle.
TEST_F(GridsTest, TheMagnifierStepsTheRowHeight)
{
    auto* lens = in<QAbstractButton>(window.get(), "cmdLente");
    EXPECT_EQ(lens->toolTip(), QStringLiteral("Ingrandisce il testo nella griglia"));
    const int expected[] = {19, 20, 21, 22, 18};
    for (int height : expected) {
        lens->click();
        EXPECT_EQ(grid(italianPage())->rowHeight(), height);
        EXPECT_EQ(grid(worldPage())->rowHeight(), height);
        // rowHeight covers the rows there now; the default section size is what rows added by a
        // later rebuild will get. The column header keeps its 28 pixels throughout.
        EXPECT_EQ(grid(italianPage())->verticalHeader()->defaultSectionSize(), height);
        EXPECT_EQ(grid(italianPage())->horizontalHeader()->height(), 28);
    }
}

} // namespace
} // namespace windowtest
