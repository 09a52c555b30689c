/*
 * Runs the data update on folders filled by the fixture, then reads back the rows, the notes, the
 * packages left and the copies in Backup. Two tests go through the structure upgrade, which
 * decides whether the update is called at all; the others mark the folder as done and call the
 * update directly. The folder is filled first, marked next and run last, because a run acts on the
 * files it finds. Row 0 of a checklist is a control row that carries the log in its collnote memo,
 * so the taxa start at row 1. The last tests stop the update midway, make disk calls fail or run
 * it again on finished data, and then check that the tables are whole or unchanged.
 */
#include "update_fixture.h"

#include "data/opentables.h"
#include "data/update/dataupdate.h"
#include "data/upgrade/structureupgrade.h"
#include "testkit/diskfaults.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using updatetest::AppFolder;
using updatetest::Taxon;

// A fixed day keeps the dated heading of the log predictable: 14 March 2026 has to come out as
// "14/03/26" in the notes checked below.
const QDate kToday(2026, 3, 14);

// Goes straight to the update, without the structure upgrade that checks the mark. The hooks are
// empty unless a test passes some; the interruption test uses them to throw from a progress
// message.
void runUpdate(const AppFolder& app, data::DataUpdateHooks hooks = {})
{
    data::DataUpdate(app.path(), kToday, std::move(hooks)).run();
}

// The start as the structure upgrade makes it: the update only once "NODUPL" is there.
void runStart(const AppFolder& app)
{
    data::UpgradeHooks hooks;
    // The upgrade calls this from inside run(), so holding the folder by reference is enough: app
    // outlives the call. Whether the hook is called at all is what the test without the mark looks
    // at.
    hooks.runDataUpdate = [&app] { runUpdate(app); };
    data::StructureUpgrade(app.path(), hooks).run();
}

// A folder with one package of each kind and a world-changes package.
void preparePackages(const AppFolder& app)
{
    app.addItalian({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}}});
    // Rossii is in both lists; auratus stands here twice, as a species and as its nominotypical
    // subspecies. The deletion entry below has an empty subspecies, so only the first of the two
    // may go.
    app.addWorld({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}},
                  {QStringLiteral("Carabus"), {}, QStringLiteral("auratus"), {}},
                  {QStringLiteral("Carabus"), {}, QStringLiteral("auratus"), QStringLiteral("auratus")}});
    // The values of a taxon run genus, subgenus, species, subspecies, held flag, family. The
    // author is not given, and the rows come back with "Dejean, 1826".
    app.writeFamilyPackage(QStringLiteral("Cerambycidae"),
                           {{QStringLiteral("Cerambyx"), {}, QStringLiteral("cerdo"), {}, false,
                             QStringLiteral("Cerambycidae")}});
    app.writeFamilyPackage(QStringLiteral("Anthicidae"),
                           {{QStringLiteral("Anthicus"), {}, QStringLiteral("antherinus"), {}, false,
                             QStringLiteral("Anthicidae")}});
    // The last value of an entry is the action: "da eliminare" takes the taxon out, "inserire"
    // adds it. Here the fifth value is the author, not the held flag as in the taxon lists above.
    app.writeChanges({{QStringLiteral("Carabus"), {}, QStringLiteral("auratus"), {}, {}, QStringLiteral("da eliminare")},
                      {QStringLiteral("Cychrus"), QStringLiteral("Cychrus"), QStringLiteral("italicus"), {},
                       QStringLiteral("Bonelli, 1810"), QStringLiteral("inserire")}});
}

// Names the package files still in the data folder, in the order of the list below. After
// preparePackages the full count is 5: a .dbf and a .fpt for each of the two families, plus
// Addnew2.dbf. An empty list means that every package was used up.
QStringList packagesLeft(const AppFolder& app)
{
    QStringList left;
    for (const char* name : {"Cerambycidae.dbf", "Cerambycidae.fpt", "Anthicidae.dbf", "Anthicidae.fpt", "Addnew2.dbf"})
        if (QFileInfo::exists(app.data(QString::fromLatin1(name))))
            left << QString::fromLatin1(name);
    return left;
}

