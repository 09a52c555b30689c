// The two specimen pages of the main window, driven as the user drives them:
// the lots of a taxon and of the whole collection, typed corrections,
// deletions with undo, orderings, the taxon search, the capture-method
// picker, and the box numbers and specimen counts of the Italian grid.
#include "windows/realboxes.h"
#include "windows/window_fixture.h"

#include "testkit/diskfaults.h"

#include "windows/collection/capturepicker.h"
#include "windows/collection/collectionlotspage.h"
#include "windows/collection/lotentrypage.h"
#include "windows/collection/lotgrid.h"
#include "windows/collection/lotmodel.h"
#include "windows/collection/taxonlotspage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

namespace windowtest {
namespace {

using platform::Answer;
using platform::MessageIcon;

// One specimen lot as plain C strings; SetUp passes them through text() and appends them to
// collez. An empty string stands for a field left blank, as the province of the foreign lot is.
struct Lot {
    const char* order;
    const char* taxon;
    const char* state;
    const char* region;
    const char* province;
    const char* place;
};

// The order of the rows matters: they are appended one by one, so Roma is table row 0 and Anzio
// row 5. The lots of Nebria brevicollis (rows 0, 2 and 3) are mixed with the others, and neither
// their places nor their provinces are entered in sorted order, so an order of entry can be told
// from a sorted one. The single Odonata lot counts among the six registrations but is missing from
// the five lots listed for Coleoptera. Each place occurs once, which lets the tests use it as the
// key of a lot.
const Lot kLots[] = {
    {"Coleoptera", "Nebria brevicollis", "ITA", "Lazio", "RM", "Roma"},
    {"Coleoptera", "Carabus italicus", "ITA", "Toscana", "FI", "Firenze"},
    {"Coleoptera", "Nebria brevicollis", "ITA", "Piemonte", "TO", "Torino"},
    {"Coleoptera", "Nebria brevicollis", "FRA", "Provence", "", "Nizza"},
    {"Odonata", "Aeshna cyanea", "ITA", "Lazio", "LT", "Latina"},
    {"Coleoptera", "Carabus italicus", "ITA", "Lazio", "AA", "Anzio"},
};

// Fixture of the specimen pages: fills the tables on disk, opens the window on them, and gives the
// tests helpers that act through mouse and keyboard and read back either the grid or the table.
// Grid rows and table rows are different numbers: rowOfPlace() gives the first, lotAt() and
// currentLot() the second.
class LotsWindowTest : public WindowTest {
protected:
    // The order counts here: the base fixture comes first, then the window is dropped so that the
    // files can be filled directly, and only when they are complete does open() bring up a window
    // that reads them.
    void SetUp() override
    {
        WindowTest::SetUp();
        window.reset();
        const auto path = [this](const char* name) {
            return QDir(folder.path()).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name)));
        };
        {
            // The table handles live in this inner block only, so they are gone before open()
            // makes the window work on the same files.
            auto collez = dbf::Table::open(path("collez"));
            for (const Lot& lot : kLots)
                collez->append({{QStringLiteral("ordine"), text(lot.order)},
                                {QStringLiteral("taxon"), text(lot.taxon)},
                                {QStringLiteral("stato"), text(lot.state)},
                                {QStringLiteral("regione"), text(lot.region)},
                                {QStringLiteral("prov"), text(lot.province)},
                                {QStringLiteral("localita"), text(lot.place)}});
            // The value put in abbr is the name of the carabidae field that says how a taxon
            // stands in that region: Toscana leads to "tosc". The region tests go through this
            // link from the typed name to the mark of the lot.
            auto province = dbf::Table::open(path("province"));
            // Only the first element names std::tuple; the braced ones after it take its type, so
            // every element must fit three C strings.
            for (const auto& [code, region, field] :
                 {std::tuple{"RM", "Lazio", "lazio"}, {"FI", "Toscana", "tosc"}, {"TO", "Piemonte", "piem"}})
                province->append({{QStringLiteral("sigla"), text(code)},
                                  {QStringLiteral("regione"), text(region)},
                                  {QStringLiteral("abbr"), text(field)}});
            // The order entered here, which is not alphabetical, is the order in which the picker
            // test expects its rows.
            auto cattura = dbf::Table::open(path("cattura"));
            for (const char* method : {"A vista", "Trappole a caduta", "Retino"})
                cattura->append({{QStringLiteral("cattura"), text(method)}});
            // Nebria brevicollis is already in carabidae, so its row is changed and not added: "?"
            // for Toscana and "1" for Lazio. A lot moved to Toscana must then be marked as new for
            // the region, and one moved back to Lazio must lose the mark.
            auto carabidae = dbf::Table::open(path("carabidae"));
            for (int row = 0; row < carabidae->rowCount(); ++row)
                if (carabidae->value(row, u"specie").toString().trimmed() == u"brevicollis")
                    carabidae->setValues(row, {{QStringLiteral("tosc"), QStringLiteral("?")},
                                               {QStringLiteral("lazio"), QStringLiteral("1")}});
            // A species held with two of its three subspecies; counts 5, + and ++ held, + not held.
            for (const auto& [subspecies, held, count] :
                 {std::tuple{"", true, "5"}, {"lefebvrei", true, "+"}, {"bayardi", true, "++"},
                  {"liguranus", false, "+"}})
                carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                   {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                                   {QStringLiteral("subfam"), QStringLiteral("Carabinae")},
                                   {QStringLiteral("genere"), QStringLiteral("Carabus")},
                                   {QStringLiteral("subgen"), QStringLiteral("Chaetocarabus")},
                                   {QStringLiteral("specie"), QStringLiteral("intricatus")},
                                   {QStringLiteral("subsp"), text(subspecies)},
                                   {QStringLiteral("taxa"), QStringLiteral("Carabus (Chaetocarabus)")},
                                   {QStringLiteral("taxon"), (QStringLiteral("intricatus ") + text(subspecies)).trimmed()
                                                                 + QStringLiteral(" Linnaeus, 1758")},
                                   {QStringLiteral("in_coll"), held},
                                   {QStringLiteral("numero"), text(count)},
                                   {QStringLiteral("posiz"), QStringLiteral("old")}});
        }
        // From here on the tests read and write through the tables of this window's session.
        open();
    }

    windows::TaxonLotsPage* taxonPage() { return window->lotsPage(); }
    windows::CollectionLotsPage* collectionPage() { return window->collectionPage(); }
    // Both specimen pages give their grid the same object name, so the page has to be passed to
    // tell them apart.
    windows::LotGrid* lotGrid(QWidget* page) { return in<windows::LotGrid>(page, "grdCollez"); }
    // The session's own table, so a change made in the grid can be read here without opening the
    // file again.
    dbf::Table& collez() { return window->session().tables().collez(); }

    // Shows the lots of the Italian taxon whose name begins with the text.
    void showTaxonLots(const QString& taxon)
    {
        // The taxon has to be chosen on the Italian page before the lots page is shown, because
        // the lots page follows the taxon current there. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        pageframe1()->setCurrentIndex(0);
        selectRow(italianPage(), taxon);
        pageframe1()->setCurrentIndex(2);
        ASSERT_EQ(pageframe1()->currentWidget(), taxonPage());
    }

    void showCollection()
    {
        pageframe1()->setCurrentIndex(3);
        ASSERT_EQ(pageframe1()->currentWidget(), collectionPage());
    }

    QString cell(windows::LotGrid* grid, int row, const char* field)
    {
        // Columns are looked up by field name, so the tests don't depend on the position of a
        // column, and hidden ones can be read too.
        const int column = grid->lotModel()->columnOf(QString::fromLatin1(field));
        return grid->model()->index(row, column).data().toString();
    }

    // The places in the order of the grid's rows, the short form in which the tests compare both
    // what is listed and how it is ordered.
    QStringList places(windows::LotGrid* grid)
    {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << cell(grid, row, "localita");
        return shown;
    }

    // The row in the grid as now ordered, -1 when the lot isn't listed. A deletion or a new
    // ordering moves the rows, so the tests ask again before each click.
    int rowOfPlace(windows::LotGrid* grid, const char* place)
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (cell(grid, row, "localita") == text(place))
                return row;
        return -1;
    }

    // The table row of collez of the lot at this place.
    int lotAt(const char* place)
    {
        // The deletion mark isn't looked at, so a deleted lot is still found: the deletion test
        // relies on this to ask isDeleted() about Torino. The stored text is trimmed before it is
        // compared, since character fields of a dbf table are padded with blanks.
        for (int row = 0; row < collez().rowCount(); ++row)
            if (collez().value(row, u"localita").toString().trimmed() == text(place))
                return row;
        return -1;
    }

    // What the table holds, as against cell(), which reads what the grid displays. Comparing the
    // two shows whether an edit really reached the record.
    QString stored(const char* place, const char* field)
    {
        return collez().value(lotAt(place), QString::fromLatin1(field)).toString().trimmed();
    }

    void clickCell(windows::LotGrid* grid, int row, const char* field)
    {
        // A null field means column 0, headed "Canc", where a click asks to delete the lot. All
        // other callers name a field, and so only make the lot current.
        const int column = field ? grid->lotModel()->columnOf(QString::fromLatin1(field)) : 0;
        const QModelIndex index = grid->model()->index(row, column);
        grid->setFocus();
        // Scrolling comes before visualRect() is read: the rectangle is in viewport coordinates,
        // and the centre of a cell scrolled out of sight would lie outside the viewport.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QCoreApplication::processEvents();
    }

    // Types into a cell of the current row and confirms with Enter (or the key given).
    void typeInLot(windows::LotGrid* grid, const char* field, const QString& value, Qt::Key confirm = Qt::Key_Return)
    {
        // The row is that of the current index, so a test must first click the lot it means,
        // usually on another column. Only the column comes from the field given.
        const QModelIndex index =
            grid->model()->index(grid->currentIndex().row(), grid->lotModel()->columnOf(QString::fromLatin1(field)));
        grid->scrollTo(index);
        grid->setCurrentIndex(index);
        grid->edit(index);
        // While a cell is being edited, indexWidget() returns its editor; a cell that can't be
        // edited gives null and ends the helper here.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        ASSERT_NE(editor, nullptr) << "no editor opened on " << field;
        QCoreApplication::processEvents();
        // What is typed replaces the old text instead of being added to it.
        editor->selectAll();
        // Plain ASCII goes in key by key, so that limits on the typed length act as they do for a
        // user. One character of 128 or above is enough to insert the whole text at once: the
        // first letter of "Łomnicki" is U+0141, that is 321.
        bool ascii = true;
        for (QChar c : value)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(editor, value);
        else
            editor->insert(value); // keys the test keyboard has no code for
        QTest::keyClick(editor, confirm);
        // Two rounds, because a refused cell opens again on a queued call: what the first round
        // posts is handled by the second. Tests that look for the reopened editor often add a
        // further round.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The cell editor open in the grid, nullptr when none.
    QLineEdit* openEditor(windows::LotGrid* grid)
    {
        // An editor that has been closed can remain a child of the viewport until its deferred
        // deletion, so only one not hidden counts. Visibility is taken relative to the viewport,
        // and so doesn't depend on whether the page itself is on screen.
        for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>())
            if (box->isVisibleTo(grid->viewport()))
                return box;
        return nullptr;
    }

    // Ctrl+Z as the user presses it, from the page shown.
    void undo()
    {
        // A closed pop-up menu may leave no window active on the test platform.
        window->activateWindow();
        // The focus set below needs an active window to take effect, and the shortcut is then sent
        // to the window as a whole.
        QApplication::setActiveWindow(window.get());
        QWidget* page = pageframe1()->currentWidget();
        // The specimen pages have a lot grid; the Italian page, from which the box numbers are
        // undone, hasn't, and there the focus goes to its own grid.
        if (auto* lots = page->findChild<windows::LotGrid*>(QStringLiteral("grdCollez")))
            lots->setFocus();
        else
            grid(page)->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Read from the collection page even while another page is shown, which lets the tests check
    // that the count is updated at once and not at the next showing.
    QString registrations() { return in<QLineEdit>(collectionPage(), "txtNDati")->text(); }
};

