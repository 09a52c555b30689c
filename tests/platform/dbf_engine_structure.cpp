// Row keys, deletion, compaction and column changes, each checked after reopening the files.
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace dbf;

namespace {

// Reads the column row by row in file order. Rows marked deleted are included, since rowCount
// still counts them until a pack.
std::vector<int> keys(const Table& table, const char* field = "id")
{
    std::vector<int> found;
    const int index = table.fieldIndex(QString::fromLatin1(field));
    for (int r = 0; r < table.rowCount(); ++r)
        found.push_back(table.value(r, index).toInt());
    return found;
}

// The sorted names let a test compare the whole folder with a fixed list, so a leftover work file
// or marker fails it.
QStringList filesIn(const testkit::TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The next key comes from a counter kept with the table, not from the highest key present. Keys of
// packed or zapped rows are therefore not given out again, and the counter has to survive each
// rebuild of the files.
TEST(DbfEngineStructure, AutomaticKeysGrowAcrossPackZapAndReopen)
{
    testkit::TempDir dir;
    const QString path = dir.file("keys.dbf");
    {
        auto table = Table::create(path, {Field::autoKey("id", 2), Field::character("nome", 8)});
        EXPECT_EQ(table->version(), 0x31);
        for (int i = 0; i < 3; ++i)
            table->append({{"nome", QString::number(i)}, {"id", 100}}); // a given key is ignored
        EXPECT_EQ(keys(*table), (std::vector<int> {2, 3, 4}));
        // Removes the row with key 4. The append after the pack gets 5, where a counter worked out
        // from the remaining rows would give 4 again.
        table->setDeleted(2, true);
        table->pack();
        EXPECT_EQ(keys(*table), (std::vector<int> {2, 3}));
        table->append();
        EXPECT_EQ(keys(*table), (std::vector<int> {2, 3, 5}));
    }
    {
        auto table = Table::open(path);
        // This row takes key 6 and is wiped by the zap, so the first row of the emptied table gets
        // 7.
        table->append();
        table->zap();
        EXPECT_EQ(table->rowCount(), 0);
        table->append();
        EXPECT_EQ(keys(*table), (std::vector<int> {7}));
        // Three rebuilds in a row, none of which may move the counter: the next append gets 8, and
        // 9 after reopening.
        table->addField(Field::character("altro", 3));
        table->widenField(u"nome", 12);
        table->dropField(u"altro");
        table->append();
        EXPECT_EQ(keys(*table), (std::vector<int> {7, 8}));
    }
    auto table = Table::open(path);
    table->append();
    EXPECT_EQ(keys(*table), (std::vector<int> {7, 8, 9}));
}

TEST(DbfEngineStructure, KeyColumnAddedLaterNumbersRowsInOrder)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("tardi.dbf"), {Field::character("nome", 8)});
    for (const char* name : {"a", "b", "c"})
        table->append({{"nome", name}});
    // The three existing rows are numbered from the start value in file order, which leaves the
    // counter at 4 for the next append.
    table->addField(Field::autoKey("idcarab", 1));
    // The version byte is the one a table created with an automatic key has, so adding the column
    // later must change it as well.
    EXPECT_EQ(table->version(), 0x31);
    EXPECT_EQ(keys(*table, "idcarab"), (std::vector<int> {1, 2, 3}));
    table->append({{"nome", "d"}});
    EXPECT_EQ(keys(*table, "idcarab"), (std::vector<int> {1, 2, 3, 4}));
    // Column 0 is still nome, because the new column goes after the existing ones.
    EXPECT_EQ(table->row(3).trimmed(0), QStringLiteral("d"));
}

