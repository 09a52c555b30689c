/*
 * Tests the scratch copy of one checklist row that distribution edits go through. Each case
 * appends taxa to a fresh Checklist, opens a DistributionCopy on a row in the TEMP folder and
 * compares rows by the text of their visible fields. Changes made with advance() and setEndemic()
 * must stay in the copy until save() carries them to the table through the EditPath; discard()
 * drops them. Whole rows are compared, so a stray change to a field outside the distribution fails
 * as well.
 */
#include "map_fixture.h"

#include "distribution/editor/distributioncopy.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace distribution;

namespace {

// Every field of a row as its value's text, by name; memo text included.
QMap<QString, QString> rowValues(const dbf::Table& table, int row)
{
    // The map sorts by name, so comparing two of these ignores field order; the first test
    // therefore checks the order on its own.
    QMap<QString, QString> values;
    for (const dbf::Field& field : table.schema().fields()) {
        if (!field.isHidden())
            values.insert(field.name, table.value(row, field.name).toString());
    }
    return values;
}

QStringList editedFields()
{
    return data::regionFields() << QStringLiteral("endem");
}

} // namespace

TEST(EditorCopy, TheRowIsCopiedWithTheFullLayoutReplacingAnEarlierCopy)
{
    fixture::Checklist checklist;
    const int row = checklist.addTaxon({{QStringLiteral("lazio"), QStringLiteral("1")}}, true);
    const QString path = checklist.tempDir() + QStringLiteral("/distrib.dbf");
    {
        // The block closes the file before the copy is opened, so the junk text is on disk and no
        // handle is held.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("not a table left by an earlier run");
    }
    {
        // The copy ends with this scope, without save() or discard(), so its file has to outlive
        // plain destruction.
        DistributionCopy copy(checklist.table(), row, checklist.tempDir());
        EXPECT_EQ(copy.path(), path);
        EXPECT_EQ(copy.presence(QStringLiteral("lazio")), QStringLiteral("1"));
        EXPECT_TRUE(copy.endemic());
    }
    // the copy stays in TEMP after closing, with every field and value of the row
    auto copied = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    ASSERT_EQ(copied->rowCount(), 1);
    // Lists keep the order of the fields, which the maps from rowValues() lose.
    QStringList names;
    for (const dbf::Field& field : checklist.table().schema().fields())
        if (!field.isHidden())
            names << field.name;
    QStringList copiedNames;
    for (const dbf::Field& field : copied->schema().fields())
        if (!field.isHidden())
            copiedNames << field.name;
    EXPECT_EQ(copiedNames, names);
    EXPECT_EQ(rowValues(*copied, 0), rowValues(checklist.table(), row));

    // opening again over a copy that exists replaces it
    const int other = checklist.addTaxon({{QStringLiteral("sar"), QStringLiteral("?")}});
    // Releases the file before it is replaced; on Windows an open handle can block that.
    copied->close();
    DistributionCopy again(checklist.table(), other, checklist.tempDir());
    // The first copy held "1" for lazio and this row has none, so blank here proves that nothing
    // of the earlier copy remains.
    EXPECT_EQ(again.presence(QStringLiteral("lazio")), QString());
    EXPECT_EQ(again.presence(QStringLiteral("sar")), QStringLiteral("?"));
}

TEST(EditorCopy, ClicksChangeOnlyTheCopyUntilSaved)
{
    fixture::Checklist checklist;
    const int row = checklist.addTaxon({{QStringLiteral("umb"), QStringLiteral("?")},
                                        {QStringLiteral("mol"), QStringLiteral("x")}});
    const auto before = rowValues(checklist.table(), row);
    DistributionCopy copy(checklist.table(), row, checklist.tempDir());
    // ven was not given to addTaxon() and starts blank, so it runs blank -> 1 -> ?, and umb goes
    // on from ? to blank. The x of mol lies outside the cycle and comes back unchanged.
    EXPECT_EQ(copy.advance(QStringLiteral("ven")), QStringLiteral("1"));
    EXPECT_EQ(copy.advance(QStringLiteral("ven")), QStringLiteral("?"));
    EXPECT_EQ(copy.advance(QStringLiteral("umb")), QString());
    EXPECT_EQ(copy.advance(QStringLiteral("mol")), QStringLiteral("x"));
    copy.setEndemic(true);
    EXPECT_EQ(rowValues(checklist.table(), row), before);
}

TEST(EditorCopy, SaveWritesThePresencesAndEndemicOnlyMacroAreasStayAsTheyWere)
{
    fixture::Checklist checklist;
    // A second taxon just before the edited one, to catch a save that lands on the wrong row.
    const int neighbour = checklist.addTaxon({{QStringLiteral("piem"), QStringLiteral("1")}});
    const int row = checklist.addTaxon({{QStringLiteral("sic"), QStringLiteral("1")},
                                        {QStringLiteral("mol"), QStringLiteral("x")},
                                        {QStringLiteral("lig"), QStringLiteral("?")}});
    const auto before = rowValues(checklist.table(), row);
    const auto neighbourBefore = rowValues(checklist.table(), neighbour);

    DistributionCopy copy(checklist.table(), row, checklist.tempDir());
    copy.advance(QStringLiteral("sic"));   // 1 -> ?
    copy.advance(QStringLiteral("calab")); // blank -> 1
    copy.advance(QStringLiteral("lig"));   // ? -> blank
    copy.advance(QStringLiteral("mol"));   // x stays
    copy.setEndemic(true);
    EXPECT_EQ(copy.save(checklist.edits()), model::EditResult::Written);
    // A successful save() also closes the copy.
    EXPECT_FALSE(copy.isOpen());

    auto expected = before;
    expected[QStringLiteral("sic")] = QStringLiteral("?");
    expected[QStringLiteral("calab")] = QStringLiteral("1");
    // A blank presence is returned as an empty string by advance() but reads back from the table
    // as one space, and rowValues() does not trim.
    expected[QStringLiteral("lig")] = QStringLiteral(" ");
    expected[QStringLiteral("endem")] = QStringLiteral("true");
    EXPECT_EQ(rowValues(checklist.table(), row), expected);
    EXPECT_EQ(rowValues(checklist.table(), neighbour), neighbourBefore);
    // nord "N" and sicil "Si" were not recomputed from the new distribution
    EXPECT_EQ(checklist.table().value(row, u"nord").toString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(checklist.table().value(row, u"sicil").toString().trimmed(), QStringLiteral("Si"));

    // the table file holds it too
    const QString path = checklist.table().path();
    // The path is taken while the table is still open; closing it first makes the reopened table
    // read the values from disk.
    checklist.table().close();
    auto reopened = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    EXPECT_EQ(rowValues(*reopened, row), expected);
}

TEST(EditorCopy, DiscardLeavesTheRowUntouchedEndemicIncluded)
{
    fixture::Checklist checklist;
    const int row = checklist.addTaxon({{QStringLiteral("abr"), QStringLiteral("1")}}, false);
    const auto before = rowValues(checklist.table(), row);
    DistributionCopy copy(checklist.table(), row, checklist.tempDir());
    // Moves every listed field, so that a write of any one of them to the table would break the
    // comparison below.
    for (const QString& field : editedFields())
        copy.advance(field);
    copy.setEndemic(true);
    copy.discard();
    EXPECT_EQ(rowValues(checklist.table(), row), before);
    // Discarding drops the edits but not the file, and path() still names it afterwards.
    EXPECT_TRUE(QFile::exists(copy.path()));
}
