/*
 * Holds the layouts of the dbf tables to a written-out text description, both as data::layoutOf
 * returns them and after a created file has been closed and opened again. The two describe
 * overloads turn fields into that text, so a difference shows up as readable tokens. Later tests
 * check rules that tie layouts together: where automatic keys start, whether composed and copied
 * values fit their columns, and whether the working lists agree with their source tables. Tests
 * that write files use a temporary folder of their own, so they do not depend on one another.
 */
#include "data/layouts.h"
#include "data/rules.h"

#include "testkit/tempdir.h"

#include "platform/dbf/table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Expected layouts: "name TYPEwidth" tokens in column order; N fields give
// ".decimals", automatic keys "+first".
const std::pair<const char*, const char*> kExpectedLayouts[] = {
    {"carabidae",
     "phylum C15 classe C15 ordine C11 famiglia C20 subfam C20 tribu C18 genere C20 autgen C60 "
     "subgen C20 autsubg C60 specie C20 autspec C60 subsp C21 autsubsp C60 taxa C43 taxon C65 "
     "endem L1 area C2 valdao C1 piem C1 lomb C1 trent C1 ven C1 fvg C1 lig C1 emilrom C1 tosc C1 "
     "umb C1 mar C1 lazio C1 abr C1 mol C1 camp C1 puglia C1 basil C1 calab C1 sic C1 sar C1 "
     "nord C2 sud C2 sicil C2 sard C2 in_coll L1 numero C5 in_collm C5 in_collf C5 offer C5 "
     "posiz C6 collnote M4 docum C120 selez L1 synonim L1 waiting C4 idcarab I4+1"},
    {"wcarabidae",
     "famiglia C20 subfam C20 tribu C18 subtrib C18 genere C20 subgen C20 specie C20 subsp C21 "
     "autore C50 area C2 taxa C43 taxon C95 in_coll L1 numero C5 in_collm C5 in_collf C5 offer C5 "
     "posiz C6 collnote M4 selez L1 synonim L1 waiting C4 idwcarab I4+2"},
    {"collez",
     "ordine C11 taxon C63 stato C3 regione C25 prov C2 localita C35 etichetta C35 coordlat N10.6 "
     "coordlong N11.6 ambiente C20 cattura C20 numero C10 data C17 legit C19 posiz C6 notyet C1 idcollez I4+1 uuid C36"},
    {"stati", "stato C40 ext_sigla C3"},
    {"comuni", "citta C35 prov C2 regione C25"},
    {"province", "sigla C2 regione C25 abbr C10"},
    {"cattura", "cattura C20 sel L1"},
    {"user", "nome C50 indirizzo C100 cap C5 citta C40 email C30 prov C2 telefono C12 legit C19"},
    {"allegati", "idallegato I4+1 documento C120"},
    {"pivot", "idrecord I4 iddocum I4"},
};

// Builds one token of the expected text. A numeric field of width 10 with 6 decimals gives
// "coordlat N10.6", and an automatic key of width 4 whose next value is 2 gives "idwcarab I4+2".
QString describe(const dbf::Field& field)
{
    QString text = field.name + u' ' + QChar(char(field.type)) + QString::number(field.width);
    if (field.type == dbf::FieldType::Numeric)
        text += u'.' + QString::number(field.decimals);
    if (field.isAutoIncrement())
        text += u'+' + QString::number(field.autoNext);
    return text;
}

// Joins the tokens in column order, so a moved column fails the comparison just as a changed width
// does.
QString describe(const std::vector<dbf::Field>& fields)
{
    QStringList parts;
    for (const dbf::Field& field : fields)
        parts << describe(field);
    return parts.join(u' ');
}

// Compares each layout twice, since a field could be right in memory and still lose its type,
// width, decimals or next key on the way through the file header.
TEST(Layouts, EveryTableIsCreatedAndReopensWithItsLayout)
{
    testkit::TempDir dir;
    QStringList expectedNames;
    for (const auto& [name, expected] : kExpectedLayouts) {
        expectedNames << name;
        EXPECT_EQ(describe(data::layoutOf(name)), QString(expected)) << name;

        const QString path = dir.file(QString(name) + ".dbf");
        // Closed at once so that the next open reads the layout from disk.
        data::createTable(name, path)->close();
        const auto reopened = dbf::Table::open(path);
        EXPECT_EQ(describe(reopened->schema().fields()), QString(expected)) << name << " after reopening";
        EXPECT_EQ(reopened->rowCount(), 0);
    }
    // Compares whole lists, so a table added to the program without an expected layout here fails,
    // and so does a change in the order of the names.
    EXPECT_EQ(data::tableNames(), expectedNames);
}

TEST(Layouts, FieldNamesFitTheFormatAndNeverRepeat)
{
    for (const QString& table : data::tableNames()) {
        QSet<QString> seen;
        for (const dbf::Field& field : data::layoutOf(table)) {
            // A dbf field descriptor has 11 bytes for the name, the last of them a terminating
            // zero, which leaves 10 characters.
            EXPECT_LE(field.name.size(), 10) << table.toStdString() << "." << field.name.toStdString();
            EXPECT_FALSE(seen.contains(field.name)) << table.toStdString() << "." << field.name.toStdString();
            seen.insert(field.name);
        }
    }
}

TEST(Layouts, UnknownNameHasNoLayoutAndCannotBeCreated)
{
    testkit::TempDir dir;
    EXPECT_TRUE(data::layoutOf("carabidi").empty());
    // The name is looked up without regard to case, while an unknown one gives an empty layout
    // instead of an error. Creating a table is stricter and throws.
    EXPECT_EQ(describe(data::layoutOf("CARABIDAE")), describe(data::carabidaeLayout()));
    EXPECT_THROW(data::createTable("carabidi", dir.file("carabidi.dbf")), std::invalid_argument);
}

