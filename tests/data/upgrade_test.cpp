/*
 * Runs the structure upgrade on application folders written in older layouts and checks the tables
 * it leaves behind. The fixture's write methods make the old tables, runUpgrade() stands for one
 * start of the program, and column() reads the result back. Many tests run the upgrade more than
 * once in the same folder, because a later start must finish what an interrupted one left and
 * otherwise change nothing. One test starts this same executable as a child process and kills it
 * in mid-run. The last group upgrades generated tables and puts back a state that such an
 * interruption can leave in TEMP.
 */
#include "data/generator/generator.h"
#include "data/layouts.h"
#include "data/upgrade/structureupgrade.h"
#include "platform/dbf/table.h"
#include "testkit/tempdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using dbf::Field;
using dbf::OpenMode;
using dbf::Table;

// An application folder with tables in the layouts of older versions.
class UpgradeTest : public ::testing::Test {
protected:
    // The upgrade expects the Data folder to exist. TEMP is not made here, so a test that needs
    // files there creates it itself.
    void SetUp() override { QDir(app_.path()).mkpath(QStringLiteral("Data")); }

    QString data(const QString& file) const { return app_.file(QStringLiteral("Data/") + file); }

    // Describes the parts of the old Italian table that vary. An empty key leaves the column out,
    // and a character field gives the text key of some older tables. The default widths are below
    // those the upgrade brings about, 65 for taxon and 21 for subsp.
    struct OldItalian {
        std::optional<Field> key = Field::integer(QStringLiteral("idcarab"));
        int taxonWidth = 60;
        int subspWidth = 15;
    };

    // A row is given as key, genus, species and document path. The numbers in deleted are physical
    // positions counted from 0, not keys.
    void writeItalian(const OldItalian& layout, const std::vector<std::tuple<int, QString, QString, QString>>& rows,
                      const std::vector<int>& deleted = {})
    {
        // Several columns are narrower than today's, such as famiglia with 15 instead of 20 and
        // posiz with 4 instead of 6, and tribu, waiting and synonim are absent. The upgrade must
        // widen the former and add the latter.
        std::vector<Field> fields{Field::character(QStringLiteral("ordine"), 10),
                                  Field::character(QStringLiteral("famiglia"), 15),
                                  Field::character(QStringLiteral("genere"), 20),
                                  Field::character(QStringLiteral("specie"), 20),
                                  Field::character(QStringLiteral("subsp"), layout.subspWidth),
                                  Field::character(QStringLiteral("taxa"), 45),
                                  Field::character(QStringLiteral("taxon"), layout.taxonWidth),
                                  Field::character(QStringLiteral("posiz"), 4),
                                  Field::character(QStringLiteral("docum"), 120),
                                  Field::memo(QStringLiteral("collnote"))};
        if (layout.key)
            fields.push_back(*layout.key);
        auto table = Table::create(data(QStringLiteral("carabidae.dbf")), fields);
        for (const auto& [key, genus, species, docum] : rows) {
            dbf::RowValues values{{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                                  {QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                                  {QStringLiteral("genere"), genus},
                                  {QStringLiteral("specie"), species},
                                  {QStringLiteral("taxa"), genus},
                                  {QStringLiteral("taxon"), species + QStringLiteral(" Linnaeus, 1758")},
                                  {QStringLiteral("docum"), docum},
                                  {QStringLiteral("collnote"), QStringLiteral("nota di ") + species}};
            // The key is written after the append because its form depends on the layout: the
            // number 7 goes in as text for a character key and as a number for an integer key.
            // Without a key column the number in the tuple is ignored.
            const int row = table->append(values);
            if (layout.key && layout.key->type != dbf::FieldType::Integer)
                table->setValue(row, u"idcarab", QString::number(key));
            else if (layout.key)
                table->setValue(row, u"idcarab", key);
        }
        // The rows are marked and stay in the file, so the upgrade still meets them.
        for (int row : deleted)
            table->setDeleted(row, true);
    }

    void writeCollez(bool withOrdine, int dataWidth)
    {
        // The date column must hold at least the 8 characters of "12/05/19"; the tests pass 8, 10
        // or 17, the last being today's width.
        std::vector<Field> fields{Field::character(QStringLiteral("taxon"), 60),
                                  Field::character(QStringLiteral("localita"), 40),
                                  Field::character(QStringLiteral("data"), dataWidth)};
        if (withOrdine)
            fields.push_back(Field::character(QStringLiteral("ordine"), 11));
        auto table = Table::create(data(QStringLiteral("collez.dbf")), fields);
        table->append({{QStringLiteral("taxon"), QStringLiteral("Carabus rossii")},
                       {QStringLiteral("localita"), QStringLiteral("Forlì")},
                       {QStringLiteral("data"), QStringLiteral("12/05/19")}});
        // This lot has no locality, which shows that an empty value stays empty when the table is
        // rewritten.
        table->append({{QStringLiteral("taxon"), QStringLiteral("Abax ater")},
                       {QStringLiteral("data"), QStringLiteral("1/6/2001")}});
    }

    void writeWorld(const QString& controlTribe, bool withKey = true)
    {
        std::vector<Field> fields{Field::character(QStringLiteral("famiglia"), 20),
                                  Field::character(QStringLiteral("tribu"), 18),
                                  Field::character(QStringLiteral("genere"), 20),
                                  Field::character(QStringLiteral("specie"), 20),
                                  Field::character(QStringLiteral("subsp"), 15),
                                  Field::character(QStringLiteral("taxa"), 45),
                                  Field::character(QStringLiteral("taxon"), 95),
                                  Field::character(QStringLiteral("posiz"), 6)};
        if (withKey)
            fields.push_back(Field::autoKey(QStringLiteral("idwcarab"), 2));
        auto table = Table::create(data(QStringLiteral("wcarabidae.dbf")), fields);
        table->append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                       {QStringLiteral("genere"), QStringLiteral("Carabus")},
                       {QStringLiteral("specie"), QStringLiteral("rossii")},
                       {QStringLiteral("taxa"), QStringLiteral("Carabus")},
                       {QStringLiteral("taxon"), QStringLiteral("rossii Dejean, 1826")}});
        // The control row comes last here and has its family filled in, unlike in the current
        // tables. The upgrade is expected to empty that family, as the test of the control row
        // checks.
        table->append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                       {QStringLiteral("tribu"), controlTribe}});
    }

    // A complete set for tests in which the old layout itself does not matter. The tribe of the
    // control row is empty, so the upgrade does not ask for a data update.
    void writeStandardSet()
    {
        writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()},
                          {2, QStringLiteral("Abax"), QStringLiteral("ater"), QString()}});
        writeCollez(true, 17);
        writeWorld(QString());
    }

    // Each call makes a new StructureUpgrade, so nothing is carried from one run to the next
    // except what is in the folder.
    void runUpgrade(data::UpgradeHooks hooks = {})
    {
        data::StructureUpgrade upgrade(app_.path(), std::move(hooks));
        upgrade.run();
    }

    // select() leaves out rows marked deleted, so positions in the result can differ from physical
    // ones. Values are trimmed and given as text, which is why keys are compared with strings. The
    // table is closed on return, before a further upgrade needs it.
    std::vector<QString> column(const QString& table, const QString& field) const
    {
        auto t = Table::open(data(table + QStringLiteral(".dbf")), OpenMode::ReadOnly);
        std::vector<QString> values;
        for (int row : t->select({}))
            values.push_back(t->value(row, field).toString().trimmed());
        return values;
    }

    // The reference points into the table's schema, so the table has to be kept open while it is
    // used.
    const Field& fieldOf(const Table& table, const QString& name) const
    {
        return table.schema().field(table.requireField(name));
    }

    testkit::TempDir app_;
};