TEST(DataUpdate, WithoutTheMarkNothingIsAppliedAndEveryPackageStays)
{
    // One value is empty and the other is one letter short of "NODUPL", so a mark that merely
    // begins like the right one must not let the update through.
    for (const QString& tribe : {QString(), QStringLiteral("NODUP")}) {
        AppFolder app;
        preparePackages(app);
        app.markDone(tribe);
        // Taken after markDone, so that writing the mark does not itself count as a change.
        const testkit::Files before = testkit::filesIn(app.data({}));
        runStart(app);
        const testkit::Files after = testkit::filesIn(app.data({}));
        EXPECT_EQ(packagesLeft(app).size(), 5);
        // The structure upgrade does run here, so equal bytes also hold it to leaving both
        // checklists, their memo files and the world changes as they were.
        for (const QString& name : {QStringLiteral("carabidae.dbf"), QStringLiteral("wcarabidae.dbf"),
                                    QStringLiteral("carabidae.fpt"), QStringLiteral("wcarabidae.fpt"),
                                    QStringLiteral("Addnew2.dbf")})
            EXPECT_EQ(before.value(name), after.value(name)) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(app.backup(QStringLiteral("Cerambycidae.dbf"))));
    }
}

TEST(DataUpdate, AppliesThePackagesOnceAndLogsWhatTheWorldChangesDid)
{
    AppFolder app;
    preparePackages(app);
    app.markDone();
    runStart(app);

    EXPECT_TRUE(packagesLeft(app).isEmpty()) << packagesLeft(app).join(u' ').toStdString();
    // A package that was applied moves out of the data folder but is kept in Backup. One .dbf and
    // one .fpt are looked up, since both halves of a package have to be kept.
    EXPECT_TRUE(QFileInfo::exists(app.backup(QStringLiteral("Cerambycidae.dbf"))));
    EXPECT_TRUE(QFileInfo::exists(app.backup(QStringLiteral("Anthicidae.fpt"))));
    const QStringList italian = app.rows("carabidae");
    // A row reads as taxa, taxon and "H" or "-" for held or not, joined by bars. Taxa that come
    // from a package arrive as not held.
    EXPECT_TRUE(italian.contains(QStringLiteral("Cerambyx|cerdo Dejean, 1826|-")));
    EXPECT_TRUE(italian.contains(QStringLiteral("Anthicus|antherinus Dejean, 1826|-")));
    const QStringList world = app.rows("wcarabidae");
    // The Anthicidae reach the world list through the Italian one (step 6), the Cerambycidae directly.
    EXPECT_EQ(world.filter(QStringLiteral("Cerambyx")).size(), 1);
    // Exactly one row each: a family that came in by both routes would show up twice here.
    EXPECT_EQ(world.filter(QStringLiteral("Anthicus")).size(), 1);
    // The deletion names a species: its nominotypical subspecies stays.
    EXPECT_FALSE(world.contains(QStringLiteral("Carabus|auratus Dejean, 1826|-")));
    EXPECT_TRUE(world.contains(QStringLiteral("Carabus|auratus auratus Dejean, 1826|-")));
    // An inserted taxon with a subgenus: a blank before the bracket, one blank between the names.
    EXPECT_TRUE(world.contains(QStringLiteral("Cychrus (Cychrus)|italicus Bonelli, 1810|-")));

    const QString worldNotes = app.notes("wcarabidae");
    // The version note has to open the memo, followed by the heading dated with kToday. Lines in
    // the memo end with a carriage return alone.
    EXPECT_TRUE(worldNotes.startsWith(QStringLiteral("#Aggiornamento v.1.5.0 effettuato#\r-------- 14/03/26 ------")));
    // These lines are looked up one by one, so their presence is checked but not their order.
    for (const char* line : {"Eliminato Carabus auratus Dejean, 1826\r", "Aggiunto Cychrus (Cychrus) italicus Bonelli, 1810\r",
                             "Non sono stati rilevati duplicati nella checklist \r", "Aggiornamento #Addnew2# completato\r",
                             "#Correzioni su subfam effettuate#"})
        EXPECT_TRUE(worldNotes.contains(QString::fromLatin1(line))) << line;
    const QString italianNotes = app.notes("carabidae");
    // The deletion entry names Carabus auratus, which the Italian list does not hold, and its log
    // is expected to say that nothing had to change.
    EXPECT_TRUE(italianNotes.contains(QStringLiteral("Nessuna variazione necessaria\r\rAggiornamento #Addnew2# effettuato\r")));
    // The 1.6.10 note has to be the very last text of the Italian memo, so a step that logs
    // anything after it fails here.
    EXPECT_TRUE(italianNotes.endsWith(QStringLiteral("\r#Aggiornamento v.1.6.10 effettuato#")));

    // A second start changes no row and rewrites no table.
    const testkit::Files before = testkit::filesIn(app.data({}));
    // The names are compared as well as the bytes: the loop goes over the earlier files only and
    // would not notice a file that the second start added.
    runStart(app);
    const testkit::Files after = testkit::filesIn(app.data({}));
    EXPECT_EQ(testkit::namesOf(before), testkit::namesOf(after));
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(it.value(), after.value(it.key())) << it.key().toStdString();
}