TEST(DbfEngineStructure, DeleteRecallAndPackCompactTheMemo)
{
    testkit::TempDir dir;
    const QString path = dir.file("memo.dbf");
    const QString memoPath = dir.file("memo.fpt");
    auto table = Table::create(path, {Field::autoKey("id", 1), Field::memo("note")});
    // Twelve characters repeated 200 times make 2400 per memo, so the texts outweigh the fixed
    // parts of the memo file when sizes are compared below.
    const QString big = QString(QStringLiteral("testo lungo ")).repeated(200);
    for (int i = 0; i < 10; ++i)
        table->append({{"note", QStringLiteral("%1 %2").arg(i).arg(big)}});
    // Rewriting a memo leaves its old blocks behind until the table is compacted.
    table->setValue(0, u"note", QStringLiteral("corta"));
    // Marks rows 1, 3, 5, 7 and 9. With 9 recalled on the next line four stay deleted, hence six
    // live rows out of ten.
    for (int r = 1; r < 10; r += 2)
        table->setDeleted(r, true);
    table->setDeleted(9, false); // recalled
    EXPECT_EQ(table->select({}).size(), size_t(6));
    EXPECT_EQ(table->select({}, true).size(), size_t(10));
    // Deleting and rewriting have freed nothing yet, so this size still covers all ten long texts.
    // The pack keeps five of them, about half, which is under the limit of six tenths.
    const qint64 before = QFileInfo(memoPath).size();
    table->pack();
    // Five of the ten long texts are gone (four rows deleted, one text rewritten short).
    EXPECT_LT(QFileInfo(memoPath).size(), before * 6 / 10);
    table.reset();

    // Reading from a freshly opened table checks what the pack wrote to disk, not what the old
    // object held in memory.
    auto packed = Table::open(path);
    EXPECT_EQ(keys(*packed), (std::vector<int> {1, 3, 5, 7, 9, 10}));
    EXPECT_EQ(packed->memoText(0, 1), QStringLiteral("corta"));
    // Keys start at 1 and the loop that made the texts at 0, so key minus one gives the number
    // each text began with. The row with key 10 must read "9 testo lungo ...", which proves that
    // the memo pointers were moved along with their rows.
    for (int r = 1; r < packed->rowCount(); ++r)
        EXPECT_EQ(packed->memoText(r, 1), QStringLiteral("%1 %2").arg(keys(*packed)[size_t(r)] - 1).arg(big));
    EXPECT_EQ(filesIn(dir), (QStringList {"memo.dbf", "memo.fpt"}));
}

TEST(DbfEngineStructure, ColumnChangesKeepTheData)
{
    testkit::TempDir dir;
    const QString path = dir.file("colonne.dbf");
    {
        auto table = Table::create(path, {Field::autoKey("id", 1), Field::character("posiz", 4),
                                          Field::numeric("num", 6, 2), Field::memo("note"), Field::date("quando")});
        table->append({{"posiz", "A1"}, {"num", 3.25}, {"note", "prima"}, {"quando", QDate(2001, 2, 3)}});
        table->append({{"posiz", "B22"}, {"num", -1}, {"note", "seconda"}});
        // Marked before the columns change, so that each rebuild below has a deletion mark to
        // carry over.
        table->setDeleted(1, true);

        table->widenField(u"posiz", 6);
        table->widenField(u"posiz", 5); // never narrows
        table->addField(Field::logical("synonim"));
        table->addField(Field::character("waiting", 4));
        table->dropField(u"num");
    }
    auto table = Table::open(path);
    const Schema& s = table->schema();
    // Five columns at creation, two added and one dropped.
    ASSERT_EQ(s.count(), 6);
    EXPECT_EQ(s.field(table->fieldIndex(u"posiz")).width, 6);
    EXPECT_FALSE(s.has(u"num"));
    // The value is padded with blanks to the new width of 6; the later request for 5 left that
    // width alone.
    EXPECT_EQ(table->value(0, u"posiz").toString(), QStringLiteral("A1    "));
    EXPECT_EQ(table->value(1, u"posiz").toString(), QStringLiteral("B22   "));
    EXPECT_TRUE(table->isDeleted(1)); // structure changes keep deletion marks
    EXPECT_EQ(table->value(0, u"note").toString(), QStringLiteral("prima"));
    EXPECT_EQ(table->value(1, u"note").toString(), QStringLiteral("seconda"));
    EXPECT_EQ(table->value(0, u"quando").toDate(), QDate(2001, 2, 3));
    // In rows older than the column a logical field reads as null, while a character field,
    // checked next, reads as blanks.
    EXPECT_TRUE(table->value(0, u"synonim").isNull());
    EXPECT_EQ(table->value(0, u"waiting").toString(), QStringLiteral("    "));

    // Dropping the last memo takes the memo file with it.
    table->dropField(u"note");
    EXPECT_EQ(table->memo(), nullptr);
    EXPECT_EQ(filesIn(dir), (QStringList {"colonne.dbf"}));
    // A memo column added to a table without a memo file has to create that file again.
    table->addField(Field::memo("collnote"));
    table->setValue(0, u"collnote", QStringLiteral("di nuovo"));
    table.reset();
    // Column 5 is collnote: id, posiz, quando, synonim and waiting come before it once num and
    // note are gone.
    EXPECT_EQ(Table::open(path)->memoText(0, 5), QStringLiteral("di nuovo"));
}

