/*
 * Checks the small files through which one program run leaves a value for another: where they lie,
 * what they store and when they disappear. The tests write with the handover functions, or put a
 * damaged file in place, then read back and look at both the result and the file on disk. A
 * reading is missing, unreadable or holds a value. The read function tested here leaves its file
 * alone, whereas the take functions remove theirs, so any look at a stored file has to come before
 * the take.
 */
#include "data/handover.h"

#include "testkit/tempdir.h"

#include "platform/dbf/table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace data;

// Creates the parent folder first, since QFile does not create folders, and replaces any file
// already there. The assertion leaves only this helper, not the calling test.
void writeGarbage(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a saved-variables file\r\n");
}

TEST(HandOver, FileNamesInTheApplicationFolder)
{
    // Only texts are compared, so the folder need not exist. The letter case of the names counts,
    // as it matters on case-sensitive file systems.
    const QString app = "/app";
    EXPECT_EQ(handover::path(app, handover::kMultipleRun), QString("/app/multiplerun.mem"));
    EXPECT_EQ(handover::path(app, handover::kBackupDate), QString("/app/Backup/ultimo.mem"));
    EXPECT_EQ(handover::path(app, handover::kDeletedTaxon), QString("/app/TEMP/elimina.mem"));
    EXPECT_EQ(handover::path(app, handover::kWorldMatch), QString("/app/TEMP/TrovaInWorld.mem"));
    EXPECT_EQ(handover::path(app, handover::kCaptureData), QString("/app/TEMP/DatiCattura.mem"));
    EXPECT_EQ(handover::path(app, handover::kTaxonToModify), QString("/app/TEMP/TaxonToModify.mem"));
    EXPECT_EQ(handover::path(app, handover::kNewItalianTaxon), QString("/app/TEMP/AddINewtaxon.dbf"));
}

TEST(HandOver, BackupDateMissingReadAndUnreadable)
{
    testkit::TempDir app;
    EXPECT_TRUE(handover::readBackupDate(app.path()).missing());

    // From here the file passes through the other two states: readable, then damaged.
    handover::writeBackupDate(app.path(), QDate(2026, 12, 19)); // creates Backup
    for (int i = 0; i < 2; ++i) { // reading does not use the file up
        const auto reading = handover::readBackupDate(app.path());
        ASSERT_TRUE(reading.value);
        EXPECT_EQ(*reading.value, QDate(2026, 12, 19));
    }

    writeGarbage(handover::path(app.path(), handover::kBackupDate));
    // A damaged file must be told apart from a missing one: it gives no value but an error text to
    // show.
    const auto damaged = handover::readBackupDate(app.path());
    EXPECT_TRUE(damaged.unreadable);
    EXPECT_FALSE(damaged.value);
    EXPECT_FALSE(damaged.error.isEmpty());
    EXPECT_TRUE(handover::exists(app.path(), handover::kBackupDate)); // deleting it is the caller's
}

TEST(HandOver, FileWithoutTheExpectedVariableIsUnreadable)
{
    testkit::TempDir app;
    platform::SavedVariables other;
    // The variable has the expected name, so this shows that its type is checked too.
    other.set("datault", QString("19/12/2026")); // text, not a date
    handover::write(app.path(), handover::kBackupDate, other);
    EXPECT_TRUE(handover::readBackupDate(app.path()).unreadable);

    platform::SavedVariables unknown;
    // Here name and type fit, but the word is none of the known results.
    unknown.set("lotrova", QString("Forse"));
    handover::write(app.path(), handover::kWorldMatch, unknown);
    EXPECT_TRUE(handover::takeWorldMatch(app.path()).unreadable);
    // Taking removes the file even when its content could not be used, so the same bad file is not
    // met again at the next take.
    EXPECT_FALSE(handover::exists(app.path(), handover::kWorldMatch));
}

TEST(HandOver, TakeReadsOnceAndDeletes)
{
    testkit::TempDir app;
    handover::writeDeletedTaxon(app.path(), {QString("Carabus (Megodontus)"), "violaceus Linnaeus, 1758"});
    auto italian = handover::takeDeletedTaxon(app.path());
    ASSERT_TRUE(italian.value);
    EXPECT_EQ(italian.value->taxa, QString("Carabus (Megodontus)"));
    EXPECT_EQ(italian.value->taxon, QString("violaceus Linnaeus, 1758"));
    // The first take used the file up, so the second finds nothing; that is missing, not
    // unreadable.
    EXPECT_TRUE(handover::takeDeletedTaxon(app.path()).missing());

    handover::writeDeletedTaxon(app.path(), {std::nullopt, "violaceus Linnaeus, 1758"}); // world: lctaxon only
    auto world = handover::takeDeletedTaxon(app.path());
    ASSERT_TRUE(world.value);
    // A genus part that was not written comes back as no value, which lets the reader tell the
    // world case from the Italian one.
    EXPECT_FALSE(world.value->taxa);

    writeGarbage(handover::path(app.path(), handover::kDeletedTaxon));
    EXPECT_TRUE(handover::takeDeletedTaxon(app.path()).unreadable);
    EXPECT_FALSE(handover::exists(app.path(), handover::kDeletedTaxon));
}