// Checks the state of the page when it is first shown, then the three signals it sends out: lot
// focused, new entry requested, labels requested. The lot is passed as its row in collez, not its
// row in the grid.
TEST_F(LotsWindowTest, TaxonPageShowsTheLotsOfTheCurrentTaxonAndLeadsToTheEntryPage)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    EXPECT_EQ(in<QLineEdit>(taxonPage(), "txtTaxon")->text(), QStringLiteral("Nebria brevicollis"));
    EXPECT_FALSE(in<QLineEdit>(taxonPage(), "txtTaxon")->isEnabled());
    EXPECT_EQ(places(grid), (QStringList{"Roma", "Torino", "Nizza"})) << "order of entry before any ordering";
    EXPECT_TRUE(grid->isColumnHidden(grid->lotModel()->columnOf(u"taxon")));
    EXPECT_EQ(grid->currentLot(), lotAt("Roma"));
    EXPECT_TRUE(in<QPushButton>(taxonPage(), "cmdEtich")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(taxonPage(), "Command1")->hasFocus());

    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    // The model's own headers, so "Taxon" is among them although the view hides that column on
    // this page.
    EXPECT_EQ(headers, (QStringList{"Canc", "Taxon", "Stato", "Regione", "Prov", "Comune o Località",
                                    "Dettagli località", "Latitud. N", "Longit. E", "Data", "Ambiente",
                                    "Mod.Cattura", "legit", "Num.", "Posiz.", "chkL"}));

    // The spies are created after the page is shown, so that the signals of the first showing
    // aren't counted: one click must give exactly one lotFocused.
    QSignalSpy focused(taxonPage(), &windows::LotsPage::lotFocused);
    QSignalSpy entry(taxonPage(), &windows::TaxonLotsPage::newEntryRequested);
    QSignalSpy labels(taxonPage(), &windows::LotsPage::labelsRequested);
    clickCell(grid, rowOfPlace(grid, "Torino"), "regione");
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused.at(0).at(0).toInt(), lotAt("Torino"));
    in<QPushButton>(taxonPage(), "Command1")->click();
    EXPECT_EQ(entry.count(), 1);
    QString opened;
    // The label window blocks inside click() until it is closed, so the timer has to be started
    // beforehand; it fires in the window's own event loop, notes the name and closes it. If no
    // modal window comes up, the name stays empty and the check below fails.
    QTimer::singleShot(0, [&opened] { // the label window, shown modally
        if (QWidget* labelWindow = QApplication::activeModalWidget()) {
            opened = labelWindow->objectName();
            labelWindow->close();
        }
    });
    in<QPushButton>(taxonPage(), "cmdEtich")->click();
    EXPECT_EQ(opened, QStringLiteral("CreaEtichetta"));
    ASSERT_EQ(labels.count(), 1);
    EXPECT_EQ(labels.at(0).at(0).toInt(), lotAt("Torino"));

    // A taxon held without lots: nothing to label.
    showTaxonLots(QStringLiteral("intricatus"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(in<QPushButton>(taxonPage(), "cmdEtich")->isEnabled());
}

// Follows a typed region through the whole path: completed from the province table, compared with
// the taxon's field for that region, stored with or without the "!" mark, and coloured in the
// grid. The steps build on each other, and the undo at the end depends on the last accepted edit.
TEST_F(LotsWindowTest, TypedRegionIsCompletedCheckedAndMarkedInTheGrid)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    const int regionColumn = grid->lotModel()->columnOf(u"regione");

    // "tosc": Toscana as the province table spells it; the taxon is "?" there: new for the region, in red.
    clickCell(grid, rowOfPlace(grid, "Roma"), "localita");
    // The text is matched as the beginning of a region's name without regard to case: "tosc" gives
    // Toscana, and "LAZ" further down gives Lazio. Both the completed name and the mark are
    // written to the lot.
    typeInLot(grid, "regione", QStringLiteral("tosc"));
    EXPECT_EQ(stored("Roma", "regione"), QStringLiteral("Toscana"));
    EXPECT_EQ(stored("Roma", "notyet"), QStringLiteral("!"));
    const int roma = rowOfPlace(grid, "Roma");
    EXPECT_EQ(grid->model()->index(roma, regionColumn).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    EXPECT_EQ(cell(grid, roma, "notyet"), QStringLiteral("!"));
    // Back to Lazio, where it is recorded: black again.
    typeInLot(grid, "regione", QStringLiteral("LAZ"));
    EXPECT_EQ(stored("Roma", "regione"), QStringLiteral("Lazio"));
    EXPECT_EQ(stored("Roma", "notyet"), QString());
    EXPECT_EQ(grid->model()->index(roma, regionColumn).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 0));

    // No region begins so: refused, the cell open again with the text typed.
    services.forget();
    // Answers are queued before the action, because the message is answered while the edit is
    // still running. Forgetting the earlier messages first makes index 0 the message of this edit.
    services.answerNextMessage(Answer::Ok);
    typeInLot(grid, "regione", QStringLiteral("Atlantide"));
    QCoreApplication::processEvents();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Errore nell'indicazione della regione"));
    EXPECT_EQ(services.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(services.messages()[0].title, QString());
    EXPECT_EQ(stored("Roma", "regione"), QStringLiteral("Lazio"));
    QLineEdit* editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Atlantide"));
    EXPECT_EQ(grid->currentIndex().column(), regionColumn);
    // Escape drops the refused text; left open, the editor would offer it again as soon as the
    // next click took the focus away.
    QTest::keyClick(editor, Qt::Key_Escape);

    // A foreign lot: stored as typed, its mark left alone.
    clickCell(grid, rowOfPlace(grid, "Nizza"), "localita");
    // The state of this lot is "FRA", so the Italian regions don't apply: "tosc" isn't completed
    // to Toscana, though the same text was completed for Roma.
    typeInLot(grid, "regione", QStringLiteral("tosc"));
    EXPECT_EQ(stored("Nizza", "regione"), QStringLiteral("tosc"));
    EXPECT_EQ(stored("Nizza", "notyet"), QString());

    // A character the table cannot hold: the entry check's warning, the text kept.
    services.forget();
    services.answerNextMessage(Answer::Ok);
    typeInLot(grid, "legit", QStringLiteral("Łomnicki"));
    QCoreApplication::processEvents();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(services.messages()[0].title, QStringLiteral("Attenzione"));
    ASSERT_NE(openEditor(grid), nullptr);
    EXPECT_EQ(openEditor(grid)->text(), QStringLiteral("Łomnicki"));
    QTest::keyClick(openEditor(grid), Qt::Key_Escape);
    EXPECT_EQ(stored("Nizza", "legit"), QString());

    // Each correction is one command: Ctrl+Z takes back the last one.
    undo();
    // The refused text in "legit" came after this edit but left no command behind, so a single
    // undo reaches the region of Nizza and gives back "Provence".
    EXPECT_EQ(stored("Nizza", "regione"), QStringLiteral("Provence"));
}

// The refusals of both lot grids through the real message box, which takes
// the focus from the cell editor: one box however it is answered, the text
// back in its cell, the lots' file as it was.
TEST_F(LotsWindowTest, ARefusedLotCellShowsOneRealBoxWhicheverWayItIsAnswered)
{
    // One kind of refusal for each row: a region that doesn't exist, a latitude beyond 90 degrees,
    // and a character the table can't hold. The last is confirmed with Tab, which also moves on
    // from the cell, so the refusal has to bring the grid back to it.
    struct Case {
        const char* field;
        QString typed;
        Qt::Key confirm;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"regione", QStringLiteral("xyz"), Qt::Key_Return, QMessageBox::Information},
        {"coordlat", QStringLiteral("91"), Qt::Key_Return, QMessageBox::Warning},
        {"ambiente", QStringLiteral("Faggeta♂"), Qt::Key_Tab, QMessageBox::Warning},
    };
    const auto bytes = [this] { return tableFileBytes(folder.path(), "collez"); };
    // The whole file is compared at the end, not single fields: eighteen refusals (two grids,
    // three cells, three ways to answer) must leave no byte changed.
    const QByteArray before = bytes();
    for (bool wholeCollection : {false, true}) {
        if (wholeCollection)
            showCollection();
        else
            showTaxonLots(QStringLiteral("brevicollis"));
        // The two pages are of different classes, so one side is cast to QWidget to give the
        // conditional a common type.
        windows::LotGrid* grid = lotGrid(wholeCollection ? static_cast<QWidget*>(collectionPage()) : taxonPage());
        for (const Case& c : cases) {
            for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
                SCOPED_TRACE(std::string(wholeCollection ? "collection " : "taxon ") + c.field + " "
                             + toString(answer));
                clickCell(grid, rowOfPlace(grid, "Roma"), "localita");
                // Made anew in each round and before the typing, so that shown() starts from
                // nothing and the box finds its answer ready.
                RealBoxes boxes(services, answer);
                typeInLot(grid, c.field, c.typed, c.confirm);
                QCoreApplication::processEvents();
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].icon, c.icon);
                QLineEdit* editor = openEditor(grid);
                ASSERT_NE(editor, nullptr) << "the cell opens again";
                EXPECT_EQ(editor->text(), c.typed);
                EXPECT_EQ(grid->currentIndex().column(), grid->lotModel()->columnOf(QString::fromLatin1(c.field)));
                QTest::keyClick(editor, Qt::Key_Escape);
                QCoreApplication::processEvents();
                // Counted again after the editor is closed: giving up the refused text must not
                // bring a second box.
                EXPECT_EQ(boxes.shown().size(), 1u);
            }
        }
    }
    EXPECT_EQ(bytes(), before);
}