TEST(DbfEngineStructure, RefusedColumnChanges)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("rifiuti.dbf"), {Field::character("nome", 4), Field::integer("n")});
    // In order: a name differing from an existing one only in case, a name of 17 characters, a
    // character width of 300, a column that does not exist, widening an integer, and widening a
    // character column to 255. The changes are wrapped in lambdas so that each runs inside the try
    // block below.
    const std::pair<std::function<void()>, ErrorCode> refusals[] = {
        {[&] { table->addField(Field::character("NOME", 3)); }, ErrorCode::FieldExists},
        {[&] { table->addField(Field::character("nome_troppo_lungo", 3)); }, ErrorCode::BadValue},
        {[&] { table->addField(Field::character("largo", 300)); }, ErrorCode::BadValue},
        {[&] { table->dropField(u"manca"); }, ErrorCode::NoSuchField},
        {[&] { table->widenField(u"n", 8); }, ErrorCode::BadValue},
        {[&] { table->widenField(u"nome", 255); }, ErrorCode::BadValue},
    };
    for (const auto& [change, code] : refusals) {
        try {
            change();
            ADD_FAILURE() << "accepted change " << int(code);
        } catch (const TableError& e) {
            EXPECT_EQ(e.code(), code);
        }
    }
    // No refused change may have been applied in part.
    EXPECT_EQ(table->schema().count(), 2);
}

TEST(DbfEngineStructure, AppendFromMatchesFieldsByName)
{
    testkit::TempDir dir;
    // The two tables differ in column order, in widths, in the case of GENERE and in one column
    // each that the other lacks.
    auto source = Table::create(dir.file("pacchetto.dbf"),
                                {Field::autoKey("idcarab", 500), Field::character("GENERE", 30),
                                 Field::character("solo_qui", 5), Field::numeric("conta", 8, 3), Field::memo("collnote")});
    source->append({{"genere", QStringLiteral("Carabus")}, {"solo_qui", "x"}, {"conta", 2.5}, {"collnote", "nota è"}});
    auto target = Table::create(dir.file("carabidae.dbf"),
                                {Field::autoKey("idcarab", 1), Field::character("genere", 20), Field::numeric("conta", 4, 1),
                                 Field::character("vuoto", 3), Field::memo("collnote")});
    // This blank row takes key 1, so the copied row must get 2 and not the 500 it has in the
    // source.
    target->append();
    const int row = target->appendFrom(source->row(0));
    EXPECT_EQ(target->value(row, u"idcarab").toInt(), 2); // the key comes from the target
    EXPECT_EQ(target->row(row).trimmed(target->fieldIndex(u"genere")), QStringLiteral("Carabus"));
    EXPECT_DOUBLE_EQ(target->value(row, u"conta").toDouble(), 2.5);
    // A target column with no counterpart in the source stays blank, and solo_qui is dropped
    // without an error.
    EXPECT_EQ(target->value(row, u"vuoto").toString(), QStringLiteral("   "));
    EXPECT_EQ(target->memoText(row, target->fieldIndex(u"collnote")), QStringLiteral("nota è"));
    EXPECT_FALSE(target->schema().has(u"solo_qui"));
}

TEST(DbfEngineStructure, SelectSkipsDeletedRows)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("sel.dbf"), {Field::integer("n")});
    for (int i = 0; i < 6; ++i)
        table->append({{"n", i}});
    table->setDeleted(4, true);
    // The predicate sees one row at a time, and select returns the numbers of the matching rows.
    // Row 4 is even but deleted, so it appears only when the second argument asks for deleted
    // rows.
    const auto even = [](const RecordView& r) { return r.value(0).toInt() % 2 == 0; };
    EXPECT_EQ(table->select(even), (std::vector<int> {0, 2}));
    EXPECT_EQ(table->select(even, true), (std::vector<int> {0, 2, 4}));
}