TEST_F(UpgradeTest, MissingItalianKeyIsNumberedInPhysicalOrderAndDeletedRowsArePurged)
{
    // The zeros are placeholders, since this layout has no key column. Abax, at position 1, is
    // marked deleted, so Carabus gets key 1 and Nebria key 2, without a gap.
    writeItalian({.key = std::nullopt},
                 {{0, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()},
                  {0, QStringLiteral("Abax"), QStringLiteral("ater"), QString()},
                  {0, QStringLiteral("Nebria"), QStringLiteral("brevicollis"), QString()}},
                 {1});
    writeCollez(true, 17);
    writeWorld(QString());
    runUpgrade();

    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("idcarab")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("specie")),
              (std::vector<QString>{QStringLiteral("rossii"), QStringLiteral("brevicollis")}));
    // The notes lie in a separate memo file. They must follow their own row when the deleted one
    // between them goes.
    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("collnote")),
              (std::vector<QString>{QStringLiteral("nota di rossii"), QStringLiteral("nota di brevicollis")}));
    auto table = Table::open(data(QStringLiteral("carabidae.dbf")), OpenMode::ReadOnly);
    EXPECT_TRUE(fieldOf(*table, QStringLiteral("idcarab")).isAutoIncrement());
    // rowCount() also counts rows marked deleted, so 2 shows that the third row has left the file
    // and is not just hidden.
    EXPECT_EQ(table->rowCount(), 2);
}

