/*
 * Checks how a bare file name is resolved inside an application folder and how its subfolders are
 * made. The first test puts the same file name into the places searched, from the last to the
 * first, so each new copy has to win over the earlier ones. The second makes a folder twice and
 * checks that its contents survive.
 */
#include "data/folders.h"

#include "testkit/tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace data;

void touch(const QString& path)
{
    // WriteOnly creates the file when it is missing. A failed assertion below leaves only touch,
    // so the calling test runs on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(Folders, BareNamesFollowTheSearchPath)
{
    testkit::TempDir app;
    for (const char* folder : {folders::kData, folders::kTemp, folders::kLists})
        ASSERT_TRUE(folders::ensure(app.path(), folder));
    EXPECT_FALSE(folders::findOnSearchPath(app.path(), "Repair.txt"));

    touch(folders::filePath(app.path(), folders::kLists, "Repair.txt"));
    EXPECT_EQ(folders::findOnSearchPath(app.path(), "Repair.txt"),
              folders::filePath(app.path(), folders::kLists, "Repair.txt"));
    touch(folders::filePath(app.path(), folders::kTemp, "Repair.txt"));
    EXPECT_EQ(folders::findOnSearchPath(app.path(), "Repair.txt"),
              folders::filePath(app.path(), folders::kTemp, "Repair.txt"));
    touch(folders::filePath(app.path(), folders::kData, "Repair.txt"));
    EXPECT_EQ(folders::findOnSearchPath(app.path(), "Repair.txt"),
              folders::filePath(app.path(), folders::kData, "Repair.txt"));
    // The application folder itself comes before the three subfolders; the full order is
    // application folder, kData, kTemp, kLists.
    touch(app.file("Repair.txt"));
    EXPECT_EQ(folders::findOnSearchPath(app.path(), "Repair.txt"), app.file("Repair.txt"));

    // A folder of that name is not a file.
    ASSERT_TRUE(QDir(app.path()).mkdir("AddOnCarabidae.app"));
    EXPECT_FALSE(folders::findOnSearchPath(app.path(), "AddOnCarabidae.app"));
}

TEST(Folders, EnsureCreatesOnceAndKeepsContents)
{
    testkit::TempDir app;
    EXPECT_EQ(folders::path(app.path(), folders::kBackup), app.file("Backup"));
    ASSERT_TRUE(folders::ensure(app.path(), folders::kBackup));
    touch(folders::filePath(app.path(), folders::kBackup, "bk_collez.dbf"));
    ASSERT_TRUE(folders::ensure(app.path(), folders::kBackup));
    EXPECT_TRUE(QFile::exists(folders::filePath(app.path(), folders::kBackup, "bk_collez.dbf")));
    EXPECT_STREQ(folders::kDocuments, "Documenti");
}

} // namespace
