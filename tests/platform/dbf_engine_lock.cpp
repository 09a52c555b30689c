// Exclusive and shared use between two processes.
#include "crash/child.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

using namespace dbf;

namespace {

// These values double as exit statuses: the child hands one to _exit, and the parent compares it
// with what waitFor returned.
enum Outcome { Opened = 0, Refused = 3, OtherError = 4 };

// Looks at the ending of the role alone, so "open-shared" gives Shared. A name with neither known
// ending, such as "open-exclusive", opens exclusively.
OpenMode modeNamed(const QByteArray& name)
{
    if (name.endsWith("shared"))
        return OpenMode::Shared;
    if (name.endsWith("readonly"))
        return OpenMode::ReadOnly;
    return OpenMode::Exclusive;
}

// Opens the table in a second process and tells how it went.
int openElsewhere(const QString& path, const char* mode)
{
    // The first argument must stay equal to the suite and test name of the helper below. A child
    // that never started yields -1, which equals no Outcome and so fails whichever comparison the
    // caller makes.
    const crashkit::Child child = crashkit::spawnSelf("DbfEngineLockChild.Open", QByteArray("open-") + mode, path);
    return crashkit::started(child) ? crashkit::waitFor(child) : -1;
}

} // namespace

TEST(DbfEngineLockChild, Open)
{
    // In an ordinary test run the process has no such role, and the helper skips itself.
    if (!crashkit::role().startsWith("open-"))
        GTEST_SKIP() << "helper of the lock tests";
    int outcome = Opened;
    try {
        // The returned table is a temporary and is closed at the end of the statement, so the
        // child tests the opening and holds nothing afterwards.
        Table::open(crashkit::tablePath(), modeNamed(crashkit::role()));
    } catch (const TableError& e) {
        const bool named = e.code() == ErrorCode::InUse
                           && e.message() == QStringLiteral("La tabella carabidae è già in uso da un altro programma.");
        outcome = named ? Refused : OtherError;
    }
    // _exit does not flush stdio buffers, so this must come first. Leaving through _exit makes the
    // outcome itself the exit status, not gtest's own result.
    fflush(nullptr);
    _exit(outcome);
}

TEST(DbfEngineLockChild, Hold)
{
    if (crashkit::role() != "hold")
        GTEST_SKIP() << "helper of the lock tests";
    auto table = Table::open(crashkit::tablePath(), OpenMode::Exclusive);
    // Touched after the open has succeeded, so a parent that sees the file knows the table is
    // held.
    crashkit::touch(crashkit::tablePath() + ".held");
    crashkit::waitForFile(crashkit::tablePath() + ".release");
    // No destructor runs here: the table is still open when the process ends, which is the case
    // under test.
    _exit(0);
}

TEST(DbfEngineLock, ExclusiveUseShutsOutOtherProcesses)
{
    testkit::TempDir dir;
    const QString path = dir.file("carabidae.dbf");
    Table::create(path, {Field::character("genere", 10)}).reset();
    {
        auto held = Table::open(path, OpenMode::Exclusive);
        EXPECT_EQ(openElsewhere(path, "exclusive"), Refused);
        EXPECT_EQ(openElsewhere(path, "shared"), Refused);
        EXPECT_EQ(openElsewhere(path, "readonly"), Refused);
    }
    {
        auto held = Table::open(path, OpenMode::Shared);
        EXPECT_EQ(openElsewhere(path, "shared"), Opened);
        EXPECT_EQ(openElsewhere(path, "readonly"), Opened);
        EXPECT_EQ(openElsewhere(path, "exclusive"), Refused);
    }
    EXPECT_EQ(openElsewhere(path, "exclusive"), Opened);
}

TEST(DbfEngineLock, LockHeldByAnotherProcessEndsWithIt)
{
    testkit::TempDir dir;
    const QString path = dir.file("carabidae.dbf");
    Table::create(path, {Field::character("genere", 10)}).reset();
    for (const bool killed : {false, true}) {
        // Markers left from the first round would end both waits at once in the second.
        QFile::remove(path + ".held");
        QFile::remove(path + ".release");
        const crashkit::Child holder = crashkit::spawnSelf("DbfEngineLockChild.Hold", "hold", path);
        ASSERT_TRUE(crashkit::started(holder));
        ASSERT_TRUE(crashkit::waitForFile(path + ".held"));
        try {
            Table::open(path, OpenMode::Shared);
            ADD_FAILURE() << "opened a table held by another process";
        } catch (const TableError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InUse);
            EXPECT_EQ(e.table(), QStringLiteral("carabidae"));
        }
        if (killed)
            crashkit::killHard(holder);
        else
            crashkit::touch(path + ".release");
        // The holder must be gone before the exclusive open, in the killed round as in the
        // released one.
        crashkit::waitFor(holder);
        EXPECT_NO_THROW(Table::open(path, OpenMode::Exclusive));
    }
}

TEST(DbfEngineLock, StructureChangeInSharedUseNeedsTheOnlyHolder)
{
    testkit::TempDir dir;
    const QString path = dir.file("carabidae.dbf");
    auto table = Table::create(path, {Field::character("genere", 10)}, 1252, OpenMode::Shared);
    table->append({{"genere", "Carabus"}});
    // A second Table in the same process counts as another holder too, so the column change below
    // is refused until it is closed.
    auto other = Table::open(path, OpenMode::ReadOnly);
    try {
        table->addField(Field::logical("synonim"));
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::InUse);
    }
    other.reset();
    table->addField(Field::logical("synonim"));
    EXPECT_EQ(openElsewhere(path, "shared"), Opened); // the shared lock is back after the change
    EXPECT_EQ(openElsewhere(path, "exclusive"), Refused);
}
