// Edits through the windows: text the tables cannot hold is refused and kept,
// undo and redo give back the exact rows, the closing steps after deletions.
#include "windows/realboxes.h"
#include "windows/window_fixture.h"

#include "windows/distribution/editor/distributionarea.h"
#include "data/rules.h"
#include "model/editpath.h"
#include "platform/services/errorhook.h"
#include "testkit/diskfaults.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace windowtest {
namespace {

class EditsTest : public WindowTest {
protected:
    dbf::Table& italianTable() { return window->session().tables().carabidae(); }
    dbf::Table& worldTable() { return window->session().tables().wcarabidae(); }
    QStringList both() { return snapshot(italianTable()) + QStringList{QStringLiteral("--")} + snapshot(worldTable()); }

    // The cell editor open in the grid, if any.
    QLineEdit* openEditor(QWidget* page)
    {
        for (QLineEdit* box : grid(page)->viewport()->findChildren<QLineEdit*>())
            if (box->isVisibleTo(grid(page)->viewport()))
                return box;
        return nullptr;
    }

    // Opens the cell of the current row, replaces its text and confirms with Enter.
    void enterInCell(QWidget* page, const char* field, const QString& value)
    {
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex index = g->model()->index(g->currentIndex().row(), model(page)->columnOf(field));
        g->setCurrentIndex(index);
        g->edit(index);
        QLineEdit* editor = openEditor(page);
        ASSERT_NE(editor, nullptr) << field;
        editor->selectAll();
        editor->insert(value);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    QByteArray fileBytes(const char* table) const { return tableFileBytes(folder.path(), table); }

    // The commit and a refused cell's new editor come on queued calls.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void press(int key)
    {
        grid(pageframe1()->currentWidget())->setFocus();
        QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

const QString kForeign[] = {QStringLiteral("3♂ 2♀"), QStringLiteral("Łódź"), QStringLiteral("dřevo"),
                            QString::fromUtf8("\xF0\x9F\xAA\xB2")};
// The character each message must name, as typed (an emoji whole).
const QString kNamed[] = {QStringLiteral("\"♂\""), QStringLiteral("\"Ł\""), QStringLiteral("\"ř\""),
                          QString::fromUtf8("\"\xF0\x9F\xAA\xB2\"")};

TEST_F(EditsTest, TextTheTablesCannotHoldIsRefusedInEveryCellAndKeptInItsEditor)
{
    struct Cell {
        int page;
        const char* taxon;
        const char* field;
    };
    // Held taxa, so that "offro" takes a value too.
    const Cell cells[] = {
        {0, "brevicollis", "numero"}, {0, "brevicollis", "in_collm"}, {0, "brevicollis", "in_collf"},
        {0, "brevicollis", "posiz"},  {0, "brevicollis", "offer"},    {1, "brevicollis", "numero"},
        {1, "brevicollis", "in_collm"}, {1, "brevicollis", "in_collf"}, {1, "brevicollis", "posiz"},
        {1, "brevicollis", "offer"},
    };
    const QStringList before = both();
    for (const Cell& cell : cells) {
        pageframe1()->setCurrentIndex(cell.page);
        QWidget* page = pageframe1()->widget(cell.page);
        selectRow(page, QString::fromLatin1(cell.taxon));
        for (size_t i = 0; i < std::size(kForeign); ++i) {
            const QString& typed = kForeign[i];
            services.answerNextMessage(platform::Answer::Ok);
            enterInCell(page, cell.field, typed);
            const std::string what = std::string(cell.field) + " " + typed.toStdString();
            ASSERT_FALSE(services.messages().empty()) << what;
            const auto& shown = services.messages().back();
            EXPECT_EQ(shown.icon, platform::MessageIcon::Warning) << what;
            EXPECT_EQ(shown.title, QStringLiteral("Attenzione")) << what;
            EXPECT_TRUE(shown.text.contains(kNamed[i])) << what << " " << shown.text.toStdString();
            QLineEdit* editor = openEditor(page);
            ASSERT_NE(editor, nullptr) << "the editor stays open on " << what;
            EXPECT_EQ(editor->text(), typed) << what;
            EXPECT_EQ(grid(page)->currentIndex().column(), model(page)->columnOf(cell.field)) << what;
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(both(), before) << "nothing was written";

    // Clicking another row with the foreign text typed: refused, and back on the cell with the text.
    pageframe1()->setCurrentIndex(0);
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    {
        windows::ChecklistGrid* g = grid(italianPage());
        const QModelIndex box = g->model()->index(g->currentIndex().row(), model(italianPage())->columnOf("posiz"));
        g->setCurrentIndex(box);
        g->edit(box);
        ASSERT_NE(openEditor(italianPage()), nullptr);
        openEditor(italianPage())->setText(QStringLiteral("Łódź"));
        services.answerNextMessage(platform::Answer::Ok);
        const QModelIndex other = g->model()->index(rowOf(italianPage(), QStringLiteral("italicus")), 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(other).center());
        settle();
        EXPECT_TRUE(services.messages().back().text.contains(QStringLiteral("Ł")));
        ASSERT_NE(openEditor(italianPage()), nullptr);
        EXPECT_EQ(openEditor(italianPage())->text(), QStringLiteral("Łódź"));
        EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("brevicollis")));
        QTest::keyClick(openEditor(italianPage()), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(both(), before);

    // A text longer than its field says the limit, and stays as typed.
    selectRow(italianPage(), QStringLiteral("italicus"));
    services.answerNextMessage(platform::Answer::Ok);
    enterInCell(italianPage(), "posiz", QStringLiteral("ABCDEFGH"));
    EXPECT_TRUE(services.messages().back().text.contains(QStringLiteral("al massimo 6 caratteri")));
    ASSERT_NE(openEditor(italianPage()), nullptr);
    EXPECT_EQ(openEditor(italianPage())->text(), QStringLiteral("ABCDEFGH"));
    // The user shortens it: now it is written.
    QLineEdit* editor = openEditor(italianPage());
    editor->setText(QStringLiteral("AB"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("carabidae", QStringLiteral("italicus"), "posiz").toString().trimmed(), QStringLiteral("AB"));
}

// A cell whose write the disk refuses: told, nothing stored, and the typed
// text back in the cell's editor, on both checklist grids.
TEST_F(EditsTest, ACellWhoseWriteFailsKeepsItsTypedText)
{
    const QStringList before = both();
    for (int pageIndex : {0, 1}) {
        pageframe1()->setCurrentIndex(pageIndex);
        QWidget* page = pageframe1()->widget(pageIndex);
        selectRow(page, QStringLiteral("brevicollis"));
        services.answerNextMessage(platform::Answer::Ok);
        testkit::faults::arm(testkit::faults::Operation::Write, 1, ENOSPC);
        enterInCell(page, "posiz", QStringLiteral("B12"));
        const bool struck = testkit::faults::struck();
        testkit::faults::disarm();
        ASSERT_TRUE(struck) << pageIndex;
        ASSERT_FALSE(services.messages().empty()) << pageIndex;
        EXPECT_EQ(services.messages().back().title, QStringLiteral("Attenzione")) << pageIndex;
        QLineEdit* editor = openEditor(page);
        ASSERT_NE(editor, nullptr) << "the editor opens again on page " << pageIndex;
        EXPECT_EQ(editor->text(), QStringLiteral("B12")) << pageIndex;
        EXPECT_EQ(grid(page)->currentIndex().column(), model(page)->columnOf("posiz")) << pageIndex;
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(both(), before);
}

// The same refusals through the real message box, which takes the focus from
// the cell editor: one box however it is answered, the text back in the cell,
// the table files as they were.
TEST_F(EditsTest, ARefusedCellShowsOneRealBoxWhicheverWayItIsAnswered)
{
    struct Case {
        int page;
        const char* field;
        QString typed;
        const char* said; // part of the box's text
    };
    const Case cases[] = {
        {0, "posiz", QStringLiteral("B♂1"), "\"♂\""},
        {0, "numero", QStringLiteral("Łódź"), "\"Ł\""},
        {1, "posiz", QStringLiteral("ABCDEFGH"), "al massimo 6 caratteri"},
        {1, "offer", QStringLiteral("3♀"), "\"♀\""},
    };
    const QByteArray italianFile = fileBytes("carabidae"), worldFile = fileBytes("wcarabidae");
    for (const Case& c : cases) {
        for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString() + " " + toString(answer));
            pageframe1()->setCurrentIndex(c.page);
            QWidget* page = pageframe1()->widget(c.page);
            selectRow(page, QStringLiteral("brevicollis"));
            RealBoxes boxes(services, answer);
            enterInCell(page, c.field, c.typed);
            settle();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Attenzione"));
            EXPECT_TRUE(boxes.shown()[0].text.contains(QString::fromUtf8(c.said))) << boxes.shown()[0].text.toStdString();
            QLineEdit* editor = openEditor(page);
            ASSERT_NE(editor, nullptr) << "the cell opens again";
            EXPECT_EQ(editor->text(), c.typed);
            EXPECT_EQ(grid(page)->currentIndex().column(), model(page)->columnOf(c.field));
            QTest::keyClick(editor, Qt::Key_Escape);
            settle();
            EXPECT_EQ(boxes.shown().size(), 1u) << "no box after the editor is left";
        }
    }
    EXPECT_EQ(fileBytes("carabidae"), italianFile);
    EXPECT_EQ(fileBytes("wcarabidae"), worldFile);
}

// A write the disk refuses, told by a real box while the cell editor is open.
TEST_F(EditsTest, AFailedWriteShowsOneRealBoxAndTheCellOpensAgain)
{
    const QByteArray italianFile = fileBytes("carabidae");
    for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
        SCOPED_TRACE(toString(answer));
        selectRow(italianPage(), QStringLiteral("brevicollis"));
        RealBoxes boxes(services, answer);
        testkit::faults::arm(testkit::faults::Operation::Write, 1, ENOSPC);
        enterInCell(italianPage(), "posiz", QStringLiteral("B12"));
        settle();
        const bool struck = testkit::faults::struck();
        testkit::faults::disarm();
        ASSERT_TRUE(struck);
        ASSERT_EQ(boxes.shown().size(), 1u);
        QLineEdit* editor = openEditor(italianPage());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("B12"));
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
    }
    EXPECT_EQ(fileBytes("carabidae"), italianFile);
}

// ♂ and ♀ in a cell: the refusal offers m and f, in the reopened cell only;
// the real box's own button does the same.
TEST_F(EditsTest, SexSignsInACellAreReplacedWhenTheUserChoosesSo)
{
    const QStringList before = both();
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    services.answerNextMessage(platform::Answer::Replace);
    enterInCell(italianPage(), "posiz", QStringLiteral("B♂1"));
    ASSERT_EQ(services.messages().back().buttons, platform::MessageButtons::OkReplace);
    ASSERT_NE(openEditor(italianPage()), nullptr);
    EXPECT_EQ(openEditor(italianPage())->text(), QStringLiteral("Bm1"));
    EXPECT_EQ(both(), before) << "the box writes nothing";
    QTest::keyClick(openEditor(italianPage()), Qt::Key_Escape);
    settle();
    {
        RealBoxes boxes(services, BoxAnswer::Click, QStringLiteral("Sostituisci"));
        enterInCell(italianPage(), "posiz", QStringLiteral("♀2"));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Sostituisci")}));
        ASSERT_NE(openEditor(italianPage()), nullptr);
        EXPECT_EQ(openEditor(italianPage())->text(), QStringLiteral("f2"));
    }
    EXPECT_EQ(both(), before);
    QTest::keyClick(openEditor(italianPage()), Qt::Key_Return);
    settle();
    EXPECT_EQ(stored("carabidae", QStringLiteral("brevicollis"), "posiz").toString().trimmed(), QStringLiteral("f2"));
}

TEST_F(EditsTest, ANoteTheTableCannotHoldKeepsItsTextAndItsRow)
{
    const QStringList before = both();
    for (int pageIndex : {0, 1}) {
        pageframe1()->setCurrentIndex(pageIndex);
        QWidget* page = pageframe1()->widget(pageIndex);
        selectRow(page, QStringLiteral("italicus"));
        auto* note = in<QPlainTextEdit>(page, "Edit1");
        for (const QString& typed : kForeign) {
            note->setFocus();
            note->setPlainText(QStringLiteral("raccolti ") + typed);
            services.answerNextMessage(platform::Answer::Ok);
            // Leaving the row commits the note: refused, the row and the text stay.
            const QModelIndex other = grid(page)->model()->index(rowOf(page, QStringLiteral("alysidotus")), 0);
            QTest::mouseClick(grid(page)->viewport(), Qt::LeftButton, {}, grid(page)->visualRect(other).center());
            QCoreApplication::processEvents();
            EXPECT_EQ(services.messages().back().title, QStringLiteral("Attenzione"));
            EXPECT_EQ(note->toPlainText(), QStringLiteral("raccolti ") + typed);
            EXPECT_TRUE(currentCell(page, "taxon").startsWith(QStringLiteral("italicus"))) << typed.toStdString();
        }
        note->setPlainText(QString());
    }
    EXPECT_EQ(both(), before);
}

// The refused note through the real box: one box however it is answered, the
// row and the text as they were, the table file untouched.
TEST_F(EditsTest, ARefusedNoteShowsOneRealBoxWhicheverWayItIsAnswered)
{
    const QByteArray italianFile = fileBytes("carabidae");
    auto* note = in<QPlainTextEdit>(italianPage(), "Edit1");
    for (BoxAnswer answer : {BoxAnswer::Click, BoxAnswer::Return, BoxAnswer::Escape}) {
        SCOPED_TRACE(toString(answer));
        QTest::qWait(20); // what the last refusal queued (the way back to its row) is done
        selectRow(italianPage(), QStringLiteral("italicus"));
        note->setFocus();
        // Another text each time: a note refused once is not refused again aloud.
        const QString typed = QStringLiteral("raccolti a Łódź, ") + QString::fromLatin1(toString(answer));
        note->setPlainText(typed);
        RealBoxes boxes(services, answer);
        const QModelIndex other =
            grid(italianPage())->model()->index(rowOf(italianPage(), QStringLiteral("alysidotus")), 0);
        QTest::mouseClick(grid(italianPage())->viewport(), Qt::LeftButton, {},
                          grid(italianPage())->visualRect(other).center());
        settle();
        ASSERT_EQ(boxes.shown().size(), 1u) << services.describe().toStdString() << " current "
                                            << currentCell(italianPage(), "taxon").toStdString();
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Attenzione"));
        EXPECT_EQ(note->toPlainText(), typed);
        EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("italicus")));
    }
    note->setPlainText(QString());
    EXPECT_EQ(fileBytes("carabidae"), italianFile);
}

TEST_F(EditsTest, UndoAndRedoGiveBackTheExactRowsOfBothTables)
{
    std::vector<QStringList> states{both()};
    // Italian count: ticks in_coll and aligns the world row.
    selectRow(italianPage(), QStringLiteral("italicus"));
    enterInCell(italianPage(), "numero", QStringLiteral("3"));
    states.push_back(both());
    enterInCell(italianPage(), "posiz", QStringLiteral("B2"));
    states.push_back(both());
    // An Italian note, committed by leaving the row.
    auto* note = in<QPlainTextEdit>(italianPage(), "Edit1");
    note->setFocus();
    note->setPlainText(QStringLiteral("sotto le pietre"));
    selectRow(italianPage(), QStringLiteral("alysidotus"));
    states.push_back(both());
    // A distribution save.
    windows::DistributionArea* area = window->distributionArea();
    area->panel()->modifyButton()->click();
    area->editor()->endemicBox()->click();
    area->editor()->saveButton()->click();
    states.push_back(both());
    // A world box.
    pageframe1()->setCurrentIndex(1);
    selectRow(worldPage(), QStringLiteral("niger"));
    enterInCell(worldPage(), "posiz", QStringLiteral("C1"));
    states.push_back(both());
    for (size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";

    for (size_t i = states.size() - 1; i > 0; --i) {
        press(Qt::Key_Z);
        EXPECT_EQ(both(), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_TRUE(services.notices().last().startsWith(QStringLiteral("Annullato: N°")))
        << services.notices().last().toStdString();
    EXPECT_EQ(pageframe1()->currentIndex(), 0) << "the grid landed on the Italian row of the count";
    EXPECT_TRUE(currentCell(italianPage(), "taxon").startsWith(QStringLiteral("italicus")));
    press(Qt::Key_Z); // nothing left: nothing happens
    EXPECT_EQ(both(), states.front());

    for (size_t i = 1; i < states.size(); ++i) {
        press(Qt::Key_Y);
        EXPECT_EQ(both(), states[i]) << "redo to state " << i;
    }
    // The world grid heads the box "Posiz", and the notice names it so.
    EXPECT_TRUE(services.notices().last().startsWith(QStringLiteral("Ripristinato: Posiz di ")))
        << services.notices().last().toStdString();
    // The notes box shows the note that redo gave back.
    pageframe1()->setCurrentIndex(0);
    selectRow(italianPage(), QStringLiteral("italicus"));
    EXPECT_EQ(in<QPlainTextEdit>(italianPage(), "Edit1")->toPlainText(), QStringLiteral("sotto le pietre"));
}

TEST_F(EditsTest, ClosingAfterDeletionsWithTheLastRowCurrentRaisesNothing)
{
    std::vector<platform::ErrorReport> reports;
    const platform::ErrorHook previous =
        platform::installErrorHook([&](const platform::ErrorReport& report) { reports.push_back(report); });
    // The last rows of both grids current, and taxa deleted as the taxonomy windows delete them.
    for (QWidget* page : {italianPage(), worldPage()}) {
        pageframe1()->setCurrentIndex(page == italianPage() ? 0 : 1);
        const QStringList taxa = shownTaxa(page);
        selectRow(page, taxa.back());
    }
    data::deleteTaxonRow(italianTable(), italianTable().rowCount() - 2);
    data::deleteTaxonRow(worldTable(), worldTable().rowCount() - 1);
    window->close();
    QCoreApplication::processEvents();
    window.reset();
    platform::installErrorHook(previous);
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? std::string() : reports.front().message.toStdString());
    auto carabidae = dbf::Table::open(folder.path() + QStringLiteral("/Data/carabidae.dbf"), dbf::OpenMode::ReadOnly);
    for (int r = 0; r < carabidae->rowCount(); ++r)
        EXPECT_FALSE(carabidae->row(r).text(carabidae->requireField(u"taxon")).contains(QStringLiteral("XXXX")));
}

} // namespace
} // namespace windowtest
