// A rewrite of a record that spans two pages of the file, cut off by a killed
// process: the next open reads the record new when the side file was whole,
// old when the side file itself was cut off, and never half of each.
#include "platform/dbf/rowjournal.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"
#include "testkit/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

// Builds a table file, leaves beside it the side file and the partly written record that a killed
// process would leave, then opens the table again and checks what it reads. Each test starts from
// a fresh fixture holding the old values and the offset of record 12. The side file carries an
// offset with the bytes before and after the rewrite. A read-only open has to show the right
// record without writing the table, while an exclusive open may finish the rewrite on the file.
constexpr int kRows = 20;

// Records of 300 bytes: the first field of record 12 lies on the first page of the
// file and the last one on the second.
struct Fixture {
    Fixture()
    {
        // One deletion mark plus 100 + 99 + 100 bytes makes the 300 byte record that the offsets
        // below count on. No row sets the middle field.
        auto table = Table::create(path, {Field::character("primo", 100), Field::character("mezzo", 99),
                                          Field::character("ultimo", 100)});
        for (int row = 0; row < kRows; ++row)
            table->append({{"primo", QStringLiteral("vecchio %1").arg(row)}, {"ultimo", QStringLiteral("vecchio")}});
        const QByteArray bytes = file();
        // A DBF header keeps its own length as a little-endian 16 bit number at byte 8, and the
        // records follow it, so record 12 starts 12 * 300 = 3600 bytes after the header.
        recordStart = qFromLittleEndian<quint16>(bytes.constData() + 8) + qint64(row) * 300;
    }
    // Returns an empty array when the file can't be opened, so callers that need real bytes check
    // the size first.
    QByteArray file() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QByteArray& bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    testkit::TempDir dir;
    // Members are initialized in the order they are declared, so dir has to stand above path.
    const QString path = dir.file(QStringLiteral("tabella.dbf"));
    const int row = 12;
    qint64 recordStart = 0;
};

// What the killed process had left: the side file told (whole or cut off) and the
// record written up to some byte.
struct Leftover {
    const char* what;
    bool sideFileWhole;
    // 0.0 leaves the old record in place and 1.0 puts the whole new one there.
    double recordWritten; // share of the rewritten span on the file
    bool readsNew;
};

TEST(DbfEngineTorn, ARewriteAcrossAPageReadsOldOrNewAfterAKill)
{
    for (const Leftover& left : {Leftover{"killed before the record", true, 0.0, true},
                                 Leftover{"killed inside the record", true, 0.5, true},
                                 Leftover{"killed before forgetting", true, 1.0, true},
                                 Leftover{"killed while telling", false, 0.0, false}}) {
        SCOPED_TRACE(left.what);
        Fixture fx;
        QByteArray bytes = fx.file();
        ASSERT_GT(bytes.size(), 0);
        const qint64 at = fx.recordStart + 1; // past the deletion mark
        // The case is only worth testing while the rewrite crosses a page, so a changed header or
        // record length stops the test here.
        ASSERT_FALSE(rowjournal::withinOnePage(at, 299)) << "the fixture no longer spans a page";
        const QByteArray before = bytes.mid(int(at), 299);
        // The first 199 bytes cover the first field and the blank middle one, the last 100 the
        // third field: together the 299 bytes after the deletion mark.
        const QByteArray after = QByteArray("nuovo 12").leftJustified(199, ' ') + QByteArray("nuovo").leftJustified(100, ' ');
        int sideFile = -1;
        ASSERT_TRUE(rowjournal::tell(sideFile, fx.path, {at, before, after}));
        io::closeFile(sideFile);
        // Losing a single byte must be enough for the side file to be passed over, which is why
        // this case expects the old record.
        if (!left.sideFileWhole)
            QFile::resize(rowjournal::pathFor(fx.path), QFileInfo(rowjournal::pathFor(fx.path)).size() - 1);
        // With 0.5, int(149.5) gives 149 bytes: the whole first field and 49 bytes of the middle
        // one are new, while the last field is still old. Both sides have the same length, so the
        // file keeps its size.
        bytes.replace(int(at), int(299 * left.recordWritten), after.left(int(299 * left.recordWritten)));
        fx.put(bytes);
        const QByteArray leftOnDisk = fx.file();

        const QString first = left.readsNew ? QStringLiteral("nuovo 12") : QStringLiteral("vecchio 12");
        const QString last = left.readsNew ? QStringLiteral("nuovo") : QStringLiteral("vecchio");
        {
            auto reader = Table::open(fx.path, OpenMode::ReadOnly);
            EXPECT_EQ(reader->value(fx.row, u"primo").toString().trimmed(), first);
            EXPECT_EQ(reader->value(fx.row, u"ultimo").toString().trimmed(), last);
        }
        // The reader may have shown new values that aren't in the table file yet; the bytes on
        // disk must still be those left by the kill.
        EXPECT_EQ(fx.file(), leftOnDisk) << "a reader wrote the table";
        {
            // The reader's block has ended, so nothing else holds the table when it is opened
            // exclusively.
            auto writer = Table::open(fx.path, OpenMode::Exclusive);
            EXPECT_EQ(writer->value(fx.row, u"primo").toString().trimmed(), first);
            EXPECT_EQ(writer->value(fx.row, u"ultimo").toString().trimmed(), last);
            // The record just before the rewritten span must come through unharmed.
            EXPECT_EQ(writer->value(fx.row - 1, u"primo").toString().trimmed(), QStringLiteral("vecchio 11"));
        }
        auto again = Table::open(fx.path, OpenMode::ReadOnly);
        EXPECT_EQ(again->value(fx.row, u"primo").toString().trimmed(), first);
        if (left.readsNew)
            EXPECT_FALSE(QFile::exists(rowjournal::pathFor(fx.path))) << "the finished rewrite is told again";
        QFile::remove(rowjournal::pathFor(fx.path));
    }
}

