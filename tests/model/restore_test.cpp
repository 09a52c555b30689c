// Putting a stored set back as the tables of Data: byte for byte, with the
// earlier tables moved aside whole, and whole even when the program is killed
// in the middle (run as a real second process).
#include "model/fixture.h"

#include "model/generations.h"
#include "model/restore.h"
#include "testkit/childkills.h"
#include "testkit/diskfaults.h"

#include <QFileInfo>

namespace {

using modeltest::ModelTest;
namespace backup = model::backup;
using testkit::Files;

QDate day(const char* text) { return QDate::fromString(QLatin1String(text), Qt::ISODate); }

// The files of the three tables, by their names in Data ("carabidae.dbf" for
// "bk_carabidae.dbf" among copies).
Files threeOf(const Files& all, bool copies)
{
    Files set;
    for (const QString& table : backup::backedUpTables()) {
        // The dot closes the name, so that a table whose name merely begins like another is not
        // taken for it. Among copies, bk_carabidae.fpt starts with "bk_carabidae." and is kept as
        // carabidae.fpt, which lets sets from Data and from Backup be compared directly.
        const QString base = (copies ? backup::copyName(table) : table) + u'.';
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key().startsWith(base))
                set.insert(table + u'.' + it.key().mid(base.size()), it.value());
    }
    return set;
}
Files tableSet(const QString& folder, bool copies) { return threeOf(testkit::filesIn(folder), copies); }

backup::StoredSet setIn(const QString& appDir, const QString& folderName)
{
    for (const backup::StoredSet& set : backup::storedSets(appDir))
        if (QFileInfo(set.folder).fileName() == folderName)
            return set;
    // A missing set is recorded as a failure, but the test goes on with the empty set returned
    // here.
    ADD_FAILURE() << "no whole set in " << folderName.toStdString();
    return {};
}

// Three states that differ: the generation of 2026-12-01 with rossii, that of 2026-12-04 with
// kratteri added, and the tables left in Data, where aenea was added after the last session and is
// in neither generation.
class Restore : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        // Two generations that differ in every table, the second with notes in the memo.
        addItalian({.genus = QStringLiteral("Carabus"), .species = QStringLiteral("rossii")});
        addWorld({.genus = QStringLiteral("Carabus"), .species = QStringLiteral("rossii")});
        lot(QStringLiteral("Carabus rossii"));
        startOn(day("2026-12-01"));
        addItalian({.genus = QStringLiteral("Nebria"), .species = QStringLiteral("kratteri"),
                    .extra = {{QStringLiteral("collnote"), QStringLiteral("Nota lunga. ").repeated(40)}}});
        addWorld({.genus = QStringLiteral("Nebria"), .species = QStringLiteral("kratteri")});
        lot(QStringLiteral("Nebria kratteri"));
        startOn(day("2026-12-04"));
        // Today's tables, different again.
        addItalian({.genus = QStringLiteral("Amara"), .species = QStringLiteral("aenea")});
        lot(QStringLiteral("Amara aenea"));
    }
    void lot(const QString& taxon)
    {
        append(QStringLiteral("collez"), {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}, {QStringLiteral("taxon"), taxon}});
    }
    void startOn(const QDate& today)
    {
        setToday(today);
        // Opening a session is what writes the day's generation into Backup, so the rows must be
        // appended before it. The session is closed again before the next rows go in.
        open();
        session.reset();
    }
    QString data() const { return dir.file(QStringLiteral("Data")); }
    QString backupFile(const QString& name) const { return dir.file(QStringLiteral("Backup/") + name); }
};