// Goes through the whole life of a lot on both pages: deletion refused, deletion confirmed, undo,
// deletion again and a new lot. The count on the collection page is followed at each stage.
TEST_F(LotsWindowTest, DeletionAsksThenUndoGivesBackTheLotAndTheCount)
{
    // The collection page is shown first to read the starting count: all six lots, the one of
    // Odonata included.
    showCollection();
    EXPECT_EQ(registrations(), QStringLiteral("6"));
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());

    services.answerNextMessage(Answer::No);
    // The null field sends the click to the "Canc" column, which puts the question.
    clickCell(grid, rowOfPlace(grid, "Torino"), nullptr);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Confermi la cancellazione?"));
    EXPECT_EQ(services.messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(services.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(services.messages()[0].title, QString());
    // After No the record must not even be marked as deleted. lotAt() would find it in either
    // case, so the mark itself is asked for.
    EXPECT_FALSE(collez().isDeleted(lotAt("Torino")));

    services.answerNextMessage(Answer::Yes);
    clickCell(grid, rowOfPlace(grid, "Torino"), nullptr);
    EXPECT_EQ(places(grid), (QStringList{"Roma", "Nizza"}));
    // Torino stood in grid row 1; once it is gone Nizza moves up into that row and becomes
    // current.
    EXPECT_EQ(grid->currentLot(), lotAt("Nizza")) << "the lot that took its place";
    EXPECT_EQ(registrations(), QStringLiteral("5"));

    undo();
    EXPECT_EQ(places(grid), (QStringList{"Roma", "Torino", "Nizza"}));
    EXPECT_EQ(grid->currentLot(), lotAt("Torino")) << "the lot given back is the current one";
    EXPECT_EQ(registrations(), QStringLiteral("6"));

    // Deleted again, then a lot entered on the entry page: the count is the lots that remain.
    services.answerNextMessage(Answer::Yes);
    // The new lot is entered while a deletion stands, to tell a count of the remaining lots from a
    // count of the records: 6 - 1 + 1 = 6.
    clickCell(grid, rowOfPlace(grid, "Torino"), nullptr);
    in<QPushButton>(taxonPage(), "Command1")->click();
    QWidget* entry = pageframe2()->widget(2);
    auto* locality = in<QLineEdit>(entry, "txtLoc");
    ASSERT_TRUE(locality->isEnabled()) << "a new entry started";
    locality->setFocus();
    // Whatever the box already holds is selected, so that the typed place replaces it.
    locality->selectAll();
    QTest::keyClicks(locality, QStringLiteral("Cuneo"));
    in<QPushButton>(entry, "cmdOk")->click();
    QCoreApplication::processEvents();
    const int added = lotAt("Cuneo");
    ASSERT_GE(added, 0) << "the lot was entered";
    EXPECT_EQ(places(grid), (QStringList{"Roma", "Nizza", "Cuneo"}));
    EXPECT_EQ(grid->currentLot(), added);
    EXPECT_EQ(registrations(), QStringLiteral("6"));
    // The number kept by the window and the text in the box must agree.
    EXPECT_EQ(window->nDatiRaccolta(), 6);

    // On the whole-collection page the first lot becomes current after a deletion.
    showCollection();
    windows::LotGrid* all = lotGrid(collectionPage());
    services.answerNextMessage(Answer::Yes);
    clickCell(all, rowOfPlace(all, "Nizza"), nullptr);
    // Unlike the taxon page, which stays at the position of the deleted lot, this grid goes back
    // to its first row.
    EXPECT_EQ(all->currentIndex().row(), 0);
    EXPECT_EQ(registrations(), QStringLiteral("5"));
}

// The entry page shows the lot the grid shows, whatever moved the grid: a
// click, a deletion, an undo or a redo; nothing once no lot is left.
TEST_F(LotsWindowTest, TheEntryPageFollowsTheLotOfTheGridAfterADeletionOrAnUndo)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    auto* entry = in<windows::LotEntryPage>(window.get(), "Page3");
    auto* locality = in<QLineEdit>(entry, "txtLoc");
    // Three things must name the same lot: the grid's current row, the lot the entry page holds,
    // and the text in its locality box. The last one catches a page that changes its lot but
    // doesn't refill its boxes.
    const auto shownIsCurrent = [&](const char* place) {
        EXPECT_EQ(grid->currentLot(), lotAt(place));
        EXPECT_EQ(entry->shownLot(), lotAt(place));
        EXPECT_EQ(locality->text(), text(place));
    };
    clickCell(grid, rowOfPlace(grid, "Torino"), "localita");
    shownIsCurrent("Torino");

    services.answerNextMessage(Answer::Yes);
    clickCell(grid, rowOfPlace(grid, "Torino"), nullptr);
    EXPECT_EQ(grid->currentLot(), lotAt("Nizza"));
    EXPECT_EQ(locality->text(), QStringLiteral("Nizza")) << "not the lot deleted";

    undo();
    shownIsCurrent("Torino");
    // The redo is sent straight to the window, since undo() has just activated it and given the
    // focus to the grid.
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_GE(grid->currentLot(), 0);
    // Torino keeps its record in the table after the redo, so lotAt() still finds it and the
    // comparison is a real one. Which of the two remaining lots becomes current isn't fixed here,
    // only that the entry page shows the same one.
    EXPECT_NE(grid->currentLot(), lotAt("Torino"));
    EXPECT_EQ(entry->shownLot(), grid->currentLot()) << "deleted again: the lot the grid went to";

    // The last lots go: the grid shows none, and neither do the boxes.
    for (const char* place : {"Roma", "Nizza"}) {
        services.answerNextMessage(Answer::Yes);
        clickCell(grid, rowOfPlace(grid, place), nullptr);
    }
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // -1 means no lot. The boxes must be emptied as well, or the last deleted lot would still look
    // like the current one.
    EXPECT_EQ(entry->shownLot(), -1);
    EXPECT_EQ(locality->text(), QString());
    EXPECT_EQ(in<QComboBox>(entry, "cmbRegione")->currentText(), QString());
}

