// A disk that fails during the periodic backup or the closing steps: each write, sync
// and rename is failed in turn; no table and no earlier backup copy is left damaged.
#include "model/fixture.h"

#include "model/backup.h"
#include "testkit/diskfaults.h"

namespace {

using modeltest::ModelTest;
using modeltest::Taxon;
using testkit::DiskFailure;
using testkit::Files;
using testkit::filesIn;
using testkit::putFiles;

// The files of one table of a folder (its .dbf and memo).
Files tableFiles(const Files& folder, const QString& table)
{
    Files files;
    for (auto it = folder.begin(); it != folder.end(); ++it)
        if (it.key().section(u'.', 0, 0) == table)
            files.insert(it.key(), it.value());
    return files;
}

// What the user sees of a table: the rows that are neither deleted nor deleted taxa,
// without the edit mark, which the closing steps clear.
QStringList visibleRows(const dbf::Table& table)
{
    QStringList rows = testkit::contents(table, u"selez");
    rows.removeIf([](const QString& row) {
        return row.startsWith(u'*') || row.contains(QStringView(data::kDeletedMarker));
    });
    return rows;
}

void expectWriteFailed(std::exception_ptr thrown, const DiskFailure& failure)
{
    try {
        if (thrown)
            std::rethrow_exception(thrown);
        ADD_FAILURE() << "no error reached the caller";
    } catch (const dbf::TableError& e) {
        EXPECT_EQ(e.code(), dbf::ErrorCode::WriteFailed);
        EXPECT_TRUE(e.message().contains(e.table()) && e.message().contains(QString::fromUtf8(failure.text)))
            << e.message().toStdString();
    }
}

class DiskFaults : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        addControlRows();
        addItalian({.genus = "Carabus", .species = "rossii", .extra = {{"collnote", "nota italiana"}}});
        addItalian({.genus = "Carabus", .species = "XXXX"});
        addItalian({.genus = "Nebria", .species = "kratteri", .extra = {{"collnote", "seconda nota"}}});
        addItalian({.genus = "Amara", .species = "aenea"});
        addWorld({.genus = "Carabus", .species = "rossii", .extra = {{"collnote", "nota del mondo"}}});
        addWorld({.genus = "Leistus", .species = "XXXX"});
        addWorld({.genus = "Zabrus", .species = "tenebrioides"});
        append("collez", {{"ordine", "Coleoptera"}, {"taxon", "Carabus rossii"}, {"localita", "Monte Amiata"}});
        append("collez", {{"ordine", "Coleoptera"}, {"taxon", "Nebria kratteri"}});
        append("collez", {{"ordine", "Coleoptera"}, {"taxon", "Amara aenea"}});
        open(); // the first start makes the three backup copies
        session.reset();
        tables = filesIn(dir.file("Data"));
    }

    // The session as the main window holds it just before closing: edit marks set
    // and rows deleted since the load.
    void openForClosing()
    {
        session.reset();
        putFiles(dir.file("Data"), tables);
        open();
        for (dbf::Table* checklist : {&session->tables().carabidae(), &session->tables().wcarabidae()})
            for (int row : {1, 3})
                checklist->setValue(row, u"selez", true);
        data::deleteTaxonRow(session->tables().carabidae(), 4);
        session->tables().collez().setDeleted(2, true);
    }

    dbf::Table& table(const QString& name)
    {
        model::Workspace& open = session->tables();
        return name == u"carabidae" ? open.carabidae() : name == u"wcarabidae" ? open.wcarabidae() : open.collez();
    }

    Files tables; // Data as the load found it
};

TEST_F(DiskFaults, AFailedBackupLeavesTheEarlierCopyWholeAndTheTablesUntouched)
{
    const Files earlier = filesIn(dir.file("Backup"));
    openForClosing(); // rows changed since the copies
    const Files data = filesIn(dir.file("Data"));
    for (const char* name : {"collez", "wcarabidae", "carabidae"}) {
        const QString copyName = QStringLiteral("bk_%1").arg(QLatin1String(name));
        SCOPED_TRACE(copyName.toStdString());
        const QByteArray copyLatin = copyName.toLatin1();
        const auto copy = [&] {
            model::backup::copyTable(table(QLatin1String(name)), dir.path(), copyLatin.constData());
        };
        copy();
        const Files fresh = tableFiles(filesIn(dir.file("Backup")), copyName);
        const Files old = tableFiles(earlier, copyName);
        ASSERT_NE(fresh, old);
        Files others = earlier;
        for (const QString& file : old.keys())
            others.remove(file);
        const auto check = [&](const DiskFailure& failure, std::exception_ptr thrown) {
            expectWriteFailed(thrown, failure);
            Files left = filesIn(dir.file("Backup"));
            const Files copied = tableFiles(left, copyName);
            EXPECT_TRUE(copied == old || copied == fresh) << testkit::namesOf(left);
            // The other copies and the date file stand; nothing half-done lies beside them.
            for (const QString& file : copied.keys())
                left.remove(file);
            EXPECT_EQ(left, others) << testkit::namesOf(left);
            EXPECT_EQ(filesIn(dir.file("Data")), data);
        };
        testkit::failEachCall([&] { putFiles(dir.file("Backup"), earlier); }, copy, check);
    }
}