TEST(DbfEngineStructure, RowWritesReachTheFileAtOnce)
{
    testkit::TempDir dir;
    const QString path = dir.file("subito.dbf");
    // Shared use lets the reader below open the table while the writer still has it.
    auto writer = Table::create(path, {Field::character("nome", 6), Field::memo("note")}, 1252, OpenMode::Shared);
    writer->append({{"nome", "uno"}});
    writer->setValues(0, {{"nome", "due"}, {"note", "n"}});
    writer->append({{"nome", "tre"}});
    // A second reader sees every write without a flush or close of the writer.
    auto reader = Table::open(path, OpenMode::ReadOnly);
    ASSERT_EQ(reader->rowCount(), 2);
    EXPECT_EQ(reader->row(0).trimmed(0), QStringLiteral("due"));
    EXPECT_EQ(reader->memoText(0, 1), QStringLiteral("n"));
    EXPECT_EQ(reader->row(1).trimmed(0), QStringLiteral("tre"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QDate today = QDate::currentDate();
    // Bytes 1 to 3 of the header hold the date of the last update, the year as two digits: 2024
    // would be stored as 24.
    EXPECT_EQ(int(bytes[1]), today.year() % 100);
    EXPECT_EQ(int(bytes[2]), today.month());
    EXPECT_EQ(int(bytes[3]), today.day());
    // The end-of-file mark must follow the last record after each append, so a new row has to
    // overwrite the old mark and write another.
    EXPECT_EQ(bytes.back(), '\x1A');
    try {
        // The reader was opened read-only, so its write is refused with an error instead of being
        // ignored.
        reader->setValue(0, u"nome", "x");
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ReadOnly);
    }
}

// After a compaction or a column change the table in memory is the new files
// as they were written, not read back: each operation's table must read as
// the same files opened afresh, row bytes and memo texts alike, and take
// further writes that the files then keep.
TEST(DbfEngineStructure, ARebuiltTableReadsAsItsFilesOpenedAgain)
{
    using Operation = std::function<void(Table&, const testkit::TempDir&)>;
    // Each operation also receives the folder, because replaceWith needs a place for its second
    // table.
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"pack", [](Table& table, const testkit::TempDir&) { table.pack(); }},
        {"addField", [](Table& table, const testkit::TempDir&) { table.addField(Field::character("altro", 3)); }},
        {"widenField", [](Table& table, const testkit::TempDir&) { table.widenField(u"nome", 14); }},
        {"dropField", [](Table& table, const testkit::TempDir&) { table.dropField(u"nome"); }},
        {"replaceWith",
         [](Table& table, const testkit::TempDir& dir) {
             // Same columns, but three rows and keys from 40 on, so a row count or key kept in
             // memory from the old eight rows would differ from the files.
             auto other = Table::create(dir.file("altra.dbf"), {Field::autoKey("id", 40), Field::memo("note"),
                                                               Field::character("nome", 8)});
             for (int i = 0; i < 3; ++i)
                 other->append({{"note", QStringLiteral("altra %1").arg(i)}, {"nome", QString::number(i)}});
             table.replaceWith(*other);
         }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        testkit::TempDir dir;
        const QString path = dir.file("rifatta.dbf");
        // Shared, so that the files can be opened again beside it.
        auto table = Table::create(path, {Field::autoKey("id", 1), Field::memo("note"), Field::character("nome", 8)},
                                   1252, OpenMode::Shared);
        // Rows 0, 3 and 6 get an empty note, so the rebuild meets rows with and without memo text.
        for (int i = 0; i < 8; ++i)
            table->append({{"note", i % 3 == 0 ? QString() : QStringLiteral("nota %1").arg(i)},
                           {"nome", QStringLiteral("n%1").arg(i)}});
        table->setDeleted(2, true);
        table->setDeleted(5, true);
        operation(*table, dir);

        // Opens the files beside the live table and compares the two. The assertions on count and
        // record length come first, since the loop reads rows by those numbers; a failed one
        // leaves just this lambda.
        const auto sameAsFiles = [&] {
            auto reopened = Table::open(path, OpenMode::ReadOnly);
            ASSERT_EQ(reopened->rowCount(), table->rowCount());
            ASSERT_EQ(reopened->schema().recordLength(), table->schema().recordLength());
            const int note = table->fieldIndex(u"note");
            for (int r = 0; r < table->rowCount(); ++r) {
                // Raw bytes are stricter than field values: they also include the memo pointer, so
                // both sides must agree on where each text lies.
                EXPECT_EQ(QByteArrayView(reopened->row(r).bytes(), table->schema().recordLength()),
                          QByteArrayView(table->row(r).bytes(), table->schema().recordLength()))
                    << "row " << r;
                EXPECT_EQ(reopened->memoText(r, note), table->memoText(r, note)) << "row " << r;
            }
        };
        sameAsFiles();
        // Writes after the rebuild use the positions and counters held in memory. If these were
        // off, the second comparison would show it. Rows 0 and 1 exist after every operation, the
        // smallest result having three rows.
        table->setValue(0, u"note", QStringLiteral("scritta dopo"));
        const int added = table->append({{"note", QStringLiteral("aggiunta")}});
        table->setDeleted(1, true);
        EXPECT_EQ(table->memoText(added, table->fieldIndex(u"note")), QStringLiteral("aggiunta"));
        sameAsFiles();
    }
}