// The counterpart of the previous test: the entry page follows the grid only while it shows a
// stored lot, not while a new one is being written.
TEST_F(LotsWindowTest, AnEntryBeingTypedStaysWhenAnUndoMovesTheGrid)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    clickCell(grid, rowOfPlace(grid, "Torino"), "localita");
    // This correction is there to be undone: it gives undo() a command that belongs to the grid
    // and not to the entry in progress.
    typeInLot(grid, "etichetta", QStringLiteral("sotto i sassi"));
    in<QPushButton>(taxonPage(), "Command1")->click();
    auto* entry = in<windows::LotEntryPage>(window.get(), "Page3");
    auto* locality = in<QLineEdit>(entry, "txtLoc");
    locality->setText(QStringLiteral("Cuneo"));
    undo();
    // Shows that the undo really took place; without this, the checks below would also pass if
    // nothing had happened.
    EXPECT_EQ(stored("Torino", "etichetta"), QString());
    EXPECT_TRUE(entry->isEntering());
    EXPECT_EQ(locality->text(), QStringLiteral("Cuneo")) << "what is typed stays";
}

// Starts from a taxon without lots, the case where the label button is off and only the entry
// itself can turn it on.
TEST_F(LotsWindowTest, InserisciEnablesTheLabelsOfTheLotJustStored)
{
    // The author's name is part of the text so that the row of the species itself is found: its
    // taxon is "intricatus Linnaeus, 1758", while a subspecies reads "intricatus lefebvrei
    // Linnaeus, 1758".
    showTaxonLots(QStringLiteral("intricatus Linnaeus"));
    auto* labels = in<QPushButton>(taxonPage(), "cmdEtich");
    EXPECT_FALSE(labels->isEnabled()) << "no lot yet";
    in<QPushButton>(taxonPage(), "Command1")->click();
    auto* entry = in<windows::LotEntryPage>(window.get(), "Page3");
    auto* locality = in<QLineEdit>(entry, "txtLoc");
    locality->setFocus();
    QTest::keyClicks(locality, QStringLiteral("Cuneo"));
    in<QPushButton>(entry, "cmdOk")->click();
    QCoreApplication::processEvents();
    ASSERT_GE(lotAt("Cuneo"), 0);
    EXPECT_EQ(lotGrid(taxonPage())->currentLot(), lotAt("Cuneo"));
    EXPECT_TRUE(labels->isEnabled()) << "the lot just stored can have its labels";
}

