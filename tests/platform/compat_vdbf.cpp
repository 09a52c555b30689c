// vdbf run as a process on tables written by our engine.
#include "compat/compat_support.h"
#include "compat/table_bytes.h"
#include "testkit/tempdir.h"
#include "testkit/linuxtools.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using compat::runProcess;

// Starts vdbf as a separate process and compares its exit code, standard output and standard error
// with what is expected. A test first puts a table in the fixture's temporary folder, written by
// the engine, assembled from bytes or made by a Python script, and finishes it on disk before the
// process starts. The csv command is checked for quoting, nulls and deleted rows, the struct
// command for header values and field flags. A failing run must give exit code 1, an empty
// standard output and a reason on standard error.
class Vdbf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so a missing program gives
        // one clear message instead of failed comparisons.
        if (!QFile::exists(compat::vdbfPath()))
            FAIL() << "vdbf not built at " << qPrintable(compat::vdbfPath());
    }

    compat::ProcessResult vdbf(const QStringList& args) { return runProcess(compat::vdbfPath(), args); }

    // A table whose values need every kind of CSV care: commas, quotes, line
    // breaks, accents, blanks and a deleted row.
    QString makeTable()
    {
        const QString path = dir.file(QStringLiteral("collez.dbf"));
        // The key starts at 5 and grows by 2, so the four rows get 5, 7, 9 and 11, and 13 is the
        // next one that struct must report. Such keys cannot be mistaken for row positions.
        auto table = dbf::Table::create(path, {dbf::Field::autoKey(QStringLiteral("idcarab"), 5, 2),
                                               dbf::Field::character(QStringLiteral("taxon"), 30),
                                               dbf::Field::logical(QStringLiteral("in_coll")),
                                               dbf::Field::date(QStringLiteral("data")),
                                               dbf::Field::numeric(QStringLiteral("coordlat"), 10, 6),
                                               dbf::Field::memo(QStringLiteral("collnote"))});
        table->append({{QStringLiteral("taxon"), QStringLiteral("Carabus rossii, forma \"tipica\"")},
                       {QStringLiteral("in_coll"), true},
                       {QStringLiteral("data"), QDate(2024, 2, 29)},
                       {QStringLiteral("coordlat"), 44.5},
                       {QStringLiteral("collnote"), QStringLiteral("Forlì\rcittà, riga 2")}});
        table->append({{QStringLiteral("taxon"), QStringLiteral("  Nebria")}, {QStringLiteral("in_coll"), false}});
        // A row without values still takes a key, 9. Its logical field is blank, which the CSV
        // must show as empty and not as F.
        table->append({});
        table->append({{QStringLiteral("taxon"), QStringLiteral("Cychrus")}});
        // Rows count from 0, so this is the Cychrus row with key 11. It stays in the file, and
        // struct still counts 4 records.
        table->setDeleted(3, true);
        table->close();
        return path;
    }

    testkit::TempDir dir;
};

TEST_F(Vdbf, CsvQuotesWhereNeededAndLeavesOutDeletedRows)
{
    const QString path = makeTable();
    const QByteArray header = "idcarab,taxon,in_coll,data,coordlat,collnote\r\n";
    // Quotes inside a value are doubled and the whole value is quoted, while leading blanks alone,
    // as in Nebria, call for no quotes. 44.5 is written with the six decimals of its field. The
    // expected bytes are UTF-8 although the table is in code page 1252.
    const QByteArray rows = QStringLiteral("5,\"Carabus rossii, forma \"\"tipica\"\"\",T,2024-02-29,44.500000,"
                                           "\"Forlì\rcittà, riga 2\"\r\n"
                                           "7,  Nebria,F,,,\r\n"
                                           "9,,,,,\r\n")
                                .toUtf8();
    const auto plain = vdbf({QStringLiteral("csv"), path});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.constData();
    EXPECT_EQ(plain.out, header + rows);
    EXPECT_TRUE(plain.err.isEmpty());

    const auto all = vdbf({QStringLiteral("csv"), path, QStringLiteral("--deleted")});
    EXPECT_EQ(all.exitCode, 0) << all.err.constData();
    EXPECT_EQ(all.out, header + rows + "11,Cychrus,,,,\r\n");
}