TEST_F(UpgradeTest, TextKeyIsReplacedByNumericKey)
{
    // The old text keys 7 and 9 are not carried over: the rows are numbered from 1 in their
    // physical order.
    writeItalian({.key = Field::character(QStringLiteral("idcarab"), 6)},
                 {{7, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()},
                  {9, QStringLiteral("Abax"), QStringLiteral("ater"), QString()}});
    writeCollez(true, 17);
    writeWorld(QString());
    runUpgrade();
    auto table = Table::open(data(QStringLiteral("carabidae.dbf")), OpenMode::ReadOnly);
    EXPECT_EQ(fieldOf(*table, QStringLiteral("idcarab")).type, dbf::FieldType::Integer);
    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("idcarab")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(UpgradeTest, RepairRenumbersKeysAndCarriesDocumentLinksOver)
{
    // Four keys with gaps, the first row deleted and the last without a document. A renumbered key
    // such as 1 can therefore not be mistaken for an old one.
    writeItalian({}, {{10, QStringLiteral("Carabus"), QStringLiteral("rossii"), QStringLiteral("Documenti/a.pdf")},
                      {20, QStringLiteral("Abax"), QStringLiteral("ater"), QStringLiteral("Documenti/b.pdf")},
                      {30, QStringLiteral("Nebria"), QStringLiteral("brevicollis"), QStringLiteral("Documenti/a.pdf")},
                      {40, QStringLiteral("Licinus"), QStringLiteral("silphoides"), QString()}},
                 {0});
    writeCollez(true, 17);
    writeWorld(QString());
    runUpgrade(); // creates the attachment tables with links to keys 20 and 30
    // The first run keeps the numeric keys as they are. The deleted row 10 gets no link although
    // it has a path, and row 40 has none to link.
    ASSERT_EQ(column(QStringLiteral("pivot"), QStringLiteral("idrecord")),
              (std::vector<QString>{QStringLiteral("20"), QStringLiteral("30")}));
    {
        // A link to the deleted row's key must not end up on another taxon.
        auto pivot = Table::open(data(QStringLiteral("pivot.dbf")));
        pivot->append({{QStringLiteral("idrecord"), 10}, {QStringLiteral("iddocum"), 1}});
    }
    // The mere presence of this file asks for the repair; it is empty. The upgrade must remove it
    // afterwards, or the keys would be numbered again at each start.
    QFile repair(app_.file(QStringLiteral("Repair.txt")));
    ASSERT_TRUE(repair.open(QIODevice::WriteOnly));
    repair.close();

    runUpgrade();

    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("Repair.txt"))));
    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("idcarab")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Abax (was 20) is now 1 and Nebria (was 30) is now 2; each keeps its document.
    auto carabidae = Table::open(data(QStringLiteral("carabidae.dbf")), OpenMode::ReadOnly);
    auto pivot = Table::open(data(QStringLiteral("pivot.dbf")), OpenMode::ReadOnly);
    auto allegati = Table::open(data(QStringLiteral("allegati.dbf")), OpenMode::ReadOnly);
    // Links are followed through both tables, from pivot to the taxon by idrecord and to the
    // attachment by iddocum. Comparing species with paths keeps the check free of the numbers,
    // which the repair is meant to change.
    std::map<int, QString> documentOf;
    for (int row : allegati->select({}))
        documentOf[allegati->value(row, u"idallegato").toInt()] = allegati->value(row, u"documento").toString().trimmed();
    std::map<QString, QString> linked; // species -> document
    for (int row : pivot->select({})) {
        const int key = pivot->value(row, u"idrecord").toInt();
        for (int taxon : carabidae->select({}))
            if (carabidae->value(taxon, u"idcarab").toInt() == key)
                linked[carabidae->value(taxon, u"specie").toString().trimmed()] =
                    documentOf[pivot->value(row, u"iddocum").toInt()];
    }
    EXPECT_EQ(linked, (std::map<QString, QString>{{QStringLiteral("ater"), QStringLiteral("Documenti/b.pdf")},
                                                  {QStringLiteral("brevicollis"), QStringLiteral("Documenti/a.pdf")}}));
    // Three links went in and two remain: the one to key 10 was dropped with its row. The map
    // above could hide a surplus link that leads to no taxon, so the number is checked as well.
    EXPECT_EQ(pivot->select({}).size(), 2u);
}