TEST(DbfEngineTorn, ASideFileLeftForAnotherFileChangesNothing)
{
    Fixture fx;
    const QByteArray bytes = fx.file();
    const qint64 at = fx.recordStart + 1;
    // Neither the 'z' bytes nor the 'y' bytes match what the table holds at this offset, so the
    // told rewrite can't belong to this file.
    QByteArray stranger(299, 'z');
    int sideFile = -1;
    ASSERT_TRUE(rowjournal::tell(sideFile, fx.path, {at, stranger, QByteArray(299, 'y')}));
    io::closeFile(sideFile);
    {
        auto table = Table::open(fx.path, OpenMode::Exclusive);
        EXPECT_EQ(table->value(fx.row, u"primo").toString().trimmed(), QStringLiteral("vecchio 12"));
    }
    EXPECT_EQ(fx.file(), bytes);
}

// Source and target hold the same bytes at the same place, so the old bytes in a leftover side
// file would match the copy too, and the next exclusive open could write the 'y' bytes into it.
// The copy therefore has to take the side file away.
TEST(DbfEngineTorn, ATableCopiedOverAFileWithAToldRewriteIsTheCopy)
{
    Fixture source, target;
    QByteArray bytes = target.file();
    const qint64 at = target.recordStart + 1;
    const QByteArray before = bytes.mid(int(at), 299);
    int sideFile = -1;
    ASSERT_TRUE(rowjournal::tell(sideFile, target.path, {at, before, QByteArray(299, 'y')}));
    io::closeFile(sideFile);
    Table::open(source.path, OpenMode::ReadOnly)->copyTo(target.path);
    EXPECT_FALSE(QFile::exists(rowjournal::pathFor(target.path)));
    EXPECT_EQ(Table::open(target.path, OpenMode::Exclusive)->value(target.row, u"primo").toString().trimmed(),
              QStringLiteral("vecchio 12"));
}

TEST(DbfEngineTorn, EveryRewriteLeavesTheTableWholeAndNothingToldBehind)
{
    Fixture fx;
    {
        auto table = Table::open(fx.path, OpenMode::Exclusive);
        for (int row = 0; row < kRows; ++row)
            table->setValues(row, {{"primo", QStringLiteral("nuovo %1").arg(row)}, {"ultimo", QStringLiteral("nuovo")}});
        // Row 12, the one that spans two pages, gets the whole image of row 11, deletion mark
        // included. QByteArray copies the 300 bytes, so the source doesn't depend on the table's
        // own memory during the write.
        table->restoreRecord(fx.row, QByteArray(table->row(fx.row - 1).bytes(), 300));
    }
    auto table = Table::open(fx.path, OpenMode::ReadOnly);
    for (int row = 0; row < kRows; ++row) {
        // Row 12 reads "nuovo 11" because of the restored image; every other row keeps its own
        // number.
        EXPECT_EQ(table->value(row, u"primo").toString().trimmed(), QStringLiteral("nuovo %1").arg(row == fx.row ? row - 1 : row));
        EXPECT_EQ(table->value(row, u"ultimo").toString().trimmed(), QStringLiteral("nuovo"));
    }
    // QFileInfo gives size 0 for a missing file as well, so the side file may be either gone or
    // empty.
    EXPECT_EQ(QFileInfo(rowjournal::pathFor(fx.path)).size(), 0);
}

} // namespace
