/*
 * Checks the offer to clear the world list of duplicates, from the question to the state of the
 * table afterwards. The fixture writes a list just long enough for the offer and then opens the
 * main window; turning to page 1 of the first page frame raises the question. Answers are queued
 * in the services beforehand, and after a Yes the modal window is worked by a timer callback, so
 * both must be prepared before the page is turned. The tests then compare table snapshots,
 * messages and the rows the grid shows.
 */
#include "windows/window_fixture.h"

#include "windows/checklist/duplicatewindow.h"
#include "data/dedup/duplicateelimination.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace windowtest;

// A world list long enough for the offer and not yet cleared of its duplicates:
// Carabus auratus has a held species-only row beside its nominotypical subspecies.
class DuplicateOfferTest : public WindowTest {
protected:
    // Does not call the base SetUp: the tables have to be written and enlarged before the window
    // opens for the first time.
    void SetUp() override
    {
        // A fixed clock keeps the backup date written below the same in every run.
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeTables(folder.path(), userName());
        {
            // The inner block closes this handle before the main window opens the same table.
            auto world = dbf::Table::open(folder.file(QStringLiteral("Data/wcarabidae.dbf")));
            world->setValue(0, u"tribu", QString());
            // An empty subspecies gives "auratus Linnaeus, 1761", the trim removing the spare
            // space; "auratus" gives "auratus auratus Linnaeus, 1761". The tests look for exactly
            // these texts.
            const auto row = [](const QString& subspecies, bool held) {
                return dbf::RowValues{{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                                      {QStringLiteral("genere"), QStringLiteral("Carabus")},
                                      {QStringLiteral("specie"), QStringLiteral("auratus")},
                                      {QStringLiteral("subsp"), subspecies},
                                      {QStringLiteral("taxa"), QStringLiteral("Carabus")},
                                      {QStringLiteral("taxon"), (QStringLiteral("auratus ") + subspecies).trimmed()
                                                                    + QStringLiteral(" Linnaeus, 1761")},
                                      {QStringLiteral("in_coll"), held},
                                      {QStringLiteral("posiz"), held ? QStringLiteral("B7") : QString()}};
            };
            // Only this species-only row is held and has B7, so finding B7 on the subspecies row
            // later shows that the data moved.
            world->append(row(QString(), true));
            world->append(row(QStringLiteral("auratus"), false));
            // Two identical rows. The hook is virtual and is called from SetUp, not from a
            // constructor, so the derived fixture's answer counts.
            if (withRepeat())
                for (int n = 0; n < 2; ++n)
                    world->append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                                   {QStringLiteral("genere"), QStringLiteral("Zabrus")},
                                   {QStringLiteral("specie"), QStringLiteral("tenebrioides")},
                                   {QStringLiteral("taxa"), QStringLiteral("Zabrus")},
                                   {QStringLiteral("taxon"), QStringLiteral("tenebrioides Goeze, 1777")}});
            // Runs up to and including the limit, so the table ends one row above it: with 5 rows
            // and a limit of 10, n goes from 5 to 10 and leaves 11. The number in each name keeps
            // the filler rows from being duplicates of one another.
            for (int n = world->rowCount(); n <= data::dedup::kOfferAbove; ++n)
                world->append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                               {QStringLiteral("genere"), QStringLiteral("Zabrus")},
                               {QStringLiteral("specie"), QStringLiteral("s%1").arg(n)},
                               {QStringLiteral("taxa"), QStringLiteral("Zabrus")},
                               {QStringLiteral("taxon"), QStringLiteral("s%1 Dejean, 1828").arg(n)}});
        }
        // Must precede open(), so that the program starts with a backup dated on the fixed day.
        data::handover::writeBackupDate(folder.path(), services.today());
        open();
    }

    // While the window is open, does what the user would and notes what it showed.
    void whenTheWindowOpens(const char* button)
    {
        // Only queues the work. It runs once the modal window's own event loop turns, while
        // setCurrentIndex(1) is still waiting in the test; the click at the end lets that call
        // return.
        QTimer::singleShot(0, [this, button] {
            auto* window = qobject_cast<windows::DuplicateEliminationWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            // Copied into the fixture because the test reads these values after the window has
            // closed.
            shownCaption = window->windowTitle();
            shownText = window->findChild<QPlainTextEdit*>(QStringLiteral("Edit1"))->toPlainText();
            hasPicture = !window->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull();
            closeBox = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            QTest::keyClick(window, Qt::Key_Escape); // no way out but the buttons
            ASSERT_TRUE(window->isVisible());
            window->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    }

    // Asks the current window each time, so it follows a reopened one and cannot be used between
    // window.reset() and open().
    dbf::Table& world() { return window->session().tables().wcarabidae(); }
    virtual bool withRepeat() const { return false; }

    QString shownCaption, shownText;
    // This and closeBox start as the opposite of what the test expects, so a callback that never
    // ran makes it fail.
    bool hasPicture = false;
    bool closeBox = true;
};

TEST_F(DuplicateOfferTest, DecliningChangesNothingAndTheOfferComesOncePerRun)
{
    // Taken after the window opened, so changes made at the start do not count as changes by the
    // offer.
    const QStringList before = snapshot(world());
    services.answerNextMessage(platform::Answer::No);
    pageframe1()->setCurrentIndex(1);
    // Fatal on a mismatch, because the next line reads the first message.
    ASSERT_EQ(services.messages().size(), 1u);
    const auto& offer = services.messages()[0];
    EXPECT_EQ(offer.title, QStringLiteral("Attenzione"));
    EXPECT_EQ(offer.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(offer.text, windows::ChecklistWindow::duplicateOfferText());
    EXPECT_FALSE(offer.text.contains(QStringLiteral("15-30")));

    // Leaves the page and returns, with no second answer queued: the count must stay at one.
    pageframe1()->setCurrentIndex(0);
    pageframe1()->setCurrentIndex(1);
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(snapshot(world()), before);
}

TEST_F(DuplicateOfferTest, TheWindowLeftByItsSecondButtonChangesNothing)
{
    const QStringList before = snapshot(world());
    services.answerNextMessage(platform::Answer::Yes);
    whenTheWindowOpens("Command2");
    pageframe1()->setCurrentIndex(1);
    EXPECT_EQ(shownCaption, QStringLiteral("Procedura di eliminazione duplicati sulla checklist mondiale"));
    EXPECT_FALSE(closeBox);
    EXPECT_TRUE(hasPicture);
    EXPECT_FALSE(shownText.contains(QStringLiteral("saranno persi")));
    EXPECT_FALSE(shownText.contains(QStringLiteral("15-30")));
    EXPECT_EQ(snapshot(world()), before);
    // Leaving by this button must not count as having carried out the procedure.
    EXPECT_FALSE(data::dedup::done(world()));
}

TEST_F(DuplicateOfferTest, TheProcedureDeletesTheDuplicateMovesItsDataAndTheListFollows)
{
    // Two answers in the order of the messages: Yes to the offer, Ok to the closing report.
    services.answerNextMessage(platform::Answer::Yes);
    services.answerNextMessage(platform::Answer::Ok);
    whenTheWindowOpens("Command1");
    pageframe1()->setCurrentIndex(1);

    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[1].text, QStringLiteral("Eliminati 1 taxa.\nChiudere Vardelio e quindi riavviarlo."));
    EXPECT_EQ(services.messages()[1].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(services.messages()[1].title.isEmpty());
    EXPECT_TRUE(data::dedup::done(world()));

    // Read from the grid and not from the table, to show that the list on screen was refreshed
    // too.
    const QStringList taxa = shownTaxa(worldPage());
    EXPECT_FALSE(taxa.contains(QStringLiteral("auratus Linnaeus, 1761")));
    // Fatal, since the row is selected next.
    ASSERT_TRUE(taxa.contains(QStringLiteral("auratus auratus Linnaeus, 1761")));
    selectRow(worldPage(), QStringLiteral("auratus auratus"));
    EXPECT_EQ(currentCell(worldPage(), "posiz").trimmed(), QStringLiteral("B7"));
}

// Beside the species-only row, Zabrus tenebrioides twice: a repeat of the second pass.
class DuplicateRepeatTest : public DuplicateOfferTest {
protected:
    bool withRepeat() const override { return true; }
};

// The second pass marks the rows of each repeat with selez; the marks stay in
// the table through the rebuilds and the closing of this run, until the next start.
TEST_F(DuplicateRepeatTest, TheMarksOfTheSecondPassStayUntilTheNextStart)
{
    // Deleted rows are passed over, so of the two equal Zabrus rows only the surviving one can be
    // listed.
    const auto marked = [](const dbf::Table& table) {
        QStringList rows;
        for (int row = 0; row < table.rowCount(); ++row)
            if (!table.isDeleted(row) && table.value(row, u"selez").toBool())
                rows << table.value(row, u"taxon").toString().trimmed();
        return rows;
    };
    services.answerNextMessage(platform::Answer::Yes);
    services.answerNextMessage(platform::Answer::Ok);
    whenTheWindowOpens("Command1");
    pageframe1()->setCurrentIndex(1);
    ASSERT_EQ(services.messages().size(), 2u);
    // Two taxa: the species-only auratus and one of the two tenebrioides rows.
    EXPECT_EQ(services.messages()[1].text, QStringLiteral("Eliminati 2 taxa.\nChiudere Vardelio e quindi riavviarlo."));
    EXPECT_EQ(marked(world()), QStringList{QStringLiteral("tenebrioides Goeze, 1777")});

    window->session().world().rebuild(); // a filter chosen afterwards
    EXPECT_EQ(marked(world()), QStringList{QStringLiteral("tenebrioides Goeze, 1777")});

    window.reset(); // the closing steps
    // With the window gone the file itself is read, and read-only, so the check cannot alter the
    // marks.
    EXPECT_EQ(marked(*dbf::Table::open(folder.file(QStringLiteral("Data/wcarabidae.dbf")), dbf::OpenMode::ReadOnly)),
              QStringList{QStringLiteral("tenebrioides Goeze, 1777")});

    open(); // the next start clears them
    EXPECT_TRUE(marked(world()).isEmpty());
    // A rebuild after the new start must not bring the marks back.
    window->session().world().rebuild();
    EXPECT_TRUE(marked(world()).isEmpty());
}

} // namespace