TEST_F(UpgradeTest, ColumnsAreAddedAndNarrowOnesWidenedWithTheirData)
{
    struct Case {
        int taxonWidth;
        int expectedTaxonWidth;
    };
    // The target width is a minimum: 60 is raised to 65, while 80 stays, so that no text is cut
    // off.
    for (const Case& c : {Case{60, 65}, Case{80, 80}}) {
        SCOPED_TRACE(c.taxonWidth);
        // Both passes use one folder. The attachment tables made by the first pass must go too, or
        // the second would start from a folder that is already partly upgraded.
        for (const char* name : {"carabidae", "collez", "wcarabidae", "allegati", "pivot"})
            dbf::removeTableFiles(data(QLatin1String(name) + QStringLiteral(".dbf")));
        writeItalian({.taxonWidth = c.taxonWidth},
                     {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()}});
        writeCollez(false, 10);
        writeWorld(QString());
        runUpgrade();

        auto carabidae = Table::open(data(QStringLiteral("carabidae.dbf")), OpenMode::ReadOnly);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("taxon")).width, c.expectedTaxonWidth);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("subsp")).width, 21);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("famiglia")).width, 20);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("posiz")).width, 6);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("tribu")).width, 18);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("waiting")).width, 4);
        EXPECT_EQ(fieldOf(*carabidae, QStringLiteral("synonim")).type, dbf::FieldType::Logical);
        // The widened column must still hold its old text.
        EXPECT_EQ(carabidae->value(0, u"taxon").toString().trimmed(), QStringLiteral("rossii Linnaeus, 1758"));

        auto collez = Table::open(data(QStringLiteral("collez.dbf")), OpenMode::ReadOnly);
        EXPECT_EQ(fieldOf(*collez, QStringLiteral("data")).width, 17);
        EXPECT_EQ(fieldOf(*collez, QStringLiteral("posiz")).width, 6);
        EXPECT_EQ(fieldOf(*collez, QStringLiteral("ordine")).width, 11);
        // An added ordine is not left blank: each lot that was already there receives
        // "Coleoptera".
        EXPECT_EQ(column(QStringLiteral("collez"), QStringLiteral("ordine")),
                  (std::vector<QString>{QStringLiteral("Coleoptera"), QStringLiteral("Coleoptera")}));
        EXPECT_EQ(column(QStringLiteral("collez"), QStringLiteral("localita")),
                  (std::vector<QString>{QStringLiteral("Forlì"), QString()}));
        // Each lot numbered in its physical order, as an export of the collection names it.
        EXPECT_EQ(fieldOf(*collez, QStringLiteral("idcollez")).type, dbf::FieldType::Integer);
        EXPECT_EQ(collez->value(0, u"idcollez").toInt(), 1);
        EXPECT_EQ(collez->value(1, u"idcollez").toInt(), 2);

        auto world = Table::open(data(QStringLiteral("wcarabidae.dbf")), OpenMode::ReadOnly);
        EXPECT_EQ(fieldOf(*world, QStringLiteral("subsp")).width, 21);
        EXPECT_EQ(fieldOf(*world, QStringLiteral("waiting")).width, 4);
    }
}

TEST_F(UpgradeTest, DocumentPathsBecomeAttachmentsOncePerPathAndLinksOncePerTaxon)
{
    // The second path differs from the first by trailing blanks alone and must count as the same
    // document. Three taxa thus share two attachments: keys 1 and 2 link to attachment 1, key 3 to
    // attachment 2, and Licinus has no link.
    writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QStringLiteral("Documenti/a.pdf")},
                      {2, QStringLiteral("Abax"), QStringLiteral("ater"), QStringLiteral("Documenti/a.pdf  ")},
                      {3, QStringLiteral("Nebria"), QStringLiteral("brevicollis"), QStringLiteral("/home/x/b.jpg")},
                      {4, QStringLiteral("Licinus"), QStringLiteral("silphoides"), QString()}});
    writeCollez(true, 17);
    writeWorld(QString());
    runUpgrade();
    EXPECT_EQ(column(QStringLiteral("allegati"), QStringLiteral("documento")),
              (std::vector<QString>{QStringLiteral("Documenti/a.pdf"), QStringLiteral("/home/x/b.jpg")}));
    EXPECT_EQ(column(QStringLiteral("allegati"), QStringLiteral("idallegato")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("idrecord")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("iddocum")),
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));

    // Later runs add paths that are new, but links only in the run that made pivot.
    {
        auto carabidae = Table::open(data(QStringLiteral("carabidae.dbf")));
        // Row 3 is Licinus, which had no document so far. The new path becomes the third
        // attachment, but the links stay at 3 because pivot already exists.
        carabidae->setValue(3, u"docum", QStringLiteral("Documenti/c.pdf"));
    }
    runUpgrade();
    EXPECT_EQ(column(QStringLiteral("allegati"), QStringLiteral("documento")).size(), 3u);
    EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("idrecord")).size(), 3u);
}

TEST_F(UpgradeTest, LinksGoToTheFirstAttachmentWithThePathWhenAllegatiHoldsItTwice)
{
    writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QStringLiteral("Documenti/a.pdf")}});
    writeCollez(true, 17);
    writeWorld(QString());
    {
        // The table exists before the upgrade, with the same path twice, once with a leading
        // blank. The upgrade must not add a third entry, and of the two matches the first one gets
        // the link.
        auto allegati = data::createTable(QStringLiteral("allegati"), data(QStringLiteral("allegati.dbf")));
        allegati->append({{QStringLiteral("documento"), QStringLiteral("Documenti/a.pdf")}});
        allegati->append({{QStringLiteral("documento"), QStringLiteral(" Documenti/a.pdf")}});
    }
    runUpgrade();
    EXPECT_EQ(column(QStringLiteral("allegati"), QStringLiteral("idallegato")).size(), 2u);
    EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("iddocum")), (std::vector<QString>{QStringLiteral("1")}));
}

