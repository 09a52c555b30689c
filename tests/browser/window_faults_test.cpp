// A disk that fails under the main window: the user hears it in Italian, the
// error report stays shut and the window goes on.
#include "window_fixture.h"

#include "platform/dbf/faults.h"
#include "platform/services/errorhook.h"

namespace windowtest {
namespace {

namespace faults = dbf::io::faults;

// Gathers every error report raised during a test and demands none at the end: a disk fault has to
// reach the user as a message instead. SetUp writes the tables but opens no window, so each test
// chooses whether to arm its fault before or after open().
class FaultsTest : public WindowTest {
protected:
    void SetUp() override
    {
        previous_ = platform::installErrorHook([this](const platform::ErrorReport& report) { reports.push_back(report); });
        services.setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        writeTables(folder.path(), userName());
        // No backup date: the periodic backup is due at load.
    }
    void TearDown() override
    {
        // Disarmed first, so that a test that stopped early cannot leave a fault for the base
        // teardown to hit. The hook goes back only after that teardown, so reports raised during
        // it are still counted.
        faults::disarm();
        WindowTest::TearDown();
        platform::installErrorHook(previous_);
        EXPECT_TRUE(reports.empty()) << (reports.empty() ? std::string() : reports.front().message.toStdString());
    }

    std::vector<platform::ErrorReport> reports;

private:
    platform::ErrorHook previous_;
};

// The backup runs while the window loads, so both the answer to its warning and the fault are set
// up before open(). The date must stay unset: that is what makes the backup due again at the next
// start.
TEST_F(FaultsTest, ABackupThatCannotBeWrittenIsToldAndTriedAgainAtTheNextStart)
{
    services.answerNextMessage(platform::Answer::Ok);
    faults::arm(faults::Operation::Write, 1, ENOSPC);
    open();
    faults::disarm();
    ASSERT_FALSE(services.messages().empty());
    EXPECT_EQ(services.messages().back().icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(services.messages().back().text.startsWith(QStringLiteral("La copia di sicurezza periodica")))
        << services.messages().back().text.toStdString();
    EXPECT_TRUE(services.messages().back().text.contains(QStringLiteral("spazio su disco esaurito")));
    EXPECT_FALSE(data::handover::readBackupDate(folder.path()).value) << "not recorded as made";
    EXPECT_GT(shownTaxa(italianPage()).size(), 1) << "the window works";
}

TEST_F(FaultsTest, AClosingCompactionThatFailsIsToldAndLosesNothing)
{
    open();
    const int rows = window->session().tables().carabidae().rowCount();
    services.answerNextMessage(platform::Answer::Ok);
    // Armed after open(), so that loading is untouched and the failing rename falls in the work
    // done on closing.
    faults::arm(faults::Operation::Rename, 1, EIO);
    window->close();
    faults::disarm();
    ASSERT_FALSE(services.messages().empty());
    EXPECT_TRUE(services.messages().back().text.startsWith(QStringLiteral("La compattazione delle tabelle")));
    // The window and its session go before the table is opened again, so the count comes from the
    // file on disk.
    window.reset();
    auto carabidae = dbf::Table::open(folder.path() + QStringLiteral("/Data/carabidae.dbf"), dbf::OpenMode::ReadOnly);
    EXPECT_GE(carabidae->rowCount(), rows - 1); // whole: as it was, or compacted
}

} // namespace
} // namespace windowtest