TEST_F(DiskFaults, FailedClosingStepsLeaveEveryTableWholeAsItWasOrCompacted)
{
    const QStringList order = {"carabidae", "wcarabidae", "collez"};
    openForClosing();
    const Files before = filesIn(dir.file("Data"));
    QMap<QString, QStringList> shown;
    for (const QString& name : order)
        shown[name] = visibleRows(table(name));
    session->runClosingSteps();
    const Files after = filesIn(dir.file("Data"));
    for (const QString& name : order)
        ASSERT_NE(tableFiles(after, name), tableFiles(before, name)) << name.toStdString();

    const auto check = [&](const DiskFailure& failure, std::exception_ptr thrown) {
        expectWriteFailed(thrown, failure);
        // The steps go on past a table that fails: every other table is compacted, and
        // the one being worked on when the disk failed (the error names it) is whole and
        // shows what it showed, as checked below.
        const Files left = filesIn(dir.file("Data"));
        QString failedTable;
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const dbf::TableError& e) {
            failedTable = e.table();
        }
        EXPECT_TRUE(order.contains(failedTable)) << failedTable.toStdString();
        for (const QString& name : order) {
            const Files files = tableFiles(left, name);
            if (name != failedTable) {
                EXPECT_EQ(files, tableFiles(after, name)) << name.toStdString();
            }
        }
        Files rest = left;
        Files restBefore = before;
        for (const QString& name : order)
            for (Files* files : {&rest, &restBefore})
                for (const QString& file : tableFiles(*files, name).keys())
                    files->remove(file);
        EXPECT_EQ(rest, restBefore) << testkit::namesOf(rest);

        // The open tables read as their files do, and show what they showed.
        QMap<QString, QStringList> read;
        for (const QString& name : order) {
            read[name] = testkit::contents(table(name));
            EXPECT_EQ(visibleRows(table(name)), shown[name]) << name.toStdString();
        }
        session.reset();
        for (const QString& name : order)
            EXPECT_EQ(testkit::contents(*dbf::Table::open(tablePath(name), dbf::OpenMode::ReadOnly)), read[name])
                << name.toStdString();
    };
    testkit::failEachCall([&] { openForClosing(); }, [&] { session->runClosingSteps(); }, check);
}

TEST_F(DiskFaults, ClosingStepsGoOnPastTablesThatFailAndNameEachOfThem)
{
    openForClosing();
    const Files before = filesIn(dir.file("Data"));
    // Closed under the session's feet: any step on them fails.
    session->tables().carabidae().close();
    session->tables().collez().close();
    QString message;
    try {
        session->runClosingSteps();
        ADD_FAILURE() << "the failures were not told";
    } catch (const dbf::TableError& e) {
        message = e.message();
        EXPECT_EQ(e.table(), QStringLiteral("carabidae"));
    }
    const QStringList lines = message.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << message.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("carabidae"))) << message.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("collez"))) << message.toStdString();
    const Files after = filesIn(dir.file("Data"));
    EXPECT_EQ(tableFiles(after, QStringLiteral("carabidae")), tableFiles(before, QStringLiteral("carabidae")));
    EXPECT_EQ(tableFiles(after, QStringLiteral("collez")), tableFiles(before, QStringLiteral("collez")));
    // The world checklist between them was compacted: its deleted taxon is gone.
    session.reset();
    const auto world = dbf::Table::open(tablePath(QStringLiteral("wcarabidae")), dbf::OpenMode::ReadOnly);
    for (const QString& row : testkit::contents(*world))
        EXPECT_FALSE(row.contains(QStringView(data::kDeletedMarker))) << row.toStdString();
}

} // namespace
