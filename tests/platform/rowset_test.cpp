/*
 * Checks a list of rows copied out of a table: which rows and fields it takes, how memos and null
 * marks come along, and that writes to the list leave the table alone. Most tests build a RowSet
 * over the table of five rows, fill it and compare the two by row number. The numbers differ as
 * soon as deleted rows are skipped: table row 2 is deleted, so after a plain fill() list rows 0,
 * 1, 2, 3 hold table rows 0, 1, 3, 4. Many expected values below rest on that shift.
 */
#include "rowset_fixture.h"

#include "platform/dbf/errors.h"

using dbf::ErrorCode;
using dbf::RecordView;
using dbf::RowSet;
using dbf::TableError;

namespace {

// Turns a TableError into its code so that one line can check a refusal. Code 0 means the action
// finished without throwing; an exception of another type passes through and fails the test.
ErrorCode errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TableError& e) {
        return e.code();
    }
    return ErrorCode(0);
}

// Collects one field of all the list's rows in list order, so a single comparison checks which
// rows are present and how they are sorted.
QStringList column(const RowSet& list, const char* field)
{
    QStringList values;
    for (int r = 0; r < list.rowCount(); ++r)
        values << list.row(r).trimmed(list.requireField(QString::fromLatin1(field)));
    return values;
}

} // namespace

class RowSetTest : public ChecklistTable {
protected:
    void SetUp() override
    {
        // The third row is deleted, and the fourth has a bare CR in its memo. Tests refer to these
        // rows by position, so inserting or moving one changes expected values throughout.
        create({{"Carabus", "auratus", "", "nota uno"},
                {"Abax", "ater", "", ""},
                {"Carabus", "XXXX", "", "", true},
                {"Carabus", "violaceus", "picenus", "nota\rdue"},
                {"Bembidion", "lampros", "", ""}});
    }
};

TEST_F(RowSetTest, FillCopiesPassingRowsAndSkipsDeletedOnes)
{
    RowSet list(*table, {"genere", "specie", "idcarab"});
    const int genus = table->fieldIndex(u"genere"); // the predicate sees rows of the table
    const auto isCarabus = [genus](const RecordView& row) { return row.trimmed(genus) == "Carabus"; };

    list.fill();
    EXPECT_EQ(column(list, "specie"), QStringList({"auratus", "ater", "violaceus", "lampros"}));

    list.fill(isCarabus);
    EXPECT_EQ(column(list, "specie"), QStringList({"auratus", "violaceus"}));
    // List row 1 is violaceus, which is table row 3: the key must come from the source row, not
    // from the table row that has the same number as the list row.
    EXPECT_EQ(list.value(1, u"idcarab").toInt(), table->value(3, u"idcarab").toInt());

    // With true as second argument deleted rows are taken too, but they still have to pass the
    // predicate; XXXX is a Carabus, so it appears between the other two.
    list.fill(isCarabus, true);
    ASSERT_EQ(column(list, "specie"), QStringList({"auratus", "XXXX", "violaceus"}));
    EXPECT_TRUE(list.row(1).isDeleted());
    EXPECT_FALSE(list.row(0).isDeleted());

    list.fill([](const RecordView&) { return false; });
    EXPECT_EQ(list.rowCount(), 0);

    // Rows named by number come in the order asked, not in table order, and the deleted row 2 is
    // taken with its mark.
    list.fillRows({4, 0, 2});
    EXPECT_EQ(column(list, "specie"), QStringList({"lampros", "auratus", "XXXX"}));
    EXPECT_TRUE(list.row(2).isDeleted());
    // The table has rows 0 to 4, so 5 is the first number outside it.
    EXPECT_EQ(errorOf([&] { list.fillRows({0, 5}); }), ErrorCode::RowOutOfRange);
}

