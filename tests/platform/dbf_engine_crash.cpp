// A process killed in the middle of a structural change leaves the old table or the
// new one, whole; the next open finishes or undoes the change.
#include "crash/child.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QtEndian>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

constexpr int rowsInTable = 20000;

QString nameOf(int id) { return QStringLiteral("riga %1").arg(id); }
QString noteOf(int id) { return id % 3 == 0 ? QStringLiteral("nota %1\r\nseconda riga").arg(id) : QString(); }

void makeTable(const QString& path)
{
    auto table = Table::create(path, {Field::autoKey("id", 1), Field::character("nome", 30),
                                      Field::numeric("doppio", 8), Field::memo("note")});
    for (int id = 1; id <= rowsInTable; ++id)
        table->append({{"nome", nameOf(id)}, {"doppio", id * 2}, {"note", noteOf(id)}});
}

// Every row of the table as built, from some first id on, with no other change.
void expectWholeRows(const Table& table, bool firstMayBeDeleted)
{
    ASSERT_GT(table.rowCount(), 0);
    const int first = table.value(0, u"id").toInt();
    ASSERT_EQ(table.rowCount(), rowsInTable - first + 1);
    const int nome = table.fieldIndex(u"nome");
    const int doppio = table.fieldIndex(u"doppio");
    const int note = table.fieldIndex(u"note");
    for (int r = 0; r < table.rowCount(); ++r) {
        const int id = first + r;
        const RecordView row = table.row(r);
        ASSERT_EQ(row.value(0).toInt(), id);
        ASSERT_EQ(row.trimmed(nome), nameOf(id));
        ASSERT_EQ(row.value(doppio).toInt(), id * 2);
        ASSERT_EQ(row.value(note).toString(), noteOf(id));
        ASSERT_TRUE(!row.isDeleted() || (r == 0 && firstMayBeDeleted)) << "row " << r;
    }
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The extra columns x<a>..x<b> that the column child adds and drops, in order.
void expectExtraColumns(const Table& table)
{
    int previous = -1;
    for (const Field& f : table.schema().fields()) {
        if (!f.name.startsWith(u'x'))
            continue;
        const int number = f.name.mid(1).toInt();
        if (previous >= 0)
            EXPECT_EQ(number, previous + 1) << f.name.toStdString();
        previous = number;
        EXPECT_EQ(f.width, 4);
    }
}

void killInTheMiddle(const char* role, int rounds, const std::function<void(const Table&)>& check)
{
    testkit::TempDir dir;
    const QString path = dir.file("grande.dbf");
    makeTable(path);
    const QString ready = dir.file("grande.ready");
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(ready);
        const crashkit::Child child = crashkit::spawnSelf("DbfEngineCrashChild.Churn", role, path);
        ASSERT_TRUE(crashkit::started(child));
        ASSERT_TRUE(crashkit::waitForFile(ready));
        QThread::msleep(QRandomGenerator::global()->bounded(120));
        crashkit::killHard(child);
        EXPECT_EQ(crashkit::waitFor(child), crashkit::kKilled) << "the child ended before it was killed";
        QFile::remove(ready);

        auto table = Table::open(path);
        check(*table);
        EXPECT_EQ(filesIn(dir.path()), (QStringList {"grande.dbf", "grande.fpt"})) << "round " << round;
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

// The child: changes the table over and over until it is killed.
TEST(DbfEngineCrashChild, Churn)
{
    const QByteArray role = crashkit::role();
    if (role != "pack" && role != "columns" && role != "append" && role != "cut")
        GTEST_SKIP() << "helper of the crash tests";
    auto table = Table::open(crashkit::tablePath());
    // What an earlier round left appended goes before the kills may come, so that
    // a table is never more than one round's appends long.
    if (role == "cut")
        table->truncate(rowsInTable);
    crashkit::touch(QString(crashkit::tablePath()).replace(".dbf", ".ready"));
    int next = 0;
    for (const Field& f : table->schema().fields())
        if (f.name.startsWith(u'x'))
            next = qMax(next, f.name.mid(1).toInt() + 1);
    for (int step = 0; step < 100000; ++step) {
        if (role == "pack") {
            table->setDeleted(0, true);
            table->pack();
        } else if (role == "cut") {
            for (int i = 0; i < 5; ++i) {
                const int id = table->rowCount() + 1;
                table->append({{"nome", nameOf(id)}, {"doppio", id * 2}, {"note", noteOf(id)}});
            }
            table->truncate(rowsInTable);
        } else if (role == "append") {
            const int id = table->rowCount() + 1;
            table->append({{"nome", nameOf(id)}, {"doppio", id * 2}, {"note", noteOf(id)}});
        } else {
            table->addField(Field::character(QStringLiteral("x%1").arg(next++), 4));
            std::vector<QString> extra;
            for (const Field& f : table->schema().fields())
                if (f.name.startsWith(u'x'))
                    extra.push_back(f.name);
            if (extra.size() > 3)
                table->dropField(extra.front());
        }
    }
    _exit(0);
}

TEST(DbfEngineCrash, KilledDuringPack)
{
    killInTheMiddle("pack", 15, [](const Table& table) { expectWholeRows(table, true); });
}

TEST(DbfEngineCrash, KilledDuringColumnChanges)
{
    killInTheMiddle("columns", 15, [](const Table& table) {
        expectWholeRows(table, false);
        EXPECT_EQ(table.value(0, u"id").toInt(), 1);
        expectExtraColumns(table);
    });
}

// An append cut off at any point is not damage: the table opens with every
// row that was counted, whole.
TEST(DbfEngineCrash, KilledDuringAppends)
{
    killInTheMiddle("append", 15, [](const Table& table) {
        ASSERT_GE(table.rowCount(), rowsInTable);
        // Keys taken by an append that was cut off are not given again.
        for (int r = 0; r < table.rowCount(); ++r) {
            const RecordView row = table.row(r);
            if (r > 0)
                ASSERT_GT(row.value(0).toInt(), table.value(r - 1, 0).toInt());
            ASSERT_EQ(row.trimmed(1), nameOf(r + 1));
            ASSERT_EQ(row.value(3).toString(), noteOf(r + 1));
        }
    });
}

// Rows appended and cut off again, over and over: killed at any point, the
// table opens whole, with the rows it had and some of the appended ones at most,
// their keys in order as if the ones cut off had never been.
TEST(DbfEngineCrash, KilledDuringCutsOfAppendedRows)
{
    killInTheMiddle("cut", 15, [](const Table& table) {
        ASSERT_GE(table.rowCount(), rowsInTable);
        ASSERT_LE(table.rowCount(), rowsInTable + 5);
        for (int r = 0; r < table.rowCount(); ++r) {
            const RecordView row = table.row(r);
            ASSERT_EQ(row.value(0).toInt(), r + 1);
            ASSERT_EQ(row.trimmed(1), nameOf(r + 1));
            ASSERT_EQ(row.value(3).toString(), noteOf(r + 1));
            ASSERT_FALSE(row.isDeleted());
        }
        QFile file(table.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(12);
        EXPECT_LE(file.size() - qFromLittleEndian<quint16>(header.constData() + 8)
                      - qint64(table.rowCount()) * qFromLittleEndian<quint16>(header.constData() + 10),
                  qFromLittleEndian<quint16>(header.constData() + 10) + 1);
    });
}

// The two ways an interrupted change is found, made by hand: new files with no commit
// marker are dropped; with the marker, the change is finished even when half done.
TEST(DbfEngineCrash, InterruptedChangeIsUndoneOrFinished)
{
    for (const bool committed : {false, true}) {
        testkit::TempDir dir;
        const QString path = dir.file("t.dbf");
        const QString newPath = dir.file("n.dbf");
        {
            auto old = Table::create(path, {Field::character("stato", 5), Field::memo("note")});
            old->append({{"stato", "old"}, {"note", "vecchia"}});
            auto fresh = Table::create(newPath, {Field::character("stato", 5), Field::memo("note")});
            fresh->append({{"stato", "new"}, {"note", "nuova nota"}});
        }
        QFile::rename(newPath, path + ".new");
        QFile::rename(dir.file("n.fpt"), dir.file("t.fpt.new"));
        if (committed) {
            // Crash after the first rename: the table file is new, the memo still old.
            QFile::remove(path);
            QFile::rename(path + ".new", path);
            QFile marker(path + ".commit");
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            marker.write("R\tt.dbf.new\tt.dbf\nR\tt.fpt.new\tt.fpt\nEND\n");
        }
        auto table = Table::open(path);
        EXPECT_EQ(table->row(0).trimmed(0), committed ? QStringLiteral("new") : QStringLiteral("old"));
        EXPECT_EQ(table->memoText(0, 1), committed ? QStringLiteral("nuova nota") : QStringLiteral("vecchia"));
        EXPECT_EQ(filesIn(dir.path()), (QStringList {"t.dbf", "t.fpt"}));
    }
}
