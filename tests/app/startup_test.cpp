/*
 * Runs the application's start against a temporary folder of tables and checks what the user sees
 * and what is left on disk. The fixture makes the folder and puts scripted services in place,
 * which record messages and progress texts. A test then plants a condition, builds a Startup,
 * calls run() and compares the window, the error files and snapshots of the folder. Error windows
 * and real message boxes wait in event loops of their own, so whatever answers them has to be set
 * up before the call that shows them.
 */
#include "app/startup.h"
#include "startupoptions.h"
#include "data/generator/generator.h"
#include "data/opentables.h"
#include "data/layouts.h"
#include "data/upgrade/structureupgrade.h"
#include "model/workspace.h"
#include "platform/dbf/faults.h"
#include "platform/dbf/table.h"
#include "platform/services/errorcontext.h"
#include "platform/services/errorhook.h"
#include "platform/services/scriptedservices.h"
#include "platform/services/services.h"
#include "testkit/readonlyfolder.h"
#include "testkit/smalldisk.h"
#include "testkit/tempdir.h"
#include "windows/realboxes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QtEndian>
#include <functional>
#include <map>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

namespace {

// An application folder with empty tables of the current layouts, and scripted services.
class StartupTest : public ::testing::Test {
protected:
    // Runs before each test, so a test may damage, replace or lock tables without touching the
    // next one.
    void SetUp() override
    {
        QDir(app_.path()).mkpath(QStringLiteral("Data"));
        // allegati and pivot are left out on purpose: their presence after a run shows that the
        // start made them, and the absence of allegati after a refused start shows that it stopped
        // before that step.
        for (const QString& name : data::tableNames())
            if (name != QLatin1String("allegati") && name != QLatin1String("pivot"))
                data::createTable(name, app_.file(QStringLiteral("Data/") + name + QStringLiteral(".dbf")));
    }

    app::Startup::Options options() { return apptest::quietStartup(app_.path()); }

    // The error window is modal; close it from inside its own event loop. That
    // window only: a dialog that waits under it belongs to the code under test.
    static std::unique_ptr<QTimer> closeErrorWindowWhenShown()
    {
        // The caller has to keep the returned timer alive across the call that shows the window;
        // destroying it ends the polling.
        auto timer = std::make_unique<QTimer>();
        // The timer fires inside the window's own event loop, which is how code can run while the
        // caller is still blocked in it. The lambda takes a raw pointer because the timer is also
        // the context of the connection and so outlives it.
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [t = timer.get()] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("WErrore")) {
                modal->close();
                // One timer closes one window; a second error window needs a new closer.
                t->stop();
            }
        });
        // Polls every 10 ms, since the moment at which the window appears is not known beforehand.
        timer->start(10);
        return timer;
    }

    // A shutdown asks every event loop to end, and later loops end at once
    // until the application's own loop has run; run it for an instant.
    static void forgetEarlierShutdowns()
    {
        // The quit is queued rather than called, because quitting has no effect before exec() has
        // started its loop.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // Counts the records by the label that each one carries. A log that cannot be opened counts as
    // 0, so a test that expects no report also passes when ERRORI.txt was not created.
    int errorRecords() const
    {
        QFile log(app_.file(QStringLiteral("ERRORI.txt")));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return int(log.readAll().count("Errore numero: "));
    }

    // The order of these three members matters: scoped_ is built from services_ and, as members
    // are destroyed in reverse, goes before it.
    testkit::TempDir app_;
    platform::ScriptedServices services_;
    platform::ScopedServices scoped_{services_};
};

// The plain successful start: folders made, missing tables added, leftover marker removed, main
// window shown.
TEST_F(StartupTest, PreparesFoldersUpgradesTablesAndOpensTheMainWindow)
{
    // An empty marker file planted beforehand, so that its absence after the run is the start's
    // doing.
    QFile multiplerun(app_.file(QStringLiteral("multiplerun.mem")));
    ASSERT_TRUE(multiplerun.open(QIODevice::WriteOnly));
    multiplerun.close();

    app::Startup startup(options());
    ASSERT_TRUE(startup.run());

    EXPECT_TRUE(QDir(app_.file(QStringLiteral("TEMP"))).exists());
    EXPECT_TRUE(QDir(app_.file(QStringLiteral("Liste"))).exists());
    EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("multiplerun.mem"))));
    EXPECT_TRUE(QFile::exists(app_.file(QStringLiteral("Data/allegati.dbf"))));
    EXPECT_TRUE(QFile::exists(app_.file(QStringLiteral("Data/pivot.dbf"))));
    // Fatal on purpose, because the lines below use the pointer.
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    // The trailing blank is part of the expected title.
    EXPECT_EQ(startup.mainWindow()->windowTitle(),
              QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) "));
    // value(0) gives an empty string when no progress was shown, so the check then fails instead
    // of reading past the end of the list.
    EXPECT_EQ(services_.progressTexts().value(0), QStringLiteral("Controllo struttura delle tabelle..."));
}

