// Both long procedures killed at a random moment by a real SIGKILL: the tables
// are whole afterwards, as they were (and the procedure due again) or done.
#include "update_fixture.h"

#include "data/dedup/duplicateelimination.h"
#include "data/leftovers.h"
#include "data/update/dataupdate.h"
#include "testkit/diskfaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using updatetest::AppFolder;
using updatetest::Taxon;

// Names shared by both halves of the test: the parent sets them in the child's environment and
// ProcedureChild reads them back.
const char kFolderVariable[] = "VARDELIO_PROCEDURE_CHILD_DIR";
const char kKindVariable[] = "VARDELIO_PROCEDURE_CHILD_KIND";

// The reference run, the killed child and the final rerun all come through here, so they do the
// same work and their rows can be compared. Any kind other than "dedup" runs the update.
void runProcedure(const QString& folder, const QString& kind)
{
    if (kind == QLatin1String("dedup")) {
        auto world = dbf::Table::open(folder + QStringLiteral("/Data/wcarabidae.dbf"), dbf::OpenMode::Exclusive);
        data::dedup::eliminate(*world, folder + QStringLiteral("/TEMP"));
    } else {
        // The date is constant so that the reference run, the child and the rerun get the same
        // input on whatever day the test runs.
        data::DataUpdate(folder, QDate(2026, 3, 14)).run();
    }
}

// The child half: runs one procedure on the folder named in the environment.
TEST(ProcedureChild, RunOnce)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    // Without the variable, as in an ordinary run of the whole test program, there is no folder to
    // work on and the test skips.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    runProcedure(folder, qEnvironmentVariable(kKindVariable));
}

// A world list with duplicates of both kinds and a changes package, long
// enough for a kill to land inside the work.
void fill(const AppFolder& app, bool forUpdate)
{
    std::vector<Taxon> taxa;
    // An even n gives one row without subspecies; an odd n gives one whose subspecies repeats the
    // species, plus a plain row for the same species. Every 97th n adds "altera". That makes 6000
    // + 3000 + 62 = 9062 rows, 40 species to a genus.
    for (int n = 0; n < 6000; ++n) {
        const QString genus = QStringLiteral("Genus%1").arg(n / 40), species = QStringLiteral("species%1").arg(n);
        taxa.push_back({genus, {}, species, n % 2 ? species : QString(), n % 5 == 0});
        if (n % 2)
            taxa.push_back({genus, {}, species, {}, n % 3 == 0});
        if (n % 97 == 0)
            taxa.push_back({genus, {}, species, QStringLiteral("altera")});
    }
    app.addWorld(taxa);
    app.addItalian({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}}});
    if (forUpdate) {
        app.markDone();
        app.writeFamilyPackage(QStringLiteral("Anthicidae"), {{QStringLiteral("Anthicus"), {}, QStringLiteral("antherinus"),
                                                               {}, false, QStringLiteral("Anthicidae")}});
        // Species 41 lies in Genus1, since 41 / 40 is 1, so the deletion names a taxon the list
        // really holds. Nebria nova is not in the list and arrives as an insertion.
        app.writeChanges({{QStringLiteral("Genus1"), {}, QStringLiteral("species41"), {}, {}, QStringLiteral("da eliminare")},
                          {QStringLiteral("Nebria"), {}, QStringLiteral("nova"), {}, QStringLiteral("Rossi, 2024"),
                           QStringLiteral("inserire")}});
    }
}

// An undisturbed run on a reference folder supplies the rows before and after and the time needed.
// Then six children per procedure start from the same files and are killed at different moments,
// and what they leave is compared with those two states.
TEST(InterruptedProcedures, AKillLeavesTheTablesWholeAndTheProcedureDueAgain)
{
    for (const QString& kind : {QStringLiteral("dedup"), QStringLiteral("update")}) {
        SCOPED_TRACE(kind.toStdString());
        const bool update = kind == QLatin1String("update");
        AppFolder reference;
        fill(reference, update);
        // Taken before the reference run changes the tables, because each round starts from these
        // files.
        const testkit::Files original = testkit::filesIn(reference.data({}));
        const QStringList before = reference.rows("wcarabidae");
        QElapsedTimer clock;
        clock.start();
        runProcedure(reference.path(), kind);
        const int duration = int(clock.elapsed());
        const QStringList after = reference.rows("wcarabidae");
        const QStringList italianAfter = reference.rows("carabidae");
        // If the procedure changed nothing, the two states would be equal and the check after the
        // kill could not tell them apart.
        ASSERT_NE(before, after);

        // The seed is constant, so the sequence of draws repeats, though the delays still scale
        // with the measured duration.
        QRandomGenerator random(20261225);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            AppFolder app;
            QDir(app.data({})).removeRecursively();
            testkit::putFiles(app.data({}), original);

            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kFolderVariable), app.path());
            env.insert(QString::fromLatin1(kKindVariable), kind);
            child.setProcessEnvironment(env);
            // The child is this same test program, with a filter that keeps it from running the
            // killing test again.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProcedureChild.*")});
            ASSERT_TRUE(child.waitForStarted());
            // With a duration of 200 ms the wait is 20 to 479 ms, so a kill can come early, in the
            // middle of the work, or after the child has finished.
            QThread::msleep(20 + random.bounded(2 * duration + 60));
            child.kill();
            // The child must be gone before its tables are opened here, or it could still hold or
            // change them.
            child.waitForFinished();

            // Opening carabidae first, as every start does, finishes a commit left half done.
            const QStringList italian = app.rows("carabidae");
            const QStringList world = app.rows("wcarabidae");
            // Then the start removes the work copies the procedure left, and only those.
            data::leftovers::removeAll(app.path());
            // Joining the names makes a failure show which files were left in TEMP.
            EXPECT_EQ(QDir(app.path() + QStringLiteral("/TEMP")).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "");
            for (const QString& name : QDir(app.data({})).entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(name.contains(QLatin1String("_agg")) || name.endsWith(QLatin1String(".new"))
                             || name.endsWith(QLatin1String(".commit")))
                    << name.toStdString();
            // The rows must match one state completely; a mixture of old and new rows fails here
            // and ends the test.
            ASSERT_TRUE(world == before || world == after);
            const bool done = world == after;
            // The world list tells whether the update was done, and the rest must agree with it:
            // the Italian rows changed too, and the two package files are gone exactly when it
            // was.
            if (update) {
                EXPECT_EQ(italian == italianAfter, done);
                EXPECT_EQ(QFileInfo::exists(app.data(QStringLiteral("Addnew2.dbf"))), !done);
                EXPECT_EQ(QFileInfo::exists(app.data(QStringLiteral("Anthicidae.dbf"))), !done);
            } else {
                EXPECT_EQ(data::dedup::done(*app.open("wcarabidae")), done);
            }
            // The procedure runs again in both cases. If due, it must reach the same rows as the
            // undisturbed run; if already done, it must leave them as they are.
            runProcedure(app.path(), kind);
            EXPECT_EQ(app.rows("wcarabidae"), after);
            if (update) {
                EXPECT_EQ(app.rows("carabidae"), italianAfter);
            }
        }
    }
}

} // namespace