// Rows appended and cut off again leave the table's file as it was before,
// byte for byte (count, key counter, length); the rows put back as bytes come
// back with their keys, and the counter moves past them.
TEST(DbfEngineStructure, CuttingOffAppendedRowsGivesBackTheFileAsItWas)
{
    testkit::TempDir dir;
    const QString path = dir.file("lotti.dbf");
    // Reads the file through its own handle, so the comparisons concern the bytes on disk and not
    // the state of the table object.
    const auto fileBytes = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    auto table = Table::create(path, {Field::autoKey("id", 1), Field::character("nome", 8)});
    for (const char* name : {"uno", "due"})
        table->append({{"nome", QString::fromLatin1(name)}});
    table->setDeleted(0, true); // a deleted row before the cut stays as it is
    const QByteArray before = fileBytes();
    std::vector<QByteArray> images;
    for (int i = 0; i < 3; ++i) {
        const int row = table->append({{"nome", QStringLiteral("nuovo%1").arg(i)}});
        // Takes a deep copy of the record, which is needed because the row is about to be cut off.
        images.emplace_back(table->row(row).bytes(), table->schema().recordLength());
    }
    const QByteArray grown = fileBytes();

    // The argument is the number of rows to keep, so rows 0 and 1 stay. The key counter in the
    // header must go back from 6 to 3 for the bytes to match.
    table->truncate(2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(fileBytes(), before);
    table->truncate(2); // nothing to cut
    EXPECT_EQ(fileBytes(), before);
    // Unlike append, appendRecord keeps the key inside the bytes. Putting back keys 3, 4 and 5
    // moves the counter to 6, which the next append confirms.
    for (const QByteArray& image : images)
        table->appendRecord(image);
    EXPECT_EQ(fileBytes(), grown);
    EXPECT_EQ(keys(*table), (std::vector<int> {1, 2, 3, 4, 5}));
    table->append();
    EXPECT_EQ(keys(*table), (std::vector<int> {1, 2, 3, 4, 5, 6}));

    table->truncate(2);
    table.reset();
    table = Table::open(path);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(table->isDeleted(0));
    table->append();
    EXPECT_EQ(keys(*table), (std::vector<int> {1, 2, 3})) << "the keys of the rows cut off are free again";
    EXPECT_EQ(filesIn(dir), QStringList {"lotti.dbf"});

    try {
        // The table has three rows here, so keeping four is an error and must leave the count as
        // it is.
        table->truncate(4);
        ADD_FAILURE() << "a cut past the last row was made";
    } catch (const TableError& error) {
        EXPECT_EQ(error.code(), ErrorCode::RowOutOfRange);
    }
    EXPECT_EQ(table->rowCount(), 3);
}

// A cut broken off after its marker was made durable is finished by the next
// open, at any of its steps; a cut whose marker never became whole is no cut.
TEST(DbfEngineStructure, AnInterruptedCutIsFinishedByTheNextOpen)
{
    // The first three stages are the states a cut passes through once its marker is whole. The
    // last has a marker without its end, and the table must keep its three rows.
    for (const char* stage : {"marker only", "header written", "file shortened", "torn marker"}) {
        SCOPED_TRACE(stage);
        testkit::TempDir dir;
        const QString path = dir.file("lotti.dbf");
        QByteArray cutHeader, before;
        {
            auto table = Table::create(path, {Field::autoKey("id", 1), Field::character("nome", 8)});
            table->append({{"nome", QStringLiteral("resta")}});
            // Makes sure the file is complete before it is read as the image the finished cut must
            // reproduce.
            table->flush();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            before = file.readAll();
            table->append({{"nome", QStringLiteral("va")}});
            table->append({{"nome", QStringLiteral("va")}});
        }
        // Bytes 8 and 9 of a DBF header hold the header's length, low byte first. The bytes before
        // that offset are what a cut rewrites.
        const int headerLength = qFromLittleEndian<quint16>(before.constData() + 8);
        cutHeader = before.left(headerLength);
        QFile marker(path + ".commit");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        // The marker names the file, the length to cut it to and the new header in hex, so the
        // next open can finish the cut without any other source.
        const QByteArray line = "C\tlotti.dbf\t" + QByteArray::number(before.size()) + '\t' + cutHeader.toHex() + '\n';
        // A whole marker ends with the END line. The torn one stops halfway through its first
        // line, so the open must not act on it.
        marker.write(QByteArray(stage) == "torn marker" ? line.left(line.size() / 2) : line + "END\n");
        marker.close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray grown = file.readAll();
        if (QByteArray(stage) != "marker only" && QByteArray(stage) != "torn marker") {
            file.seek(0);
            file.write(cutHeader);
        }
        if (QByteArray(stage) == "file shortened")
            file.resize(before.size() - 1);
        file.close();

        auto table = Table::open(path);
        const bool torn = QByteArray(stage) == "torn marker";
        EXPECT_EQ(table->rowCount(), torn ? 3 : 1);
        table.reset();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A finished cut gives exactly the file from before the two appends, while a torn marker
        // changes nothing. In both cases the marker itself is gone from the folder afterwards.
        EXPECT_EQ(file.readAll(), torn ? grown : before);
        EXPECT_EQ(filesIn(dir), QStringList {"lotti.dbf"});
    }
}

// Most compactions at closing would rewrite the table as it is: they are told
// apart beforehand, a memo holding text no row points at any more included.
TEST(DbfEngineStructure, PackWouldShrinkOnlyWhatAPackChanges)
{
    testkit::TempDir dir;
    auto table = Table::create(dir.file("nota.dbf"), {Field::character("nome", 8), Field::memo("nota")});
    table->append({{"nome", "uno"}, {"nota", "prima"}});
    table->append({{"nome", "due"}});
    // Neither a row without a memo nor a memo in use counts as something to gain.
    EXPECT_FALSE(table->packWouldShrink());
    table->setDeleted(1, true);
    EXPECT_TRUE(table->packWouldShrink());
    table->pack();
    EXPECT_FALSE(table->packWouldShrink());
    // The longer text is stored anew and the old one stays in the memo file unused. No row is
    // deleted, so the answer must come from the memo.
    table->setValue(0, u"nota", QStringLiteral("seconda, più lunga della prima"));
    EXPECT_TRUE(table->packWouldShrink());
    table->pack();
    EXPECT_FALSE(table->packWouldShrink());
    EXPECT_EQ(table->memoText(0, 1), QStringLiteral("seconda, più lunga della prima"));
    table.reset();
    // The answer must also hold for a table just opened, which has no earlier writes of its own to
    // go by.
    EXPECT_FALSE(Table::open(dir.file("nota.dbf"))->packWouldShrink());
}

// A copy that is never written again takes the place of a table under a second
// name of its files; the table there before is replaced whole, memo included.
TEST(DbfEngineStructure, LinkedFilesReplaceATableWhole)
{
    testkit::TempDir dir;
    {
        // The inner scope closes both tables before their files are linked.
        auto copy = Table::create(dir.file("copia.dbf"), {Field::character("nome", 8), Field::memo("nota")});
        copy->append({{"nome", "nuovo"}, {"nota", "testo nuovo"}});
        auto old = Table::create(dir.file("tabella.dbf"), {Field::character("nome", 8), Field::memo("nota")});
        old->append({{"nome", "vecchio"}, {"nota", "testo vecchio"}});
        old->append({{"nome", "altro"}});
    }
    ASSERT_TRUE(linkTableFiles(dir.file("copia.dbf"), dir.file("tabella.dbf")));
    // Both names exist afterwards, each with its memo, and no work file is left.
    EXPECT_EQ(filesIn(dir), (QStringList {"copia.dbf", "copia.fpt", "tabella.dbf", "tabella.fpt"}));
    auto table = Table::open(dir.file("tabella.dbf"), OpenMode::ReadOnly);
    // The replaced table had two rows, so a count of one shows that nothing of it remains.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->value(0, u"nome").toString().trimmed(), QStringLiteral("nuovo"));
    EXPECT_EQ(table->memoText(0, 1), QStringLiteral("testo nuovo"));
    EXPECT_EQ(Table::open(dir.file("copia.dbf"), OpenMode::ReadOnly)->memoText(0, 1), QStringLiteral("testo nuovo"));
}
