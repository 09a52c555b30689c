// A disk that fails under the main window: the user hears it in Italian, the
// error report stays shut and the window goes on.
#include "windows/window_fixture.h"

#include "platform/dbf/faults.h"
#include "platform/services/errorhook.h"
#include "testkit/smalldisk.h"

#include <QDir>

namespace windowtest {
namespace {

namespace faults = dbf::io::faults;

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
        faults::disarm();
        WindowTest::TearDown();
        platform::installErrorHook(previous_);
        EXPECT_TRUE(reports.empty()) << (reports.empty() ? std::string() : reports.front().message.toStdString());
    }

    std::vector<platform::ErrorReport> reports;

private:
    platform::ErrorHook previous_;
};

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

// Backup on a real disk too small for the copies: no partial copy is left on it,
// the date stays unwritten, the user is told once and the window works.
TEST_F(FaultsTest, ABackupOnAFullDiskLeavesNoPartialCopyAndTheWindowWorks)
{
    const QString backup = folder.path() + QStringLiteral("/Backup");
    testkit::SmallDisk disk(backup, 8);
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here";
    {
        // Notes long enough that the copies cannot all fit.
        auto italian = dbf::Table::open(folder.path() + QStringLiteral("/Data/carabidae.dbf"));
        for (int row = 1; row < italian->rowCount(); ++row)
            italian->setValue(row, u"collnote", QStringLiteral("Nota lunga %1. ").arg(row).repeated(400));
    }
    services.answerNextMessage(platform::Answer::Ok);
    open();
    ASSERT_EQ(services.messages().size(), size_t(1)) << services.describe().toStdString();
    EXPECT_EQ(services.messages().front().icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(services.messages().front().text.contains(QStringLiteral("spazio su disco esaurito")))
        << services.messages().front().text.toStdString();
    EXPECT_FALSE(data::handover::readBackupDate(folder.path()).value) << "not recorded as made";
    for (const QString& name : QDir(backup).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".dbf")) || name.endsWith(QStringLiteral(".fpt"))) << name.toStdString();
        if (name.endsWith(QStringLiteral(".dbf"))) {
            EXPECT_NO_THROW(dbf::Table::open(backup + u'/' + name, dbf::OpenMode::ReadOnly)) << name.toStdString();
        }
    }
    EXPECT_GT(shownTaxa(italianPage()).size(), 1) << "the window works";
    window.reset();
}

TEST_F(FaultsTest, AClosingCompactionThatFailsIsToldAndLosesNothing)
{
    open();
    const int rows = window->session().tables().carabidae().rowCount();
    services.answerNextMessage(platform::Answer::Ok);
    faults::arm(faults::Operation::Rename, 1, EIO);
    window->close();
    faults::disarm();
    ASSERT_FALSE(services.messages().empty());
    EXPECT_TRUE(services.messages().back().text.startsWith(QStringLiteral("La compattazione delle tabelle")));
    window.reset();
    auto carabidae = dbf::Table::open(folder.path() + QStringLiteral("/Data/carabidae.dbf"), dbf::OpenMode::ReadOnly);
    EXPECT_GE(carabidae->rowCount(), rows - 1); // whole: as it was, or compacted
}

} // namespace
} // namespace windowtest
