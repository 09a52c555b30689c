/*
 * Checks how the Data folder is set up beside the application on first start. Each test begins
 * with an empty temporary directory, puts it into some state, calls ensureDataFolder and then
 * compares both the returned result and the files on disk. A missing folder is filled from the
 * copy embedded in the executable, an existing one is left as it is, and a failure must not leave
 * a Data folder behind.
 */
#include "data/shipped/datafolder.h"

#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace data::shipped;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Sorted by name, so two folders can be compared as lists.
QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(ShippedDataFolder, CreatesDataFromTheEmbeddedCopy)
{
    testkit::TempDir app;
    EXPECT_EQ(ensureDataFolder(app.path()), DataFolderResult::Created);

    const QString data = app.file("Data");
    const QStringList embedded = filesOf(QString::fromLatin1(kEmbeddedData));
    // Guards against an empty embedded folder, with which the comparisons below would pass without
    // checking anything.
    ASSERT_TRUE(embedded.contains("carabidae.dbf"));
    EXPECT_EQ(filesOf(data), embedded);
    for (const QString& name : embedded) {
        const QString copy = QDir(data).filePath(name);
        EXPECT_EQ(contents(copy), contents(QString::fromLatin1(kEmbeddedData) + '/' + name)) << name.toStdString();
        // Files in Qt resources are read-only and a plain copy takes over that permission, but the
        // tables must be open to changes.
        EXPECT_TRUE(QFileInfo(copy).isWritable()) << name.toStdString();
    }
    // Nothing but Data may remain, so no temporary folder either.
    EXPECT_EQ(QDir(app.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Data"});
}

TEST(ShippedDataFolder, LeavesAnExistingDataUntouched)
{
    testkit::TempDir app;
    ASSERT_EQ(ensureDataFolder(app.path()), DataFolderResult::Created);
    const QString changed = app.file("Data/stati.dbf");
    writeFile(changed, "changed by the user");
    // A missing table is a change as well: the second call must neither restore it nor overwrite
    // the edited one.
    ASSERT_TRUE(QFile::remove(app.file("Data/cattura.dbf")));

    EXPECT_EQ(ensureDataFolder(app.path()), DataFolderResult::Existing);
    EXPECT_EQ(contents(changed), "changed by the user");
    EXPECT_FALSE(QFileInfo::exists(app.file("Data/cattura.dbf")));
}

TEST(ShippedDataFolder, AnEmptyDataFolderCountsAsExisting)
{
    testkit::TempDir app;
    // The existence of the folder decides, not its contents.
    ASSERT_TRUE(QDir(app.path()).mkdir("Data"));
    EXPECT_EQ(ensureDataFolder(app.path()), DataFolderResult::Existing);
    EXPECT_TRUE(filesOf(app.file("Data")).isEmpty());
}

TEST(ShippedDataFolder, IgnoresWhatAnInterruptedFirstStartLeft)
{
    testkit::TempDir app;
    // The leftover has a different name from Data, so it must not count as an existing folder, nor
    // may its truncated table end up in the new one.
    ASSERT_TRUE(QDir(app.path()).mkpath("Data.partial-a1b2c3"));
    writeFile(app.file("Data.partial-a1b2c3/carabidae.dbf"), "cut short");

    EXPECT_EQ(ensureDataFolder(app.path()), DataFolderResult::Created);
    EXPECT_EQ(contents(app.file("Data/carabidae.dbf")),
              contents(QString::fromLatin1(kEmbeddedData) + "/carabidae.dbf"));
}

TEST(ShippedDataFolder, FailsWithoutCreatingDataWhenThereIsNoCopy)
{
    testkit::TempDir app;
    testkit::TempDir emptySource;
    // A source folder that does not exist and one that exists without files must both fail.
    EXPECT_EQ(ensureDataFolder(app.path(), emptySource.file("missing")), DataFolderResult::Failed);
    EXPECT_EQ(ensureDataFolder(app.path(), emptySource.path()), DataFolderResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(app.file("Data")));
}

} // namespace