// A refused cell names its column as the grid heads it: no table or field names.
TEST_F(LotsWindowTest, ARefusedCellNamesItsColumnAsTheHeaderSays)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    // "said" is a part of the message that must appear. The first case fails on a character, the
    // second on a number too large for its field, so two different messages are checked for the
    // column's heading.
    const struct {
        const char* field;
        QString typed;
        QString said;
    } cases[] = {
        {"numero", QStringLiteral("3♂"), QString::fromUtf8("nel campo \"Num.\"")},
        {"coordlat", QStringLiteral("-1000"),
         QString::fromUtf8("\"Latitud. N\" non è un numero valido: -1000 è troppo grande per il campo.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        clickCell(grid, rowOfPlace(grid, "Roma"), "localita");
        services.forget();
        services.answerNextMessage(Answer::Ok);
        typeInLot(grid, c.field, c.typed);
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_TRUE(services.messages()[0].text.contains(c.said)) << services.messages()[0].text.toStdString();
        EXPECT_FALSE(services.messages()[0].text.contains(QStringLiteral("tabella")));
        // Each message is checked against its own field only. The message about the latitude
        // contains the ordinary word "numero", which is also a field name, but there the text
        // looked for is "coordlat".
        EXPECT_FALSE(services.messages()[0].text.contains(QString::fromLatin1(c.field)));
        ASSERT_NE(openEditor(grid), nullptr);
        QTest::keyClick(openEditor(grid), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

// Checks that an ordering chosen by header changes the rows but not the current lot, and that it
// is shared by the two pages and outlasts a change of page.
TEST_F(LotsWindowTest, WholeCollectionOrdersByTheHeadersAndKeepsTheLot)
{
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    // The heading of the column that orders the grid is in bold, so its font tells which ordering
    // is in force.
    const auto bold = [grid](const char* field) {
        const int column = grid->lotModel()->columnOf(QString::fromLatin1(field));
        return grid->model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    };
    // Carabus comes before Nebria, and within a taxon the lots keep their order of entry: Firenze
    // (row 1) before Anzio (row 5), then Roma, Torino, Nizza (rows 0, 2, 3). Latina is missing
    // because it belongs to Odonata.
    EXPECT_EQ(places(grid), (QStringList{"Firenze", "Anzio", "Roma", "Torino", "Nizza"}))
        << "the lots of Coleoptera by taxon at the first showing";
    EXPECT_TRUE(bold("taxon"));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex().row(), 0);

    clickCell(grid, rowOfPlace(grid, "Torino"), "etichetta");
    // The header's signal is emitted directly, so the test doesn't depend on where the section
    // lies or whether it is in sight.
    grid->horizontalHeader()->sectionClicked(grid->lotModel()->columnOf(u"prov"));
    // The blank province sorts first: "" (Nizza), AA, FI, RM, TO. Torino moves from row 3 to row
    // 4, and the check on currentLot() shows that the lot is followed and not the row number.
    EXPECT_EQ(places(grid), (QStringList{"Nizza", "Anzio", "Firenze", "Roma", "Torino"}));
    EXPECT_EQ(grid->currentLot(), lotAt("Torino"));
    EXPECT_TRUE(bold("prov"));
    EXPECT_FALSE(bold("taxon"));
    // A header without an ordering does nothing.
    grid->horizontalHeader()->sectionClicked(grid->lotModel()->columnOf(u"data"));
    EXPECT_TRUE(bold("prov"));
    EXPECT_EQ(places(grid), (QStringList{"Nizza", "Anzio", "Firenze", "Roma", "Torino"}));

    // A later showing keeps the ordering and the lot; the taxon page takes the same ordering.
    showTaxonLots(QStringLiteral("brevicollis"));
    EXPECT_EQ(places(lotGrid(taxonPage())), (QStringList{"Nizza", "Roma", "Torino"}));
    showCollection();
    EXPECT_EQ(grid->currentLot(), lotAt("Torino"));
    EXPECT_TRUE(bold("prov"));
}

// The search has to respect the ordering in force: which lot is the first of a taxon depends on
// how the grid is sorted.
TEST_F(LotsWindowTest, TaxonSearchGoesToTheFirstLotOfTheChosenTaxon)
{
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    // By locality the grid reads Anzio, Firenze, Nizza, Roma, Torino. The first lot of Nebria
    // brevicollis is then Nizza, though Roma was entered first.
    grid->horizontalHeader()->sectionClicked(grid->lotModel()->columnOf(u"localita"));
    auto* search = in<QComboBox>(collectionPage(), "Combo1");
    EXPECT_FALSE(search->isVisible());
    in<QPushButton>(collectionPage(), "cmdCerca")->click();
    EXPECT_TRUE(search->isVisible());
    QStringList entries;
    for (int i = 0; i < search->count(); ++i)
        entries << search->itemText(i);
    // Each taxon appears once however many lots it has, and Aeshna cyanea is left out because the
    // page shows Coleoptera.
    EXPECT_EQ(entries, (QStringList{"Carabus italicus", "Nebria brevicollis"}));
    choose(search, QStringLiteral("Nebria brevicollis"));
    EXPECT_EQ(grid->currentLot(), lotAt("Nizza")) << "the first of its lots by locality";
    EXPECT_FALSE(search->isVisible());

    // "Salva elenco": the collection list window, modal over the main window.
    QString opened;
    // Started before the click, as the list window holds the program inside click() until
    // something closes it.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* list = QApplication::activeModalWidget()) {
            opened = list->objectName();
            list->close();
        }
    });
    in<QPushButton>(collectionPage(), "cmdSave")->click();
    EXPECT_EQ(opened, QStringLiteral("SalvaElenco"));
}