TEST(Layouts, CreatingOverAnExistingTableFails)
{
    testkit::TempDir dir;
    const QString path = dir.file("pivot.dbf");
    data::createTable("pivot", path)->close();
    // The first table is closed by now, so it is the existing file itself that makes the second
    // call fail, not an open handle.
    EXPECT_ANY_THROW(data::createTable("pivot", path));
}

TEST(Layouts, AutomaticKeysStartWhereTheUpgradeStartsThem)
{
    testkit::TempDir dir;
    // The second value is the key expected in the first appended row; wcarabidae starts at 2, the
    // others at 1.
    const std::pair<const char*, int> keys[] = {{"carabidae", 1}, {"wcarabidae", 2}, {"allegati", 1}};
    for (const auto& [table, first] : keys) {
        const auto created = data::createTable(table, dir.file(QString(table) + ".dbf"));
        // The key is the last column of carabidae and wcarabidae, but the first of the two in
        // allegati, where 2 - 2 gives index 0.
        const int keyField = created->schema().count() - (QString(table) == "allegati" ? 2 : 1);
        // No key is set here: append has to assign it, and the second row must get the next
        // number.
        created->append();
        created->append();
        EXPECT_EQ(created->value(0, keyField).toInt(), first) << table;
        EXPECT_EQ(created->value(1, keyField).toInt(), first + 1) << table;
    }
}

// Returns -1 for a name the layout does not hold. A composed column that went missing therefore
// fails its size check, as no text has a length of -1 or less.
int widthOf(const std::vector<dbf::Field>& layout, const char* name)
{
    for (const dbf::Field& field : layout)
        if (field.name == QLatin1String(name))
            return field.width;
    return -1;
}

// Fills the source columns to their full width, composes them with the real rules and checks that
// the result still fits. Widening a source column without widening its target fails here.
TEST(Layouts, ComposedFieldsHoldWhatTheirColumnsCanBuild)
{
    // The longest value a column can hold, made of letters because the rules drop padding blanks.
    const auto full = [](const std::vector<dbf::Field>& layout, const char* name) {
        return QString(widthOf(layout, name), u'x');
    };
    const auto italian = data::carabidaeLayout();
    const auto world = data::wcarabidaeLayout();
    const auto collez = data::collezLayout();

    // Genus 20, " (" 2, subgenus 20 and ")" 1 make 43, exactly the width of taxa in both tables.
    for (const auto& layout : {italian, world})
        EXPECT_LE(data::composeTaxa(full(layout, "genere"), full(layout, "subgen")).size(),
                  widthOf(layout, "taxa"));
    // Species 20, subspecies 21 and author 50 with two blanks between them make 93, within the 95
    // of taxon.
    EXPECT_LE(data::composeWorldTaxon(full(world, "specie"), full(world, "subsp"), full(world, "autore")).size(),
              widthOf(world, "taxon"));
    // Genus 20, species 20 and subspecies 21 with two blanks make 63, exactly the width of taxon
    // in collez, so none of the three can grow alone.
    EXPECT_LE(data::collectionName(full(italian, "genere"), full(italian, "specie"), full(italian, "subsp")).size(),
              widthOf(collez, "taxon"));
    // Names that travel between tables are never narrower where they arrive.
    EXPECT_GE(widthOf(collez, "ordine"), widthOf(italian, "ordine"));
    EXPECT_GE(widthOf(collez, "legit"), widthOf(data::userLayout(), "legit"));
    EXPECT_GE(widthOf(collez, "localita"), widthOf(data::comuniLayout(), "citta"));
    EXPECT_GE(widthOf(collez, "regione"), widthOf(data::provinceLayout(), "regione"));
    EXPECT_GE(widthOf(collez, "cattura"), widthOf(data::catturaLayout(), "cattura"));
    for (const char* name : {"famiglia", "subfam", "genere", "subgen", "specie", "subsp", "taxa", "numero",
                             "in_collm", "in_collf", "offer", "posiz"})
        EXPECT_GE(widthOf(italian, name), widthOf(world, name)) << name; // world taxa copied into Italy
    // Region fields hold a single character each.
    for (const QString& region : data::regionFields())
        EXPECT_EQ(widthOf(italian, region.toLatin1().constData()), 1) << region.toStdString();
}

TEST(Layouts, WorkingListsTakeTheirFieldsFromTheTables)
{
    testkit::TempDir dir;
    const auto italian = data::createTable("carabidae", dir.file("carabidae.dbf"));
    const auto world = data::createTable("wcarabidae", dir.file("wcarabidae.dbf"));
    const dbf::RowSet elenco(*italian, data::elencoFields());
    const dbf::RowSet welenco(*world, data::welencoFields());
    EXPECT_EQ(elenco.schema().count(), 24);
    EXPECT_EQ(welenco.schema().count(), 20);
    // Fields are paired by name, because a working list need not keep the column positions of its
    // table.
    for (int i = 0; i < elenco.schema().count(); ++i) {
        const dbf::Field& field = elenco.schema().field(i);
        const dbf::Field& source = italian->schema().field(italian->fieldIndex(field.name));
        EXPECT_EQ(field.type, source.type) << field.name.toStdString();
        EXPECT_EQ(field.width, source.width) << field.name.toStdString();
    }
}

} // namespace
