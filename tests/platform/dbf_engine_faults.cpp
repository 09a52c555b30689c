// A disk that fails in the middle of a write: every write, sync and rename that an
// operation makes is failed in turn, and the table must be left as it was (or whole
// in its new form once the change had passed its point of no return), read the same
// through the still-open object as from the files, and take further writes.
#include "platform/atomicfile.h"
#include "platform/dbf/table.h"
#include "testkit/diskfaults.h"
#include "testkit/tempdir.h"

#include <functional>
#include <optional>

using namespace dbf;
using testkit::contents;
using testkit::DiskFailure;
using testkit::Files;
using testkit::filesIn;
using testkit::putFiles;

namespace {

// carabidae with a memo, a nullable field, an automatic key and a deleted row, its
// last-update date put in the past so that the first write of a session changes the header.
Files makeTemplate()
{
    testkit::TempDir dir;
    const QString path = dir.file("carabidae.dbf");
    {
        Field peso = Field::numeric("peso", 6, 1);
        peso.flags |= FlagNullable;
        auto table = Table::create(path, {Field::autoKey("id", 1), Field::character("nome", 20),
                                          Field::numeric("n", 4), peso, Field::memo("note")});
        table->append({{"nome", "Carabus"}, {"n", 1}, {"peso", 1.5}, {"note", "prima nota"}});
        table->append({{"nome", "Nebria"}, {"n", 2}});
        table->append({{"nome", "Bembidion"}, {"n", 3}, {"peso", 0.5}, {"note", QString(200, u'b')}});
        table->append({{"nome", "Amara"}, {"n", 4}, {"note", "nota di una riga tolta"}});
        table->append({{"nome", "Harpalus"}, {"n", 5}, {"note", "ultima"}});
        table->setDeleted(3, true);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(1);
    file.write("\x65\x01\x01", 3); // 2001-01-01
    file.close();
    return filesIn(dir.path());
}

struct Action {
    const char* name;
    std::function<void(Table&)> run;
    bool structural; // rebuilds the files: may end whole in the new form
};

const Action actions[] = {
    {"setValue", [](Table& t) { t.setValue(1, u"nome", QStringLiteral("Leistus")); }, false},
    {"setValues with memo", [](Table& t) { t.setValues(2, {{"n", 9}, {"note", "una nota nuova"}, {"peso", {}}}); },
     false},
    {"memo alone", [](Table& t) { t.setValue(0, u"note", QString(500, u'x')); }, false},
    {"append", [](Table& t) { t.append({{"nome", "Zabrus"}, {"n", 6}, {"note", "nota aggiunta"}}); }, false},
    {"setDeleted", [](Table& t) { t.setDeleted(0, true); }, false},
    {"restoreRecord",
     [](Table& t) { t.restoreRecord(1, QByteArray(t.row(2).bytes(), t.schema().recordLength())); }, false},
    {"appendRecord", [](Table& t) { t.appendRecord(QByteArray(t.row(4).bytes(), t.schema().recordLength())); }, false},
    // Its last step is the durable end of a cut already made: failing, it leaves the new form.
    {"truncate", [](Table& t) { t.truncate(2); }, true},
    {"pack", [](Table& t) { t.pack(); }, true},
    {"zap", [](Table& t) { t.zap(); }, true},
    {"addField", [](Table& t) { t.addField(Field::character("regione", 12)); }, true},
    {"dropField", [](Table& t) { t.dropField(u"n"); }, true},
    {"widenField", [](Table& t) { t.widenField(u"nome", 40); }, true},
};

// The files and rows of a folder holding files, after run (when given).
struct Outcome {
    Files files;
    QStringList rows;
};
Outcome outcomeOf(const Files& files, const std::function<void(Table&)>& run = {})
{
    testkit::TempDir dir;
    putFiles(dir.path(), files);
    auto table = Table::open(dir.file("carabidae.dbf"));
    if (run)
        run(*table);
    Outcome outcome {{}, contents(*table)};
    table.reset();
    outcome.files = filesIn(dir.path());
    return outcome;
}

void expectWriteFailed(std::exception_ptr thrown, const DiskFailure& failure, const char* table)
{
    try {
        if (thrown)
            std::rethrow_exception(thrown);
        ADD_FAILURE() << "no error reached the caller";
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::WriteFailed);
        EXPECT_EQ(e.table(), QLatin1String(table));
        EXPECT_TRUE(e.message().contains(QLatin1String(table)) && e.message().contains(QString::fromUtf8(failure.text)))
            << e.message().toStdString();
    }
}

} // namespace

TEST(DbfEngineFaults, AFailureAtAnyStepLeavesTheTableAsItWasOrWholeInItsNewForm)
{
    const Files files = makeTemplate();
    const Outcome before = outcomeOf(files);
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        const Outcome after = outcomeOf(files, action.run);
        ASSERT_NE(after.files, before.files);
        std::optional<testkit::TempDir> dir;
        std::unique_ptr<Table> table;
        const auto prepare = [&] {
            table.reset();
            dir.emplace();
            putFiles(dir->path(), files);
            table = Table::open(dir->file("carabidae.dbf"));
        };
        const auto check = [&](const DiskFailure& failure, std::exception_ptr thrown) {
            expectWriteFailed(thrown, failure, "carabidae");
            // Nothing half-done lies in the folder: no new files, no commit marker.
            const Files left = filesIn(dir->path());
            const bool asBefore = left == before.files;
            EXPECT_TRUE(asBefore || (action.structural && left == after.files)) << testkit::namesOf(left);
            EXPECT_EQ(contents(*table), asBefore ? before.rows : after.rows);

            // The open table goes on: a later write lands in the files it reads.
            table->append({{"nome", "dopo"}});
            const QStringList rows = contents(*table);
            table.reset();
            EXPECT_EQ(contents(*Table::open(dir->file("carabidae.dbf"))), rows);
        };
        testkit::failEachCall(prepare, [&] { action.run(*table); }, check);
    }
}