TEST_F(UpgradeTest, WorldControlRowDecidesOnTheDataUpdate)
{
    for (const QString& tribe : {QString(), QStringLiteral("NODUPL")}) {
        SCOPED_TRACE(tribe.toStdString());
        writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()}});
        writeCollez(true, 17);
        // The world table has no key column here, so this test also covers how its keys are added.
        writeWorld(tribe, false);
        bool updated = false;
        runUpgrade({.runDataUpdate = [&] { updated = true; }});
        // With "NODUPL" in the control row the update is called; with an empty tribe it is not.
        EXPECT_EQ(updated, !tribe.isEmpty());
        // The second entry is the control row. It was written with the family "Carabidae", and the
        // upgrade clears it in both passes.
        EXPECT_EQ(column(QStringLiteral("wcarabidae"), QStringLiteral("famiglia")),
                  (std::vector<QString>{QStringLiteral("Carabidae"), QString()}));
        // The keys of the world list begin at 2, unlike those of the Italian list, which begin at
        // 1.
        EXPECT_EQ(column(QStringLiteral("wcarabidae"), QStringLiteral("idwcarab")),
                  (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3")}));
        for (const char* name : {"carabidae", "collez", "wcarabidae", "allegati", "pivot"})
            dbf::removeTableFiles(data(QLatin1String(name) + QStringLiteral(".dbf")));
    }
}

// Maps each file's path to a hash of its contents, subfolders included. Comparing two such maps
// therefore reveals changed, added and removed files, but not new time stamps or empty folders.
std::map<QString, QByteArray> folderDigest(const QString& folder)
{
    std::map<QString, QByteArray> digest;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        digest[path] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return digest;
}

TEST_F(UpgradeTest, SecondRunChangesNothingAndRemovesBackups)
{
    // Key, widths, columns and document links all need work here, so the first run changes as much
    // as possible and the second has the most to leave alone.
    writeItalian({.key = std::nullopt, .taxonWidth = 50},
                 {{0, QStringLiteral("Carabus"), QStringLiteral("rossii"), QStringLiteral("Documenti/a.pdf")}});
    writeCollez(false, 8);
    writeWorld(QStringLiteral("NODUPL"), false);
    // Empty files are enough, as the upgrade is expected to remove these backups by name.
    for (const char* name : {"carabidae.bak", "carabidae.tbk", "wcarabidae.bak", "wcarabidae.tbk", "collez.bak"}) {
        QFile file(data(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
    }
    runUpgrade();
    for (const char* name : {"carabidae.bak", "carabidae.tbk", "wcarabidae.bak", "wcarabidae.tbk", "collez.bak"})
        EXPECT_FALSE(QFile::exists(data(QLatin1String(name)))) << name;

    // The digest is taken after the first run, so the second must leave each file identical byte
    // for byte, those in TEMP included.
    const auto before = folderDigest(app_.path());
    runUpgrade();
    EXPECT_EQ(folderDigest(app_.path()), before);
}

// Each lot of an old collez gets its own identifier once; a later start, and a
// lot that already has one, keep theirs; a lot marked deleted is left alone.
TEST_F(UpgradeTest, EveryLotGetsItsOwnIdentifierOnceAndKeepsIt)
{
    writeStandardSet();
    // The collection of the standard set is replaced by one with today's layout except for the
    // column uuid, so adding the identifiers is what is left to do on it.
    dbf::removeTableFiles(data(QStringLiteral("collez.dbf")));
    {
        // The layout of the version before, with its lot numbers.
        std::vector<Field> fields = data::collezLayout();
        std::erase_if(fields, [](const Field& field) { return field.name == QLatin1String("uuid"); });
        auto collez = Table::create(data(QStringLiteral("collez.dbf")), fields);
        for (int n = 0; n < 52; ++n)
            collez->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                            {QStringLiteral("taxon"), QStringLiteral("Abax ater")}});
        collez->setDeleted(5, true);
    }
    runUpgrade();
    // The second argument includes deleted rows, so an index in the result is a physical row and
    // row 5 can be found again. The values are not trimmed, so surplus blanks would fail the
    // pattern below.
    const auto identifiers = [&] {
        auto collez = Table::open(data(QStringLiteral("collez.dbf")), OpenMode::ReadOnly);
        std::vector<QString> all;
        for (int row : collez->select({}, true))
            all.push_back(collez->value(row, u"uuid").toString());
        return all;
    };
    const std::vector<QString> first = identifiers();
    ASSERT_EQ(first.size(), 52u);
    QSet<QString> distinct;
    // The form of a random UUID, version 4: lower case, no braces, a 4 at the start of the third
    // group and 8, 9, a or b at the start of the fourth. With 32 digits and 4 hyphens it fills the
    // width of 36 exactly.
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (size_t row = 0; row < first.size(); ++row) {
        if (row == 5) {
            EXPECT_TRUE(first[row].trimmed().isEmpty()); // the deleted lot
            continue;
        }
        EXPECT_TRUE(form.match(first[row]).hasMatch()) << row << ": " << qPrintable(first[row]);
        distinct.insert(first[row]);
    }
    // 52 lots less the deleted one, each with a value of its own.
    EXPECT_EQ(distinct.size(), 51);
    {
        auto collez = Table::open(data(QStringLiteral("collez.dbf")), OpenMode::ReadOnly);
        EXPECT_EQ(fieldOf(*collez, QStringLiteral("uuid")).width, 36);
    }

    const auto before = folderDigest(app_.path());
    runUpgrade(); // a second start changes none
    EXPECT_EQ(folderDigest(app_.path()), before);
    EXPECT_EQ(identifiers(), first);

    // A lot whose identifier was lost (an interrupted first start) gets one; the others keep theirs.
    {
        auto collez = Table::open(data(QStringLiteral("collez.dbf")));
        // Emptying the field by hand gives the state in which the column exists but one lot has no
        // identifier yet.
        collez->setValue(7, u"uuid", QString());
    }
    runUpgrade();
    const std::vector<QString> again = identifiers();
    for (size_t row = 0; row < first.size(); ++row)
        if (row != 7) {
            // Row 5 is compared as well, so the deleted lot must still be without an identifier.
            EXPECT_EQ(again[row], first[row]) << row;
        }
    EXPECT_TRUE(form.match(again[7]).hasMatch());
    // The lot gets a new identifier, which must not be one that any lot had before.
    EXPECT_FALSE(distinct.contains(again[7]));
}