// Tells three states apart: a user table without rows gives a name that is present but empty, a
// row gives its values, and a missing table gives no name at all.
TEST_F(StartupTest, UserRowGivesTheGreetingAndItsAbsenceGivesNone)
{
    // The tables are opened anew at each call and closed on return, so the test can change or
    // remove user.dbf between calls.
    const auto greeting = [this] {
        data::OpenTables tables(app_.path());
        return app::readUserGreeting(tables);
    };
    // An optional without a value does not compare equal to an empty string, so this also proves
    // that the name is present.
    EXPECT_EQ(greeting().name, QString());
    {
        // The block closes the table before the next greeting opens it.
        auto user = dbf::Table::open(app_.file(QStringLiteral("Data/user.dbf")));
        user->append({{QStringLiteral("nome"), QStringLiteral("Mario Rossi")}, {QStringLiteral("citta"), QStringLiteral("Forlì")}});
    }
    const app::UserGreeting mario = greeting();
    // Character fields have a fixed width and are filled up with blanks, hence the trimming.
    EXPECT_EQ(mario.name.value_or(QString()).trimmed(), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(mario.town.value_or(QString()).trimmed(), QStringLiteral("Forlì"));
    dbf::removeTableFiles(app_.file(QStringLiteral("Data/user.dbf")));
    EXPECT_FALSE(greeting().name.has_value());
}

TEST_F(StartupTest, ErrorDuringTheUpgradeReachesTheErrorWindowWithTheTableName)
{
    // A carabidae of an older layout, which the upgrade widens on a disk that fails.
    std::vector<dbf::Field> older = data::layoutOf(QStringLiteral("carabidae"));
    // Without this field the table differs from the current layout, which gives the upgrade
    // something to rewrite.
    std::erase_if(older, [](const dbf::Field& field) { return field.name == u"waiting"; });
    dbf::removeTableFiles(app_.file(QStringLiteral("Data/carabidae.dbf")));
    dbf::Table::create(app_.file(QStringLiteral("Data/carabidae.dbf")), older);

    // The second run shows that the failure left the older table in place to be upgraded again,
    // and that the log grows: one record after the first run, two after the second.
    for (int run = 1; run <= 2; ++run) {
        // Made anew in each pass, since a closer stops after its first window.
        const auto closer = closeErrorWindowWhenShown();
        app::Startup startup(options());
        // Armed after the tables are written and the Startup is built, so that the fault falls
        // within run().
        dbf::io::faults::arm(dbf::io::faults::Operation::Write, 1, EIO);
        const bool started = startup.run();
        // Disarmed before any check, so that the fault cannot reach file work outside the start.
        dbf::io::faults::disarm();
        EXPECT_FALSE(started);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        EXPECT_EQ(errorRecords(), run);
    }
    QFile status(app_.file(QStringLiteral("errmemo.txt")));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    EXPECT_TRUE(status.readAll().contains("tabella corrente = \"carabidae\""));
}

// The error files of a failure in the upgrade list the tables it had open, the
// current one marked; once reported they are no longer listed.
TEST_F(StartupTest, ErrorFilesOfAFailedUpgradeListTheTablesItHadOpen)
{
    // A table of attachments without its path field: the upgrade fails with it open.
    dbf::Table::create(app_.file(QStringLiteral("Data/allegati.dbf")), {dbf::Field::character(QStringLiteral("nome"), 10)});
    // Has to exist before run(), which does not return while the error window is open.
    const auto closer = closeErrorWindowWhenShown();
    app::Startup startup(options());
    EXPECT_FALSE(startup.run());
    EXPECT_EQ(errorRecords(), 1);
    QFile status(app_.file(QStringLiteral("errstat.txt")));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // The checks below print the whole text on failure, because a wrong list is easier to
    // understand when seen entire.
    const QString text = QString::fromUtf8(status.readAll());
    // This is the line of an empty list, which would mean that the tables were forgotten before
    // the report was written.
    EXPECT_FALSE(text.contains(QStringLiteral("  nessuna"))) << text.toStdString();
    // The mark in brackets belongs to the current table; pivot_new, checked next, is open at the
    // same time and goes without it.
    EXPECT_TRUE(text.contains(QStringLiteral("  allegati (corrente); ordinamento: nessuno; file: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  pivot_new; ordinamento: nessuno"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tabella corrente: allegati"))) << text.toStdString();
    // The list is expected to be empty by now. Looping over it, instead of checking its size,
    // names each table that was left behind.
    for (const platform::ErrorContext::OpenTable& table : platform::errorContext().openTables())
        ADD_FAILURE() << "still listed: " << table.name.toStdString();
}

// The same for the load of the main window: the tables it had opened before the
// one it could not open are listed.
TEST_F(StartupTest, ErrorFilesOfAFailedMainWindowLoadListTheTablesItHadOpen)
{
    // Only the making of the main window is replaced, so the checks and the upgrade before it run
    // as usual.
    app::Startup::Options failing = options();
    failing.makeMainWindow = [folder = app_.path()](const QString&, data::OpenTables& opened) {
        // Held by another opener once the upgrade is over.
        opened.close(QStringLiteral("collez"));
        // The table must be closed in opened first, or this exclusive open would meet the
        // program's own hold. holder stays alive until the lambda is left, so it is still in the
        // way when the Workspace opens its tables.
        auto holder = dbf::Table::open(folder + QStringLiteral("/Data/collez.dbf"), dbf::OpenMode::Exclusive);
        model::Workspace tables(opened);
        return std::make_unique<QWidget>();
    };
    const auto closer = closeErrorWindowWhenShown();
    app::Startup startup(failing);
    EXPECT_FALSE(startup.run());
    EXPECT_EQ(errorRecords(), 1);
    QFile status(app_.file(QStringLiteral("errstat.txt")));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(status.readAll());
    // The leading line break ties the match to the start of a line in the list.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  carabidae; ordinamento: nessuno; file: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n  wcarabidae; ordinamento: nessuno; file: "))) << text.toStdString();
    for (const platform::ErrorContext::OpenTable& table : platform::errorContext().openTables())
        ADD_FAILURE() << "still listed: " << table.name.toStdString();
}

namespace damage {

// The bytes of one table in memory, with the measures needed to find a place in them. noteOffset
// stays 0 for a table other than carabidae.
struct Files {
    QByteArray dbf;
    QByteArray fpt;
    int headerLength = 0;
    int recordLength = 0;
    int noteOffset = 0; // collnote in carabidae
    // Rows count from 0 here, while the messages count records from 1. With a header of 300 bytes
    // and records of 50, at(2, 7) is 300 + 100 + 7 = 407. With offset 0 it gives the first byte of
    // the record, which holds the deletion mark.
    int at(int row, int offset = 0) const { return headerLength + row * recordLength + offset; }
};

// Overwrites two bytes in place, in the little-endian order of the file format; at must leave room
// for them. data() detaches a shared array, so the undamaged copy that the bytes came from keeps
// its content.
void putU16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void putU32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// One way to spoil a table. damage changes the bytes in memory, the test writes them to disk, and
// reason is UTF-8 text that has to appear in the message.
struct Case {
    const char* what;
    const char* table;
    std::function<void(Files&)> damage;
    const char* reason; // a piece of the message that says what is wrong
};

// Each table has three rows when these run. In the header, offset 4 holds the row count, 8 the
// header length and 10 the record length. A count set to 1 therefore leaves 2 rows unannounced,
// which is the number in the message. truncate(at(2, 7)) keeps two whole rows and 7 bytes of the
// third. at(1) is the start of the second row, reported as record 2. The shortened memo file is
// noticed at record 3, the last one appended.
const Case cases[] = {
    {"cut record area", "carabidae", [](Files& f) { f.dbf.chop(f.recordLength + 1); }, "il file è stato troncato"},
    {"cut record area of collez", "collez", [](Files& f) { f.dbf.truncate(f.at(2, 7)); }, "il file è stato troncato"},
    {"record length one too large", "collez",
     [](Files& f) { putU16(f.dbf, 10, quint16(f.recordLength + 1)); }, "la lunghezza dei record"},
    {"header length one too large", "collez",
     [](Files& f) { putU16(f.dbf, 8, quint16(f.headerLength + 1)); }, "la lunghezza dell'intestazione"},
    {"count lower than the rows", "carabidae", [](Files& f) { putU32(f.dbf, 4, 1); }, "ne contiene altri 2"},
    {"record not beginning with a blank or the mark", "carabidae", [](Files& f) { f.dbf[f.at(1)] = 'C'; },
     "il record 2 non comincia"},
    {"cut memo file", "carabidae", [](Files& f) { f.fpt.chop(100); }, "il record 3 rimanda al blocco"},
    {"memo pointer past the end", "carabidae", [](Files& f) { putU32(f.dbf, f.at(0, f.noteOffset), 99999); },
     "il record 1 rimanda al blocco 99999"},
};

// Every file under folder with its bytes, by relative path.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Folders and hidden files are included, so a new empty folder or a leftover name beginning
    // with a dot also makes two snapshots differ.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A folder cannot be opened as a file and gets the marker instead of bytes. Relative paths
        // keep the keys short in both snapshots.
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
    }
    return files;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void and leaves just this one, so the caller goes on
// after a failure here.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace damage

// A damaged table stops the start before anything reads or writes the tables:
// one message box names the table and the damage, no error report, no folder
// or file created or changed (allegati and pivot are not even made).
TEST_F(StartupTest, ADamagedTableIsNamedInAMessageAndTheStartEndsWithoutWritingAnything)
{
    {
        // The block closes both tables, so that the bytes read below are those of finished files.
        auto carabidae = dbf::Table::open(app_.file(QStringLiteral("Data/carabidae.dbf")));
        auto collez = dbf::Table::open(app_.file(QStringLiteral("Data/collez.dbf")));
        // Three rows give the cases a first, a middle and a last one. Each note is 8 characters
        // repeated 20 times, 160 in all, so the memo file has content to cut.
        for (int i = 0; i < 3; ++i) {
            carabidae->append({{QStringLiteral("genere"), QStringLiteral("Carabus")},
                               {QStringLiteral("specie"), QStringLiteral("specie%1").arg(i)},
                               {QStringLiteral("collnote"), QStringLiteral("Nota %1. ").arg(i).repeated(20)}});
            collez->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                            {QStringLiteral("taxon"), QStringLiteral("Carabus specie%1").arg(i)}});
        }
    }
    const QString folder = app_.path();
    // Undamaged copies from which each case starts and to which it returns. No memo file is kept
    // for collez.
    const damage::Files good[] = {
        {damage::read(app_.file(QStringLiteral("Data/carabidae.dbf"))), damage::read(app_.file(QStringLiteral("Data/carabidae.fpt")))},
        {damage::read(app_.file(QStringLiteral("Data/collez.dbf"))), QByteArray()},
    };
    for (const damage::Case& c : damage::cases) {
        SCOPED_TRACE(c.what);
        const bool italian = QLatin1String(c.table) == QLatin1String("carabidae");
        damage::Files files = good[italian ? 0 : 1];
        // The lengths are read before the damage, because some cases change these very header
        // fields.
        files.headerLength = qFromLittleEndian<quint16>(files.dbf.constData() + 8);
        files.recordLength = qFromLittleEndian<quint16>(files.dbf.constData() + 10);
        if (italian) {
            // This needs an intact table on disk, which the restoring at the end of each pass
            // provides. The block closes it before its files are overwritten.
            auto table = dbf::Table::open(app_.file(QStringLiteral("Data/carabidae.dbf")), dbf::OpenMode::ReadOnly);
            files.noteOffset = table->schema().field(table->requireField(u"collnote")).offset;
        }
        c.damage(files);
        const QString base = app_.file(QStringLiteral("Data/") + QLatin1String(c.table));
        damage::write(base + QStringLiteral(".dbf"), files.dbf);
        if (italian)
            damage::write(base + QStringLiteral(".fpt"), files.fpt);
        // Taken after the damage is on disk, so a difference later can only come from the start.
        const auto before = damage::snapshot(folder);
        services_.forget();

        app::Startup startup(options());
        EXPECT_FALSE(startup.run());
        EXPECT_EQ(startup.mainWindow(), nullptr);
        // Fatal, since front() needs an element. A second message would fail here too.
        ASSERT_EQ(services_.messages().size(), size_t(1));
        const platform::ScriptedServices::Message& shown = services_.messages().front();
        EXPECT_EQ(shown.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(shown.title, QStringLiteral("Tabella danneggiata"));
        // The message opens differently for damage in the table and in its memo file. A single
        // arg() replaces both occurrences of %1 in the second form.
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("La tabella %1 è danneggiata").arg(QLatin1String(c.table)))
                    || shown.text.startsWith(QStringLiteral("Il file memo %1.fpt della tabella %1 è danneggiato")
                                                 .arg(QLatin1String(c.table))))
            << qPrintable(shown.text);
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.reason))) << qPrintable(shown.text);
        EXPECT_TRUE(shown.text.contains(QStringLiteral("senza modificare alcun file"))) << qPrintable(shown.text);
        EXPECT_EQ(errorRecords(), 0);
        // Compared inside EXPECT_TRUE, so that a mismatch does not print the bytes of every table.
        EXPECT_TRUE(damage::snapshot(folder) == before) << "the start wrote in the application folder";
        EXPECT_FALSE(QFile::exists(app_.file(QStringLiteral("Data/allegati.dbf"))));

        // Puts the good bytes back for the next case and, after the last one, for the start that
        // has to succeed.
        damage::write(base + QStringLiteral(".dbf"), good[italian ? 0 : 1].dbf);
        if (italian)
            damage::write(base + QStringLiteral(".fpt"), good[0].fpt);
    }
    // Repaired, the same folder starts.
    services_.forget();
    // Shows that the refusals came from the damage and left nothing that blocks a later start.
    app::Startup startup(options());
    EXPECT_TRUE(startup.run());
    EXPECT_TRUE(services_.messages().empty());
}