TEST_F(RowSetTest, FieldsFollowTheGivenOrderWithOffsetsOfTheirOwn)
{
    RowSet list(*table, {"idcarab", "subsp", "famiglia", "in_coll"});
    const dbf::Schema& schema = list.schema();
    ASSERT_EQ(schema.count(), 4);
    EXPECT_EQ(schema.field(0).name, "idcarab");
    EXPECT_EQ(schema.field(1).name, "subsp");
    EXPECT_EQ(schema.field(1).width, 21);
    // Offset 0 holds the deletion mark of a DBF record, so fields start at 1. The key takes 4
    // bytes, subsp 21, famiglia 12 and in_coll 1: 1 + 4 = 5, 5 + 21 = 26, 26 + 12 = 38, and the
    // record ends at 39.
    EXPECT_EQ(schema.field(0).offset, 1);
    EXPECT_EQ(schema.field(1).offset, 5);
    EXPECT_EQ(schema.field(2).offset, 26);
    EXPECT_EQ(schema.field(3).offset, 38);
    EXPECT_EQ(schema.recordLength(), 39);

    list.fill();
    ASSERT_EQ(list.rowCount(), 4);
    // Here fields are addressed by their position in the list, where idcarab is 0, although it is
    // the last field of the table.
    EXPECT_EQ(list.value(2, 0).toInt(), table->value(3, u"idcarab").toInt());
    EXPECT_EQ(list.row(2).trimmed(1), "picenus");
    EXPECT_EQ(list.row(2).trimmed(2), "Carabidae");
    EXPECT_EQ(list.value(2, 3).toBool(), false);

    // Without field names the list takes as many fields as the table has; an unknown name is
    // refused by the constructor itself, before any fill.
    RowSet all(*table);
    EXPECT_EQ(all.schema().count(), table->schema().count());
    EXPECT_EQ(errorOf([&] { RowSet(*table, {"genere", "tribu"}); }), ErrorCode::NoSuchField);
}

TEST_F(RowSetTest, MemoIsReadFromTheTableUntilWrittenIntoTheList)
{
    RowSet list(*table, {"specie", "collnote"});
    list.fill();
    EXPECT_EQ(list.value(0, u"collnote").toString(), "nota uno");
    EXPECT_EQ(list.value(1, u"collnote").toString(), "");
    // Compared with what the table returns rather than with a literal, so the test requires the
    // same text from both without fixing how the CR in it is given back.
    const QString second = list.value(2, u"collnote").toString();
    EXPECT_EQ(second, table->memoText(3, table->fieldIndex(u"collnote")));

    // Three cases side by side: row 0 replaces a memo the table has, row 1 gets one where the
    // table has none and is then written again, and row 2 stays untouched and must still read the
    // table's text.
    list.setValue(0, u"collnote", QStringLiteral("riscritta nella lista, più lunga di prima"));
    list.setValue(1, u"collnote", QStringLiteral("nuova"));
    list.setValue(1, u"collnote", QStringLiteral("nuova, seconda volta"));
    EXPECT_EQ(list.value(0, u"collnote").toString(), "riscritta nella lista, più lunga di prima");
    EXPECT_EQ(list.value(1, u"collnote").toString(), "nuova, seconda volta");
    EXPECT_EQ(list.value(2, u"collnote").toString(), second);
    EXPECT_EQ(table->memoText(0, table->fieldIndex(u"collnote")), "nota uno");
    EXPECT_EQ(table->memoText(1, table->fieldIndex(u"collnote")), "");

    // An emptied memo counts as written. If it were taken for "not written", the read would fall
    // back to the table and give "nota uno" again.
    list.setValue(0, u"collnote", QString());
    EXPECT_EQ(list.value(0, u"collnote").toString(), "");

    // A copy keeps its own written memos.
    RowSet copy = list;
    copy.setValue(1, u"collnote", QStringLiteral("solo nella copia"));
    EXPECT_EQ(list.value(1, u"collnote").toString(), "nuova, seconda volta");
    EXPECT_EQ(copy.value(1, u"collnote").toString(), "solo nella copia");

    // A new fill forgets what was written into the list.
    list.fill();
    EXPECT_EQ(list.value(0, u"collnote").toString(), "nota uno");
    EXPECT_EQ(list.value(1, u"collnote").toString(), "");
}

