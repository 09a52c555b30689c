// The start with Data missing or a main table damaged: the demo set, unasked,
// only at the very first start; else the offer of a restore from Backup,
// through the real start-up and the restore window offscreen.
#include "app/datarecovery.h"
#include "startupoptions.h"
#include "app/startup.h"
#include "windows/checklist/checklistwindow.h"
#include "data/layouts.h"
#include "data/shipped/datafolder.h"
#include "model/generations.h"
#include "model/session.h"
#include "platform/services/scriptedservices.h"
#include "platform/services/services.h"
#include "support/web/websettings.h"
#include "testkit/tempdir.h"
#include "windows/realboxes.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace {

using Snapshot = std::map<QString, QByteArray>;

// Every file under folder with its bytes, by relative path.
Snapshot snapshot(const QString& folder)
{
    // Only files are listed, hidden ones included, so an empty folder leaves no trace in a
    // snapshot. A file that cannot be opened is kept with empty bytes and still counts as present.
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

// The files of the three main tables in a folder, by their names in Data.
Snapshot mainTables(const QString& folder, bool copies)
{
    Snapshot set;
    for (const auto& [name, bytes] : snapshot(folder))
        for (const QString& table : model::backup::backedUpTables()) {
            // Copies are stored under the table's own name, so a generation and Data can be
            // compared with ==: "bk_carabidae.dbf" begins with "bk_carabidae.", 13 characters, and
            // becomes "carabidae.dbf". The dot in the base keeps out tables whose names merely
            // start the same. Files in subfolders do not match, as their relative path begins with
            // the folder.
            const QString base = (copies ? model::backup::copyName(table) : table) + u'.';
            if (name.startsWith(base))
                set[table + u'.' + name.mid(base.size())] = bytes;
        }
    return set;
}

// Data made from the demo set: its look-up tables as shipped, its checklist with
// the shipped rows (the upgrade at start writes into the checklists' control rows).
bool isDemoSet(const Snapshot& data, const Snapshot& demo)
{
    // A DBF header holds its record count in bytes 4 to 7, low byte first. Fewer than 8 bytes
    // cannot hold it and give -1.
    const auto rows = [](const QByteArray& dbf) { return dbf.size() < 8 ? -1 : qFromLittleEndian<qint32>(dbf.constData() + 4); };
    for (const char* name : {"comuni.dbf", "stati.dbf", "province.dbf"})
        if (!data.count(QLatin1String(name)) || data.at(QLatin1String(name)) != demo.at(QLatin1String(name)))
            return false;
    return data.count(QStringLiteral("carabidae.dbf"))
           && rows(data.at(QStringLiteral("carabidae.dbf"))) == rows(demo.at(QStringLiteral("carabidae.dbf")));
}

// What the user does in the restore window once it is shown.
struct InWindow {
    QString pick;          // the date shown in the first column; empty: "Annulla"
    bool wholeSet = false; // "Tutte le tabelle della copia" instead of the damaged table alone
    std::function<void()> meanwhile{}; // happens while the window is open
};

// Prepares an application folder with two backup generations and newer data on top, and runs the
// real start-up on it. The copy of 1 December holds one species, that of 4 December two, and the
// live tables three. Answers to message boxes are queued in services_ beforehand, while a timer
// works the restore window.
class DataRecoveryStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(app_.path()).mkpath(QStringLiteral("Data"));
        for (const QString& name : data::tableNames())
            if (name != QLatin1String("allegati") && name != QLatin1String("pivot"))
                data::createTable(name, app_.file(QStringLiteral("Data/") + name + QStringLiteral(".dbf")));
        // The order gives each state its own content: rossii is in both copies, kratteri only in
        // the later one, and aenea only in Data. A restore from 1 December can therefore be told
        // from one of 4 December and from no restore.
        addTaxon(QStringLiteral("rossii"));
        backUpOn(QDate(2026, 12, 1));
        addTaxon(QStringLiteral("kratteri"));
        backUpOn(QDate(2026, 12, 4));
        addTaxon(QStringLiteral("aenea"));
        // The clock now stands a day after the last copy. This date names the folder in which a
        // restore keeps the replaced tables, prima-del-ripristino-2026-12-05.
        services_.setNow(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        services_.forget();
    }

    void addTaxon(const QString& species)
    {
        // Each call adds one row to carabidae and one to collez, so their counts rise together,
        // while the third main table gets none. The restore window's rows are checked against
        // these numbers.
        auto carabidae = dbf::Table::open(app_.file(QStringLiteral("Data/carabidae.dbf")));
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}, {QStringLiteral("genere"), QStringLiteral("Carabus")},
                           {QStringLiteral("specie"), species}, {QStringLiteral("collnote"), QStringLiteral("Nota. ").repeated(30)}});
        auto collez = dbf::Table::open(app_.file(QStringLiteral("Data/collez.dbf")));
        collez->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}, {QStringLiteral("taxon"), QStringLiteral("Carabus ") + species},
                        {QStringLiteral("uuid"), data::newLotUuid()}});
    }

    // A load of the main window's tables on that day makes its generation.
    void backUpOn(const QDate& day)
    {
        // The clock is set before the load because the generation's folder is named after the day:
        // 1 December gives Backup/2026-12-01. The session ends with this function, before
        // addTaxon() opens the tables again.
        services_.setNow(QDateTime(day, QTime(9, 0)));
        model::ChecklistSession session(app_.path());
        session.load();
    }

    app::Startup::Options options() { return apptest::quietStartup(app_.path()); }

    // The application folder as the snapshot holds it, and nothing else.
    void putBack(const Snapshot& files)
    {
        // The whole folder goes first, so files that an earlier case added, such as tables kept
        // aside in Backup, cannot leak into the next one.
        QDir(app_.path()).removeRecursively();
        for (const auto& [name, bytes] : files) {
            QDir().mkpath(QFileInfo(app_.file(name)).absolutePath());
            QFile file(app_.file(name));
            // A failed ASSERT leaves only this helper; the calling test is marked as failed but
            // runs on.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    // Acts in the restore window from inside its own event loop, and keeps its
    // rows as shown ("04/12/2026 3 1 3").
    std::unique_ptr<QTimer> whenRestoreWindowShows(const InWindow& action)
    {
        // The caller must keep the returned timer for as long as the window may appear, since
        // destroying it ends the polling. The action is copied into the lambda, so a temporary
        // InWindow may be passed.
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, action, t = timer.get()] {
            // Another modal window, or none yet, means waiting for the next tick 10 ms later.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("frmRipristino"))
                return;
            // Stopped before anything is clicked: a click may run a nested event loop, in which
            // another tick would count the window twice and act on it again.
            t->stop();
            ++windowsShown_;
            auto* grid = modal->findChild<QTableWidget*>(QStringLiteral("grdCopie"));
            shownRows_.clear();
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < grid->columnCount(); ++column)
                    cells << grid->item(row, column)->text();
                shownRows_ << cells.join(u' ');
            }
            // Noted before any click, because the window may be gone afterwards. The button is
            // looked up only for its presence, which tells whether the damaged table alone was on
            // offer.
            onlyDamagedOffered_ = modal->findChild<QRadioButton*>(QStringLiteral("optSoloDanneggiata")) != nullptr;
            if (action.pick.isEmpty()) {
                modal->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
                return;
            }
            // The row is found by its shown date. If no row has that date, the grid keeps its
            // current row, so a test must name one that is listed.
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->item(row, 0)->text() == action.pick)
                    grid->setCurrentCell(row, 0);
            if (action.wholeSet)
                modal->findChild<QRadioButton*>(QStringLiteral("optTutte"))->click();
            // Runs after the choice and before the restore button, so the window has already
            // listed the copy that this step may spoil.
            if (action.meanwhile)
                action.meanwhile();
            modal->findChild<QPushButton*>(QStringLiteral("cmdRipristina"))->click();
        });
        timer->start(10);
        return timer;
    }

    QString backup() const { return app_.file(QStringLiteral("Backup")); }
    QString dataFolder() const { return app_.file(QStringLiteral("Data")); }

    // The order of these members matters: they are destroyed in reverse, so scoped_ goes before
    // the services it refers to, and the temporary folder goes last.
    testkit::TempDir app_;
    platform::ScriptedServices services_;
    platform::ScopedServices scoped_{services_};
    // No product site, whatever the network: the update check of the main window's first activation says nothing.
    support::web::ScopedWebSettings web_{[] {
        support::web::WebSettings settings = support::web::WebSettings::built();
        settings.productSite = QUrl();
        settings.connectedState = [] { return std::optional<bool>(true); };
        return settings;
    }()};
    int windowsShown_ = 0;
    QStringList shownRows_;
    bool onlyDamagedOffered_ = false;
};