// Both ways of picking, on the text and on the button in column 0, must send the method and hide
// the list; toggling alone must send nothing.
TEST_F(LotsWindowTest, CapturePickerFillsTheEntryPageAndHides)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::CapturePicker* picker = taxonPage()->picker();
    EXPECT_EQ(picker->objectName(), QStringLiteral("cntCattura"));
    EXPECT_FALSE(picker->isVisible());
    QSignalSpy picked(taxonPage(), &windows::TaxonLotsPage::captureMethodPicked);
    taxonPage()->togglePicker();
    ASSERT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->list()->rowCount(), 3);
    QTableWidget* list = picker->list();
    // Row 1, column 1 holds the text of the second method entered in SetUp. The click goes to the
    // viewport because the item's rectangle is in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 1)).center());
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), QStringLiteral("Trappole a caduta"));
    EXPECT_FALSE(picker->isVisible());

    // The tick button picks too; a second toggle hides without picking.
    taxonPage()->togglePicker();
    qobject_cast<QAbstractButton*>(list->cellWidget(2, 0))->click();
    EXPECT_EQ(picked.at(1).at(0).toString(), QStringLiteral("Retino"));
    // The pick has just hidden the list, so the first toggle shows it and the second hides it. The
    // total stays at the two real picks.
    taxonPage()->togglePicker();
    taxonPage()->togglePicker();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picked.count(), 2);
}

// Covers the frozen columns, the context menu and the magnifier in turn. Each part leaves the grid
// in a state the next one can use, which is why the scroll bar is set back and any open editor
// closed.
TEST_F(LotsWindowTest, GridKeepsItsFirstColumnsInPlaceAndOffersTheTextMenu)
{
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    grid->parentWidget()->resize(500, 300); // narrower than the columns: the grid scrolls sideways
    QCoreApplication::processEvents();
    // Scrolled fully to the right, the position in which the first two columns would be out of
    // sight without the frozen view. The check on the maximum makes sure that there was something
    // to scroll.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    // A second table view, child of the grid, lies over its left edge. It is exactly as wide as
    // columns 0 and 1, hides all the others, and must show the same data row by row.
    auto* frozen = grid->findChild<QTableView*>(QStringLiteral("grdCollezFisse"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), grid->columnWidth(0) + grid->columnWidth(1));
    EXPECT_EQ(frozen->model()->index(0, 1).data().toString(), cell(grid, 0, "taxon"));
    for (int c = 2; c < grid->model()->columnCount(); ++c)
        EXPECT_TRUE(frozen->isColumnHidden(c)) << c;

    // A right click on the locality: the generic text menu on the cell's text.
    grid->horizontalScrollBar()->setValue(0);
    const QModelIndex place = grid->model()->index(0, grid->lotModel()->columnOf(u"localita"));
    QStringList entries;
    // The menu runs its own event loop, so the timer collects the entries from inside it and
    // closes it. Separators have no text of interest and are left out.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text();
            menu->close();
        }
    });
    const QPoint at = grid->visualRect(place).center();
    // The event is built by hand with both positions: the one in the viewport, which decides the
    // cell, and the one on the screen, where the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    QCoreApplication::processEvents();
    EXPECT_EQ(entries, (QStringList{"Taglia", "Copia", "Incolla"}));
    // The menu works on the text of the cell, so an editor may have been opened for it; it is
    // closed before the grid is looked at again.
    if (QLineEdit* editor = openEditor(grid))
        QTest::keyClick(editor, Qt::Key_Escape);

    // The magnifier: taller rows, the place and coordinate columns in type to match, in both grids.
    find<QAbstractButton>(window.get(), {"cmdLente"})->click();
    for (windows::LotGrid* lots : {grid, lotGrid(taxonPage())}) {
        EXPECT_EQ(lots->verticalHeader()->defaultSectionSize(), 19);
        // No taxon was chosen in this test, so the taxon grid may have no row 0; the font is
        // checked only where a cell exists.
        const QModelIndex any = lots->model()->index(0, lots->lotModel()->columnOf(u"etichetta"));
        if (any.isValid()) {
            EXPECT_EQ(any.data(Qt::FontRole).value<QFont>().pointSize(), 10);
        }
    }
    // An invalid value means the model sets no font for this column: the larger type is confined
    // to the place and coordinate columns.
    EXPECT_FALSE(grid->model()->index(0, grid->lotModel()->columnOf(u"legit")).data(Qt::FontRole).isValid());
}