TEST_F(RowSetTest, WritesStayInTheListAndRefusedValuesChangeNothing)
{
    RowSet list(*table, {"genere", "specie", "in_coll", "offer"});
    list.fill();
    list.setValue(0, u"in_coll", true);
    list.setValue(0, u"offer", 3);
    // Several fields of one row are written in a single call; the checks below read them from the
    // list and find the table's own row 1 still with Abax.
    list.setValues(1, {{"genere", QStringLiteral("Abacetus")}, {"specie", QStringLiteral("salzmanni")}});
    EXPECT_EQ(list.value(0, u"in_coll").toBool(), true);
    EXPECT_EQ(list.value(0, u"offer").toDouble(), 3.0);
    EXPECT_EQ(list.row(1).trimmed(0), "Abacetus");
    EXPECT_EQ(table->value(0, u"in_coll").toBool(), false);
    EXPECT_EQ(table->row(1).trimmed(table->fieldIndex(u"genere")), "Abax");

    // Cyrillic has no byte in code page 1252; the whole write is refused.
    const QString cyrillic = QStringLiteral("Жук");
    EXPECT_EQ(errorOf([&] { list.setValue(2, u"specie", cyrillic); }), ErrorCode::Unencodable);
    // The genus alone could be encoded and comes before the species. Row 2 must still read Carabus
    // afterwards, which shows that no field is stored when another one in the same call is
    // refused.
    EXPECT_EQ(errorOf([&] {
                  list.setValues(2, {{"genere", QStringLiteral("Nebria")}, {"specie", cyrillic}});
              }),
              ErrorCode::Unencodable);
    EXPECT_EQ(list.row(2).trimmed(0), "Carabus");
    EXPECT_EQ(list.row(2).trimmed(1), "violaceus");

    EXPECT_EQ(errorOf([&] { list.setValue(0, u"autore", QString()); }), ErrorCode::NoSuchField);
    // Four rows are in the list, so row 4 is one past the end; writing there does not append.
    EXPECT_EQ(errorOf([&] { list.setValue(4, 0, QString()); }), ErrorCode::RowOutOfRange);
    EXPECT_EQ(errorOf([&] { list.row(-1); }), ErrorCode::RowOutOfRange);
}

TEST_F(RowSetTest, AppendRemoveAndFindKey)
{
    RowSet list(*table, {"idcarab", "genere", "specie", "collnote"});
    list.fill();
    const int key = list.fieldIndex(u"idcarab");
    const qint64 violaceus = table->value(3, u"idcarab").toInt();
    // findKey() gives a row number of the list, here 2, while the same record is row 3 of the
    // table.
    EXPECT_EQ(list.findKey(key, violaceus), 2);

    // Removing a row closes the gap: violaceus moves from 2 to 1, so row numbers and keys looked
    // up earlier must be asked for again.
    list.remove(1);
    EXPECT_EQ(column(list, "specie"), QStringList({"auratus", "violaceus", "lampros"}));
    EXPECT_EQ(list.findKey(key, violaceus), 1);
    EXPECT_EQ(list.findKey(key, 9999), -1);

    // A blank row: the list assigns no key.
    const int blank = list.append();
    EXPECT_EQ(list.value(blank, u"idcarab").toInt(), 0);
    EXPECT_EQ(list.row(blank).trimmed(1), "");
    EXPECT_EQ(list.value(blank, u"collnote").toString(), "");

    // Fields left out of the call, here specie, stay blank. The key 500 is given by the caller and
    // must be found at once, without another fill.
    const int added = list.append({{"idcarab", 500}, {"genere", QStringLiteral("Nebria")}, {"collnote", QStringLiteral("appunto")}});
    EXPECT_EQ(list.findKey(key, 500), added);
    EXPECT_EQ(list.value(added, u"collnote").toString(), "appunto");
    // The refused append must not leave a blank row behind; the row count below would then be one
    // too high.
    EXPECT_EQ(errorOf([&] { list.append({{"nessuno", 1}}); }), ErrorCode::NoSuchField);
    EXPECT_EQ(list.rowCount(), added + 1);

    // By field name from the table: extra fields dropped, the table's key and memo kept.
    const int fromTable = list.appendFrom(table->row(0));
    EXPECT_EQ(list.value(fromTable, u"idcarab").toInt(), table->value(0, u"idcarab").toInt());
    EXPECT_EQ(list.row(fromTable).trimmed(1), "Carabus");
    EXPECT_EQ(list.value(fromTable, u"collnote").toString(), "nota uno");

    // From another list with other fields: the missing ones stay blank.
    RowSet other(*table, {"specie", "collnote", "famiglia"});
    other.fill();
    // This memo exists only in the other list, not in the table, so appendFrom() has to take the
    // written text and not the table's "nota uno".
    other.setValue(0, u"collnote", QStringLiteral("scritta in altra lista"));
    const int fromList = list.appendFrom(other.row(0));
    EXPECT_EQ(list.value(fromList, u"idcarab").toInt(), 0);
    EXPECT_EQ(list.row(fromList).trimmed(1), "");
    EXPECT_EQ(list.row(fromList).trimmed(2), "auratus");
    EXPECT_EQ(list.value(fromList, u"collnote").toString(), "scritta in altra lista");

    // A row of the list itself, while the list grows under it.
    for (int i = 0; i < 100; ++i)
        list.appendFrom(list.row(added));
    // The source row is a view of the list it is appended to, so growth of the list's storage must
    // not spoil the bytes being copied. After a hundred rounds the last row still has to equal the
    // first copy, memo included.
    EXPECT_EQ(list.value(list.rowCount() - 1, u"collnote").toString(), "appunto");
    EXPECT_EQ(list.row(list.rowCount() - 1).trimmed(1), "Nebria");

    // None of the appends above reached the table.
    EXPECT_EQ(table->rowCount(), 5);
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(errorOf([&] { list.remove(0); }), ErrorCode::RowOutOfRange);
}