TEST(HandOver, WorldMatchResultsRoundTrip)
{
    testkit::TempDir app;
    // Pairs each result with the exact word stored in the file, so renaming an enumerator cannot
    // silently change the file content.
    const std::pair<handover::WorldMatch, const char*> results[] = {
        {handover::WorldMatch::NotFound, "NonTrovato"}, {handover::WorldMatch::Subspecies, "OkSubsp"},
        {handover::WorldMatch::Species, "OkSpecie"},    {handover::WorldMatch::Subgenus, "OkSubgen"},
        {handover::WorldMatch::Genus, "OkGenere"},
    };
    for (const auto& [match, text] : results) {
        EXPECT_EQ(handover::worldMatchText(match), QString(text));
        handover::writeWorldMatch(app.path(), match);
        // Reads the file directly to check the variable name and word on disk, not just that
        // writer and reader agree. It has to precede the take, which deletes the file.
        EXPECT_EQ(platform::SavedVariables::read(handover::path(app.path(), handover::kWorldMatch)).text("lotrova"),
                  QString(text));
        EXPECT_EQ(handover::takeWorldMatch(app.path()).value, match);
    }
    // The words are matched with their letter case: "OkSubsp" is known, "oksubsp" is not.
    EXPECT_FALSE(handover::worldMatchFromText(u"oksubsp"));
}

TEST(HandOver, ComposedTextsAreTrimmedAndJoinedByBlanks)
{
    testkit::TempDir app;
    // The padded arguments look like values straight from fixed-width fields; each part is trimmed
    // before a single blank joins them.
    handover::writeCaptureData(app.path(), "Carabus             ", "auratus Linnaeus, 1761      ");
    EXPECT_EQ(handover::takeCaptureData(app.path()).value, QString("Carabus auratus Linnaeus, 1761"));
    // An all-blank last part is dropped together with its separator, so the result is "Carabus
    // auratus" without a trailing blank.
    handover::writeTaxonToModify(app.path(), "Carabus   ", "auratus   ", "     ");
    EXPECT_EQ(handover::takeTaxonToModify(app.path()).value, QString("Carabus auratus"));
    EXPECT_FALSE(handover::exists(app.path(), handover::kTaxonToModify));
}

TEST(HandOver, MultipleRunIsUsedUpByTheFirstStartThatSeesIt)
{
    testkit::TempDir app;
    // Without a file the answer is simply false, as on an ordinary start.
    EXPECT_FALSE(handover::takeMultipleRun(app.path()));
    handover::writeMultipleRun(app.path(), "Mario Rossi");
    handover::writeMultipleRun(app.path(), "Mario Rossi"); // rewriting is harmless
    EXPECT_EQ(platform::SavedVariables::read(handover::path(app.path(), handover::kMultipleRun)).text("nutente"),
              QString("Mario Rossi"));
    // Only the first take after writing answers true, and writing twice does not make it last for
    // two starts.
    EXPECT_TRUE(handover::takeMultipleRun(app.path()));
    EXPECT_FALSE(handover::takeMultipleRun(app.path()));
}

TEST(HandOver, NewItalianTaxonTableHasTheItalianLayoutWithoutKey)
{
    testkit::TempDir app;
    {
        // The inner block ends the life of the first table before the second call replaces its
        // files. The appended row makes the later count of 0 meaningful.
        const auto first = handover::createNewItalianTaxon(app.path());
        first->append({{"genere", "Carabus"}});
    }
    const auto table = handover::createNewItalianTaxon(app.path()); // replaces the earlier one
    EXPECT_EQ(table->rowCount(), 0);
    // The key column is left out, while collnote and taxon show that other Italian columns are
    // there.
    EXPECT_EQ(table->fieldIndex(u"idcarab"), -1);
    EXPECT_GE(table->fieldIndex(u"collnote"), 0);
    EXPECT_GE(table->fieldIndex(u"taxon"), 0);
    // Closed before the removal below, because Windows normally refuses to delete a file that is
    // still open.
    table->close();

    const QString dbf = handover::path(app.path(), handover::kNewItalianTaxon);
    EXPECT_TRUE(QFileInfo::exists(dbf));
    handover::removeNewItalianTaxon(app.path());
    EXPECT_FALSE(QFileInfo::exists(dbf));
    EXPECT_TRUE(QDir(app.file("TEMP")).entryList(QDir::Files).isEmpty()); // memo gone too
}

} // namespace