TEST(DbfEngineFaults, ARefusedValueOnTheFirstWriteLeavesTheFilesUntouched)
{
    const Files before = makeTemplate();
    testkit::TempDir dir;
    putFiles(dir.path(), before);
    auto table = Table::open(dir.file("carabidae.dbf"));
    EXPECT_THROW(table->setValues(0, {{"n", 5}, {"note", QStringLiteral("3♂ 2♀")}}), TableError);
    EXPECT_THROW(table->append({{"nome", QString(21, u'x')}}), TableError);
    table.reset();
    EXPECT_EQ(filesIn(dir.path()), before);
}

TEST(DbfEngineFaults, ACopyThatFailsLeavesTheEarlierCopyWhole)
{
    testkit::TempDir dir;
    putFiles(dir.path(), makeTemplate());
    auto table = Table::open(dir.file("carabidae.dbf"));
    const QString target = dir.file("Backup/bk_carabidae.dbf");
    QDir(dir.path()).mkdir("Backup");
    table->copyTo(target);
    const Files earlier = filesIn(dir.file("Backup"));
    table->setValue(0, u"nome", QStringLiteral("Cychrus"));
    const Files source = filesIn(dir.path());
    table->copyTo(target);
    const Files fresh = filesIn(dir.file("Backup"));
    ASSERT_NE(fresh, earlier);

    testkit::failEachCall([&] { putFiles(dir.file("Backup"), earlier); }, [&] { table->copyTo(target); },
                          [&](const DiskFailure& failure, std::exception_ptr thrown) {
                              expectWriteFailed(thrown, failure, "bk_carabidae");
                              // The earlier copy or the new one, and nothing half-done beside it.
                              const Files copy = filesIn(dir.file("Backup"));
                              EXPECT_TRUE(copy == earlier || copy == fresh) << testkit::namesOf(copy);
                              EXPECT_EQ(filesIn(dir.path()), source);
                          });
}

TEST(DbfEngineFaults, AnAtomicWriteThatFailsLeavesTheOldFileAlone)
{
    testkit::TempDir dir;
    const QString path = dir.file("ultimo.mem");
    testkit::failEachCall([&] { platform::writeFileAtomically(path, "vecchio"); },
                          [&] { platform::writeFileAtomically(path, "nuovo contenuto"); },
                          [&](const DiskFailure& failure, std::exception_ptr thrown) {
                              QByteArray expected = "nuovo contenuto";
                              try {
                                  if (thrown)
                                      std::rethrow_exception(thrown);
                              } catch (const platform::AtomicWriteError& e) {
                                  expected = "vecchio";
                                  EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(failure.text)))
                                      << e.what();
                              }
                              EXPECT_EQ(filesIn(dir.path()), (Files {{"ultimo.mem", expected}}));
                          });
}

namespace {

// A worked copy put in place of an open table: the table reads the copy's rows
// (its deleted ones left out) through the same object, appends after the copy's
// keys, and a disk failure leaves the old table whole or the new one complete.
TEST(DbfEngineFaults, ReplacingATableByAWorkedCopyIsAllOrNothing)
{
    testkit::TempDir dir;
    putFiles(dir.path(), makeTemplate());
    auto table = Table::open(dir.file("carabidae.dbf"));
    const QStringList old = contents(*table);
    QDir(dir.path()).mkdir("TEMP");
    const QString copyPath = dir.file("TEMP/copia.dbf");
    table->copyTo(copyPath);
    {
        auto copy = Table::open(copyPath);
        copy->setValue(0, u"note", QStringLiteral("nota cambiata nella copia"));
        copy->setDeleted(1, true);
        copy->append({{"nome", "Zabrus"}, {"n", 7}});
    }
    const Files original = filesIn(dir.path());
    const auto source = [&] { return Table::open(copyPath, OpenMode::ReadOnly); };

    table->replaceWith(*source());
    const QStringList fresh = contents(*table);
    EXPECT_EQ(fresh.size(), old.size() - 1 - 1 + 1); // the deleted rows of both go, Zabrus comes
    EXPECT_EQ(table->memoText(0, table->requireField(u"note")), QStringLiteral("nota cambiata nella copia"));
    const int added = table->append({{"nome", "Amara"}});
    EXPECT_EQ(table->value(added, u"id").toInt(), 7);
    table.reset();
    EXPECT_EQ(contents(*Table::open(dir.file("carabidae.dbf"))).mid(0, fresh.size()), fresh);

    testkit::failEachCall(
        [&] {
            table.reset();
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
                QFile::remove(dir.file(name));
            putFiles(dir.path(), original);
            table = Table::open(dir.file("carabidae.dbf"));
        },
        [&] { table->replaceWith(*source()); },
        [&](const DiskFailure& failure, std::exception_ptr thrown) {
            if (thrown)
                expectWriteFailed(thrown, failure, "carabidae");
            table.reset();
            const QStringList now = contents(*Table::open(dir.file("carabidae.dbf")));
            EXPECT_TRUE(now == old || now == fresh) << now.join(u'\n').toStdString();
        });
}

} // namespace