// A table held by another program, or a Data that cannot be written, is a cause the
// user can mend: one Critical box with OK says what is wrong and what to do, no
// error report, and the start ends without a file made or changed. Each case
// through the scripted box and through the real one, answered every way.
TEST_F(StartupTest, ATableHeldElsewhereOrAReadOnlyDataIsExplainedAndTheStartEndsWithoutWritingAnything)
{
    using Hold = std::function<std::shared_ptr<void>(const QString& data)>;
    // Makes a function that opens the table when called, not now, so that each pass can take and
    // release its own hold. The shared_ptr<void> hides the type but still destroys the table
    // properly, which closes it.
    const auto holding = [](const char* table, dbf::OpenMode mode) -> Hold {
        return [table, mode](const QString& data) -> std::shared_ptr<void> {
            return dbf::Table::open(data + u'/' + QLatin1String(table) + QStringLiteral(".dbf"), mode);
        };
    };
    // One obstacle: hold sets it up and returns what keeps it in place, or null if it cannot be
    // made here. All pieces in says have to appear in the message.
    struct Case {
        const char* what;
        Hold hold;
        const char* title;
        std::vector<const char*> says;
    };
    const char* const lockedSays = "è aperta in un altro programma, che non ne permette l'uso.";
    const char* const closeIt = "Chiudere il programma che la tiene aperta";
    const Case cases[] = {
        {"carabidae held for exclusive use", holding("carabidae", dbf::OpenMode::Exclusive), "Tabella in uso",
         {"La tabella carabidae ", lockedSays, closeIt}},
        {"collez held for shared use, which the exclusive open refuses", holding("collez", dbf::OpenMode::Shared),
         "Tabella in uso", {"La tabella collez ", lockedSays, closeIt}},
        {"user held for exclusive use, which the shared open refuses", holding("user", dbf::OpenMode::Exclusive),
         "Tabella in uso", {"La tabella user ", lockedSays, closeIt}},
        {"Data read-only",
         [](const QString& data) -> std::shared_ptr<void> {
             // made() tells whether the folder really refuses writes. If it does not, null takes
             // the case out of the run instead of letting it fail.
             auto folder = std::make_shared<testkit::ReadOnlyFolder>(data);
             return folder->made() ? folder : nullptr;
         },
         "Cartella Data non scrivibile",
         {"Il programma deve poter scrivere nella cartella Data. Rendere scrivibili la cartella Data",
          "spostare l'intera cartella del programma in una cartella propria"}},
    };
    enum class Way { Scripted, Click, Return, Escape };
    forgetEarlierShutdowns(); // a real box's own loop would end at once
    // Collects the cases that could not be set up; they are reported at the end, after the others
    // have been checked.
    QStringList notMade;
    for (const Case& c : cases) {
        for (const Way way : {Way::Scripted, Way::Click, Way::Return, Way::Escape}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", answered " << int(way));
            // Both snapshots are taken while nothing is held, so neither a lock nor changed
            // permissions can affect what they read.
            const auto before = damage::snapshot(app_.path());
            services_.forget();
            std::shared_ptr<void> held = c.hold(app_.file(QStringLiteral("Data")));
            if (!held) {
                notMade << QString::fromUtf8(c.what);
                // Leaves the loop over the answers only, as the obstacle would be missing for the
                // other answers too; the next case follows.
                break;
            }
            // Stays empty for the scripted answer. For the other three it has real boxes shown and
            // answered by a click, Return or Escape.
            std::optional<windowtest::RealBoxes> boxes;
            if (way != Way::Scripted)
                boxes.emplace(services_, way == Way::Click    ? windowtest::BoxAnswer::Click
                                         : way == Way::Return ? windowtest::BoxAnswer::Return
                                                              : windowtest::BoxAnswer::Escape);
            {
                // The block destroys the Startup while the obstacle is still there, so its end is
                // covered by the later snapshot as well.
                app::Startup startup(options());
                EXPECT_FALSE(startup.run());
                EXPECT_EQ(startup.mainWindow(), nullptr);
            }
            if (boxes) {
                ASSERT_EQ(boxes->shown().size(), 1u);
                EXPECT_EQ(boxes->shown().front().icon, QMessageBox::Critical);
                EXPECT_EQ(boxes->shown().front().buttons, QStringList{QStringLiteral("OK")});
            }
            boxes.reset();
            // Releases the table or the folder before the files are looked at again.
            held.reset();
            // The services record the message in the real-box passes too, so the same checks of
            // title and text serve all four answers.
            ASSERT_EQ(services_.messages().size(), 1u) << services_.describe().toStdString();
            const platform::ScriptedServices::Message& shown = services_.messages().front();
            EXPECT_EQ(shown.icon, platform::MessageIcon::Critical);
            EXPECT_EQ(shown.buttons, platform::MessageButtons::Ok);
            EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
            for (const char* piece : c.says)
                EXPECT_TRUE(shown.text.contains(QString::fromUtf8(piece))) << qPrintable(shown.text);
            EXPECT_TRUE(shown.text.endsWith(QStringLiteral("Il programma viene chiuso senza modificare alcun file.")))
                << qPrintable(shown.text);
            EXPECT_EQ(errorRecords(), 0);
            EXPECT_TRUE(damage::snapshot(app_.path()) == before) << "the start wrote in the application folder";
        }
    }
    // Once the other program lets go, the same folder starts.
    services_.forget();
    // The holds are gone by now, so this start must succeed without a message.
    app::Startup startup(options());
    EXPECT_TRUE(startup.run());
    EXPECT_TRUE(services_.messages().empty()) << services_.describe().toStdString();
    // Skipping comes last because it ends the test: everything that could be checked has been
    // checked, and the skip names what was not.
    if (!notMade.isEmpty())
        GTEST_SKIP() << "the other cases passed; this system writes all the same in: " << notMade.join(u", ").toStdString();
}

