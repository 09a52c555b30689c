// The load steps (folders, periodic backup, lists) and the closing steps of the main window.
#include "model/fixture.h"

#include "model/backup.h"
#include "data/handover.h"
#include "platform/services/errorcontext.h"

#include <QFile>
#include <filesystem>

namespace {

using modeltest::ModelTest;
using modeltest::Taxon;

// The tests start with the files on disk and no session open, so each can change the files or the
// date before open(). The control row is added first, so "Carabus rossii" is row 1 of both
// carabidae and wcarabidae. collez gets no control row, and its single specimen is row 0. The row
// numbers written in the tests below rest on this order.
class Load : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii", .extra = {{"collnote", "nota italiana"}}});
        addWorld({.genus = "Carabus", .species = "rossii"});
        append("collez", {{"ordine", "Coleoptera"}, {"taxon", "Carabus rossii"}});
    }
    QString backupPath(const char* name) const { return dir.file(QStringLiteral("Backup/%1.dbf").arg(QLatin1String(name))); }
    // The old session is released before open() makes the next one, so the two do not hold the
    // same tables at once.
    void reopen()
    {
        session.reset();
        open();
    }
};

// With no backup date on disk the first start counts as due. Besides the copies, it has to leave
// the date from which later starts count their days.
TEST_F(Load, FirstStartCreatesTheFoldersAndTheThreeBackups)
{
    open();
    for (const char* folder : {"TEMP", "Documenti", "Backup"})
        EXPECT_TRUE(QDir(dir.file(QLatin1String(folder))).exists()) << folder;
    EXPECT_TRUE(session->backupMade());
    for (const char* name : {model::backup::kCollez, model::backup::kWorld, model::backup::kItalian})
        EXPECT_TRUE(QFile::exists(backupPath(name))) << name;
    EXPECT_EQ(data::handover::readBackupDate(dir.path()).value, QDate(2025, 3, 10));
    EXPECT_EQ(services.currentProgress(), model::loadProgressText());

    // The copy is opened as a table in its own right. Reading the note through it shows that the
    // memo file was copied along with the .dbf and that the row still points at its own text.
    auto copy = dbf::Table::open(backupPath(model::backup::kItalian), dbf::OpenMode::ReadOnly);
    // Two rows are the control row and Carabus rossii.
    ASSERT_EQ(copy->rowCount(), 2);
    EXPECT_EQ(copy->memoText(1, copy->requireField(u"collnote")), "nota italiana");
    // The copy keeps the key of the row and does not number its rows afresh, so a row of the
    // backup can be matched to the row of the live table.
    EXPECT_EQ(copy->value(1, u"idcarab").toInt(), session->tables().carabidae().value(1, u"idcarab").toInt());
}

// The days are counted from the last backup, not from the first start. The backup of day D makes
// D+3 due. That one moves the date, so D+4 is one day later and not due, while D+9 is six days
// later and due. The entries depend on each other and must stay in this order.
TEST_F(Load, BackupRepeatedOnTheThirdDayNotBefore)
{
    open();
    const struct {
        int day;
        bool due;
    } days[] = {{1, false}, {2, false}, {3, true}, {4, false}, {9, true}};
    // This has to be the day on which the open() above made its backup, or the distances in the
    // table are wrong.
    const QDate first(2025, 3, 10);
    for (const auto& d : days) {
        // The date is set before the session is opened again, because the choice to make a backup
        // is taken during the load.
        setToday(first.addDays(d.day));
        reopen();
        EXPECT_EQ(session->backupMade(), d.due) << "day D+" << d.day;
    }
}

TEST_F(Load, UnreadableDateFileIsDeletedAndTheBackupMade)
{
    // This start leaves a valid date of the same day. A second start on that day would make no
    // backup, so the one expected below can come only from the unreadable file.
    open();
    session.reset();
    QDir(dir.path()).remove(data::handover::path(dir.path(), data::handover::kBackupDate));
    QFile broken(data::handover::path(dir.path(), data::handover::kBackupDate));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x01\x02 non leggibile");
    broken.close();
    open();
    EXPECT_TRUE(session->backupMade());
    // The broken content is gone, and the file holds a date that can be read again.
    EXPECT_EQ(data::handover::readBackupDate(dir.path()).value, QDate(2025, 3, 10));
}

