/*
 * Tests the removal of duplicates from the world checklist, which works in two passes: species
 * rows beside their nominotypical subspecies, then repeats of the same full name. Row 0 is a
 * control row that carries the mark of the finished procedure, so the taxa start at row 1. Tests
 * add taxa, fill in collection data, run eliminate and open the table again to read what is on
 * disk. The last test interrupts the procedure at each line it reports and at failing disk calls.
 */
#include "update_fixture.h"

#include "data/dedup/duplicateelimination.h"
#include "testkit/diskfaults.h"

#include <gtest/gtest.h>

namespace {

using updatetest::AppFolder;
using updatetest::Taxon;

const QString kGenus = QStringLiteral("Carabus");
const QString kSpecies = QStringLiteral("auratus");

// Opens the world table, runs the procedure and closes the table on return, so callers read the
// result from a fresh opening. The lines reported go into the list if one is given and are dropped
// if the pointer is null.
data::dedup::Result eliminate(const AppFolder& app, QStringList* lines = nullptr)
{
    auto world = app.open("wcarabidae");
    data::dedup::Progress progress;
    progress.line = [lines](const QString& line) {
        if (lines)
            *lines << line;
    };
    return data::dedup::eliminate(*world, app.temp(), progress);
}

void setCollection(const AppFolder& app, int row, const dbf::RowValues& values)
{
    // The table lives just for this statement, so it is closed again before the next helper opens
    // it.
    app.open("wcarabidae")->setValues(row, values);
}

TEST(DuplicateElimination, ASpeciesOnlyRowBesideItsNominotypicalSubspeciesGoesEvenWhenHeld)
{
    AppFolder app;
    // Row 1 is the species row, held, and row 2 its nominotypical subspecies, not held.
    app.addWorld({{kGenus, {}, kSpecies, {}, true}, {kGenus, {}, kSpecies, kSpecies}});
    setCollection(app, 1, {{QStringLiteral("posiz"), QStringLiteral("A12")}, {QStringLiteral("collnote"), QStringLiteral("Sila")}});
    QStringList lines;
    const data::dedup::Result result = eliminate(app, &lines);
    // The first count belongs to the species rows, the second to the repeats; moved counts the
    // transfers of collection data.
    EXPECT_EQ(result.firstCount, 1);
    EXPECT_EQ(result.secondCount, 0);
    EXPECT_EQ(result.moved, 1);
    // The data went to the nominotypical subspecies, and the lines say so.
    EXPECT_EQ(app.rows("wcarabidae"), (QStringList{QStringLiteral("||-"), QStringLiteral("Carabus|auratus auratus Dejean, 1826|H")}));
    auto world = app.open("wcarabidae");
    // The deleted row is gone from the table, so the subspecies that was row 2 is now row 1.
    EXPECT_EQ(world->value(1, u"posiz").toString().trimmed(), QStringLiteral("A12"));
    EXPECT_EQ(world->memoText(1, world->requireField(u"collnote")), QStringLiteral("Sila"));
    // The control row carries the mark, which makes the procedure count as done.
    EXPECT_EQ(world->value(0, u"tribu").toString().trimmed(), QStringLiteral("NODUPL"));
    // The numbers in the lines are not row indexes: the row at index 1 is reported as 3, the one
    // at index 2 as 4.
    EXPECT_TRUE(lines.contains(QStringLiteral("  4 Carabus auratus auratus Dejean, 1826")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  3 Carabus auratus Dejean, 1826 DUPLICATO ELIMINATO")));
    EXPECT_TRUE(lines.contains(QStringLiteral("     dati di collezione trasferiti a 4 Carabus auratus auratus Dejean, 1826")));
}

TEST(DuplicateElimination, WhenBothHoldDataTheNominotypicalRowKeepsItsOwn)
{
    AppFolder app;
    app.addWorld({{kGenus, {}, kSpecies, {}, true}, {kGenus, {}, kSpecies, kSpecies}});
    setCollection(app, 1, {{QStringLiteral("posiz"), QStringLiteral("A12")}});
    // A filled numero is enough for the row to count as having data, even though it is not marked
    // as held. Nothing is then moved: the position A12 goes with the deleted row and in_coll stays
    // false.
    setCollection(app, 2, {{QStringLiteral("numero"), QStringLiteral("3")}});
    const data::dedup::Result result = eliminate(app);
    EXPECT_EQ(result.moved, 0);
    auto world = app.open("wcarabidae");
    EXPECT_EQ(world->rowCount(), 2);
    EXPECT_EQ(world->value(1, u"numero").toString().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(world->value(1, u"posiz").toString().trimmed(), QString());
    EXPECT_FALSE(world->value(1, u"in_coll").toBool());
}

TEST(DuplicateElimination, ASpeciesOnlyRowBesideAnotherSubspeciesStays)
{
    AppFolder app;
    app.addWorld({{kGenus, {}, kSpecies, {}}, {kGenus, {}, kSpecies, QStringLiteral("lotharingus")}});
    const QStringList before = app.rows("wcarabidae");
    // Finding nothing to delete is still a completed run, so the mark must be set afterwards.
    EXPECT_EQ(eliminate(app).total(), 0);
    EXPECT_EQ(app.rows("wcarabidae"), before);
    EXPECT_TRUE(data::dedup::done(*app.open("wcarabidae")));
}

// Of a repeat of genus, species and subspecies the first row goes unless it is
// held, else the second, held or not; a group of three loses one row only.
TEST(DuplicateElimination, TheSecondPassDeletesOneRowOfEachRepeat)
{
    // In the last case none is held, so row 0 goes and rows 1 and 2 stay, although they still
    // repeat each other.
    struct Case {
        std::vector<bool> held;
        std::vector<int> kept; // taxon rows left, by position among the repeated rows
    } cases[] = {{{true, false}, {0}}, {{false, true}, {1}}, {{true, true}, {0}}, {{false, false, false}, {1, 2}}};
    for (const Case& c : cases) {
        AppFolder app;
        std::vector<Taxon> taxa;
        // The first row has no subgenus and the others have one, yet they count as repeats: the
        // subgenus plays no part. All carry the nominotypical subspecies, which leaves nothing for
        // the first pass.
        for (size_t i = 0; i < c.held.size(); ++i)
            taxa.push_back({kGenus, i == 0 ? QString() : QStringLiteral("Tachypus"), kSpecies, kSpecies, c.held[i]});
        app.addWorld(taxa);
        // The position is written into a field of its own, because the names alone could not tell
        // which of the repeated rows was kept.
        for (size_t i = 0; i < c.held.size(); ++i)
            setCollection(app, int(i) + 1, {{QStringLiteral("waiting"), QString::number(i)}});
        EXPECT_EQ(eliminate(app).secondCount, 1);
        auto world = app.open("wcarabidae");
        std::vector<int> kept;
        // Starts at 1 to pass over the control row.
        for (int row = 1; row < world->rowCount(); ++row)
            kept.push_back(world->value(row, u"waiting").toString().trimmed().toInt());
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(DuplicateElimination, IsOfferedAboveTheThresholdUntilDone)
{
    // The limit itself is not enough. With kOfferAbove - 1 taxa the table has exactly kOfferAbove
    // rows and nothing is offered; one row more and it is.
    for (const auto& [taxa, offered] : {std::pair{data::dedup::kOfferAbove - 1, false},
                                        std::pair{data::dedup::kOfferAbove, true}}) {
        AppFolder app;
        {
            // With the control row the table holds taxa + 1 rows.
            auto world = app.open("wcarabidae");
            for (int row = 0; row < taxa; ++row)
                world->append({{QStringLiteral("specie"), QStringLiteral("s")}});
        }
        EXPECT_EQ(data::dedup::offered(*app.open("wcarabidae")), offered) << taxa + 1;
        // Once marked, the procedure is no longer offered, however many rows there are.
        app.markDone();
        EXPECT_FALSE(data::dedup::offered(*app.open("wcarabidae")));
    }
}

// A stop at any line, or a disk failing at any write, sync or rename, leaves the
// world table as it was and unmarked, or done and marked.
TEST(DuplicateElimination, AnInterruptionLeavesTheTableWholeAndTheProcedureDue)
{
    // The auratus pair is work for the first pass, the rossii pair for the second, so the
    // interruptions fall into both.
    AppFolder reference;
    reference.addWorld({{kGenus, {}, kSpecies, {}, true},
                        {kGenus, {}, kSpecies, kSpecies},
                        {kGenus, {}, QStringLiteral("rossii"), {}},
                        {kGenus, {}, QStringLiteral("rossii"), {}, true}});
    const testkit::Files original = testkit::filesIn(reference.data({}));
    const QStringList before = reference.rows("wcarabidae");
    QStringList lines;
    eliminate(reference, &lines);
    const QStringList after = reference.rows("wcarabidae");
    // If both states were equal, the check below could not tell an untouched table from a finished
    // one.
    ASSERT_NE(before, after);

    AppFolder app;
    const auto prepare = [&] {
        QDir(app.data({})).removeRecursively();
        testkit::putFiles(app.data({}), original);
    };
    // The mark must agree with the rows: set if they are the finished ones, missing if they are
    // the old ones. From the old state a new run has to reach the same result as the reference.
    const auto check = [&] {
        const QStringList rows = app.rows("wcarabidae");
        EXPECT_TRUE(rows == before || rows == after);
        EXPECT_EQ(data::dedup::done(*app.open("wcarabidae")), rows == after);
        if (rows == before) {
            eliminate(app);
            EXPECT_EQ(app.rows("wcarabidae"), after);
        }
    };
    // The reference run counted the lines, so there is one stop for each of them.
    for (int stop = 0; stop < lines.size(); ++stop) {
        SCOPED_TRACE(stop);
        prepare();
        {
            // Opened in an inner block, so the table is closed when check opens it again.
            auto world = app.open("wcarabidae");
            int shown = 0;
            data::dedup::Progress progress;
            progress.line = [&](const QString&) {
                // The counter is compared before it grows, so stop 0 throws at the first line.
                if (shown++ == stop)
                    throw std::runtime_error("fermato");
            };
            EXPECT_THROW(data::dedup::eliminate(*world, app.temp(), progress), std::runtime_error);
            // Holds for the last line too: the mark must not be set before all lines have been
            // shown.
            EXPECT_FALSE(data::dedup::done(*world));
        }
        check();
    }
    testkit::failEachCall(prepare, [&] { eliminate(app); }, [&](const testkit::DiskFailure&, std::exception_ptr) { check(); });
}

} // namespace
