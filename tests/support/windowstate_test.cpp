#include "support/settings/windowstate.h"
#include "testkit/tempdir.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WindowState, WhatIsSetComesBackAtTheNextStart)
{
    testkit::TempDir app;
    {
        support::WindowState state(app.path());
        EXPECT_FALSE(state.value(QStringLiteral("CHECKLIST/size")).isValid()) << "no file: the defaults";
        state.setValue(QStringLiteral("CHECKLIST/size"), QSize(1300, 700));
        state.setValue(QStringLiteral("CHECKLIST/split.splitFrames"), QByteArray("\x00\x01\xff", 3));
        EXPECT_TRUE(state.save());
    }
    EXPECT_TRUE(QFile::exists(app.file(QStringLiteral("Vardelio.ini"))));
    support::WindowState again(app.path());
    EXPECT_FALSE(again.damaged());
    EXPECT_EQ(again.value(QStringLiteral("CHECKLIST/size")).toSize(), QSize(1300, 700));
    EXPECT_EQ(again.value(QStringLiteral("CHECKLIST/split.splitFrames")).toByteArray(), QByteArray("\x00\x01\xff", 3));
}

// A damaged file gives the defaults, silently, and is never written over.
TEST(WindowState, ADamagedFileGivesTheDefaultsAndStaysAsItIs)
{
    const QByteArray kinds[] = {
        QByteArray("[CHECKLIST\nsize=@Size(1300 700)\n"),           // a section that never closes
        QByteArray("\xff\xfe\x00\x01[\x00]=\x00\n", 10),               // binary bytes
        QByteArray("[CHECKLIST]\nsize=@Size(1300 700\n=\n\"\n"),      // a value cut short
    };
    for (const QByteArray& damaged : kinds) {
        testkit::TempDir app;
        const QString path = app.file(QStringLiteral("Vardelio.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        {
            support::WindowState state(app.path());
            EXPECT_TRUE(state.damaged()) << damaged.toStdString();
            EXPECT_FALSE(state.value(QStringLiteral("CHECKLIST/size")).isValid());
            state.setValue(QStringLiteral("CHECKLIST/size"), QSize(900, 600));
            EXPECT_FALSE(state.save());
        }
        EXPECT_EQ(bytesOf(path), damaged);
    }

    // A folder where the file should be.
    testkit::TempDir app;
    ASSERT_TRUE(QDir(app.path()).mkdir(QStringLiteral("Vardelio.ini")));
    support::WindowState state(app.path());
    EXPECT_TRUE(state.damaged());
    state.setValue(QStringLiteral("CHECKLIST/size"), QSize(900, 600));
    EXPECT_FALSE(state.value(QStringLiteral("CHECKLIST/size")).isValid());
    EXPECT_FALSE(state.save());
    EXPECT_TRUE(QFileInfo(app.file(QStringLiteral("Vardelio.ini"))).isDir());
}

} // namespace
