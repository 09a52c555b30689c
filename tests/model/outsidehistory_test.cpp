// A change written outside the undo history: undo and redo of the commands
// around it never bring back the value it replaced.
#include "model/fixture.h"

namespace {

// One Italian taxon is current and row is its table row. Counts and boxes go through the undo
// history, mark writes docum past it, and stored reads the table itself rather than the list.
class OutsideHistory : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii"});
        open();
        italian().goToKey(italian().list().key(1));
        // Guards against the control row having become the current one.
        ASSERT_TRUE(italian().currentHasTaxon());
        row = italian().currentTableRow();
    }
    model::ItalianChecklist& italian() { return session->italian(); }
    QString stored(const char* field)
    {
        dbf::Table& t = session->tables().carabidae();
        return t.row(row).trimmed(t.requireField(QString::fromLatin1(field)));
    }
    model::EditResult mark(const QString& path)
    {
        model::Change change(model::Side::Italian, QStringLiteral("Documento"));
        change.set(model::Side::Italian, row, {{QStringLiteral("docum"), path}});
        return session->edits().applyOutsideHistory(change);
    }
    int row = -1;
};

TEST_F(OutsideHistory, UndoAndRedoAroundItKeepItsValue)
{
    ASSERT_TRUE(italian().setCount(QStringLiteral("3")).written());
    ASSERT_TRUE(mark(QStringLiteral("Documenti\\a.pdf")).written());
    ASSERT_TRUE(italian().setBox(QStringLiteral("B12")).written());

    // Two rounds, because redo must leave a state that can be undone again in the same way. Undo
    // takes back the box first and then the count, while docum, written between them, keeps its
    // value in both directions.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(session->edits().undo().done);
        ASSERT_TRUE(session->edits().undo().done);
        EXPECT_FALSE(session->edits().canUndo()); // the marker is no command of its own
        EXPECT_EQ(stored("numero"), QString());
        EXPECT_EQ(stored("posiz"), QString());
        EXPECT_EQ(stored("docum"), QStringLiteral("Documenti\\a.pdf"));
        ASSERT_TRUE(session->edits().redo().done);
        ASSERT_TRUE(session->edits().redo().done);
        EXPECT_EQ(stored("numero"), QStringLiteral("3"));
        EXPECT_EQ(stored("posiz"), QStringLiteral("B12"));
        EXPECT_EQ(stored("docum"), QStringLiteral("Documenti\\a.pdf"));
    }
}

TEST_F(OutsideHistory, ItIsCheckedAndAnnouncedLikeAnyChange)
{
    // Counts notices that touch the row. Three calls of mark follow, one refused, one written and
    // one unchanged, and just the written one is announced.
    int heard = 0;
    QObject::connect(&session->edits().notifier(), &model::EditNotifier::changed,
                     [&](const model::ChangeNotice& notice) { heard += notice.touches(model::Side::Italian, row); });
    const model::EditResult refused = mark(QStringLiteral("3♂ Łomnicki.pdf"));
    EXPECT_EQ(refused, model::EditOutcome::Refused);
    EXPECT_TRUE(refused.hasMessage());
    EXPECT_EQ(stored("docum"), QString());
    EXPECT_TRUE(mark(QStringLiteral("b.pdf")).written());
    EXPECT_EQ(mark(QStringLiteral("b.pdf")), model::EditOutcome::Unchanged);
    EXPECT_EQ(heard, 1);
    // The list shows the new value without a rebuild asked for here.
    EXPECT_EQ(italian().list().row(italian().current()).trimmed(italian().list().field(u"docum")),
              QStringLiteral("b.pdf"));
}

} // namespace