TEST(DataUpdate, AFamilyAlreadyPresentIsDeletedWithoutACopy)
{
    AppFolder app;
    // Presence is judged by family, not by species: the list has only scopolii and the package
    // brings cerdo, yet the package counts as already applied and cerdo must not come in.
    app.addItalian({{QStringLiteral("Cerambyx"), {}, QStringLiteral("scopolii"), {}, false, QStringLiteral("Cerambycidae")}});
    app.writeFamilyPackage(QStringLiteral("Cerambycidae"),
                           {{QStringLiteral("Cerambyx"), {}, QStringLiteral("cerdo"), {}, false,
                             QStringLiteral("Cerambycidae")}});
    // This package is named after an order and its taxon belongs to the family Aeshnidae, so it
    // covers the case where the package name is not the family of its rows.
    app.writeFamilyPackage(QStringLiteral("odonata"), {{QStringLiteral("Aeshna"), {}, QStringLiteral("cyanea"), {}, false,
                                                        QStringLiteral("Aeshnidae")}},
                           QStringLiteral("Odonata"));
    app.markDone();
    runUpdate(app);
    EXPECT_TRUE(packagesLeft(app).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(app.backup(QStringLiteral("Cerambycidae.dbf"))));
    EXPECT_FALSE(QFileInfo::exists(app.backup(QStringLiteral("Cerambycidae.fpt"))));
    // The rows are joined into one text so that cerdo is found wherever it might appear in a row.
    EXPECT_FALSE(app.rows("carabidae").join(u' ').contains(QStringLiteral("cerdo")));
    // The order package, absent from the list, is applied and kept in Backup.
    EXPECT_TRUE(app.rows("carabidae").contains(QStringLiteral("Aeshna|cyanea Dejean, 1826|-")));
    EXPECT_TRUE(QFileInfo::exists(app.backup(QStringLiteral("odonata.dbf"))));
}

TEST(DataUpdate, APackageWithoutItsMemoFileIsLeftAlone)
{
    AppFolder app;
    app.writeFamilyPackage(QStringLiteral("Anthicidae"), {{QStringLiteral("Anthicus"), {}, QStringLiteral("antherinus"), {},
                                                           false, QStringLiteral("Anthicidae")}});
    // Only half of the package is left. The update must neither add its row nor delete the .dbf,
    // so the package stays as it is in the data folder.
    QFile::remove(app.data(QStringLiteral("Anthicidae.fpt")));
    app.markDone();
    runUpdate(app);
    EXPECT_TRUE(QFileInfo::exists(app.data(QStringLiteral("Anthicidae.dbf"))));
    EXPECT_FALSE(app.rows("carabidae").join(u' ').contains(QStringLiteral("Anthicus")));
}