TEST_F(Load, ABackupLeavesOutDeletedRowsAndReplacesTheOldCopyWhole)
{
    open();
    // The specimen from SetUp is row 0, so this one is row 1, the row marked as deleted next.
    session->tables().collez().append({{"ordine", "Coleoptera"}, {"taxon", "da togliere"}});
    session->tables().collez().setDeleted(1, true);
    // copyTable is called directly, so the copy is made whether or not a backup is due. Of the two
    // rows in collez one is marked, which leaves one in the copy.
    model::backup::copyTable(session->tables().collez(), dir.path(), model::backup::kCollez);
    auto copy = dbf::Table::open(backupPath(model::backup::kCollez), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(copy->rowCount(), 1);
    // The copy is closed here because the next copyTable has to put a new file in its place.
    copy.reset();
    // Leftovers of an interrupted copy are cleared before the next one.
    QFile stale(backupPath(model::backup::kCollez) + ".new");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("mezza copia");
    stale.close();
    model::backup::copyTable(session->tables().collez(), dir.path(), model::backup::kCollez);
    EXPECT_FALSE(QFile::exists(backupPath(model::backup::kCollez) + ".new"));
    // The count shows that the copy was made from the table again and that nothing of the leftover
    // text got into it.
    EXPECT_EQ(dbf::Table::open(backupPath(model::backup::kCollez), dbf::OpenMode::ReadOnly)->rowCount(), 1);
}

// A kill between the renames of a copy's .dbf and memo file leaves the new .dbf with
// the old memo file; the next start finishes the swap even when no backup is due,
// and a swap cut off before its commit marker is undone.
TEST_F(Load, AnInterruptedSwapOfABackupCopyIsFinishedOrUndoneAtTheNextStart)
{
    // Both rounds use the same folder. The first finds the swap past its commit marker and expects
    // the new note, the second finds none and expects the old one. The end of each round therefore
    // has to put the files back.
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "not committed");
        open(); // the backup of day D
        const QString copy = backupPath(model::backup::kItalian);
        const QString memo = dir.file(QStringLiteral("Backup/bk_carabidae.fpt"));
        const QString older = copy + QStringLiteral(".older");
        // The copy of day D and its memo file are set aside to be restored at the end of the
        // round. Their names end in neither .new nor .commit, so the check for leftovers passes
        // over them.
        ASSERT_TRUE(QFile::copy(copy, older));
        ASSERT_TRUE(QFile::copy(memo, older + QStringLiteral(".fpt")));
        // A newer copy with another note, made beside the copy as the backup does.
        session->tables().carabidae().setValue(1, u"collnote", QStringLiteral("nota cambiata nella copia nuova"));
        const QString fresh = dir.file(QStringLiteral("nuova.dbf"));
        // copyTo writes a .dbf and a .fpt. They are made outside Backup and moved in by hand,
        // which gives the test control over how far the swap has got.
        session->tables().carabidae().copyTo(fresh);
        // The copy needs the open table, so it comes before this line. The renames that set up the
        // broken state come after it, when the session no longer holds its files.
        session.reset();
        // After these two renames both new files wait beside the old pair, which is the state of a
        // swap that has not begun.
        QFile::rename(fresh, copy + QStringLiteral(".new"));
        QFile::rename(dir.file(QStringLiteral("nuova.fpt")), memo + QStringLiteral(".new"));
        // Here the .dbf has already been swapped and the memo has not, so the new table stands
        // beside the old notes until the next start.
        if (committed) {
            QFile::remove(copy);
            QFile::rename(copy + QStringLiteral(".new"), copy);
            QFile marker(copy + QStringLiteral(".commit"));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            // Each R line gives a source and a target separated by tabs, and END closes the list.
            // The first rename is listed although it is already done and its source is gone, so
            // finishing the swap has to cope with a step that was carried out before.
            marker.write("R\tbk_carabidae.dbf.new\tbk_carabidae.dbf\nR\tbk_carabidae.fpt.new\tbk_carabidae.fpt\nEND\n");
        }
        // One day after the last backup none is due. The repair seen below is therefore the work
        // of the start itself and not of a fresh copy over the broken one.
        setToday(QDate(2025, 3, 11)); // not due
        open();
        EXPECT_FALSE(session->backupMade());
        session.reset();
        const QStringList left = QDir(dir.file(QStringLiteral("Backup"))).entryList(QDir::Files);
        for (const QString& name : left)
            EXPECT_TRUE(!name.endsWith(QStringLiteral(".new")) && !name.endsWith(QStringLiteral(".commit")))
                << name.toStdString();
        // The note is read through the table, so a .dbf left with the memo file of the other copy
        // would show as a wrong text.
        auto backup = dbf::Table::open(copy, dbf::OpenMode::ReadOnly);
        EXPECT_EQ(backup->memoText(1, backup->requireField(u"collnote")),
                  committed ? QStringLiteral("nota cambiata nella copia nuova") : QStringLiteral("nota italiana"));
        backup.reset();
        // Back to the state of day D for the next round.
        QFile::remove(copy);
        QFile::remove(memo);
        QFile::rename(older, copy);
        QFile::rename(older + QStringLiteral(".fpt"), memo);
        setToday(QDate(2025, 3, 10));
        // The round changed the note in the live table too, so it is written back along with the
        // backup files.
        auto italian = dbf::Table::open(tablePath(QStringLiteral("carabidae")));
        italian->setValue(1, u"collnote", QStringLiteral("nota italiana"));
    }
}