// An error that reaches the hook while a window of the main window waits in
// its own event loop: the error window ends the application, and the waiting
// code still has to find its window and the main window in one piece.
TEST_F(StartupTest, AnErrorInADialogOfTheMainWindowEndsTheApplicationWithoutPullingWindowsAway)
{
    app::Startup::Options failing = options();
    // Declared outside the block of the Startup because the click handler writes to it by
    // reference.
    bool dialogReturned = false;
    // A small main window with one button replaces the real one, so the test controls what is
    // waiting when the error arrives.
    failing.makeMainWindow = [&dialogReturned](const QString& caption, data::OpenTables&) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(caption);
        window->setObjectName(QStringLiteral("CHECKLIST"));
        auto* open = new QPushButton(QStringLiteral("Modifica"), window.get());
        QObject::connect(open, &QPushButton::clicked, window.get(), [main = window.get(), &dialogReturned] {
            // The dialog lives on the stack but has main as its parent. If the main window were
            // deleted while exec() waits, it would delete this object too, which is not on the
            // heap.
            QDialog dialog(main);
            dialog.setObjectName(QStringLiteral("MODIFTAXON"));
            // Queued before exec(), so it fires inside the dialog's loop, and the error window
            // then opens on top of the waiting dialog.
            QTimer::singleShot(0, &dialog, [] {
                platform::ErrorReport report;
                report.number = 1102;
                report.message = QStringLiteral("scrittura fallita");
                report.procedure = QStringLiteral("MODIFTAXON.cmdOk");
                platform::reportError(report);
            });
            dialog.exec();
            // Reached once the dialog's loop has ended, which proves that the shutdown unwound
            // through this code.
            dialogReturned = true;
            EXPECT_EQ(dialog.parentWidget(), main);
        });
        return window;
    };
    // Without this, a shutdown in an earlier test would make dialog.exec() return before the error
    // is reported.
    forgetEarlierShutdowns();
    {
        app::Startup startup(failing);
        ASSERT_TRUE(startup.run());
        // The handler refers to startup, so the connection is cut before startup goes out of
        // scope. The later forgetEarlierShutdowns() runs the application's loop again and would
        // otherwise call it on a destroyed object.
        const QMetaObject::Connection quitting =
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&startup] { startup.shutDown(); });
        // Turns null if the window is deleted, so the check below accepts both a window that is
        // gone and one that is merely closed.
        QPointer<QWidget> window = startup.mainWindow();
        const auto closer = closeErrorWindowWhenShown();
        // click() calls the handler directly and returns after the dialog and the error window are
        // done, so the results can be checked on the next lines.
        window->findChild<QPushButton*>()->click();
        EXPECT_TRUE(dialogReturned);
        EXPECT_EQ(errorRecords(), 1);
        EXPECT_FALSE(window && window->isVisible()) << "the main window was closed";
        QObject::disconnect(quitting);
    }
    // This test ended the application's loops; running one here keeps that from reaching the tests
    // that follow.
    forgetEarlierShutdowns();
    // The hook and the shutdown handler belong to the whole process, so they are cleared rather
    // than left to later tests.
    platform::installErrorHook(nullptr);
    platform::setShutdownHandler(nullptr);
}