TEST_F(UpgradeTest, FirstOrdineBeginningWithOrdineBecomesColeoptera)
{
    writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()},
                      {2, QStringLiteral("Abax"), QStringLiteral("ater"), QString()}});
    {
        auto table = Table::open(data(QStringLiteral("carabidae.dbf")));
        // Both rows begin with "Ordine", but the second is expected to keep its text: the
        // correction is for the first row and not for each match.
        table->setValue(0, u"ordine", QStringLiteral("Ordine"));
        table->setValue(1, u"ordine", QStringLiteral("Ordine X"));
    }
    writeCollez(true, 17);
    writeWorld(QString());
    runUpgrade();
    EXPECT_EQ(column(QStringLiteral("carabidae"), QStringLiteral("ordine")),
              (std::vector<QString>{QStringLiteral("Coleoptera"), QStringLiteral("Ordine X")}));
}

TEST_F(UpgradeTest, AddOnsRunInTheirOrderAndAFailureIsReported)
{
    writeStandardSet();
    // The files are created in the opposite order to the one in which they must run. They can be
    // empty, because the hook below stands in for running them.
    for (const char* name : {"AddOnCarabidae.app", "AddOnWCarabidae.app"}) {
        QFile file(app_.file(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
    }
    std::vector<QString> ran;
    std::vector<QString> failed;
    // The hook returns whether the add-on succeeded. The name is recorded first, so the size is 1
    // in the first call, which succeeds, and 2 in the second, which fails. The failure must be
    // reported for the second add-on alone.
    runUpgrade({.runAddOn = [&](const QString& program) {
                    ran.push_back(QFileInfo(program).fileName());
                    return ran.size() == 1;
                },
                .reportAddOnFailure = [&](const QString& program) { failed.push_back(QFileInfo(program).fileName()); }});
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("AddOnWCarabidae.app"), QStringLiteral("AddOnCarabidae.app")}));
    EXPECT_EQ(failed, (std::vector<QString>{QStringLiteral("AddOnCarabidae.app")}));
}

TEST_F(UpgradeTest, DamagedTableNamesItselfInTheError)
{
    writeStandardSet();
    QFile file(data(QStringLiteral("collez.dbf")));
    // ReadWrite keeps the contents, so that the file can then be cut down. The header of a dBase
    // table starts with a block of 32 bytes; at 20 bytes even that is incomplete.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(20);
    file.close();
    // runUpgrade() is not used here, because the object must outlive the exception to be asked
    // which table it was working on.
    data::StructureUpgrade upgrade(app_.path());
    EXPECT_THROW(upgrade.run(), dbf::TableError);
    EXPECT_EQ(upgrade.tableInUse(), QStringLiteral("collez"));
}