TEST_F(Load, TablesAndListsAreRegisteredWithTheirOrderings)
{
    open();
    // The result tells a table that is not registered (nullopt) from one that is registered with
    // an empty ordering. The tests on has_value() need that difference.
    const auto ordering = [](const char* name) -> std::optional<QString> {
        for (const auto& table : platform::errorContext().openTables())
            if (table.name == QLatin1String(name))
                return table.ordering;
        return std::nullopt;
    };
    for (const char* name : {"carabidae", "wcarabidae", "collez", "stati", "comuni", "province", "cattura", "user"})
        EXPECT_TRUE(ordering(name).has_value()) << name;
    EXPECT_EQ(ordering("elenco"), "taxa");
    EXPECT_EQ(ordering("welenco"), "taxa1");
    // The choice of a new ordering has to reach the registered entry at once, with no rebuild in
    // between.
    session->world().setOrderBy(3);
    EXPECT_EQ(ordering("welenco"), "specie1");
    session.reset();
    // The entries go with the session. One that stayed would name a table that is no longer open.
    EXPECT_FALSE(ordering("carabidae").has_value());
    EXPECT_FALSE(ordering("elenco").has_value());
}

TEST_F(Load, SelezClearedInBothTablesAtLoad)
{
    {
        // The block closes both tables before open(), so the marks are on disk and the load finds
        // them as left by an earlier run.
        auto italian = dbf::Table::open(tablePath("carabidae"));
        italian->setValue(1, u"selez", true);
        auto world = dbf::Table::open(tablePath("wcarabidae"));
        world->setValue(1, u"selez", true);
    }
    open();
    EXPECT_FALSE(session->tables().carabidae().row(1).logical(session->tables().carabidae().requireField(u"selez")));
    EXPECT_FALSE(session->tables().wcarabidae().row(1).logical(session->tables().wcarabidae().requireField(u"selez")));
}

TEST_F(Load, ClosingStepsRemoveDeletedTaxaAndCanRunTwice)
{
    open();
    dbf::Table& italian = session->tables().carabidae();
    // The row is appended so that the deletion has a row of its own to work on, and Carabus rossii
    // in row 1 stays.
    const int gone = italian.append({{"ordine", "Coleoptera"}, {"genere", "Carabus"}, {"taxa", "Carabus"}, {"taxon", "x"}});
    data::deleteTaxonRow(italian, gone);
    // A marker whose deletion mark was lost goes too.
    session->tables().wcarabidae().append({{"genere", "Carabus"}, {"specie", "XXXX"}, {"taxon", "XXXX"}});
    session->tables().collez().setDeleted(0, true);
    session->runClosingSteps();
    // The second run finds the tables already packed. It must neither fail nor take away further
    // rows.
    session->runClosingSteps();
    session.reset();

    auto carabidae = dbf::Table::open(tablePath("carabidae"), dbf::OpenMode::ReadOnly);
    auto wcarabidae = dbf::Table::open(tablePath("wcarabidae"), dbf::OpenMode::ReadOnly);
    auto collez = dbf::Table::open(tablePath("collez"), dbf::OpenMode::ReadOnly);
    // The control row and Carabus rossii are left in each checklist. The single specimen of collez
    // was marked, so that table ends empty.
    EXPECT_EQ(carabidae->rowCount(), 2);
    EXPECT_EQ(wcarabidae->rowCount(), 2);
    EXPECT_EQ(collez->rowCount(), 0);
}

// Most closings find nothing to remove: such a table is not written again,
// while a memo holding text no row points at any more is compacted.
TEST_F(Load, ClosingStepsRewriteOnlyTheTablesWithSomethingToRemove)
{
    open();
    dbf::Table& world = session->tables().wcarabidae();
    // The second write leaves the text "prima" in the memo file with no row pointing at it. No row
    // is deleted, so this unused text is the one reason for wcarabidae to be written again.
    world.setValue(1, u"collnote", QStringLiteral("prima"));
    world.setValue(1, u"collnote", QStringLiteral("seconda"));
    // A second name of each file tells whether the closing put a new file in its place.
    const auto sameFiles = [this](const char* table) {
        // equivalent() asks whether both names lead to the same file. If the closing puts a new
        // file under the table's name, the hard link stays with the old one and the answer turns
        // false. Equal content does not count.
        return std::filesystem::equivalent(QFile::encodeName(tablePath(table)).toStdString(),
                                           QFile::encodeName(dir.file(QLatin1String(table) + QStringLiteral(".prima"))).toStdString());
    };
    // The links are made after the writes above and before the closing steps, so a difference can
    // come only from those steps.
    for (const char* table : {"carabidae", "wcarabidae", "collez"})
        std::filesystem::create_hard_link(QFile::encodeName(tablePath(table)).toStdString(),
                                          QFile::encodeName(dir.file(QLatin1String(table) + QStringLiteral(".prima"))).toStdString());
    session->runClosingSteps();
    EXPECT_TRUE(sameFiles("carabidae"));
    EXPECT_TRUE(sameFiles("collez"));
    EXPECT_FALSE(sameFiles("wcarabidae"));
    session.reset();
    auto reopened = dbf::Table::open(tablePath("wcarabidae"), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(reopened->memoText(1, reopened->requireField(u"collnote")), QStringLiteral("seconda"));
    // Nothing is left to gain from packing, so another closing would leave this table alone.
    EXPECT_FALSE(reopened->packWouldShrink());
}

} // namespace