TEST_F(Restore, TheTablesBecomeTheChosenSetAndTheEarlierOnesAreMovedAsideToBeRestoredInTurn)
{
    const Files before = testkit::filesIn(data());
    const Files chosen = tableSet(backupFile(QStringLiteral("2026-12-01")), true);
    ASSERT_EQ(chosen.size(), 5) << testkit::namesOf(chosen); // .dbf of each, .fpt of the checklists

    const backup::RestoreOutcome outcome =
        backup::restore(dir.path(), setIn(dir.path(), QStringLiteral("2026-12-01")), day("2026-12-05"));
    ASSERT_TRUE(outcome.done) << outcome.error.toStdString();
    EXPECT_EQ(outcome.setAsideFolder, backupFile(QStringLiteral("prima-del-ripristino-2026-12-05")));
    EXPECT_EQ(tableSet(data(), false), chosen);
    // The names differ, bk_ in the folder set aside and plain in Data, so both sides are brought
    // to the plain names before they are compared.
    EXPECT_EQ(tableSet(outcome.setAsideFolder, true), threeOf(before, false));
    // The other tables of Data stay as they were; nothing is left half done.
    Files others = before;
    for (const QString& name : tableSet(data(), false).keys())
        others.remove(name);
    Files now = testkit::filesIn(data());
    for (const QString& name : tableSet(data(), false).keys())
        now.remove(name);
    EXPECT_EQ(now, others);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino.journal"))));

    // The set moved aside is offered like the generations, and puts today's tables back.
    const std::vector<backup::StoredSet> sets = backup::storedSets(dir.path());
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[2].label(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(sets[1].label(), QStringLiteral("04/12/2026"));
    EXPECT_EQ(sets[0].label(), QStringLiteral("05/12/2026 (prima del ripristino)"));
    // carabidae has the control row and three taxa; wcarabidae has the control row and two, since
    // aenea was not added there; collez has three lots.
    EXPECT_EQ(sets[0].rows, (std::map<QString, int>{{"carabidae", 4}, {"wcarabidae", 3}, {"collez", 3}}));
    const backup::RestoreOutcome back = backup::restore(dir.path(), sets[0], day("2026-12-05"));
    ASSERT_TRUE(back.done) << back.error.toStdString();
    // The name for that day was taken by the first restore, hence the -2.
    EXPECT_EQ(back.setAsideFolder, backupFile(QStringLiteral("prima-del-ripristino-2026-12-05-2")));
    EXPECT_EQ(testkit::filesIn(data()), before);
}

TEST_F(Restore, OneTableAloneLeavesTheOthersAsTheyAre)
{
    const Files before = testkit::filesIn(data());
    const backup::RestoreOutcome outcome = backup::restore(
        dir.path(), setIn(dir.path(), QStringLiteral("2026-12-01")), day("2026-12-05"), QStringLiteral("wcarabidae"));
    ASSERT_TRUE(outcome.done) << outcome.error.toStdString();
    // Just the two files of wcarabidae come from the chosen set. Data is compared as a whole, so a
    // restore that also touched carabidae or collez would show.
    Files expected = before;
    expected.remove(QStringLiteral("wcarabidae.dbf"));
    expected.remove(QStringLiteral("wcarabidae.fpt"));
    const Files chosen = tableSet(backupFile(QStringLiteral("2026-12-01")), true);
    for (const char* name : {"wcarabidae.dbf", "wcarabidae.fpt"})
        expected.insert(QLatin1String(name), chosen.value(QLatin1String(name)));
    EXPECT_EQ(testkit::filesIn(data()), expected);
    EXPECT_EQ(testkit::filesIn(outcome.setAsideFolder),
              (Files{{"bk_wcarabidae.dbf", before.value("wcarabidae.dbf")}, {"bk_wcarabidae.fpt", before.value("wcarabidae.fpt")}}));
}

// A disk that fails at any write, sync or rename of a restore: once the next
// start has looked at it, Data holds the earlier set or the chosen one, and the
// earlier set is never lost.
TEST_F(Restore, AFailingDiskLeavesTheEarlierSetOrTheChosenOneNeverAMixture)
{
    const Files data0 = testkit::filesIn(data());
    const Files earlier = threeOf(data0, false);
    const Files chosen = tableSet(backupFile(QStringLiteral("2026-12-01")), true);
    const backup::StoredSet set = setIn(dir.path(), QStringLiteral("2026-12-01"));
    const QString aside = backupFile(QStringLiteral("prima-del-ripristino-2026-12-05"));
    backup::RestoreOutcome outcome;
    // Puts the starting state back. The folder set aside has to go too, or the next restore of the
    // same day would take the name with -2 and the checks would look at an old copy.
    const auto prepare = [&] {
        QDir(aside).removeRecursively();
        QDir(dir.file(QStringLiteral("Data.ripristino"))).removeRecursively();
        QFile::remove(dir.file(QStringLiteral("Data.ripristino.journal")));
        QDir(data()).removeRecursively();
        testkit::putFiles(data(), data0);
    };
    const auto run = [&] { outcome = backup::restore(dir.path(), set, day("2026-12-05")); };
    const auto check = [&](const testkit::DiskFailure&, std::exception_ptr thrown) {
        EXPECT_FALSE(thrown);
        if (outcome.done)
            EXPECT_EQ(tableSet(data(), false), chosen);
        else
            EXPECT_FALSE(outcome.error.isEmpty());
        // Does what the next start does. The checks for a whole set come after it, because a
        // failed restore may leave Data half changed until then; it may also still end with the
        // chosen set.
        backup::finishInterruptedRestore(dir.path());
        const Files left = tableSet(data(), false);
        ASSERT_TRUE(left == earlier || left == chosen) << testkit::namesOf(left);
        // With the chosen set in Data, the folder set aside must hold all the earlier tables. With
        // the earlier set still in Data, that folder must not exist at all.
        if (left == chosen)
            EXPECT_EQ(tableSet(aside, true), earlier);
        else
            EXPECT_FALSE(QFileInfo::exists(aside));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino"))));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino.journal"))));
        // The copies it came from are as they were.
        EXPECT_EQ(tableSet(backupFile(QStringLiteral("2026-12-01")), true), chosen);
    };
    testkit::failEachCall(prepare, run, check);
}