// The child half of the interrupted-upgrade test: runs one upgrade on the
// folder named in the environment and is killed somewhere in the middle.
TEST(UpgradeChild, RunUpgradeOnce)
{
    // In an ordinary run of all tests the variable is not set and the test is skipped. The
    // interrupted-upgrade test sets it for the child that it starts.
    const QString folder = qEnvironmentVariable("VARDELIO_UPGRADE_CHILD_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    data::StructureUpgrade(folder).run();
}

TEST_F(UpgradeTest, InterruptedUpgradeIsCompletedByTheNextRunWithoutLosingRows)
{
    constexpr int kRows = 3000;
    std::vector<std::tuple<int, QString, QString, QString>> rows;
    // The species carries the row number, which lets the check below find a lost, doubled or moved
    // row. Every 50th row has a document, 60 rows in all, spread over 7 different paths. The first
    // number is ignored, as the layout used has no key.
    for (int i = 0; i < kRows; ++i)
        rows.emplace_back(i + 100, QStringLiteral("Genus%1").arg(i % 97), QStringLiteral("species%1").arg(i),
                          i % 50 == 0 ? QStringLiteral("Documenti/d%1.pdf").arg(i % 7) : QString());
    // The fixed seed gives the same delays in each run of the test. Where the kill falls in the
    // upgrade still depends on the speed of the machine.
    QRandomGenerator random(20261222);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (const char* name : {"carabidae", "collez", "wcarabidae", "allegati", "pivot"})
            dbf::removeTableFiles(data(QLatin1String(name) + QStringLiteral(".dbf")));
        // Files left in TEMP by the round before could be taken for unfinished work on the new
        // tables, so they are removed along with the tables.
        QDir(app_.file(QStringLiteral("TEMP"))).removeRecursively();
        writeItalian({.key = std::nullopt, .taxonWidth = 40, .subspWidth = 10}, rows);
        writeCollez(false, 8);
        writeWorld(QString(), false);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VARDELIO_UPGRADE_CHILD_DIR"), app_.path());
        child.setProcessEnvironment(env);
        // The child is this test program again, limited by the filter to the one test that runs an
        // upgrade. It learns the folder through the environment.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UpgradeChild.*")});
        ASSERT_TRUE(child.waitForStarted());
        // The delay is between 30 and 279 milliseconds. If the child has finished by then, the run
        // below is simply a second start and must meet the same checks.
        QThread::msleep(30 + random.bounded(250));
        child.kill();
        // The child must be gone before the upgrade starts in this process, so that the two do not
        // work on the same files.
        child.waitForFinished();

        runUpgrade();
        const auto species = column(QStringLiteral("carabidae"), QStringLiteral("specie"));
        // A wrong number of rows stops the test here, before the loop uses the positions.
        ASSERT_EQ(int(species.size()), kRows);
        for (int i = 0; i < kRows; ++i)
            ASSERT_EQ(species[size_t(i)], QStringLiteral("species%1").arg(i));
        const auto keys = column(QStringLiteral("carabidae"), QStringLiteral("idcarab"));
        // The keys run from 1 to 3000 without a gap, whether the child had numbered none, some or
        // all of the rows.
        for (int i = 0; i < kRows; ++i)
            ASSERT_EQ(keys[size_t(i)], QString::number(i + 1));
        // 3000 / 50 = 60 links, one for each row with a document. More would mean that links made
        // before the kill were added a second time.
        EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("idrecord")).size(), size_t(kRows / 50));
        EXPECT_EQ(column(QStringLiteral("collez"), QStringLiteral("ordine")),
                  (std::vector<QString>{QStringLiteral("Coleoptera"), QStringLiteral("Coleoptera")}));
    }
}

} // namespace