// Of two equal rows the repeat goes, unless it is held: then the row before it goes.
TEST(DataUpdate, TheDuplicateCheckKeepsTheHeldRow)
{
    // The two rows carry the same name and differ only in the held flag, so the letter at the end
    // of the kept row tells which one survived. With neither held, both would read the same and
    // only the count of one is checked.
    struct Case {
        bool firstHeld, secondHeld;
        const char* kept;
    } cases[] = {{false, true, "Carabus|rossii Dejean, 1826|H"},
                 {true, false, "Carabus|rossii Dejean, 1826|H"},
                 {false, false, "Carabus|rossii Dejean, 1826|-"}};
    for (const Case& c : cases) {
        AppFolder app;
        app.addWorld({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}, c.firstHeld},
                      {QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}, c.secondHeld}});
        // The world-changes package has no entries, so nothing in it deletes or inserts a taxon
        // and a missing row can be put down to the duplicate check.
        app.writeChanges({});
        app.markDone();
        runUpdate(app);
        const QStringList world = app.rows("wcarabidae");
        // The comparison is with a list of one, so it fails both when the two rows stay and when
        // both go.
        EXPECT_EQ(world.filter(QStringLiteral("rossii")), QStringList{QString::fromLatin1(c.kept)});
        EXPECT_TRUE(app.notes("wcarabidae").contains(QStringLiteral("Sono stati eliminati 1 duplicati.\r")));
    }
}

// The row that goes hands what it holds of the collection to the row that
// stays, when that one holds none; a row that stays with data of its own keeps it.
TEST(DataUpdate, TheDuplicateCheckMovesTheCollectionDataOfTheRowThatGoes)
{
    // What a row holds of the collection, as stored in in_coll, numero, posiz and collnote. Empty
    // strings mean that the row has nothing in that field.
    struct Lot {
        bool held;
        const char* count;
        const char* box;
        const char* notes;
    };
    // In the first case the second row goes and its count, box and notes land in the first, which
    // stays not held. In the second and third cases the second row is held, so the first goes; the
    // row that stays already has the count 1, so "vecchia nota" or the 3 in box A1 is not merged
    // into it. In the last case the second row goes and has nothing to hand over.
    struct Case {
        const char* name;
        Lot first, second;
        const char* kept; // in_coll|numero|posiz|collnote of the row left
        bool moved;
    } cases[] = {
        {"repeat with a box and notes, not held", {false, "", "", ""}, {false, "2", "B12", "sotto corteccia"},
         "-|2|B12|sotto corteccia", true},
        {"held repeat, first row with notes only", {false, "", "", "vecchia nota"}, {true, "1", "", ""},
         "H|1||", false},
        {"both held: the row that stays keeps its own", {true, "3", "A1", "prima"}, {true, "1", "", ""},
         "H|1||", false},
        {"first row held, repeat with nothing", {true, "3", "A1", "prima"}, {false, "", "", ""},
         "H|3|A1|prima", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolder app;
        app.addWorld({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}, c.first.held},
                      {QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}, c.second.held}});
        {
            // The block closes the table again before the update opens the same file. The rows
            // have to exist already, as setValues fills fields of rows 1 and 2, just after the
            // control row.
            auto world = app.open("wcarabidae");
            for (const auto& [row, lot] : {std::pair{1, c.first}, std::pair{2, c.second}})
                world->setValues(row, {{QStringLiteral("numero"), QString::fromUtf8(lot.count)},
                                       {QStringLiteral("posiz"), QString::fromUtf8(lot.box)},
                                       {QStringLiteral("collnote"), QString::fromUtf8(lot.notes)}});
        }
        app.writeChanges({});
        app.markDone();
        runUpdate(app);
        auto world = app.open("wcarabidae");
        QStringList kept;
        // A row that goes is only marked as deleted and may still be in the file, so it is skipped
        // by its mark. Starting from 1 leaves out the control row, whose collnote is the log and
        // not a collection note.
        for (int row = 1; row < world->rowCount(); ++row)
            if (!world->isDeleted(row))
                kept << (world->value(row, u"in_coll").toBool() ? QStringLiteral("H") : QStringLiteral("-")) + u'|'
                            + world->value(row, u"numero").toString().trimmed() + u'|'
                            + world->value(row, u"posiz").toString().trimmed() + u'|'
                            + world->memoText(row, world->requireField(u"collnote"));
        EXPECT_EQ(kept, QStringList{QString::fromUtf8(c.kept)});
        const QString log = world->memoText(0, world->requireField(u"collnote"));
        // The two literals join into one text, so the transfer line must stand directly before the
        // count of duplicates. Comparing with moved also fails a case where data was reported as
        // transferred but should have stayed.
        EXPECT_EQ(log.contains(QStringLiteral("Dati di collezione trasferiti a Carabus rossii Dejean, 1826\r"
                                              "Sono stati eliminati 1 duplicati.\r")),
                  c.moved);
        EXPECT_TRUE(log.contains(QStringLiteral("Sono stati eliminati 1 duplicati.\r")));
    }
}

