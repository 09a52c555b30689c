#include "taxonomy/rules/editmarks.h"

#include "checklists_fixture.h"
#include "model/closing.h"
#include "platform/services/errorhook.h"

namespace {

using namespace taxonomy::rules;

class EditMarksTest : public Checklists {
protected:
    void SetUp() override
    {
        for (const Taxon& t : {Taxon{"Carabus", "", "auratus", "", "Linnaeus, 1761"},
                               Taxon{"Carabus", "", "auronitens", "kraussi", "Lapouge, 1924"}}) {
            addItalian(t);
            addWorld(t);
        }
    }

    static bool marked(const dbf::RecordSource& source, int row) { return isMarked(source.row(row)); }
    int markedCount(const dbf::RecordSource& source)
    {
        int count = 0;
        for (int row = 0; row < source.rowCount(); ++row)
            count += marked(source, row);
        return count;
    }
};

TEST_F(EditMarksTest, ModifyWindowMarksThreeRowsAndClearsThemAll)
{
    {
        EditMarks marks;
        marks.mark(italian(), 1);
        marks.mark(world(), 1);
        EXPECT_TRUE(marked(italian(), 1));
        EXPECT_TRUE(marked(world(), 1));
        EXPECT_FALSE(marked(italian(), 0));
        // The window finds the world twin it updates through the mark.
        EXPECT_EQ(findMarked(world()), 1);

        // Ok updates the twin and clears its mark; the others stay until closing.
        marks.clear(world(), 1);
        EXPECT_FALSE(marked(world(), 1));
        EXPECT_EQ(findMarked(world()), -1);
        EXPECT_TRUE(marked(italian(), 1));
        marks.clearAll();
        EXPECT_TRUE(marks.empty());
        EXPECT_EQ(markedCount(italian()) + markedCount(world()), 0);
        marks.clearAll(); // twice is harmless
    }
    EXPECT_EQ(markedCount(italian()), 0);
}

TEST_F(EditMarksTest, ClosingByAnyMeansClearsWhatWasSet)
{
    {
        EditMarks marks; // a window closed by its close box: nothing cleared explicitly
        marks.mark(world(), 0);
        marks.mark(italian(), 1);
    }
    EXPECT_FALSE(marked(world(), 0));
    EXPECT_FALSE(marked(italian(), 1));
}

TEST_F(EditMarksTest, MarksSetElsewhereAreLeftAlone)
{
    // "Metti in sinonimia" marks the table row before the synonym window opens.
    world().setValue(0, u"selez", true);
    {
        EditMarks marks;
        marks.mark(world(), 1);
        marks.clear(world(), 0); // not marked here: untouched
        EXPECT_TRUE(marked(world(), 0));
    }
    EXPECT_TRUE(marked(world(), 0));
    EXPECT_FALSE(marked(world(), 1));
    EXPECT_EQ(findMarked(world()), 0);
}

TEST_F(EditMarksTest, MainWindowClearsEveryMarkOfATable)
{
    world().setValue(0, u"selez", true);
    world().setValue(1, u"selez", true);
    world().setDeleted(1, true);
    EXPECT_EQ(findMarked(world()), 0); // a deleted row is invisible to the search
    model::clearMarks(world());
    EXPECT_EQ(markedCount(world()), 0);
    EXPECT_EQ(findMarked(world()), -1);
}

TEST_F(EditMarksTest, FailureWhileClosingReachesTheErrorHook)
{
    std::vector<platform::ErrorReport> reports;
    const platform::ErrorHook previous =
        platform::installErrorHook([&](const platform::ErrorReport& report) { reports.push_back(report); });
    {
        EditMarks marks;
        marks.mark(world(), 1);
        world().close(); // the table is gone: clearing the mark fails
    }
    platform::installErrorHook(previous);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().procedure, QString("EditMarks"));
}

} // namespace