namespace {

// Generated tables in every older layout at once: after one upgrade each
// table has today's layout, no row is lost and every document path is linked.
TEST(UpgradeOfGeneratedTables, OldLayoutsComeForwardWithEveryRowAndLink)
{
    testkit::TempDir app;
    QDir(app.path()).mkpath(QStringLiteral("Data"));
    data::generator::Options options;
    options.worldRows = 3000;
    options.italianRows = 800;
    options.lots = 500;
    options.seed = 7;
    // These options and those in the next line combine the older layouts, so that the steps of the
    // upgrade also have to work together and not just singly.
    options.noIdcarab = options.noIdwcarab = options.narrowFields = options.missingColumns = true;
    options.collezNoPosiz = options.collezNoOrdine = options.collezNoUuid = options.documWithoutAttachments = true;
    data::generator::generate(app.file(QStringLiteral("Data")), options);

    // The figures are taken before the upgrade, from the rows not marked deleted, because those
    // are the ones that must still be there afterwards.
    const auto italianBefore = dbf::Table::open(app.file(QStringLiteral("Data/carabidae.dbf")), dbf::OpenMode::ReadOnly);
    const int italianRows = int(italianBefore->select({}).size());
    int withDocument = 0;
    for (int row : italianBefore->select({}))
        withDocument += italianBefore->value(row, u"docum").toString().trimmed().isEmpty() ? 0 : 1;
    const QString firstTaxon = italianBefore->value(italianBefore->select({}).front(), u"taxon").toString().trimmed();
    // The variable lives until the end of the test, so the table is closed by hand to let the
    // upgrade replace the file.
    italianBefore->close();

    data::StructureUpgrade(app.path()).run();

    struct Expected {
        const char* table;
        int rows;
    };
    for (const Expected& expected : {Expected{"carabidae", italianRows}, Expected{"wcarabidae", options.worldRows},
                                     Expected{"collez", options.lots}}) {
        SCOPED_TRACE(expected.table);
        const QString name = QString::fromLatin1(expected.table);
        auto table = dbf::Table::open(app.file(QStringLiteral("Data/") + name + QStringLiteral(".dbf")), dbf::OpenMode::ReadOnly);
        EXPECT_EQ(int(table->select({}).size()), expected.rows);
        for (const dbf::Field& field : data::layoutOf(name)) {
            const int index = table->fieldIndex(field.name);
            if (index < 0)
                continue; // layouts may carry fields an old table never had and the upgrade does not add
            // Text columns may be wider than the layout asks for, as the upgrade does not narrow
            // them. Other types are not compared by width.
            if (field.type == dbf::FieldType::Char) {
                EXPECT_GE(table->schema().field(index).width, field.width) << field.name.toStdString();
            }
        }
        // The loop above passes over missing fields, so the columns that the upgrade is bound to
        // add are checked by name here.
        const QStringList added = name == QLatin1String("collez") ? QStringList{QStringLiteral("posiz"), QStringLiteral("ordine"),
                                                                                QStringLiteral("uuid")}
                                                                  : QStringList{QStringLiteral("waiting"), QStringLiteral("synonim")};
        for (const QString& field : added)
            EXPECT_GE(table->fieldIndex(field), 0) << field.toStdString();
    }
    auto italian = dbf::Table::open(app.file(QStringLiteral("Data/carabidae.dbf")), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(italian->value(italian->select({}).front(), u"taxon").toString().trimmed(), firstTaxon);
    // The keys were numbered from 1 in physical order, so the last row's key equals the number of
    // rows.
    EXPECT_EQ(italian->value(italian->select({}).back(), u"idcarab").toInt(), italianRows);
    auto pivot = dbf::Table::open(app.file(QStringLiteral("Data/pivot.dbf")), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(int(pivot->select({}).size()), withDocument);
    // Without any document the comparison before this would hold as 0 = 0 and prove nothing.
    EXPECT_GT(withDocument, 0);
    auto collez = dbf::Table::open(app.file(QStringLiteral("Data/collez.dbf")), dbf::OpenMode::ReadOnly);
    EXPECT_EQ(collez->schema().field(collez->requireField(u"data")).width, 17);
    QSet<QString> identifiers;
    for (int row : collez->select({})) {
        ASSERT_FALSE(collez->value(row, u"ordine").toString().trimmed().isEmpty());
        identifiers.insert(collez->value(row, u"uuid").toString().trimmed());
    }
    // An identifier used twice would make the set smaller. A single blank one would still count as
    // a distinct value, hence the separate check after this.
    EXPECT_EQ(identifiers.size(), options.lots);
    EXPECT_FALSE(identifiers.contains(QString()));
}

// A run killed after the Italian keys were numbered anew but before the
// rewritten links took pivot's place leaves them in TEMP: the next run,
// which finds the keys in place, must still put them into Data.
TEST_F(UpgradeTest, RewrittenLinksLeftByAnInterruptedRunAreInstalled)
{
    // The run may have stopped while the old pivot was still in Data or when it had already gone.
    // The rewritten table must be installed in both cases.
    for (const bool pivotStillThere : {true, false}) {
        SCOPED_TRACE(pivotStillThere);
        for (const char* name : {"carabidae", "collez", "wcarabidae", "allegati", "pivot"})
            dbf::removeTableFiles(data(QLatin1String(name) + QStringLiteral(".dbf")));
        QDir(app_.file(QStringLiteral("TEMP"))).removeRecursively();
        // The keys are already 1 and 2, so the upgrade has no reason to number them again. Abax
        // has a path: if pivot were built anew from docum, it would hold that one link, not the
        // two expected below.
        writeItalian({}, {{1, QStringLiteral("Carabus"), QStringLiteral("rossii"), QString()},
                          {2, QStringLiteral("Abax"), QStringLiteral("ater"), QStringLiteral("Documenti/b.pdf")}});
        writeCollez(true, 17);
        writeWorld(QString());
        {
            auto allegati = data::createTable(QStringLiteral("allegati"), data(QStringLiteral("allegati.dbf")));
            allegati->append({{QStringLiteral("documento"), QStringLiteral("Documenti/a.pdf")}});
            allegati->append({{QStringLiteral("documento"), QStringLiteral("Documenti/b.pdf")}});
            if (pivotStillThere) {
                auto stale = data::createTable(QStringLiteral("pivot"), data(QStringLiteral("pivot.dbf")));
                // These keys date from before the renumbering and match no taxon now, so a pivot
                // that still holds them was not replaced.
                stale->append({{QStringLiteral("idrecord"), 20}, {QStringLiteral("iddocum"), 2}});
                stale->append({{QStringLiteral("idrecord"), 30}, {QStringLiteral("iddocum"), 1}});
            }
            QDir(app_.path()).mkpath(QStringLiteral("TEMP"));
            auto rewritten = data::createTable(QStringLiteral("pivot"), app_.file(QStringLiteral("TEMP/pivot_rekey.dbf")));
            // The links are stored as 2, then 1. Finding them in this order in Data shows that
            // this very table was installed and not one made from the rows of carabidae.
            rewritten->append({{QStringLiteral("idrecord"), 2}, {QStringLiteral("iddocum"), 2}});
            rewritten->append({{QStringLiteral("idrecord"), 1}, {QStringLiteral("iddocum"), 1}});
        }

        runUpgrade();

        EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("idrecord")),
                  (std::vector<QString>{QStringLiteral("2"), QStringLiteral("1")}));
        EXPECT_EQ(column(QStringLiteral("pivot"), QStringLiteral("iddocum")),
                  (std::vector<QString>{QStringLiteral("2"), QStringLiteral("1")}));
        // Once installed, the file must leave TEMP, or a later start would find it there and could
        // put old links over newer ones.
        EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("TEMP/pivot_rekey.dbf"))));
    }
}

} // namespace