TEST(DataUpdate, ShowsItsStepsInOrder)
{
    AppFolder app;
    preparePackages(app);
    app.markDone();
    // Made here rather than through runUpdate, because the list of messages is read from the
    // object after the run.
    data::DataUpdate update(app.path(), kToday);
    update.run();
    // Cerambycidae comes before Anthicidae, so the packages are not taken in alphabetical order.
    // Only the Anthicidae have a step of their own for the world list. The whole list is compared:
    // a message added, dropped or moved in the update has to be changed here too.
    const QStringList expected{QStringLiteral("Aggiungo Cerambycidae"),
                               QStringLiteral("Aggiungo Anthicidae"),
                               QStringLiteral("Correzioni sui dati..."),
                               QStringLiteral("Aggiungo Anthicidae alla checklist mondiale..."),
                               QStringLiteral("Update 20241010"),
                               QStringLiteral("Aggiornamento della checklist mondiale in corso..."),
                               QStringLiteral("Controllo ed eliminazione duplicati..."),
                               QStringLiteral("Lista mondiale aggiornata!"),
                               QStringLiteral("Aggiornamento alla checklist italiana di dicembre 2024...")};
    EXPECT_EQ(update.progressShown(), expected);
}

// A stop at any step, or a disk failing at any write, sync or rename, leaves
// the tables and the packages either as they were or fully updated; the next
// start then finishes the work.
TEST(DataUpdate, AnInterruptionLeavesTheTablesWholeAndTheNextStartFinishes)
{
    // One folder is updated without trouble to learn the right result. Its files are saved before
    // that run, so the same start can be put back in the other folder for each interruption.
    AppFolder reference;
    preparePackages(reference);
    reference.markDone();
    const testkit::Files original = testkit::filesIn(reference.data({}));
    runUpdate(reference);
    const QStringList updatedItalian = reference.rows("carabidae");
    const QStringList updatedWorld = reference.rows("wcarabidae");

    AppFolder app;
    // Clearing the folder first matters: files a broken run left behind would otherwise survive
    // into the next round, as putFiles only adds the saved ones.
    const auto prepare = [&] {
        QDir(app.data({})).removeRecursively();
        testkit::putFiles(app.data({}), original);
    };
    const auto checkWholeThenFinish = [&] {
        // The Italian rows decide which of the two allowed states the folder is in, and everything
        // else must then agree with it. With the old Italian rows, the world table must equal its
        // saved bytes and all 5 package files must be there; with the new ones, the world rows
        // must be the updated ones and no package may be left. A mix of old and new fails in
        // either branch.
        const bool untouched = app.rows("carabidae") != updatedItalian;
        if (untouched) {
            EXPECT_EQ(packagesLeft(app).size(), 5);
            EXPECT_EQ(testkit::filesIn(app.data({})).value(QStringLiteral("wcarabidae.dbf")),
                      original.value(QStringLiteral("wcarabidae.dbf")));
        } else {
            EXPECT_EQ(app.rows("wcarabidae"), updatedWorld);
            EXPECT_TRUE(packagesLeft(app).isEmpty());
        }
        // Runs without hooks, so nothing stops it. It has to finish the work from the old state
        // and leave the rows alone if they were already updated.
        runUpdate(app);
        EXPECT_EQ(app.rows("carabidae"), updatedItalian);
        EXPECT_EQ(app.rows("wcarabidae"), updatedWorld);
        EXPECT_TRUE(packagesLeft(app).isEmpty());
    };

    // These texts must match the progress messages letter by letter: one that is never shown would
    // not throw, and the EXPECT_THROW below would fail. They fall while packages are added,
    // between the two lists, in the duplicate check and at the last step.
    const QStringList stops{QStringLiteral("Aggiungo Anthicidae"), QStringLiteral("Update 20241010"),
                            QStringLiteral("Controllo ed eliminazione duplicati..."),
                            QStringLiteral("Aggiornamento alla checklist italiana di dicembre 2024...")};
    for (const QString& stop : stops) {
        SCOPED_TRACE(stop.toStdString());
        prepare();
        data::DataUpdateHooks hooks;
        // Throwing from the progress message breaks the update off at that step. The exception has
        // to come out of run() rather than be swallowed there, as the EXPECT_THROW checks.
        hooks.showProgress = [&stop](const QString& text) {
            if (text == stop)
                throw std::runtime_error("fermato");
        };
        EXPECT_THROW(runUpdate(app, hooks), std::runtime_error);
        checkWholeThenFinish();
    }

    // The check takes no notice of which call failed or which exception came with it: after a disk
    // failure the folder has to meet the same two-state rule as after a stop.
    testkit::failEachCall(prepare, [&] { runUpdate(app); },
                          [&](const testkit::DiskFailure&, std::exception_ptr) { checkWholeThenFinish(); });
}