// Both folders have to go for this path. With Backup still there, the start asks first, as the
// next test shows.
TEST_F(DataRecoveryStart, TheVeryFirstStartCreatesTheDemoSetWithoutAsking)
{
    QDir(dataFolder()).removeRecursively();
    QDir(backup()).removeRecursively();
    app::Startup startup(options());
    ASSERT_TRUE(startup.run());
    EXPECT_TRUE(services_.messages().empty()) << services_.describe().toStdString();
    const Snapshot demo = snapshot(QString::fromLatin1(data::shipped::kEmbeddedData));
    EXPECT_TRUE(isDemoSet(snapshot(dataFolder()), demo));
}

TEST_F(DataRecoveryStart, WithoutDataTheBackupIsOfferedBesideTheDemoSetAndTheEnd)
{
    struct Case {
        const char* what;
        std::vector<platform::Answer> answers;
        std::vector<InWindow> windows; // in order of showing
        bool starts;
        const char* dataFrom; // "none", "demo", or the generation's folder
    };
    // Answers are used up in order. Yes opens the restore window; leaving it without a choice
    // brings the offer back, which takes the Cancel. In the last case the Ok answers the message
    // that follows the restore.
    const Case cases[] = {
        {"Annulla ends the start", {platform::Answer::Cancel}, {}, false, "none"},
        {"No starts with the demo set", {platform::Answer::No}, {}, true, "demo"},
        {"a window left without a choice asks again", {platform::Answer::Yes, platform::Answer::Cancel}, {InWindow{}}, false, "none"},
        {"the chosen generation", {platform::Answer::Yes, platform::Answer::Ok}, {InWindow{QStringLiteral("01/12/2026")}}, true,
         "2026-12-01"},
    };
    const Snapshot demo = snapshot(QString::fromLatin1(data::shipped::kEmbeddedData));
    // Taken once, ahead of all cases, so a change that any of them makes in Backup also shows up
    // in the comparisons that follow.
    const Snapshot copies = snapshot(backup());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed anew for each case, because a case that starts the program leaves a Data folder
        // behind.
        QDir(dataFolder()).removeRecursively();
        services_.forget();
        for (platform::Answer answer : c.answers)
            services_.answerNextMessage(answer);
        windowsShown_ = 0;
        std::unique_ptr<QTimer> driver;
        if (!c.windows.empty())
            driver = whenRestoreWindowShows(c.windows.front());

        app::Startup startup(options());
        EXPECT_EQ(startup.run(), c.starts);
        EXPECT_EQ(windowsShown_, int(c.windows.size()));
        ASSERT_FALSE(services_.messages().empty());
        const platform::ScriptedServices::Message& offer = services_.messages().front();
        EXPECT_EQ(offer.icon, platform::MessageIcon::Question);
        EXPECT_EQ(offer.buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(offer.text, app::missingDataOffer());
        EXPECT_TRUE(services_.problems().isEmpty()) << services_.describe().toStdString();

        const QString from = QString::fromLatin1(c.dataFrom);
        if (from == u"none") {
            EXPECT_FALSE(QDir(dataFolder()).exists());
        } else if (from == u"demo") {
            EXPECT_TRUE(isDemoSet(snapshot(dataFolder()), demo));
        } else {
            // Both sides carry plain table names here, so the == compares the main tables byte for
            // byte, and a missing or extra file fails it as well.
            EXPECT_TRUE(mainTables(dataFolder(), false) == mainTables(backup() + u'/' + from, true));
            // The other tables are the demo set's.
            EXPECT_EQ(snapshot(dataFolder()).at(QStringLiteral("comuni.dbf")), demo.at(QStringLiteral("comuni.dbf")));
            // Newest first: the copy of 4 December has two rows in carabidae and two in collez,
            // that of 1 December one in each. The 0 belongs to the main table that addTaxon() does
            // not fill. The species added last is in no copy.
            EXPECT_EQ(shownRows_, QStringList({"04/12/2026 2 0 2", "01/12/2026 1 0 1"}));
        }
        // The copies in Backup are never touched.
        EXPECT_TRUE(snapshot(backup()) == copies);
    }
}