TEST_F(RowSetTest, FindKeyOnANumericFieldAndSkipsDeletedRows)
{
    RowSet list(*table, {"specie", "offer"});
    // An empty predicate passes every row, and deleted ones are included, so list and table row
    // numbers agree here.
    list.fill({}, true);
    list.setValue(1, u"offer", 7);
    list.setValue(2, u"offer", 7); // the deleted row
    list.setValue(3, u"offer", 7);
    const int offer = list.fieldIndex(u"offer");
    // Rows 1, 2 and 3 all hold 7; the first match wins.
    EXPECT_EQ(list.findKey(offer, 7), 1);
    // After the removal the deleted row sits at 1 and violaceus at 2. The answer 2 shows that the
    // deleted row is passed over although it holds the value.
    list.remove(1);
    EXPECT_EQ(list.findKey(offer, 7), 2);
    EXPECT_EQ(list.findKey(offer, 0), -1); // blank is no number
}

TEST(RowSetNullFlags, NullMarksFollowTheFieldsIntoTheList)
{
    testkit::TempDir dir;
    dbf::Field nome = dbf::Field::character("nome", 10);
    nome.flags |= dbf::FlagNullable;
    dbf::Field conta = dbf::Field::integer("conta");
    conta.flags |= dbf::FlagNullable;
    // A structural change gives the table its _NullFlags field.
    auto table = dbf::Table::create(dir.file("nulli.dbf"), {dbf::Field::character("altro", 3)});
    table->addField(nome);
    table->addField(conta);
    // The rest of the test means nothing unless the table really stores null marks, so this and
    // the two null checks below stop it early.
    ASSERT_GE(table->schema().nullFlagsField(), 0);
    table->append({{"nome", QStringLiteral("Rossi")}, {"conta", QVariant()}});
    table->append({{"nome", QVariant()}, {"conta", 4}});
    ASSERT_TRUE(table->value(0, u"conta").isNull());
    ASSERT_TRUE(table->value(1, u"nome").isNull());

    // Reversed order: the list numbers its own bits, so each mark must move.
    RowSet list(*table, {"conta", "nome"});
    list.fill();
    // In the table nome comes before conta, in the list after it. Row 0 has a null conta and row 1
    // a null nome; marks copied bit for bit would give each row the other field's null.
    EXPECT_TRUE(list.value(0, u"conta").isNull());
    EXPECT_EQ(list.row(0).trimmed(1), "Rossi");
    EXPECT_FALSE(list.value(0, u"nome").isNull());
    EXPECT_TRUE(list.value(1, u"nome").isNull());
    EXPECT_EQ(list.value(1, u"conta").toInt(), 4);

    // Writing a value must clear the mark and writing an empty QVariant must set it, each without
    // touching the mark of the other field.
    list.setValue(0, u"conta", 9);
    list.setValue(1, u"conta", QVariant());
    EXPECT_EQ(list.value(0, u"conta").toInt(), 9);
    EXPECT_TRUE(list.value(1, u"conta").isNull());

    // appendFrom() copies by another route than fill(), so the move of the marks is checked for it
    // too.
    const int copied = list.appendFrom(table->row(1));
    EXPECT_TRUE(list.value(copied, u"nome").isNull());
    EXPECT_EQ(list.value(copied, u"conta").toInt(), 4);

    RowSet none(*table, {"altro"});
    EXPECT_EQ(none.schema().count(), 1); // no field of the list needs a mark
    // The field that holds the marks cannot be asked for by name, although the table has it.
    EXPECT_EQ(ErrorCode::NoSuchField, errorOf([&] { RowSet(*table, {"_nullflags"}); }));
}