// The child: restores the two generations in turn until it is killed.
TEST(RestoreKillChild, Alternate)
{
    // In an ordinary run of the tests this one is skipped; just a process started with the role
    // restore goes on.
    if (crashkit::role() != "restore")
        GTEST_SKIP() << "helper of the restore kill test";
    const QString appDir = crashkit::tablePath();
    const backup::StoredSet sets[] = {setIn(appDir, QStringLiteral("2026-12-01")), setIn(appDir, QStringLiteral("2026-12-04"))};
    // One full restore comes before the ready file. Until it is done Data holds today's tables,
    // which are neither of the two sets the parent accepts.
    backup::restore(appDir, sets[0], day("2026-12-05"), QString(), backup::EarlierTables::Dropped);
    crashkit::touch(appDir + QStringLiteral("/ready"));
    // Round 1 takes sets[1], because sets[0] is already in place. From then on each restore swaps
    // one set for the other and so has files to change.
    for (int round = 1; round < 100000; ++round)
        backup::restore(appDir, sets[round % 2], day("2026-12-05"), QString(), backup::EarlierTables::Dropped);
    _exit(0);
}

TEST_F(Restore, AKillAtAnyMomentLeavesOneWholeSetForTheNextStart)
{
    const Files first = tableSet(backupFile(QStringLiteral("2026-12-01")), true);
    const Files second = tableSet(backupFile(QStringLiteral("2026-12-04")), true);
    // With equal sets a mixture could not be told from a whole set, and the test would prove
    // nothing.
    ASSERT_NE(first, second);
    testkit::killAtRandomMoments("RestoreKillChild.Alternate", "restore", dir.path(), dir.file(QStringLiteral("ready")), 30, 60, [&] {
        // Data is looked at only after the step that the next start would run, since a kill may
        // come between two file changes.
        backup::finishInterruptedRestore(dir.path());
        const Files left = tableSet(data(), false);
        ASSERT_TRUE(left == first || left == second) << testkit::namesOf(left);
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino"))));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data.ripristino.journal"))));
    });
}

} // namespace