// A copy that went bad while the window was open: the restore fails before it
// moves anything, the demo set it needed goes again, and the offer comes back.
TEST_F(DataRecoveryStart, WithoutDataARestoreThatFailsLeavesDataMissingAndOffersAgain)
{
    QDir(dataFolder()).removeRecursively();
    const QString copy = backup() + QStringLiteral("/2026-12-01/bk_collez.dbf");
    // Three answers for three boxes: Yes to the offer, Ok to the warning that the restore failed,
    // and Cancel to the second offer, which ends the start.
    services_.answerNextMessage(platform::Answer::Yes);
    services_.answerNextMessage(platform::Answer::Ok);
    services_.answerNextMessage(platform::Answer::Cancel);
    const auto driver = whenRestoreWindowShows(InWindow{QStringLiteral("01/12/2026"), false, [copy] {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting the last 10 bytes damages a table other than carabidae, so the restore has to
        // look at the whole set before it moves anything.
        file.resize(file.size() - 10);
    }});
    app::Startup startup(options());
    EXPECT_FALSE(startup.run());
    ASSERT_EQ(services_.messages().size(), 3u) << services_.describe().toStdString();
    EXPECT_EQ(services_.messages()[1].icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(services_.messages()[1].text.startsWith(QStringLiteral("Il ripristino della copia di sicurezza non è riuscito.")));
    EXPECT_EQ(services_.messages()[2].text, app::missingDataOffer());
    // The folder itself is tested, not its content, so even an empty Data left behind would fail.
    EXPECT_FALSE(QDir(dataFolder()).exists());
    EXPECT_FALSE(QDir(app_.file(QStringLiteral("Data.ripristino"))).exists());
    EXPECT_TRUE(services_.problems().isEmpty()) << services_.describe().toStdString();
}

TEST_F(DataRecoveryStart, ADamagedMainTableIsOfferedBackAloneOrWithItsWholeSet)
{
    struct Case {
        const char* what;
        platform::Answer answer;
        std::optional<InWindow> window;
    };
    const Case cases[] = {
        {"No ends without changing a file", platform::Answer::No, std::nullopt},
        {"the damaged table alone", platform::Answer::Yes, InWindow{QStringLiteral("01/12/2026")}},
        {"the whole set", platform::Answer::Yes, InWindow{QStringLiteral("01/12/2026"), true}},
    };
    const Snapshot good = snapshot(app_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Snapshot damaged = good;
        // Without its last 40 bytes the file is shorter than its header promises, which is the
        // damage the start has to notice. Only the copy of the snapshot is cut, so good serves
        // each case again.
        damaged.at(QStringLiteral("Data/carabidae.dbf")).chop(40);
        putBack(damaged);
        const Snapshot before = snapshot(app_.path());
        services_.forget();
        services_.answerNextMessage(c.answer);
        // Meant for the message after the restore; the No case shows no second box and queues
        // nothing more.
        if (c.window)
            services_.answerNextMessage(platform::Answer::Ok);
        windowsShown_ = 0;
        std::unique_ptr<QTimer> driver = c.window ? whenRestoreWindowShows(*c.window) : nullptr;

        app::Startup startup(options());
        EXPECT_EQ(startup.run(), c.window.has_value());
        ASSERT_FALSE(services_.messages().empty());
        const platform::ScriptedServices::Message& offer = services_.messages().front();
        EXPECT_EQ(offer.title, QStringLiteral("Tabella danneggiata"));
        EXPECT_EQ(offer.buttons, platform::MessageButtons::YesNo);
        EXPECT_TRUE(offer.text.startsWith(QStringLiteral("La tabella carabidae è danneggiata"))) << offer.text.toStdString();
        EXPECT_TRUE(offer.text.contains(QStringLiteral("copie di sicurezza della tabella carabidae"))) << offer.text.toStdString();
        EXPECT_TRUE(services_.problems().isEmpty()) << services_.describe().toStdString();
        if (!c.window) {
            // Covers the whole application folder, Backup included, so a file added, removed or
            // altered by the refused offer would show.
            EXPECT_TRUE(snapshot(app_.path()) == before);
            continue;
        }
        EXPECT_EQ(windowsShown_, 1);
        EXPECT_TRUE(onlyDamagedOffered_);
        const Snapshot generation = mainTables(backup() + QStringLiteral("/2026-12-01"), true);
        const Snapshot restored = mainTables(dataFolder(), false);
        for (const QString& table : model::backup::backedUpTables()) {
            SCOPED_TRACE(table.toStdString());
            // In the case with the damaged table alone only carabidae is replaced; with the whole
            // set all backed-up tables are.
            const bool replaced = c.window->wholeSet || table == u"carabidae";
            for (const QString& extension : {QStringLiteral(".dbf"), QStringLiteral(".fpt")}) {
                const QString name = table + extension;
                // Not every table has an .fpt beside its .dbf; a file that the generation lacks
                // has nothing to be compared with.
                if (!generation.count(name))
                    continue;
                // With the damaged table alone, collez.dbf must still equal its bytes from before,
                // with three lots, and not the copy of 1 December with one.
                EXPECT_TRUE(restored.at(name) == (replaced ? generation.at(name) : before.at(QStringLiteral("Data/") + name)));
                // What was replaced is kept aside, the damaged table as it was found.
                const QString aside = QStringLiteral("Backup/prima-del-ripristino-2026-12-05/") + model::backup::copyName(table) + extension;
                // Taken from the root of the application folder, so one map answers for Data and
                // for the files kept aside.
                const Snapshot now = snapshot(app_.path());
                if (replaced)
                    EXPECT_TRUE(now.at(aside) == before.at(QStringLiteral("Data/") + name));
                else
                    EXPECT_FALSE(now.count(aside));
            }
        }
    }
}

// A folder where a table should be is a damaged table: the "Tabella danneggiata"
// path names it, with the restore offer for a main table. Nothing in the folder is
// lost: a restore moves it aside with the tables it replaces. Through the real boxes.
TEST_F(DataRecoveryStart, AFolderInPlaceOfATableTakesTheDamagedTablePath)
{
    using windowtest::BoxAnswer;
    struct Case {
        const char* what;
        const char* table;
        BoxAnswer answer;
        QString button; // clicked, when answer is Click
        bool restores;
    };
    const Case cases[] = {
        {"a main table, No by mouse", "carabidae", BoxAnswer::Click, QStringLiteral("No"), false},
        {"a main table, Escape", "carabidae", BoxAnswer::Escape, {}, false},
        {"a main table, Yes by Return and a restore", "carabidae", BoxAnswer::Return, {}, true},
        {"a look-up table, which Backup does not hold", "stati", BoxAnswer::Click, {}, false},
    };
    // A shutdown of an earlier test would end a real box's own loop at once.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // Entering exec() resets the application's quit state, and the timer queued above ends this
    // loop again at once.
    QCoreApplication::exec();
    const Snapshot good = snapshot(app_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBack(good);
        const QString table = QLatin1String(c.table);
        const QString inPlace = app_.file(QStringLiteral("Data/") + table + QStringLiteral(".dbf"));
        // The file has to go first, since mkpath() cannot make a folder where a file of that name
        // stands.
        QFile::remove(inPlace);
        ASSERT_TRUE(QDir().mkpath(inPlace));
        // The note gives the folder content that can be followed. A snapshot lists files only, so
        // an empty folder would be missing from before and its loss would go unnoticed.
        QFile kept(inPlace + QStringLiteral("/appunti.txt"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("da non perdere");
        kept.close();
        const Snapshot before = snapshot(app_.path());
        services_.forget();
        windowsShown_ = 0;
        // The real boxes are answered by RealBoxes, but the restore window still needs its own
        // timer; without a restore none is set up.
        std::unique_ptr<QTimer> driver = c.restores ? whenRestoreWindowShows({QStringLiteral("01/12/2026")}) : nullptr;

        bool started = false;
        {
            // Declared before startup, so the boxes are still being answered while startup is
            // destroyed at the closing brace. The result is kept in started, outside the block.
            windowtest::RealBoxes boxes(services_, c.answer, c.button);
            app::Startup startup(options());
            started = startup.run();
            ASSERT_FALSE(boxes.shown().empty());
            const windowtest::ShownBox& offer = boxes.shown().front();
            EXPECT_EQ(offer.icon, QMessageBox::Critical);
            EXPECT_EQ(offer.title, QStringLiteral("Tabella danneggiata"));
            EXPECT_TRUE(offer.text.startsWith(QStringLiteral("La tabella %1 è danneggiata: al posto del file %1.dbf c'è una cartella.").arg(table)))
                << offer.text.toStdString();
            // Only a table held in Backup can be offered back, so the box asks Sì or No for
            // carabidae and has a plain OK for stati.
            const bool backedUp = table == u"carabidae";
            EXPECT_EQ(offer.buttons, backedUp ? QStringList({QStringLiteral("Sì"), QStringLiteral("No")}) : QStringList{QStringLiteral("OK")});
            // A restore brings a second box after the offer; the other cases end with the first.
            EXPECT_EQ(boxes.shown().size(), c.restores ? 2u : 1u);
        }
        EXPECT_EQ(started, c.restores);
        const QFileInfo now(inPlace);
        if (!c.restores) {
            EXPECT_TRUE(snapshot(app_.path()) == before);
            EXPECT_TRUE(now.isDir());
            continue;
        }
        EXPECT_EQ(windowsShown_, 1);
        EXPECT_TRUE(now.isFile());
        // The folder is moved as it is and takes the name of the table's copy, so bk_carabidae.dbf
        // is here a folder with the note still in it.
        const QString aside = backup() + QStringLiteral("/prima-del-ripristino-2026-12-05/bk_carabidae.dbf/appunti.txt");
        QFile moved(aside);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(moved.readAll(), QByteArray("da non perdere"));
    }
}

// From the main menu the tables are replaced while the program runs: the main
// window goes without its closing steps (a deleted taxon is still in the tables
// moved aside), and a new one opens over the restored tables.
TEST_F(DataRecoveryStart, RestoreFromTheMainMenuReopensTheMainWindowOverTheRestoredTables)
{
    {
        // The block closes the table before the start-up opens it. The extra row makes four in
        // carabidae, and its taxon "XXXX" is the mark by which the closing steps would know a
        // deleted taxon.
        auto carabidae = dbf::Table::open(app_.file(QStringLiteral("Data/carabidae.dbf")));
        carabidae->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}, {QStringLiteral("genere"), QStringLiteral("Carabus")},
                           {QStringLiteral("taxon"), QStringLiteral("XXXX")}});
    }
    app::Startup::Options checklist = options();
    int windowsMade = 0;
    // Counts the main windows, which is how the test learns that a second one was opened. As the
    // factory makes ChecklistWindow objects, the static_cast further down is valid.
    checklist.makeMainWindow = [this, &windowsMade](const QString& caption, data::OpenTables& tables) {
        ++windowsMade;
        return std::make_unique<windows::ChecklistWindow>(tables, caption, services_);
    };
    app::Startup startup(checklist);
    ASSERT_TRUE(startup.run());
    QAction* entry = startup.mainWindow()->findChild<QAction*>(QStringLiteral("Ripristina"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Ripristina copia di sicurezza"));
    // Read after the start, because the upgrade may write into the tables while starting; an
    // earlier snapshot could differ from what the restore moves aside.
    const Snapshot held = mainTables(dataFolder(), false);

    // Queued before the trigger, since the message it answers may come up while the trigger is
    // still running.
    services_.answerNextMessage(platform::Answer::Ok);
    const auto driver = whenRestoreWindowShows(InWindow{QStringLiteral("01/12/2026")});
    entry->trigger();
    // The new window may open only after trigger() has returned, from the event loop. The wait
    // ends as soon as the second window is made, and at the latest after 500 turns of 10 ms, about
    // 5 seconds.
    for (int wait = 0; wait < 500 && windowsMade < 2; ++wait)
        QTest::qWait(10);
    ASSERT_EQ(windowsMade, 2);
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());

    // Equal bytes show that the old window wrote nothing on its way out: the "XXXX" row is still
    // in the tables moved aside.
    EXPECT_TRUE(mainTables(backup() + QStringLiteral("/prima-del-ripristino-2026-12-05"), true) == held);
    // The window is asked for again, because the first one is gone and pointers taken from it,
    // such as entry, no longer count.
    model::ChecklistSession& session = static_cast<windows::ChecklistWindow*>(startup.mainWindow())->session();
    // One live row in each table is the state of 1 December, with rossii alone; without the
    // restore carabidae would show more.
    EXPECT_EQ(model::backup::liveRows(session.tables().carabidae()), 1);
    EXPECT_EQ(model::backup::liveRows(session.tables().collez()), 1);
    // The message about the restore is the only one, so neither the first window's end nor the
    // second one's opening had anything to say.
    ASSERT_EQ(services_.messages().size(), 1u) << services_.describe().toStdString();
    EXPECT_EQ(services_.messages().front().text,
              app::restoredMessage(QStringLiteral("01/12/2026"), backup() + QStringLiteral("/prima-del-ripristino-2026-12-05")));
    EXPECT_TRUE(services_.problems().isEmpty()) << services_.describe().toStdString();
}

} // namespace