// The corrections of every start, told apart from the stored bytes: each row
// that needs one gets it, the rows that only look close stay as they are.
TEST(DataUpdate, TheCorrectionsOfEveryStartFindEachRowThatNeedsOne)
{
    AppFolder app;
    // The first row lacks the brackets around the subgenus. The subspecies made of two blanks
    // counts as none, and the one with a leading blank is already in its taxon, so it must not be
    // added again. Where it is missing it goes after the species: "auratus Linnaeus, 1761" with
    // lotharingus gives "auratus lotharingus Linnaeus, 1761". The accented name covers text whose
    // stored bytes depend on the encoding.
    struct World {
        const char* taxa;
        const char* subgenus;
        const char* subspecies;
        const char* taxon;
        const char* expected; // taxa|taxon afterwards
    } world[] = {
        {"Carabus Procerus", "Procerus", "", "gigas Creutzer, 1799", "Carabus (Procerus)|gigas Creutzer, 1799"},
        {"Carabus (Procerus)", "Procerus", "", "gigas Creutzer, 1799", "Carabus (Procerus)|gigas Creutzer, 1799"},
        {"Carabus", "", "  ", "auratus Linnaeus, 1761", "Carabus|auratus Linnaeus, 1761"},
        {"Carabus", "", "lotharingus", "auratus Linnaeus, 1761", "Carabus|auratus lotharingus Linnaeus, 1761"},
        {"Carabus", "", " lotharingus", "auratus lotharingus Linnaeus, 1761",
         "Carabus|auratus lotharingus Linnaeus, 1761"},
        {"Carabus", "", "città", "auratus Linnaeus, 1761", "Carabus|auratus città Linnaeus, 1761"},
    };
    {
        auto table = app.open("wcarabidae");
        // The species is the first word of the taxon, so "gigas Creutzer, 1799" gives gigas. The
        // author field is Linnaeus in every row, yet gigas is expected to keep Creutzer: a taxon
        // without a missing subspecies is not composed anew.
        for (const World& row : world)
            table->append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                           {QStringLiteral("subgen"), QString::fromUtf8(row.subgenus)},
                           {QStringLiteral("specie"), QString::fromUtf8(row.taxon).section(u' ', 0, 0)},
                           {QStringLiteral("subsp"), QString::fromUtf8(row.subspecies)},
                           {QStringLiteral("autore"), QStringLiteral("Linnaeus, 1761")},
                           {QStringLiteral("taxa"), QString::fromUtf8(row.taxa)},
                           {QStringLiteral("taxon"), QString::fromUtf8(row.taxon)}});
    }
    // The first row is right and each of the others tests one field. An empty phylum, "Insect" and
    // "Coleptera" are corrected and an empty area becomes "I", but an area "E" and the order
    // Odonata are valid values and stay.
    struct Italian {
        const char* phylum;
        const char* classe;
        const char* order;
        const char* area;
        const char* expected; // phylum|classe|ordine|area afterwards
    } italian[] = {
        {"Arthropoda", "Insecta", "Coleoptera", "I", "Arthropoda|Insecta|Coleoptera|I"},
        {"", "Insecta", "Coleoptera", "I", "Arthropoda|Insecta|Coleoptera|I"},
        {"Arthropoda", "Insect", "Coleoptera", "E", "Arthropoda|Insecta|Coleoptera|E"},
        {"Arthropoda", "Insecta", "Coleptera", "I", "Arthropoda|Insecta|Coleoptera|I"},
        {"Arthropoda", "Insecta", "Odonata", "", "Arthropoda|Insecta|Odonata|I"},
    };
    {
        auto table = app.open("carabidae");
        for (const Italian& row : italian)
            table->append({{QStringLiteral("phylum"), QString::fromUtf8(row.phylum)},
                           {QStringLiteral("classe"), QString::fromUtf8(row.classe)},
                           {QStringLiteral("ordine"), QString::fromUtf8(row.order)},
                           {QStringLiteral("area"), QString::fromUtf8(row.area)},
                           {QStringLiteral("genere"), QStringLiteral("Carabus")}});
    }
    app.markDone();
    runUpdate(app);

    // Leaves out the control row, so that entry i belongs to case i. The size is asserted before
    // the loop because the loop indexes the list by the number of cases.
    const QStringList worldRows = app.rows("wcarabidae").mid(1);
    ASSERT_EQ(worldRows.size(), int(std::size(world)));
    for (size_t i = 0; i < std::size(world); ++i)
        EXPECT_EQ(worldRows[int(i)], QString::fromUtf8(world[i].expected) + QStringLiteral("|-")) << i;
    auto table = app.open("carabidae");
    for (size_t i = 0; i < std::size(italian); ++i) {
        // The fields are read straight from the table, since rows() gives only taxa, taxon and the
        // held letter. Case i sits in row i + 1, after the control row.
        QStringList values;
        for (const char* field : {"phylum", "classe", "ordine", "area"})
            values << table->value(int(i) + 1, QString::fromLatin1(field)).toString().trimmed();
        EXPECT_EQ(values.join(u'|'), QString::fromUtf8(italian[i].expected)) << i;
    }
    // Closes the table, so this handle does not keep the file open while the next update runs.
    table.reset();

    // The corrected values must not look wrong to the same corrections: a second run that still
    // found something to change would rewrite the tables at every start.
    data::DataUpdate again(app.path(), kToday);
    again.run();
    EXPECT_FALSE(again.changedData());
}

