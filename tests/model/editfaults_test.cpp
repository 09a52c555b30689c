// A disk that fails while an edit, an undo or a redo is written: the change is
// all or nothing and the user is told in Italian; nothing reaches the error report.
#include "model/fixture.h"

#include "platform/dbf/faults.h"

namespace {

using modeltest::ModelTest;
namespace faults = dbf::io::faults;

// Sets up one Italian and one world row for the same species, so that an edit on the Italian side
// has to change two tables together. The tests first count the writes of an action that succeeds,
// put the state back, then repeat the action with the first write failing, then the second, and so
// on.
class EditFaults : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii", .extra = {{"collnote", "nota italiana"}}});
        addWorld({.genus = "Carabus", .species = "rossii", .area = "IE"});
        // The rows must be in the tables before the session opens on them, and the selection gives
        // the tests their current row.
        open();
        ASSERT_TRUE(select(session->italian().list(), "rossii Dejean, 1826"));
    }
    void TearDown() override
    {
        // The armed fault lives outside the fixture. A test that leaves early on a failed
        // assertion would otherwise pass it on to the base teardown and the next test.
        faults::disarm();
        ModelTest::TearDown();
    }

    // Snapshots both tables as raw record bytes in hex plus the memo text, so even a change in
    // padding shows. A record holds just a reference to its memo, hence the separate read.
    QStringList both()
    {
        QStringList rows;
        for (dbf::Table* table : {&session->tables().carabidae(), &session->tables().wcarabidae()}) {
            const int note = table->requireField(u"collnote");
            for (int r = 0; r < table->rowCount(); ++r)
                rows << QString::fromLatin1(QByteArray(table->row(r).bytes(), table->schema().recordLength()).toHex())
                            + u'|' + table->memoText(r, note);
        }
        return rows;
    }

    // How many calls of the operation the action makes, run on a copy of the state that is then undone.
    int callsOf(faults::Operation operation, const std::function<void()>& action)
    {
        // Counting lets the action go through for real, so the caller has to undo or redo it
        // before comparing states.
        faults::count();
        action();
        const int calls = faults::calls(operation);
        faults::disarm();
        return calls;
    }
};

TEST_F(EditFaults, AnAlignedEditThatFailsAtAnyWriteLeavesBothTablesAsTheyWere)
{
    model::ItalianChecklist& italian = session->italian();
    const QStringList before = both();
    const int writes = callsOf(faults::Operation::Write, [&] { italian.setCount(QStringLiteral("3")); });
    ASSERT_GE(writes, 2) << "the row and its world twin";
    ASSERT_TRUE(session->edits().undo().done);
    ASSERT_EQ(both(), before);

    // The first run also wrote the headers: fewer writes may follow now.
    int struck = 0;
    // A failure at write 1 comes before anything is stored. At write 2 one write has already gone
    // through and must be taken back.
    for (int nth = 1; nth <= writes; ++nth) {
        faults::arm(faults::Operation::Write, nth, ENOSPC);
        const model::EditResult result = italian.setCount(QStringLiteral("3"));
        const bool failed = faults::struck();
        faults::disarm();
        // No fault struck, so the edit succeeded with fewer writes than nth, and higher positions
        // would not be reached either.
        if (!failed)
            break;
        ++struck;
        EXPECT_EQ(result, model::EditResult::Refused) << nth;
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("La modifica non è stata salvata."))) << nth;
        EXPECT_EQ(both(), before) << "write " << nth;
        // The counted edit was undone, so the undo history is empty here, and a refused edit must
        // not enter it.
        EXPECT_FALSE(session->edits().canUndo()) << nth;
    }
    // Guards against a loop that stops too soon: both the first and the second write must really
    // have failed once.
    EXPECT_GE(struck, 2);
}

TEST_F(EditFaults, ADeletionThatFailsAtAnyWriteLeavesTheRowAndItsListAsTheyWere)
{
    model::ItalianChecklist& italian = session->italian();
    const int row = italian.currentTableRow();
    const int listed = italian.list().rowCount();
    // Builds a new Change on each call, so no attempt reuses one that was already applied.
    const auto deletion = [&] {
        model::Change change(model::Side::Italian, QStringLiteral("Eliminazione di Carabus rossii"));
        change.remove(model::Side::Italian, row,
                      {{QStringLiteral("taxon"), QStringLiteral("XXXX")}, {QStringLiteral("specie"), QStringLiteral("XXXX")}});
        return session->edits().apply(change);
    };
    const QStringList before = both();
    const int writes = callsOf(faults::Operation::Write, [&] { deletion(); });
    ASSERT_GE(writes, 2) << "the values, then the deletion mark";
    ASSERT_TRUE(session->edits().undo().done);
    ASSERT_EQ(both(), before);
    int struck = 0;
    for (int nth = 1; nth <= writes; ++nth) {
        faults::arm(faults::Operation::Write, nth, ENOSPC);
        const model::EditResult result = deletion();
        const bool failed = faults::struck();
        faults::disarm();
        if (!failed)
            break;
        ++struck;
        EXPECT_EQ(result, model::EditResult::Refused) << nth;
        EXPECT_EQ(both(), before) << "write " << nth;
        EXPECT_FALSE(session->edits().canUndo()) << nth;
        // The list on screen has to agree with the tables: a refused deletion may not drop its
        // entry.
        EXPECT_EQ(italian.list().rowCount(), listed) << nth;
    }
    EXPECT_GE(struck, 1);
}

TEST_F(EditFaults, AnUndoThatFailsKeepsTheChangeAndItsPlaceInTheHistory)
{
    model::ItalianChecklist& italian = session->italian();
    ASSERT_EQ(italian.setCount(QStringLiteral("3")), model::EditResult::Written);
    const QStringList after = both();
    const int writes = callsOf(faults::Operation::Write, [&] { session->edits().undo(); });
    // The counted undo really took place, so a redo restores the changed state that each failing
    // attempt starts from.
    ASSERT_TRUE(session->edits().redo().done);
    ASSERT_EQ(both(), after);
    ASSERT_GE(writes, 2);
    for (int nth = 1; nth <= writes; ++nth) {
        faults::arm(faults::Operation::Write, nth, EIO);
        const model::HistoryStep step = session->edits().undo();
        const bool failed = faults::struck();
        faults::disarm();
        // An undo that met no fault has succeeded. The redo puts the change back, because the last
        // check needs something to undo.
        if (!failed) {
            ASSERT_TRUE(step.done);
            ASSERT_TRUE(session->edits().redo().done);
            break;
        }
        EXPECT_FALSE(step.done) << nth;
        EXPECT_TRUE(step.message.startsWith(QStringLiteral("L'annullamento non è riuscito."))) << nth;
        EXPECT_EQ(both(), after) << "write " << nth;
        // A failed undo must leave the change undoable, which also lets the next turn start from
        // the same state without repair.
        EXPECT_TRUE(session->edits().canUndo()) << nth;
    }
    // Once writes work again, the change that survived the failures can still be undone.
    EXPECT_TRUE(session->edits().undo().done);
}

} // namespace
