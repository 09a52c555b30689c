// The dated generations of the periodic backup: which are kept, what each holds,
// and the question before a table that lost most of its rows is copied.
#include "model/fixture.h"

#include "model/generations.h"
#include "data/handover.h"
#include "testkit/diskfaults.h"

#include <QFile>

namespace {

using modeltest::ModelTest;
namespace backup = model::backup;

QDate day(const char* text) { return QDate::fromString(QLatin1String(text), Qt::ISODate); }

std::vector<QDate> days(std::initializer_list<const char*> texts)
{
    std::vector<QDate> out;
    for (const char* text : texts)
        out.push_back(day(text));
    return out;
}

// The fourth and fifth cases share their older days and differ in how many newer ones there are.
// With six stored days all six are among the seven newest, so 2025-12-31 stays whatever its month.
// With ten, the seven newest reach from 2027-01-05 back to 2026-06-15; after them the month rule
// keeps 2026-01-31 as the newest of its month, and drops 2026-01-02 and 2025-12-31.
TEST(GenerationDays, TheSevenNewestAndTheNewestOfEachOfTheTwelveMonthsBefore)
{
    struct Case {
        const char* what;
        std::vector<QDate> stored;
        const char* today;
        std::vector<QDate> kept; // newest first
    };
    const Case cases[] = {
        {"fewer than seven, all in this month", days({"2026-12-01", "2026-12-04"}), "2026-12-05",
         days({"2026-12-04", "2026-12-01"})},
        {"only the seven newest of this month",
         days({"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05", "2026-12-06", "2026-12-07",
               "2026-12-08", "2026-12-09"}),
         "2026-12-09",
         days({"2026-12-09", "2026-12-08", "2026-12-07", "2026-12-06", "2026-12-05", "2026-12-04", "2026-12-03"})},
        // The newest of November is among the seven; October keeps its own newest only.
        {"newest of each earlier month beside the seven",
         days({"2026-10-03", "2026-10-28", "2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04",
               "2026-12-05", "2026-12-06", "2026-10-15"}),
         "2026-12-06",
         days({"2026-12-06", "2026-12-05", "2026-12-04", "2026-12-03", "2026-12-02", "2026-12-01", "2026-11-30",
               "2026-10-28"})},
        // Twelve months back from January 2027 reach January 2026, not December 2025.
        {"months across the turn of the year, thirteen months back dropped",
         days({"2025-12-31", "2026-01-31", "2026-01-02", "2026-06-15", "2026-12-20", "2027-01-05"}), "2027-01-06",
         days({"2027-01-05", "2026-12-20", "2026-06-15", "2026-01-31", "2026-01-02", "2025-12-31"})},
        {"more than seven: a month far back goes",
         days({"2025-12-31", "2026-01-31", "2026-01-02", "2026-06-15", "2026-12-20", "2027-01-01", "2027-01-02",
               "2027-01-03", "2027-01-04", "2027-01-05"}),
         "2027-01-06",
         days({"2027-01-05", "2027-01-04", "2027-01-03", "2027-01-02", "2027-01-01", "2026-12-20", "2026-06-15",
               "2026-01-31"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(backup::daysToKeep(c.stored, day(c.today)), c.kept);
    }
}

// Ten live lots in collez are the base the tests count from. A call of startOn stands for one run
// of the application on a given day; between runs no session is open, so the tests may change or
// read the files directly.
class Generations : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        for (int i = 0; i < 10; ++i)
            addLot(i);
    }
    void addLot(int i)
    {
        append(QStringLiteral("collez"), {{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                          {QStringLiteral("taxon"), QStringLiteral("Carabus specie%1").arg(i)}});
    }
    // The clock is set before the load, which decides by it whether a backup is due. The reset
    // before frees the folder for the new session, and the one after leaves the files closed for
    // the test.
    void startOn(const QDate& today)
    {
        session.reset();
        setToday(today);
        open();
        session.reset();
    }
    // Lists directories and not the copies lying loose in Backup. ISO dates sort as text in date
    // order, so the oldest comes first.
    QStringList generationFolders() const
    {
        QStringList names = QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    int lotsIn(const QString& folder) const
    {
        return backup::liveRows(*dbf::Table::open(dir.file(folder + QStringLiteral("/bk_collez.dbf")), dbf::OpenMode::ReadOnly));
    }
};

// Backups fall on days 0, 3, 6 and so on up to 39, fourteen in all. The seven newest run from 10
// to 28 November; 1, 4 and 7 November go because a newer day of that month is kept, and of the
// four in October the 29th alone stays.
TEST_F(Generations, FortyDaysOfDailyStartsKeepTheSevenNewestAndTheNewestOfTheMonthBefore)
{
    // One lot more each day, so that each generation shows the day it was made.
    std::map<QString, int> lotsOn;
    for (int n = 0; n < 40; ++n) {
        const QDate today = day("2026-10-20").addDays(n);
        // The lot is added before the start, so day n has the ten of the setup plus n + 1: 11 on
        // the first day, 50 on the last.
        addLot(100 + n);
        startOn(today);
        lotsOn[today.toString(Qt::ISODate)] = 11 + n;
    }
    // A backup every third day from 20 October to 28 November.
    EXPECT_EQ(generationFolders(), QStringList({"2026-10-29", "2026-11-10", "2026-11-13", "2026-11-16", "2026-11-19",
                                                "2026-11-22", "2026-11-25", "2026-11-28"}));
    for (const QString& folder : generationFolders()) {
        SCOPED_TRACE(folder.toStdString());
        // A kept generation must still hold the count of its own day: 2026-10-29 is day 9, so 20
        // lots.
        EXPECT_EQ(lotsIn(QStringLiteral("Backup/") + folder), lotsOn[folder]);
    }
    // The newest is in Backup itself as well, under the names it always had.
    for (const QString& table : backup::backedUpTables()) {
        SCOPED_TRACE(table.toStdString());
        const QString name = backup::copyName(table) + QStringLiteral(".dbf");
        EXPECT_EQ(testkit::contents(*dbf::Table::open(dir.file(QStringLiteral("Backup/") + name), dbf::OpenMode::ReadOnly)),
                  testkit::contents(*dbf::Table::open(dir.file(QStringLiteral("Backup/2026-11-28/") + name), dbf::OpenMode::ReadOnly)));
    }
    EXPECT_EQ(data::handover::readBackupDate(dir.path()).value, day("2026-11-28"));
    const std::vector<backup::StoredSet> sets = backup::storedSets(dir.path());
    // Eight sets for eight dated folders: the loose copies in Backup are not counted as a ninth.
    ASSERT_EQ(sets.size(), 8u);
    EXPECT_EQ(sets.front().date, day("2026-11-28"));
    EXPECT_EQ(sets.front().rows.at(QStringLiteral("collez")), 50);
    EXPECT_EQ(sets.front().rows.at(QStringLiteral("carabidae")), 1);
    EXPECT_TRUE(services.problems().isEmpty()) << services.describe().toStdString();
}

TEST_F(Generations, ATableThatLostMoreThanHalfItsRowsIsCopiedOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* what;
        int kept;                     // of the 10 lots of the last generation
        std::optional<platform::Answer> answer; // none: no question is asked
    };
    const Case cases[] = {
        {"four left, No", 4, platform::Answer::No},
        {"four left, Yes", 4, platform::Answer::Yes},
        {"half left: no question", 5, std::nullopt},
    };
    const QString folder = dir.file(QStringLiteral("Data"));
    const testkit::Files tables = testkit::filesIn(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.file(QStringLiteral("Backup"))).removeRecursively();
        testkit::putFiles(folder, tables);
        startOn(day("2026-12-01"));
        {
            // Marks the rows from kept up to 9 as deleted: six of ten with kept at 4, which is
            // over half and asks; five with kept at 5, which is exactly half and does not. The
            // block closes the table before the next start.
            auto collez = dbf::Table::open(tablePath(QStringLiteral("collez")));
            for (int row = c.kept; row < 10; ++row)
                collez->setDeleted(row, true);
        }
        services.forget();
        // The answer is queued beforehand because the question comes up inside the load.
        if (c.answer)
            services.answerNextMessage(*c.answer);
        startOn(day("2026-12-04"));

        // An empty optional is unequal to any Answer, so the case without a question counts as
        // copied, like Yes.
        const bool copied = c.answer != platform::Answer::No;
        if (c.answer) {
            ASSERT_EQ(services.messages().size(), 1u);
            const platform::ScriptedServices::Message& asked = services.messages().front();
            EXPECT_EQ(asked.icon, platform::MessageIcon::Question);
            EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
            EXPECT_EQ(asked.text, QStringLiteral("La tabella collez ha molte meno righe dell'ultima copia di sicurezza "
                                                 "(4 righe contro 10). Salvare comunque?"));
        } else {
            EXPECT_TRUE(services.messages().empty()) << services.describe().toStdString();
        }
        // No holds back the whole backup and not just collez: no new dated folder, the old copy in
        // Backup and the old recorded date.
        EXPECT_EQ(generationFolders().contains(QStringLiteral("2026-12-04")), copied);
        EXPECT_EQ(lotsIn(QStringLiteral("Backup")), copied ? c.kept : 10);
        EXPECT_EQ(lotsIn(QStringLiteral("Backup/2026-12-01")), 10);
        EXPECT_EQ(data::handover::readBackupDate(dir.path()).value, day(copied ? "2026-12-04" : "2026-12-01"));
        EXPECT_TRUE(services.problems().isEmpty()) << services.describe().toStdString();
    }
}

// Only whole generations take part in the pruning. Folders are made from one
// whole set; "part" holds bk_collez alone, "empty" nothing. A dated folder up to
// today that is not whole is moved aside to incompleta-<day>, one dated after
// today stays as it is, and of the whole ones the 7 newest and the newest of
// each of the 12 months before are kept.
TEST_F(Generations, PruningCountsOnlyWholeGenerationsAndLeavesFutureOnesAlone)
{
    enum Kind { Whole, Part, Empty };
    struct Folder {
        const char* name;
        Kind kind;
    };
    struct Case {
        const char* what;
        std::vector<Folder> before;
        const char* today;
        QStringList whole;  // dated folders holding a whole set afterwards
        QStringList others; // every other folder afterwards (not dated, or dated but not whole)
    };
    const Case cases[] = {
        {"a clock once set ahead, empty and partial folders among whole ones",
         {{"2026-11-15", Whole}, {"2026-12-10", Whole}, {"2026-12-20", Whole}, {"2026-12-26", Empty},
          {"2026-12-27", Empty}, {"2026-12-28", Empty}, {"2026-12-29", Empty}, {"2026-12-30", Empty},
          {"2026-12-31", Part}, {"2027-03-01", Whole}},
         "2027-01-02",
         {"2026-11-15", "2026-12-10", "2026-12-20", "2027-01-02", "2027-03-01"},
         {"incompleta-2026-12-26", "incompleta-2026-12-27", "incompleta-2026-12-28", "incompleta-2026-12-29",
          "incompleta-2026-12-30", "incompleta-2026-12-31"}},
        {"seven whole ones are counted past a partial one",
         {{"2026-12-01", Whole}, {"2026-12-02", Whole}, {"2026-12-03", Whole}, {"2026-12-04", Whole},
          {"2026-12-05", Part}, {"2026-12-06", Whole}, {"2026-12-07", Whole}, {"2026-12-08", Whole},
          {"2026-12-09", Whole}},
         "2026-12-10",
         {"2026-12-03", "2026-12-04", "2026-12-06", "2026-12-07", "2026-12-08", "2026-12-09", "2026-12-10"},
         {"incompleta-2026-12-05"}},
        {"a future one takes none of the seven places and is never removed",
         {{"2026-12-01", Whole}, {"2026-12-02", Whole}, {"2026-12-03", Whole}, {"2026-12-04", Whole},
          {"2026-12-05", Whole}, {"2026-12-06", Whole}, {"2028-05-01", Whole}, {"2028-06-01", Part}},
         "2026-12-07",
         {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05", "2026-12-06", "2026-12-07",
          "2028-05-01"},
         {"2028-06-01"}},
        {"the newest of each earlier month among whole ones only",
         {{"2026-09-10", Whole}, {"2026-09-20", Part}, {"2026-10-05", Whole}, {"2026-10-30", Empty},
          {"2026-12-01", Whole}, {"2026-12-02", Whole}, {"2026-12-03", Whole}, {"2026-12-04", Whole},
          {"2026-12-05", Whole}, {"2026-12-06", Whole}, {"2026-12-07", Whole}},
         "2026-12-08",
         {"2026-09-10", "2026-10-05", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05", "2026-12-06",
          "2026-12-07", "2026-12-08"},
         {"incompleta-2026-09-20", "incompleta-2026-10-30"}},
        {"a partial folder of today is moved aside, not replaced; an earlier one set aside keeps its place",
         {{"2026-12-01", Whole}, {"2026-12-05", Part}, {"incompleta-2026-12-05", Empty}},
         "2026-12-05",
         {"2026-12-01", "2026-12-05"},
         {"incompleta-2026-12-05", "incompleta-2026-12-05-2"}},
    };

    // One whole set to copy from, made by a start and taken out of Backup.
    startOn(day("2026-01-01"));
    const QString backupFolder = dir.file(QStringLiteral("Backup"));
    const testkit::Files wholeSet = testkit::filesIn(backupFolder + QStringLiteral("/2026-01-01"));
    testkit::Files partSet;
    for (auto file = wholeSet.begin(); file != wholeSet.end(); ++file)
        if (file.key().startsWith(QLatin1String("bk_collez")))
            partSet.insert(file.key(), file.value());
    ASSERT_EQ(partSet.size(), 1);
    // Something the user put into the partial folder comes through the move.
    partSet.insert(QStringLiteral("appunti.txt"), QByteArray("da non perdere"));

    const auto wholeAfter = [&] {
        QStringList names;
        for (const QString& name : generationFolders())
            if (day(name.toLatin1().constData()).isValid() && testkit::filesIn(backupFolder + u'/' + name).size() == wholeSet.size())
                names << name;
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(backupFolder).removeRecursively();
        for (const Folder& folder : c.before) {
            const QString path = backupFolder + u'/' + QLatin1String(folder.name);
            QDir().mkpath(path);
            testkit::putFiles(path, folder.kind == Whole ? wholeSet : folder.kind == Part ? partSet : testkit::Files());
        }
        services.forget();
        startOn(day(c.today));

        EXPECT_EQ(wholeAfter(), c.whole);
        QStringList others = generationFolders();
        for (const QString& name : c.whole)
            others.removeOne(name);
        EXPECT_EQ(others, c.others);
        for (const QString& name : others)
            if (const QString path = backupFolder + u'/' + name; QFile::exists(path + QStringLiteral("/appunti.txt"))) {
                EXPECT_EQ(testkit::filesIn(path), partSet) << name.toStdString();
            }
        EXPECT_EQ(data::handover::readBackupDate(dir.path()).value, day(c.today));
        EXPECT_TRUE(services.problems().isEmpty()) << services.describe().toStdString();
    }
}

// The question before a shrunk table is copied compares with the newest whole
// generation up to today, not with one dated after today.
TEST_F(Generations, AFolderDatedAfterTodayIsNotTheNewestToCompareWith)
{
    startOn(day("2026-12-01"));
    const QString backupFolder = dir.file(QStringLiteral("Backup"));
    QDir().mkpath(backupFolder + QStringLiteral("/2027-03-01"));
    testkit::putFiles(backupFolder + QStringLiteral("/2027-03-01"), testkit::filesIn(backupFolder + QStringLiteral("/2026-12-01")));
    {
        auto collez = dbf::Table::open(tablePath(QStringLiteral("collez")));
        for (int row = 4; row < 10; ++row)
            collez->setDeleted(row, true);
    }
    services.answerNextMessage(platform::Answer::Yes);
    startOn(day("2026-12-04")); // asked once: 4 lots against the 10 of 1 December
    ASSERT_EQ(services.messages().size(), 1u);
    services.forget();

    startOn(day("2026-12-07")); // 4 against the 4 of 4 December, not the 10 of March 2027
    EXPECT_TRUE(services.messages().empty()) << services.describe().toStdString();
    EXPECT_EQ(lotsIn(QStringLiteral("Backup/2026-12-07")), 4);
    EXPECT_EQ(lotsIn(QStringLiteral("Backup/2027-03-01")), 10);
}

// Backup as an earlier version left it, its copies only: they stand for one
// generation, to restore and to compare with, until the first dated one.
TEST_F(Generations, TheCopiesOfAnEarlierVersionStandForOneGeneration)
{
    startOn(day("2026-12-01"));
    QDir(dir.file(QStringLiteral("Backup/2026-12-01"))).removeRecursively();
    const std::vector<backup::StoredSet> sets = backup::storedSets(dir.path());
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(QDir(sets.front().folder), QDir(dir.file(QStringLiteral("Backup"))));
    EXPECT_EQ(sets.front().label(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(sets.front().rows.at(QStringLiteral("collez")), 10);

    {
        auto collez = dbf::Table::open(tablePath(QStringLiteral("collez")));
        for (int row = 2; row < 10; ++row)
            collez->setDeleted(row, true);
    }
    // Two lots of ten are left, so a question here shows that the loose copies served for the
    // comparison.
    services.answerNextMessage(platform::Answer::Yes);
    startOn(day("2026-12-04"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.messages().front().text.contains(QStringLiteral("(2 righe contro 10)")));
    EXPECT_EQ(generationFolders(), QStringList({"2026-12-04"}));
    // Now that a dated folder exists, the loose copies no longer count as a set of their own.
    EXPECT_EQ(backup::storedSets(dir.path()).size(), 1u);
}

// A disk that fails at any write, sync or rename of a backup leaves every
// earlier generation and the copies in Backup as they were, or the new
// generation whole: never a dated folder that is not a whole set.
TEST_F(Generations, AFailingDiskNeverLeavesPartOfAGeneration)
{
    startOn(day("2026-12-01"));
    const QString backupFolder = dir.file(QStringLiteral("Backup"));
    const testkit::Files earlier = testkit::filesIn(backupFolder);
    const testkit::Files earlierGeneration = testkit::filesIn(backupFolder + QStringLiteral("/2026-12-01"));
    // The eleventh lot tells the two states apart: a copy with 10 lots is the earlier one, with 11
    // the new one.
    addLot(50);
    const testkit::Files data = testkit::filesIn(dir.file(QStringLiteral("Data")));
    // Splits what open does in one go: prepare constructs the session and run does nothing but
    // load it.
    std::unique_ptr<model::ChecklistSession> held;
    // Puts Data and Backup back to the state after the first generation plus the added lot.
    // Sessions are closed first so that no open table stands in the way, and whatever a former
    // round left in Backup is removed before the earlier files are written back.
    const auto prepare = [&] {
        held.reset();
        session.reset();
        testkit::putFiles(dir.file(QStringLiteral("Data")), data);
        for (const QString& name : QDir(backupFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name != QLatin1String("2026-12-01"))
                QDir(backupFolder + u'/' + name).removeRecursively();
        for (const QString& name : QDir(backupFolder).entryList(QDir::Files))
            QFile::remove(backupFolder + u'/' + name);
        testkit::putFiles(backupFolder, earlier);
        setToday(day("2026-12-04"));
        held = std::make_unique<model::ChecklistSession>(dir.path());
    };
    const auto run = [&] { held->load(); };
    // Neither the failure nor the exception is looked at: the same conditions must hold whether
    // load threw or got through.
    const auto check = [&](const testkit::DiskFailure&, std::exception_ptr) {
        held.reset();
        // Leftovers right after the failure are allowed; the conditions below are for the state
        // once the interrupted work has been finished or cleared.
        backup::finishInterruptedGenerations(dir.path());
        EXPECT_EQ(testkit::filesIn(backupFolder + QStringLiteral("/2026-12-01")), earlierGeneration);
        const QStringList folders = generationFolders();
        // Also catches a working folder left behind under another name.
        for (const QString& name : folders)
            EXPECT_TRUE(name == u"2026-12-01" || name == u"2026-12-04") << name.toStdString();
        if (folders.contains(QStringLiteral("2026-12-04"))) {
            EXPECT_EQ(lotsIn(QStringLiteral("Backup/2026-12-04")), 11);
        }
        // Each copy in Backup itself is the earlier one or the new one.
        const int lots = lotsIn(QStringLiteral("Backup"));
        EXPECT_TRUE(lots == 10 || lots == 11) << lots;
    };
    testkit::failEachCall(prepare, run, check);
}

} // namespace