// The usual start: every note is there and no package; the update reads the
// tables where the start holds them open, shows nothing, and copies or writes
// nothing. With work, the checklists it replaced are opened anew for the next step.
TEST(DataUpdate, WithNothingToDoItCopiesAndWritesNothingAndLeavesTheTablesOpen)
{
    AppFolder app;
    app.addWorld({{QStringLiteral("Carabus"), {}, QStringLiteral("rossii"), {}}});
    app.markDone();
    {
        data::OpenTables tables(app.path());
        // There is no package here, but the notes are still missing, so this run has work to do
        // and replaces the table that the caller could be holding open.
        data::DataUpdate first(app.path(), kToday);
        first.run(&tables);
        EXPECT_TRUE(first.changedData()); // the notes of the first start
        // A handle left open here would still show the table from before the update. It has to be
        // closed, so that the get() below opens the new file and finds the note.
        EXPECT_FALSE(tables.isOpen(QStringLiteral("wcarabidae")));
        EXPECT_TRUE(tables.get(QStringLiteral("wcarabidae"))
                        .memoText(0, tables.get(QStringLiteral("wcarabidae")).requireField(u"collnote"))
                        .contains(QLatin1String(data::DataUpdate::kWorldUpdateNote)));
    }
    EXPECT_EQ(QDir(app.temp()).entryList(QDir::Files), QStringList());
    const testkit::Files before = testkit::filesIn(app.data({}));

    data::OpenTables tables(app.path());
    // The address is kept to recognise the object later: the same address after the run shows that
    // the update read this open table and did not replace it.
    const dbf::Table* world = &tables.get(QStringLiteral("wcarabidae"));
    data::DataUpdate update(app.path(), kToday);
    update.run(&tables);
    EXPECT_FALSE(update.changedData());
    EXPECT_TRUE(update.progressShown().isEmpty());
    // Asked before get(), which opens a table that is not open and would hide that the update had
    // closed it.
    ASSERT_TRUE(tables.isOpen(QStringLiteral("wcarabidae")));
    EXPECT_EQ(&tables.get(QStringLiteral("wcarabidae")), world);
    EXPECT_EQ(QDir(app.temp()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(testkit::filesIn(app.data({})), before);
}

} // namespace
