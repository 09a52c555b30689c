// The user's own row: appended when missing, written only with texts the table can hold.
#include "model/userrow.h"

#include "data/layouts.h"
#include "testkit/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(UserRow, AMissingRowIsAppendedOnceAndTextsAreCheckedBeforeTheyAreWritten)
{
    testkit::TempDir dir;
    const QString path = dir.file(QStringLiteral("user.dbf"));
    auto user = data::createTable(QStringLiteral("user"), path);
    model::UserRow row(*user);
    EXPECT_EQ(row.value(u"nome"), QString());
    EXPECT_EQ(row.ensureRow(), 0);
    EXPECT_EQ(row.ensureRow(), 0);
    EXPECT_EQ(user->rowCount(), 1);
    EXPECT_EQ(row.width(u"legit"), 19);

    struct Case {
        const char16_t* field;
        QString text;
        bool written;
    };
    const Case cases[] = {
        {u"nome", QStringLiteral("Mario Rossi"), true},
        {u"citta", QStringLiteral("Forlì"), true},
        {u"nome", QStringLiteral("3♂ Łomnicki"), false},   // no byte for them in code page 1252
        {u"prov", QStringLiteral("FOR"), false},            // two characters at most
        {u"legit", QStringLiteral("M. Rossi leg."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString before = row.value(c.field);
        const std::optional<QString> refusal = row.set(c.field, c.text);
        EXPECT_EQ(!refusal.has_value(), c.written);
        EXPECT_EQ(row.value(c.field), c.written ? c.text : before);
        if (refusal) {
            EXPECT_FALSE(refusal->isEmpty());
        }
    }
    user->close();

    // What was written is in the file; a deleted row does not count as the user's.
    auto reopened = dbf::Table::open(path);
    model::UserRow again(*reopened);
    EXPECT_EQ(again.value(u"nome"), "Mario Rossi");
    EXPECT_EQ(again.value(u"citta"), "Forlì");
    reopened->setDeleted(0, true);
    EXPECT_EQ(again.value(u"nome"), QString());
    EXPECT_EQ(again.ensureRow(), 1);
}

} // namespace