TEST_F(Vdbf, CsvLeavesOutNullFlagsAndShowsNullsEmpty)
{
    const QString path = dir.file(QStringLiteral("nulli.dbf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A record takes 9 bytes: the deletion byte, 3 for NOME, 4 for QUANTI and 1 for the null
    // flags. In the second record QUANTI holds 7, but the lowest flag bit is set, so the CSV must
    // show nothing there. The length is passed because the literals contain zero bytes, which
    // would end them early.
    file.write(compat::tableBytes(0x30, {{"NOME", 'C', 3}, {"QUANTI", 'I', 4, 0, dbf::FlagNullable}, {"_NullFlags", '0', 1, 0, 0x05}},
                                  {QByteArray(" uno\x04\0\0\0\0", 9), QByteArray(" due\x07\0\0\0\x01", 9)}));
    file.close();

    const auto csv = vdbf({QStringLiteral("csv"), path});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.constData();
    EXPECT_EQ(csv.out, QByteArray("nome,quanti\r\nuno,4\r\ndue,\r\n"));
    const auto structure = vdbf({QStringLiteral("struct"), path});
    EXPECT_TRUE(QString::fromUtf8(structure.out).contains(QRegularExpression(QStringLiteral("\n_nullflags +0 +1 +0 0x05 system binary\n"))))
        << structure.out.constData();
}

TEST_F(Vdbf, StructShowsVersionCodePageCountAndAutomaticKey)
{
    const auto result = vdbf({QStringLiteral("struct"), makeTable()});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    const QString text = QString::fromUtf8(result.out);
    EXPECT_TRUE(text.contains(QStringLiteral("version: 0x31\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("code page: 1252\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("records: 4\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\nidcarab +I +4 +0 0x0C autoincrement next 13 step 2\n"))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\ncoordlat +N +10 +6 0x00\n")))) << qPrintable(text);
}

TEST_F(Vdbf, FailuresGoToStandardErrorWithExitCodeOne)
{
    QFile damaged(dir.file(QStringLiteral("rotto.dbf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x30\x7e\x0c\x16\xff\xff\x00\x00\x28\x01\x0a\x00", 12));
    damaged.close();

    // In order: a file that does not exist, a damaged table under both commands, a missing path,
    // an unknown command and an unknown option.
    const std::vector<QStringList> cases = {
        {QStringLiteral("csv"), dir.file(QStringLiteral("assente.dbf"))},
        {QStringLiteral("struct"), damaged.fileName()},
        {QStringLiteral("csv"), damaged.fileName(), QStringLiteral("--deleted")},
        {QStringLiteral("csv")},
        {QStringLiteral("elenca"), damaged.fileName()},
        {QStringLiteral("csv"), damaged.fileName(), QStringLiteral("--tutto")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(qPrintable(args.join(u' ')));
        const auto result = vdbf(args);
        EXPECT_EQ(result.exitCode, 1);
        // Output begun before the failure would look like a short but valid result to whoever
        // redirects it to a file.
        EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
        EXPECT_FALSE(result.err.isEmpty());
    }
}

TEST_F(Vdbf, StructRefusesADamagedTableWithTheEnginesReason)
{
    // Two records counted, one in the file: the message is the one the program shows.
    QFile cut(dir.file(QStringLiteral("carabidae.dbf")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    QByteArray bytes = compat::tableBytes(0x30, {{"NOME", 'C', 4}}, {" uno ", " due "});
    // A record is 5 bytes, the deletion byte and 4 of NOME, so losing the last 5 leaves one whole
    // record while the header still counts 2.
    bytes.chop(5);
    cut.write(bytes);
    cut.close();
    const auto result = vdbf({QStringLiteral("struct"), cut.fileName()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_EQ(QString::fromUtf8(result.err).trimmed().toStdString(),
              QStringLiteral("vdbf: La tabella carabidae è danneggiata: l'intestazione indica 2 record, ma il file "
                             "ne contiene solo 1 (il file è stato troncato).")
                  .toStdString());
}

} // namespace

namespace {

TEST_F(Vdbf, CsvOfFoxProAndDbaseTablesWrittenByPythonDbf)
{
    VARDELIO_NEEDS_LINUX_TOOLS();
    if (const auto missing = compat::pythonMissing())
        GTEST_SKIP() << qPrintable(*missing);
    const auto made = runProcess(compat::python, {compat::scriptPath(QStringLiteral("make_pydbf_fixtures.py")), dir.path()});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const QByteArray header = "genere,n,ok,data,note\r\n";
    const QByteArray first = QStringLiteral("Forlì,3.25,T,2024-02-29,\"memo\rriga due è\"\r\n").toUtf8();
    const QByteArray deleted = QStringLiteral("città,-1.50,F,2001-09-11,").toUtf8();
    for (const QString& table : {QStringLiteral("fox_memo.dbf"), QStringLiteral("db3_memo.dbf")}) {
        SCOPED_TRACE(qPrintable(table));
        const auto plain = vdbf({QStringLiteral("csv"), dir.file(table)});
        EXPECT_EQ(plain.exitCode, 0) << plain.err.constData();
        // The second row that is not deleted is blank: five empty fields make four commas.
        EXPECT_EQ(plain.out, header + first + ",,,,\r\n") << plain.out.constData();
        const auto all = vdbf({QStringLiteral("csv"), dir.file(table), QStringLiteral("--deleted")});
        // The leading line break ties the match to the start of a row. The memo is compared by its
        // first words, and the quote before them shows that it was quoted.
        EXPECT_TRUE(all.out.contains("\r\n" + deleted + "\"Raccolto sotto corteccia")) << all.out.constData();
    }
}

} // namespace