// What a step of ours left when it was cut off goes at the next start, and
// nothing else: the user's files of like names stay.
TEST_F(StartupTest, AStartRemovesWhatAnInterruptedStepLeftAndNothingElse)
{
    // Names from several steps: agg_ and dedupl_ tables in TEMP, an _agg table in Data, a few
    // fixed names in TEMP, and hidden files of the form .name.xxxxxxxx.tmp with eight hexadecimal
    // digits, wherever they lie.
    const QStringList ours = {QStringLiteral("TEMP/agg_carabidae.dbf"), QStringLiteral("TEMP/agg_carabidae.fpt"),
                              QStringLiteral("TEMP/agg_wcarabidae.dbf.new"), QStringLiteral("TEMP/dedupl_wcarabidae.dbf"),
                              QStringLiteral("TEMP/dedupl_wcarabidae.fpt"), QStringLiteral("Data/wcarabidae_agg.dbf"),
                              QStringLiteral("Backup/.ultimo.mem.0a1b2c3d.tmp"), QStringLiteral("Liste/.Elenco.txt.ffffffff.tmp"),
                              QStringLiteral(".etichette.lbl.00000000.tmp"), QStringLiteral("TEMP/elimina.mem"),
                              QStringLiteral("TEMP/TrovaInWorld.mem"), QStringLiteral("TEMP/DatiCattura.mem"),
                              QStringLiteral("TEMP/TaxonToModify.mem"), QStringLiteral("TEMP/AddINewtaxon.dbf")};
    // Each of these misses a pattern above by one trait: agg without the underscore, a word before
    // agg_, aggiunte in place of agg, no eight digits before .tmp, or no leading dot.
    const QStringList theirs = {QStringLiteral("TEMP/agg.dbf"), QStringLiteral("TEMP/mie_agg_carabidae.dbf"),
                                QStringLiteral("Data/wcarabidae_aggiunte.dbf"), QStringLiteral("Backup/.appunti.tmp"),
                                QStringLiteral("Backup/ultimo.mem.0a1b2c3d.tmp"), QStringLiteral("Liste/.Elenco.txt.tmp")};
    for (const QString& name : ours + theirs) {
        // Some of these folders do not exist before the first start, and opening a file does not
        // create them.
        QDir().mkpath(QFileInfo(app_.file(name)).absolutePath());
        QFile file(app_.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    app::Startup startup(options());
    ASSERT_TRUE(startup.run());
    for (const QString& name : ours)
        EXPECT_FALSE(QFile::exists(app_.file(name))) << name.toStdString();
    for (const QString& name : theirs)
        EXPECT_TRUE(QFile::exists(app_.file(name))) << name.toStdString();
}

// A start whose data update needs more room than the disk has: the update is
// put off with a word to the user, nothing of it stays behind, no error report,
// the tables are as they were and the program opens; once there is room, the
// next start applies it.
TEST_F(StartupTest, ADataUpdateThatFindsTheDiskFullWaitsForTheNextStart)
{
    // A folder of its own inside app_, on which the small disk is mounted. Paths below start from
    // appDir, not from app_.
    const QString appDir = app_.file(QStringLiteral("disco"));
    // The size is in KB: 200 * 1024 is 200 MB, enough for the tables and for an update with all
    // its copies.
    testkit::SmallDisk disk(appDir, 200 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here";
    const QString dataDir = appDir + QStringLiteral("/Data");
    QDir().mkpath(dataDir);
    data::generator::Options tables;
    tables.worldRows = 50000; // some 20 MB, which the update copies twice
    tables.italianRows = 3000;
    tables.lots = 100;
    data::generator::generate(dataDir, tables);
    // Adds tables without rows beside the generated ones.
    for (const char* name : {"stati", "comuni", "province", "cattura", "user"})
        data::createTable(QLatin1String(name), dataDir + u'/' + QLatin1String(name) + QStringLiteral(".dbf"));
    // The package to be applied: a table of the carabidae layout under another name. The table
    // object is a temporary, so it is closed at the end of the statement.
    data::createTable(QStringLiteral("carabidae"), dataDir + QStringLiteral("/Anthicidae.dbf"))
        ->append({{QStringLiteral("famiglia"), QStringLiteral("Anthicidae")}, {QStringLiteral("genere"), QStringLiteral("Anthicus")},
                  {QStringLiteral("specie"), QStringLiteral("antherinus")}, {QStringLiteral("taxa"), QStringLiteral("Anthicus")},
                  {QStringLiteral("taxon"), QStringLiteral("antherinus (Linnaeus, 1761)")}});
    // The upgrade alone first, so that what follows can only be the update's doing.
    data::StructureUpgrade(appDir).run();
    QDir().mkpath(appDir + QStringLiteral("/TEMP"));
    // Taken after the upgrade, whose changes would otherwise count as the update's.
    const auto before = damage::snapshot(dataDir);

    // 10 MB free.
    qint64 used = 0;
    // Each entry, folders included, is charged 4096 bytes beyond its content, as an allowance for
    // what the disk itself needs. Two files of 10000 bytes count as 28192.
    for (const auto& [name, bytes] : damage::snapshot(appDir))
        used += bytes.size() + 4096;
    // Used bytes are turned into KB and 10 MB added: 31457280 bytes in use give 30720 + 10240 =
    // 40960. The update needs about four times the room that is left, as it copies some 20 MB
    // twice.
    ASSERT_TRUE(disk.resize(int(used / 1024) + 10 * 1024));

    services_.forget();
    forgetEarlierShutdowns(); // a real box's own loop would end at once
    {
        // Declared before the Startup, so it is still there to answer while the Startup is being
        // destroyed.
        windowtest::RealBoxes boxes(services_, windowtest::BoxAnswer::Click);
        app::Startup startup(apptest::quietStartup(appDir));
        // Unlike a damaged or locked table, a full disk does not stop the start: run() succeeds
        // and the window opens.
        EXPECT_TRUE(startup.run()) << services_.describe().toStdString();
        EXPECT_NE(startup.mainWindow(), nullptr);
        ASSERT_EQ(boxes.shown().size(), 1u) << services_.describe().toStdString();
        EXPECT_EQ(boxes.shown().front().icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.shown().front().buttons, QStringList{QStringLiteral("OK")});
    }
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages().front().title, QStringLiteral("Attenzione"));
    EXPECT_EQ(services_.messages().front().text, app::dataUpdateWaitsForSpaceMessage(appDir));
    EXPECT_TRUE(services_.messages().front().text.contains(QStringLiteral("non c'è spazio sufficiente")));
    // Looked up under appDir, because errorRecords() reads the log of app_, which is a different
    // folder.
    EXPECT_FALSE(QFile::exists(appDir + QStringLiteral("/ERRORI.txt"))) << "no error report";
    // Hidden files count too, and joining the names makes a failure show which ones stayed.
    EXPECT_EQ(QDir(appDir + QStringLiteral("/TEMP")).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "");
    EXPECT_TRUE(damage::snapshot(dataDir) == before) << "the tables changed";
    // A progress display left open by the abandoned update would show up here.
    EXPECT_TRUE(services_.currentProgress().isEmpty());

    // Room again: the update is applied.
    ASSERT_TRUE(disk.resize(200 * 1024));
    services_.forget();
    {
        app::Startup startup(apptest::quietStartup(appDir));
        EXPECT_TRUE(startup.run());
    }
    EXPECT_TRUE(services_.messages().empty()) << services_.describe().toStdString();
    // The package is removed once it has been applied, so its absence and the progress text
    // together show that the update ran.
    EXPECT_FALSE(QFile::exists(dataDir + QStringLiteral("/Anthicidae.dbf")));
    EXPECT_TRUE(services_.progressTexts().contains(QStringLiteral("Aggiungo Anthicidae")));
}

} // namespace

namespace {

// The structure upgrade hands over to the data update only once the world
// control row holds "NODUPL"; the update then applies a package left in Data.
TEST_F(StartupTest, TheDataUpdateRunsAtStartOnlyAfterTheDuplicateElimination)
{
    // Both passes are set up alike except for the mark, so a difference in outcome can only come
    // from it.
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        const auto path = [this](const char* name) { return app_.file(QStringLiteral("Data/") + QLatin1String(name)); };
        // Clears what the fixture or the earlier pass left, including the package that stays when
        // the mark is missing. Removing a file that is not there merely returns false.
        for (const char* name : {"carabidae.dbf", "carabidae.fpt", "wcarabidae.dbf", "wcarabidae.fpt", "Anthicidae.dbf",
                                 "Anthicidae.fpt"})
            QFile::remove(path(name));
        // One row to begin with, against which the count at the end is measured.
        data::createTable(QStringLiteral("carabidae"), path("carabidae.dbf"))
            ->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
        // The first row of the world table serves as its control row, and tribu is the field that
        // carries the mark.
        data::createTable(QStringLiteral("wcarabidae"), path("wcarabidae.dbf"))
            ->append({{QStringLiteral("tribu"), marked ? QStringLiteral("NODUPL") : QString()}});
        data::createTable(QStringLiteral("carabidae"), path("Anthicidae.dbf"))
            ->append({{QStringLiteral("famiglia"), QStringLiteral("Anthicidae")},
                      {QStringLiteral("genere"), QStringLiteral("Anthicus")},
                      {QStringLiteral("specie"), QStringLiteral("antherinus")},
                      {QStringLiteral("taxa"), QStringLiteral("Anthicus")},
                      {QStringLiteral("taxon"), QStringLiteral("antherinus (Linnaeus, 1761)")},
                      {QStringLiteral("collnote"), QStringLiteral("pacchetto")}});
        services_.forget();

        app::Startup startup(options());
        ASSERT_TRUE(startup.run());
        // Ends the program's use of the tables before carabidae is opened again directly.
        startup.shutDown();
        // With the mark the package is used up and the count goes from 1 to 2, its single row
        // added. Without it the package stays and the count remains 1, although the start itself
        // succeeds in both passes.
        EXPECT_EQ(QFile::exists(path("Anthicidae.dbf")), !marked);
        EXPECT_EQ(services_.progressTexts().contains(QStringLiteral("Aggiungo Anthicidae")), marked);
        auto italian = dbf::Table::open(path("carabidae.dbf"), dbf::OpenMode::ReadOnly);
        EXPECT_EQ(italian->rowCount(), marked ? 2 : 1);
    }
}

} // namespace