// The same sixteen characters are typed on both pages: the taxon page keeps the first ten, a
// complete date, while the collection page stores them all. The keys must go in one by one for the
// limit of the editor to act.
TEST_F(LotsWindowTest, TaxonPageTakesTenCharactersOfDate)
{
    showTaxonLots(QStringLiteral("brevicollis"));
    windows::LotGrid* grid = lotGrid(taxonPage());
    clickCell(grid, 0, "localita");
    typeInLot(grid, "data", QStringLiteral("12/06/2024-15/06"));
    EXPECT_EQ(stored("Roma", "data"), QStringLiteral("12/06/2024"));
    showCollection();
    windows::LotGrid* all = lotGrid(collectionPage());
    clickCell(all, rowOfPlace(all, "Roma"), "localita");
    typeInLot(all, "data", QStringLiteral("12/06/2024-15/06"));
    EXPECT_EQ(stored("Roma", "data"), QStringLiteral("12/06/2024-15/06"));
}

// Makes the disk refuse a write during a correction and during a deletion, and checks that record,
// grid and count are all still as before and that the user is told.
TEST_F(LotsWindowTest, AFailedWriteLeavesTheLotAsItWasAndSaysSo)
{
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    // The raw bytes of the record, so that a change in any field is noticed, and not only in the
    // field that was being edited.
    const auto image = [this](int row) {
        return QByteArray(collez().row(row).bytes(), collez().schema().recordLength());
    };
    const int roma = lotAt("Roma");
    const QByteArray before = image(roma);
    struct Case {
        const char* name;
        // Each action queues its own answers, because the two need different ones. An ASSERT that
        // fails inside leaves only the lambda, and the common checks after it still run.
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a corrected cell",
         [&] {
             clickCell(grid, rowOfPlace(grid, "Roma"), "etichetta");
             services.answerNextMessage(Answer::Ok);
             typeInLot(grid, "etichetta", QStringLiteral("Villa Ada"));
             for (int i = 0; i < 3; ++i) // the editor opens again on a queued call
                 QCoreApplication::processEvents();
             QLineEdit* editor = openEditor(grid);
             ASSERT_NE(editor, nullptr) << "the typed text stays in the cell";
             EXPECT_EQ(editor->text(), QStringLiteral("Villa Ada"));
         }},
        {"a deletion",
         [&] {
             // Two messages follow one another here: Yes confirms the deletion, then Ok closes the
             // warning that it couldn't be saved. This is why the checks below look at the last
             // message and not the first.
             services.answerNextMessage(Answer::Yes);
             services.answerNextMessage(Answer::Ok);
             clickCell(grid, rowOfPlace(grid, "Roma"), nullptr);
         }},
    };
    for (const Case& c : cases) {
        services.forget();
        // Armed right before the action and disarmed right after it, so that the failure, the
        // "disk full" error ENOSPC, hits the write under test and no other.
        testkit::faults::arm(testkit::faults::Operation::Write, 1, ENOSPC);
        c.act();
        // Read before disarming. Without a fault that really struck, an unchanged record would
        // prove nothing.
        const bool struck = testkit::faults::struck();
        testkit::faults::disarm();
        EXPECT_TRUE(struck) << c.name;
        EXPECT_EQ(image(roma), before) << c.name;
        ASSERT_FALSE(services.messages().empty()) << c.name;
        EXPECT_EQ(services.messages().back().title, QStringLiteral("Attenzione")) << c.name;
        EXPECT_TRUE(services.messages().back().text.startsWith(QStringLiteral("La modifica non è stata salvata.")))
            << c.name;
        EXPECT_GE(rowOfPlace(grid, "Roma"), 0) << c.name;
        EXPECT_EQ(registrations(), QStringLiteral("6")) << c.name;
        // The corrected cell leaves its editor open with the unsaved text; Escape keeps that text
        // from being stored when the next case clicks in the grid.
        if (QLineEdit* editor = openEditor(grid))
            QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// The same six lots and helpers, with the fixture's switch for the Odonata turned on so that this
// order can be chosen.
class OdonataLotsTest : public LotsWindowTest {
    bool withOdonata() const override { return true; }
};

// The order chosen in the main window limits both the list of lots and the taxa offered by the
// search, but not the number of registrations.
TEST_F(OdonataLotsTest, OrderSelectorShowsTheLotsOfTheChosenOrder)
{
    showCollection();
    auto* orders = find<QComboBox>(window.get(), {"cmbOrdine"});
    choose(orders, QStringLiteral("Odonata"));
    // The page is shown again after the choice, so that what follows is read from it whichever
    // page the choice has led to.
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    EXPECT_EQ(places(grid), QStringList{"Latina"});
    EXPECT_EQ(registrations(), QStringLiteral("6")) << "the count is of every order";
    in<QPushButton>(collectionPage(), "cmdCerca")->click();
    auto* search = in<QComboBox>(collectionPage(), "Combo1");
    ASSERT_EQ(search->count(), 1);
    EXPECT_EQ(search->itemText(0), QStringLiteral("Aeshna cyanea"));
    // The search may have its list dropped down; it is closed so that no pop-up outlives the test.
    search->hidePopup();
}

// A box number is given to a species and then to a genus from the context menu. In each case the
// question names the group, only taxa held in the collection are touched, and the whole assignment
// is undone in one step.
TEST_F(LotsWindowTest, BoxNumberMenuGivesTheBoxToTheHeldTaxaOfTheGroup)
{
    QWidget* page = italianPage();
    // The stored boxes, always listed as species, lefebvrei, bayardi, liguranus, whatever the
    // order of the table. The last is the one not held and starts, like the others, with "old".
    const auto boxes = [this] {
        QStringList shown;
        for (const char* subspecies : {"", "lefebvrei", "bayardi", "liguranus"}) {
            dbf::Table& carabidae = window->session().tables().carabidae();
            for (int row = 0; row < carabidae.rowCount(); ++row)
                if (carabidae.value(row, u"specie").toString().trimmed() == u"intricatus"
                    && carabidae.value(row, u"subsp").toString().trimmed() == text(subspecies))
                    shown << carabidae.value(row, u"posiz").toString().trimmed();
        }
        return shown;
    };
    // Clicks the entry with the mouse as a user would. If the entry is missing, the menu is closed
    // by hand, since an open pop-up would hold up the test.
    const auto choose = [](QMenu* menu, const char* entry) {
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(entry)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        ADD_FAILURE() << "no entry " << entry;
        menu->close();
    };

    selectRow(page, QStringLiteral("intricatus lefebvrei"));
    // The number in the clicked row is the one handed out, so it has to be in place before the
    // menu is opened.
    typeInCell(page, "posiz", QStringLiteral("12"));
    withMenu(page, QStringLiteral("intricatus lefebvrei"), [&](QMenu* menu) {
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << action->text();
        EXPECT_EQ(entries, (QStringList{"Stesso numero di scatola alla specie", "Stesso numero di scatola al sottogenere",
                                        "Stesso numero di scatola al genere"}));
        // The answer is queued before the entry is clicked: the question comes up while the menu's
        // callback is still running.
        services.answerNextMessage(Answer::Yes);
        choose(menu, "Stesso numero di scatola alla specie");
    }, "posiz");
    ASSERT_FALSE(services.messages().empty());
    const auto& question = services.messages().back();
    EXPECT_EQ(question.text, QStringLiteral("Verrà assegnato il numero di scatola 12 a tutte le razze di Carabus "
                                            "(Chaetocarabus) intricatus presenti in collezione\nConfermi?"));
    EXPECT_EQ(question.icon, MessageIcon::Information);
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.title, QString());
    EXPECT_EQ(boxes(), (QStringList{"12", "12", "12", "old"})) << "the subspecies not held keeps its box";
    EXPECT_EQ(currentCell(page, "posiz"), QStringLiteral("12"));
    // The row of the species wasn't edited itself, so its new number in the grid shows that the
    // list was brought up to date along with the table.
    const int species = rowOf(page, QStringLiteral("intricatus Linnaeus"));
    EXPECT_EQ(model(page)->index(species, model(page)->columnOf("posiz")).data().toString(), QStringLiteral("12"))
        << "the working list follows";

    // An empty box clears the held taxa of the genus; No changes nothing.
    typeInCell(page, "posiz", QStringLiteral(" ")); // a blank replaces the selected box: the cell is empty
    services.forget();
    withMenu(page, QStringLiteral("intricatus lefebvrei"), [&](QMenu* menu) {
        services.answerNextMessage(Answer::No);
        choose(menu, "Stesso numero di scatola al genere");
    }, "posiz");
    EXPECT_EQ(services.messages().back().text,
              QStringLiteral("Verrà annullato il numero di scatola a tutte le specie di Carabus presenti in "
                             "collezione\nConfermi?"));
    // Only lefebvrei is empty, from the blank typed above; after No the other two held taxa still
    // have 12.
    EXPECT_EQ(boxes(), (QStringList{"12", "", "12", "old"}));
    withMenu(page, QStringLiteral("intricatus lefebvrei"), [&](QMenu* menu) {
        services.answerNextMessage(Answer::Yes);
        choose(menu, "Stesso numero di scatola al genere");
    }, "posiz");
    EXPECT_EQ(boxes(), (QStringList{"", "", "", "old"}));
    // One command: Ctrl+Z gives every box back.
    undo();
    // The undo returns to the state before the genus was cleared: lefebvrei stays empty, because
    // its blank was typed as a separate, earlier command.
    EXPECT_EQ(boxes(), (QStringList{"12", "", "12", "old"}));
}

// A count can be a number or a mark of plus signs. Only held taxa add to the total, while a "~" in
// front says that some mark makes it approximate.
TEST_F(LotsWindowTest, SpecimenCountOfTheListCountsMarksAsTens)
{
    // Held: "5", "+", "++" (and brevicollis without a count); liguranus, not held, has "+".
    EXPECT_EQ(in<QLineEdit>(italianPage(), "Text2")->text(), QStringLiteral("~35"));
    // Held 2 and 3: the mark on the row not held only makes the count approximate.
    selectRow(italianPage(), QStringLiteral("intricatus lefebvrei"));
    typeInCell(italianPage(), "numero", QStringLiteral("2"));
    selectRow(italianPage(), QStringLiteral("intricatus bayardi"));
    typeInCell(italianPage(), "numero", QStringLiteral("3"));
    selectRow(italianPage(), QStringLiteral("intricatus Linnaeus"));
    // The species still had 5; set to 0, it leaves 2 + 3 = 5 as the total. The "~" can now come
    // only from liguranus.
    typeInCell(italianPage(), "numero", QStringLiteral("0"));
    // The list is filled again so that the total is computed from the counts just typed.
    window->repopulategrid();
    EXPECT_EQ(in<QLineEdit>(italianPage(), "Text2")->text(), QStringLiteral("~5"));
}

// The lots a sheet of labels takes from the whole-collection grid: those
// chosen with Ctrl, in the grid's order; with one chosen, every lot of the list.
TEST_F(LotsWindowTest, TheLabelsTakeTheLotsChosenInTheGridInItsOrder)
{
    showCollection();
    windows::LotGrid* grid = lotGrid(collectionPage());
    grid->horizontalHeader()->sectionClicked(grid->lotModel()->columnOf(u"localita"));
    const int rows = grid->model()->rowCount();
    ASSERT_GE(rows, 3);
    std::vector<int> everyLot;
    // Table rows in the order of the grid; by locality these are 5, 1, 3, 0, 2, which differs from
    // the order of entry.
    for (int row = 0; row < rows; ++row)
        everyLot.push_back(grid->lotModel()->tableRow(row));
    grid->selectRow(0);
    EXPECT_EQ(collectionPage()->lotsForLabels(), everyLot);

    // Aimed at column 1, because a click in column 0 would ask to delete the lot.
    const auto rowRect = [grid](int row) { return grid->visualRect(grid->model()->index(row, 1)); };
    // The lower row is chosen first and the upper one added with Ctrl, so a result in the order of
    // the clicks would differ from the expected one, which is rows 0 and 2 of the grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, rowRect(0).center());
    EXPECT_EQ(collectionPage()->lotsForLabels(), (std::vector<int>{everyLot[0], everyLot[2]}));

    // "Stampa cartellini località" offers the two of them.
    QString offered;
    // The text of the check box is copied while the window still exists, and the window is closed
    // even if the box isn't found, so that click() can return.
    QTimer::singleShot(0, [&offered] {
        if (QWidget* labels = QApplication::activeModalWidget()) {
            if (auto* several = labels->findChild<QCheckBox*>(QStringLiteral("chkLotti")))
                offered = several->text();
            labels->close();
        }
    });
    in<QPushButton>(collectionPage(), "cmdEtich")->click();
    EXPECT_EQ(offered, QStringLiteral("Etichette di tutti i 2 lotti, nell'ordine della griglia"));
}

} // namespace
} // namespace windowtest
