#include "model/fixture.h"

#include "data/handover.h"
#include "taxonomy/acts/newgenus.h"
#include "taxonomy/acts/modifytaxon.h"
#include "taxonomy/acts/newtaxon.h"
#include "taxonomy/acts/workrow.h"
#include "taxonomy/acts/renaming.h"
#include "taxonomy/acts/synonymy.h"
#include "taxonomy/acts/taxonacts.h"

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using model::Side;
using modeltest::Taxon;
namespace acts = taxonomy::acts;

// The acts on small checklists, without a window: what each one writes
// through the edit path, what it refuses with which words, and that undo
// brings every row back.
class TaxonActs : public modeltest::ModelTest {
protected:
    // Every live row of a table as "taxa|taxon|subsp|area", plus "|=" for a synonym, in table order.
    static QStringList rows(const dbf::Table& table)
    {
        QStringList out;
        for (int row = 1; row < table.rowCount(); ++row) {
            if (table.isDeleted(row))
                continue;
            const dbf::RecordView view = table.row(row);
            QString line = QStringList{view.trimmed(table.requireField(u"taxa")),
                                       view.trimmed(table.requireField(u"taxon")),
                                       view.trimmed(table.requireField(u"subsp")),
                                       view.trimmed(table.requireField(u"area"))}
                               .join(u'|');
            if (table.value(row, u"synonim").toBool())
                line += QStringLiteral("|=");
            out << line;
        }
        return out;
    }
    QStringList italianRows() { return rows(session->tables().carabidae()); }
    QStringList worldRows() { return rows(session->tables().wcarabidae()); }

    model::Checklist& checklist(Side side)
    {
        return side == Side::Italian ? static_cast<model::Checklist&>(session->italian()) : session->world();
    }
    void goTo(Side side, const QString& taxon) { ASSERT_TRUE(select(checklist(side).list(), taxon)) << taxon.toStdString(); }
    qint64 keyOf(Side side, const QString& taxon)
    {
        goTo(side, taxon);
        return checklist(side).list().key(checklist(side).current());
    }

    // Writes the act's change and checks it is one command: undo restores both tables.
    void applyAndUndo(const acts::Act& act, const QStringList& italianAfter, const QStringList& worldAfter)
    {
        const QStringList italianBefore = italianRows(), worldBefore = worldRows();
        ASSERT_TRUE(act.change);
        ASSERT_TRUE(session->edits().apply(*act.change).written());
        EXPECT_EQ(italianRows(), italianAfter);
        EXPECT_EQ(worldRows(), worldAfter);
        ASSERT_TRUE(session->edits().undo().done);
        EXPECT_EQ(italianRows(), italianBefore);
        EXPECT_EQ(worldRows(), worldBefore);
    }

    // A new application folder with these rows after the control rows, open
    // on the row of the side a case acts on.
    void openOn(const std::vector<Taxon>& italian, const std::vector<Taxon>& world, Side side, const QString& current)
    {
        session.reset();
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        ModelTest::SetUp();
        addControlRows();
        for (const Taxon& t : italian)
            addItalian(t);
        for (const Taxon& t : world)
            addWorld(t);
        open();
        goTo(side, current);
    }
};

const Taxon kItalicus{.genus = "Carabus", .species = "italicus", .subgenus = "Morphocarabus"};
const Taxon kFontinalis{.genus = "Nebria", .species = "fontinalis", .author = "Daniel, 1903"};
const Taxon kFontinalisSynonym{.genus = "Nebria", .species = "fontinalis", .author = "Daniel, 1903",
                               .extra = {{QStringLiteral("synonim"), true}}};

QString text(const dbf::Table& table, int row, const char* field)
{
    return table.row(row).trimmed(table.requireField(QString::fromLatin1(field)));
}

// The marks a row carries as stored ("T", "F" or blank): in_coll, selez, synonim.
QString storedMarks(const dbf::Table& table, int row)
{
    QString marks;
    for (const char16_t* field : {u"in_coll", u"selez", u"synonim"}) {
        const dbf::Field& f = table.schema().field(table.requireField(field));
        marks += QLatin1Char(table.row(row).bytes()[f.offset]);
    }
    return marks;
}

TEST_F(TaxonActs, EachMenuActWritesItsRowsOnTheSidesItShould)
{
    using ActOn = std::function<acts::Act(model::ChecklistSession&, Side)>;
    struct Case {
        const char* name;
        std::vector<Taxon> italian, world;
        Side side;
        QString current;
        ActOn act;
        QStringList italianAfter, worldAfter;
        QString done;
    };
    const Taxon italicusWithSubspecies{.genus = "Carabus", .species = "italicus", .subspecies = "rostagnoi",
                                       .subgenus = "Morphocarabus"};
    const Taxon nominotypical{.genus = "Carabus", .species = "italicus", .subspecies = "italicus",
                              .subgenus = "Morphocarabus"};
    const Case cases[] = {
        {"type subspecies in, from Italy: the world species follows",
         {kItalicus}, {kItalicus}, Side::Italian, "italicus Dejean, 1826", acts::addTypeSubspecies,
         {"Carabus (Morphocarabus)|italicus italicus Dejean, 1826|italicus|I"},
         {"Carabus (Morphocarabus)|italicus italicus Dejean, 1826|italicus|I"}, ""},
        {"type subspecies in, from Italy: a world species with a subspecies stays",
         {kItalicus}, {italicusWithSubspecies}, Side::Italian, "italicus Dejean, 1826", acts::addTypeSubspecies,
         {"Carabus (Morphocarabus)|italicus italicus Dejean, 1826|italicus|I"},
         {"Carabus (Morphocarabus)|italicus rostagnoi Dejean, 1826|rostagnoi|I"}, ""},
        {"type subspecies in, from the world: Italy stays",
         {kItalicus}, {kItalicus}, Side::World, "italicus Dejean, 1826", acts::addTypeSubspecies,
         {"Carabus (Morphocarabus)|italicus Dejean, 1826||I"},
         {"Carabus (Morphocarabus)|italicus italicus Dejean, 1826|italicus|I"}, ""},
        {"type subspecies out, from Italy: the world's goes too",
         {nominotypical}, {nominotypical}, Side::Italian, "italicus italicus Dejean, 1826",
         acts::removeTypeSubspecies,
         {"Carabus (Morphocarabus)|italicus Dejean, 1826||I"},
         {"Carabus (Morphocarabus)|italicus Dejean, 1826||I"}, ""},
        {"synonymy removed on the side asked only",
         {kFontinalisSynonym}, {kFontinalisSynonym}, Side::Italian, "fontinalis Daniel, 1903", acts::removeSynonymy,
         {"Nebria|fontinalis Daniel, 1903||I"}, {"Nebria|fontinalis Daniel, 1903||I|="}, "Sinonimia rimossa"},
        {"deletion on the side asked only",
         {kItalicus, kFontinalis}, {kItalicus}, Side::Italian, "italicus Dejean, 1826", acts::deleteTaxon,
         {"Nebria|fontinalis Daniel, 1903||I"}, {"Carabus (Morphocarabus)|italicus Dejean, 1826||I"},
         "Carabus (Morphocarabus) italicus Dejean, 1826\nè stato eliminato dalla checklist italiana."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(c.italian, c.world, c.side, c.current);
        const acts::Act act = c.act(*session, c.side);
        EXPECT_FALSE(act.refusal);
        EXPECT_EQ(act.done ? act.done->text : QString(), c.done);
        applyAndUndo(act, c.italianAfter, c.worldAfter);
    }
}

TEST_F(TaxonActs, RefusalsSayWhyAndCarryNoChange)
{
    struct Case {
        const char* name;
        std::vector<Taxon> italian, world;
        Side side;
        QString current;
        std::function<acts::Act(model::ChecklistSession&)> act;
        QString title, text;
    };
    const Taxon nominotypical{.genus = "Carabus", .species = "italicus", .subspecies = "italicus"};
    const Taxon other{.genus = "Carabus", .species = "italicus", .subspecies = "rostagnoi"};
    const Taxon fillers[] = {{.genus = "Amara", .species = "aenea"}, {.genus = "Amara", .species = "communis"}};
    const Case cases[] = {
        {"type subspecies out while the world has others",
         {nominotypical}, {nominotypical, other}, Side::Italian, "italicus italicus Dejean, 1826",
         [](model::ChecklistSession& s) { return acts::removeTypeSubspecies(s, Side::Italian); },
         "Operazione non ammessa", "italicus ha altre sottospecie."},
        {"a world taxon Italy holds already",
         {kItalicus}, {fillers[0], fillers[1], kItalicus}, Side::World, "italicus Dejean, 1826",
         [](model::ChecklistSession& s) { return acts::addToItalianChecklist(s); }, "",
         "Carabus (Morphocarabus) italicus Dejean, 1826\ngià presente nella lista italiana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(c.italian, c.world, c.side, c.current);
        const QStringList italianBefore = italianRows(), worldBefore = worldRows();
        const acts::Act act = c.act(*session);
        ASSERT_TRUE(act.refusal);
        EXPECT_EQ(act.refusal->title, c.title);
        EXPECT_EQ(act.refusal->text, c.text);
        EXPECT_FALSE(act.change);
        EXPECT_EQ(italianRows(), italianBefore);
        EXPECT_EQ(worldRows(), worldBefore);
    }
}

TEST_F(TaxonActs, WithoutACurrentRowOrWithNothingToUndoTheActsDoNothing)
{
    addControlRows();
    addItalian(kItalicus);
    addWorld(kItalicus);
    open();
    goTo(Side::Italian, "italicus Dejean, 1826");
    // Not a nominotypical row: nothing to remove, silently.
    const acts::Act none = acts::removeTypeSubspecies(*session, Side::Italian);
    EXPECT_FALSE(none.change);
    EXPECT_FALSE(none.refusal);
    // The control rows of the world (keys 1 to 3) are never copied.
    goTo(Side::World, "italicus Dejean, 1826");
    EXPECT_FALSE(acts::copiableToItalian(session->world().list().key(session->world().current())));
    EXPECT_FALSE(acts::addToItalianChecklist(*session).change);
}

TEST_F(TaxonActs, DeletionAsksByNameAndHandsTheTaxonOverOnceWritten)
{
    addControlRows();
    addItalian(kItalicus);
    addWorld(kItalicus);
    open();
    goTo(Side::World, "italicus Dejean, 1826");
    const std::optional<taxonomy::rules::Message> question = acts::deletionQuestion(*session, Side::World);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->icon, platform::MessageIcon::Question);
    EXPECT_EQ(question->buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question->title, "Eliminazione");
    EXPECT_EQ(question->text, "Confermi l'eliminazione del taxon\nCarabus (Morphocarabus) italicus Dejean, 1826?");

    const acts::Act act = acts::deleteTaxon(*session, Side::World);
    ASSERT_TRUE(act.change);
    ASSERT_EQ(act.change->removals().size(), 1u);
    EXPECT_EQ(act.change->removals()[0].values,
              (dbf::RowValues{{QStringLiteral("taxon"), QStringLiteral("XXXX")},
                              {QStringLiteral("specie"), QStringLiteral("XXXX")}}));
    EXPECT_EQ(act.done->title, "Cancellazione eseguita");
    EXPECT_FALSE(data::handover::takeDeletedTaxon(dir.path()).value) << "nothing handed over before the write";
    ASSERT_TRUE(session->edits().apply(*act.change).written());
    act.afterWritten();
    const auto handed = data::handover::takeDeletedTaxon(dir.path());
    ASSERT_TRUE(handed.value);
    EXPECT_FALSE(handed.value->taxa) << "a world deletion names no taxa";
    EXPECT_EQ(handed.value->taxon, "italicus Dejean, 1826");
}

TEST_F(TaxonActs, AWorldTaxonBecomesAnItalianRowBuiltInTheWorkTable)
{
    addControlRows();
    addWorld({.genus = "Amara", .species = "aenea"});
    addWorld({.genus = "Amara", .species = "communis"});
    addWorld({.genus = "Carabus", .species = "violaceus", .subspecies = "picenus", .subgenus = "Megodontus",
              .author = "Villa, 1838", .area = "E"});
    open();
    goTo(Side::World, "violaceus picenus Villa, 1838");
    const acts::Act act = acts::addToItalianChecklist(*session);
    ASSERT_TRUE(act.change);
    ASSERT_EQ(act.change->appends().size(), 1u);
    EXPECT_TRUE(act.change->appends()[0].listed);
    EXPECT_EQ(act.done->text, "Carabus (Megodontus) violaceus picenus Villa, 1838\naggiunto alla checklist italiana");
    applyAndUndo(act, {"Carabus (Megodontus)|violaceus picenus Villa, 1838|picenus|IE"},
                 {"Amara|aenea Dejean, 1826||I", "Amara|communis Dejean, 1826||I",
                  "Carabus (Megodontus)|violaceus picenus Villa, 1838|picenus|IE"});
    ASSERT_TRUE(session->edits().redo().done);
    const dbf::Table& italian = session->tables().carabidae();
    EXPECT_EQ(storedMarks(italian, italian.rowCount() - 1), "FFF") << "blank world marks come over as false";
}

TEST_F(TaxonActs, AModificationWritesTheRowsOfItsKindAsOneCommand)
{
    using Kind = acts::TaxonModification::Kind;
    struct Case {
        const char* name;
        std::vector<Taxon> italian, world;
        Side side;
        QString current;
        std::function<void(acts::TaxonModification&)> fill;
        QStringList italianAfter, worldAfter;
    };
    const Taxon species{.genus = "Carabus", .species = "italicus"};
    const Taxon nominotypical{.genus = "Carabus", .species = "italicus", .subspecies = "italicus"};
    const Taxon rostagnoi{.genus = "Carabus", .species = "italicus", .subspecies = "rostagnoi", .author = "Luigioni, 1904",
                          .extra = {{QStringLiteral("autspec"), QStringLiteral("Dejean, 1826")}}};
    const Taxon worldRostagnoi{.genus = "Carabus", .species = "italicus", .subspecies = "rostagnoi",
                               .author = "Luigioni, 1904"};
    const Taxon rossii{.genus = "Carabus", .species = "rossii", .author = "Born, 1900"};
    const Case cases[] = {
        {"an Italian correction: the world row follows", {kItalicus}, {kItalicus}, Side::Italian,
         "italicus Dejean, 1826",
         [](acts::TaxonModification& m) {
             m.species = "italicum";
             m.author = "Rossi, 2000";
             m.worldTwin = 1;
         },
         {"Carabus (Morphocarabus)|italicum Rossi, 2000||I"}, {"Carabus (Morphocarabus)|italicum Rossi, 2000||I"}},
        {"an Italian correction without a world row: Italy alone", {kItalicus}, {kFontinalis}, Side::Italian,
         "italicus Dejean, 1826",
         [](acts::TaxonModification& m) {
             m.genus = "Carabodes";
             m.subgenus = "";
         },
         {"Carabodes|italicus Dejean, 1826||I"}, {"Nebria|fontinalis Daniel, 1903||I"}},
        {"a world correction with its area", {kItalicus}, {kItalicus}, Side::World, "italicus Dejean, 1826",
         [](acts::TaxonModification& m) {
             m.species = "italicum";
             m.area = "IE";
         },
         {"Carabus (Morphocarabus)|italicus Dejean, 1826||I"}, {"Carabus (Morphocarabus)|italicum Dejean, 1826||IE"}},
        {"a subspecies raised, its nominotypical subspecies gone", {nominotypical, rostagnoi}, {}, Side::Italian,
         "italicus rostagnoi Luigioni, 1904",
         [](acts::TaxonModification& m) {
             m.kind = Kind::Raising;
             m.species = "rostagnoi";
             m.subspecies = "";
             m.keepTypeSubspecies = false;
         },
         {"Carabus|italicus Dejean, 1826||I", "Carabus|rostagnoi Luigioni, 1904||I"}, {}},
        {"a subspecies raised, its nominotypical subspecies kept", {nominotypical, rostagnoi}, {}, Side::Italian,
         "italicus rostagnoi Luigioni, 1904",
         [](acts::TaxonModification& m) {
             m.kind = Kind::Raising;
             m.species = "rostagnoi";
             m.subspecies = "";
         },
         {"Carabus|italicus italicus Dejean, 1826|italicus|I", "Carabus|rostagnoi Luigioni, 1904||I"}, {}},
        {"a world subspecies raised", {}, {nominotypical, worldRostagnoi}, Side::World, "italicus rostagnoi Luigioni, 1904",
         [](acts::TaxonModification& m) {
             m.kind = Kind::Raising;
             m.species = "rostagnoi";
             m.subspecies = "";
             m.keepTypeSubspecies = false;
         },
         {}, {"Carabus|italicus Dejean, 1826||I", "Carabus|rostagnoi Luigioni, 1904||I"}},
        {"a species demoted: the receiving species gets its nominotypical subspecies", {species, rossii}, {},
         Side::Italian, "rossii Born, 1900",
         [](acts::TaxonModification& m) {
             m.kind = Kind::Demotion;
             m.chosenSpecies = "italicus";
             m.subspecies = "rossii";
             m.speciesAuthor = "Dejean, 1826";
             m.addTypeSubspecies = true;
         },
         {"Carabus|italicus italicus Dejean, 1826|italicus|I", "Carabus|italicus rossii Born, 1900|rossii|I"}, {}},
        {"a world species demoted, the receiving species left alone", {}, {species, rossii}, Side::World,
         "rossii Born, 1900",
         [](acts::TaxonModification& m) {
             m.kind = Kind::Demotion;
             m.chosenSpecies = "italicus";
             m.subspecies = "rossii";
         },
         {}, {"Carabus|italicus Dejean, 1826||I", "Carabus|italicus rossii Born, 1900|rossii|I"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(c.italian, c.world, c.side, c.current);
        model::Checklist& list = checklist(c.side);
        const qint64 key = list.list().key(list.current());
        const int row = list.tableRowOfKey(key);
        const dbf::Table& table = list.table();
        acts::TaxonModification modification{.side = c.side,
                                              .row = row,
                                              .key = key,
                                              .family = text(table, row, "famiglia"),
                                              .subfamily = text(table, row, "subfam"),
                                              .genus = text(table, row, "genere"),
                                              .subgenus = text(table, row, "subgen"),
                                              .species = text(table, row, "specie"),
                                              .subspecies = text(table, row, "subsp"),
                                              .author = c.side == Side::World ? text(table, row, "autore")
                                                        : text(table, row, "subsp").isEmpty() ? text(table, row, "autspec")
                                                                                               : text(table, row, "autsubsp"),
                                              .authorBox = "Autore",
                                              .speciesAuthor = c.side == Side::Italian ? text(table, row, "autspec") : QString(),
                                              .area = c.side == Side::World ? text(table, row, "area") : QString(),
                                              .isSubspecies = !text(table, row, "subsp").isEmpty()};
        c.fill(modification);
        const acts::Act act = acts::modifyTaxon(*session, modification);
        ASSERT_FALSE(act.refusal) << act.refusal->text.toStdString();
        applyAndUndo(act, c.italianAfter.isEmpty() ? italianRows() : c.italianAfter,
                     c.worldAfter.isEmpty() ? worldRows() : c.worldAfter);
    }
}

TEST_F(TaxonActs, AModifiedTaxonTooLongNamesTheAuthorBoxAndWritesNothing)
{
    openOn({kItalicus}, {}, Side::Italian, "italicus Dejean, 1826");
    model::Checklist& list = checklist(Side::Italian);
    const qint64 key = list.list().key(list.current());
    const acts::Act act = acts::modifyTaxon(*session, {.side = Side::Italian,
                                                       .row = list.tableRowOfKey(key),
                                                       .key = key,
                                                       .genus = "Carabus",
                                                       .species = "italicus",
                                                       .author = QString(120, u'a'),
                                                       .authorBox = "Autore"});
    ASSERT_TRUE(act.refusal);
    EXPECT_FALSE(act.change);
    EXPECT_TRUE(act.refusal->text.contains("Autore")) << act.refusal->text.toStdString();
}

TEST_F(TaxonActs, ARenamedSpeciesIsComposedAgainOnTheSideAskedAndKeepsTheRestOfTaxonOnTheOther)
{
    addControlRows();
    const Taxon species{.genus = "Carabus", .species = "italicus", .author = "Dejean, 1826"};
    const Taxon type{.genus = "Carabus", .species = "italicus", .subspecies = "italicus"};
    const Taxon subspecies{.genus = "Carabus", .species = "italicus", .subspecies = "rostagnoi", .author = "Luigioni, 1904"};
    const Taxon otherGenus{.genus = "Nebria", .species = "italicus"};
    addItalian(species);
    addWorld(type);
    addWorld(subspecies);
    addWorld(otherGenus);
    open();
    EXPECT_EQ(acts::worldRowsNamed(session->tables().wcarabidae(), "Carabus", "italicus"), 2);
    EXPECT_EQ(acts::worldRowsNamed(session->tables().wcarabidae(), "Carabus", "ital"), 2) << "names that begin so";

    const qint64 key = keyOf(Side::Italian, "italicus Dejean, 1826");
    const acts::Act act =
        acts::renameSpecies(session->tables(), {Side::Italian, key, "Carabus", "italicus", "italicum", "Rossi, 2000"});
    EXPECT_EQ(act.done->text, "Cambio nome della specie effettuato");
    applyAndUndo(act, {"Carabus|italicum Rossi, 2000||I"},
                 {"Carabus|italicum italicum Rossi, 2000|italicum|I", "Carabus|italicum rostagnoi Luigioni, 1904|rostagnoi|I",
                  "Nebria|italicus Dejean, 1826||I"});

    const acts::Act fromWorld =
        acts::renameSpecies(session->tables(), {Side::World, key, "Carabus", "italicus", "italicum", "Rossi, 2000"});
    applyAndUndo(fromWorld, {"Carabus|italicum Dejean, 1826||I"},
                 {"Carabus|italicum italicum Rossi, 2000|italicum|I", "Carabus|italicum rostagnoi Luigioni, 1904|rostagnoi|I",
                  "Nebria|italicus Dejean, 1826||I"});
}

TEST_F(TaxonActs, ASynonymPointsToItsValidNameAboveItsNote)
{
    addControlRows();
    addItalian({.genus = "Nebria", .species = "fontinalis", .extra = {{QStringLiteral("collnote"), QStringLiteral("raccolta vecchia")}}});
    open();
    EXPECT_EQ(acts::validName("Nebria ", "", "jockischii", ""), "Nebria jockischii");
    EXPECT_EQ(acts::validName("Nebria", "Eunebria", "jockischii", "fontinalis"), "Nebria (Eunebria) jockischii fontinalis");

    model::Checklist& italian = session->italian();
    const qint64 key = keyOf(Side::Italian, "fontinalis Dejean, 1826");
    const acts::Act act = acts::markSynonym(italian, Side::Italian, key, "Nebria fontinalis", "Nebria jockischii");
    applyAndUndo(act, {"Nebria|fontinalis Dejean, 1826||I|="}, {});
    ASSERT_TRUE(session->edits().redo().done);
    dbf::Table& table = session->tables().carabidae();
    EXPECT_EQ(table.memoText(1, table.requireField(u"collnote")), "=Nebria jockischii\rraccolta vecchia");

    const acts::Act gone = acts::markSynonym(italian, Side::Italian, 999, "Nebria fontinalis", "Nebria jockischii");
    ASSERT_TRUE(gone.refusal);
    EXPECT_EQ(gone.refusal->text, "Record non trovato");
    EXPECT_FALSE(gone.change);
}

TEST_F(TaxonActs, ANewGenusIsOneListedRowInTheLayoutOfItsChecklist)
{
    addControlRows();
    open();
    dbf::Table& worldTable = session->tables().wcarabidae();
    const acts::NewGenus world{Side::World, "Carabidae", "Trechinae", "Duvalius", "Duvaliotes", "novus",
                               "Rossi, 2000", "E"};
    const acts::Act act = acts::addGenus(worldTable, world);
    ASSERT_TRUE(act.change);
    ASSERT_EQ(act.change->appends().size(), 1u);
    EXPECT_TRUE(act.change->appends()[0].listed);
    EXPECT_EQ(act.change->landingAppend(), 0);
    EXPECT_EQ(act.change->description(), "Nuovo taxon Duvalius (Duvaliotes) novus Rossi, 2000");
    applyAndUndo(act, {}, {"Duvalius (Duvaliotes)|novus Rossi, 2000||E"});
    ASSERT_TRUE(session->edits().redo().done);
    EXPECT_EQ(storedMarks(worldTable, worldTable.rowCount() - 1), "FFF")
        << "in collection, edit mark and synonym written as false, as every other writer leaves them";
    ASSERT_TRUE(session->edits().undo().done);

    acts::NewGenus italian = world;
    italian.side = Side::Italian;
    italian.subgenus.clear();
    const acts::Act italianAct = acts::addGenus(session->tables().carabidae(), italian);
    applyAndUndo(italianAct, {"Duvalius|novus Rossi, 2000||I"}, {});
    const dbf::RowValues& values = italianAct.change->appends()[0].values;
    for (const char* field : {"phylum", "classe", "ordine", "autspec"})
        EXPECT_TRUE(std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.first == field; })) << field;
}

TEST_F(TaxonActs, ANewGenusThatDoesNotFitItsFieldsIsRefusedNeverCut)
{
    addControlRows();
    open();
    struct Case {
        const char* name;
        Side side;
        QString genus, subgenus, author;
        QString says;
    };
    const Case cases[] = {
        {"a genus of 21", Side::World, QString(21, u'a'), {}, "Rossi, 2000", "Il nome del genere è troppo lungo"},
        {"a subgenus of 34", Side::World, "Duvalius", QString(34, u'b'), "Rossi, 2000",
         "Il nome del sottogenere è troppo lungo"},
        // species 20 + blank + author 50 = 71 in an Italian taxon of 65
        {"an Italian taxon of 71", Side::Italian, "Duvalius", {}, QString(50, u'r'),
         "Il nome con l'autore è troppo lungo: accorciare \"Autore/i\" di 6 caratteri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dbf::Table& table =
            c.side == Side::World ? session->tables().wcarabidae() : session->tables().carabidae();
        const acts::Act act = acts::addGenus(
            table, {c.side, "Carabidae", "Trechinae", c.genus, c.subgenus, QString(20, u's'), c.author, "E", "Autore/i"});
        EXPECT_FALSE(act.change);
        ASSERT_TRUE(act.refusal);
        EXPECT_EQ(act.refusal->title, "Nome troppo lungo");
        EXPECT_TRUE(act.refusal->text.startsWith(c.says)) << act.refusal->text.toStdString();
    }
    // One character over: the singular.
    const acts::Act one = acts::addGenus(session->tables().carabidae(),
                                         {Side::Italian, "Carabidae", "Trechinae", "Duvalius", {}, QString(20, u's'),
                                          QString(45, u'r'), "", "Autore/i"});
    ASSERT_TRUE(one.refusal);
    EXPECT_EQ(one.refusal->text, "Il nome con l'autore è troppo lungo: accorciare \"Autore/i\" di 1 carattere");
}

// The new-taxon windows' Inserisci, without a window: the subgenus a hidden
// list stands for, the checks made once more, the rows written on each side.
class NewTaxonActs : public TaxonActs {
protected:
    void SetUp() override
    {
        TaxonActs::SetUp();
        addControlRows();
        addItalian({.genus = "Cicindela", .species = "campestris", .family = "Cicindelidae",
                    .subfamily = "Cicindelinae", .extra = {{QStringLiteral("autgen"), QStringLiteral("Linnaeus, 1758")}}});
        addItalian({.genus = "Carabus", .species = "alysidotus", .subgenus = "Orinocarabus"});
        addItalian({.genus = "Nebria", .species = "brevicollis", .subgenus = "Nebriola"});
        // The world knows subgenera of Cicindela that Italy has not.
        addWorld({.genus = "Cicindela", .species = "testa", .subgenus = "Abacicindela", .family = "Cicindelidae",
                  .subfamily = "Cicindelinae", .extra = {{QStringLiteral("tribu"), QStringLiteral("Cicindelini")}}});
        addWorld({.genus = "Carabus", .species = "germarii", .subgenus = "Megodontus", .area = "E"});
        open();
    }
    acts::NewTaxon italianSpecies(const QString& genus, const QString& species)
    {
        return {.side = Side::Italian, .order = "Coleoptera", .family = "Cicindelidae", .subfamily = "Cicindelinae",
                .genus = genus, .species = species, .author = "Rossi, 2000", .authorBox = "Autore/i",
                .alsoWorld = true};
    }
    acts::WorkRow workRow(Side side)
    {
        return acts::WorkRow(side == Side::Italian ? session->tables().carabidae() : session->tables().wcarabidae(),
                             side == Side::Italian ? "idcarab" : "idwcarab", dir.file("TEMP"));
    }
};

TEST_F(NewTaxonActs, AHiddenSubgenusListGivesNoValue)
{
    const dbf::Table& italian = session->tables().carabidae();
    struct Case {
        const char* name;
        QString genus;
        bool newSubspecies;
        QString speciesSubgenus;
        std::optional<QString> listed;
        QString subgenus;
    };
    const Case cases[] = {
        {"no Italian subgenus, list hidden", "Cicindela", false, {}, std::nullopt, ""},
        {"one Italian subgenus, list hidden", "Nebria", false, {}, std::nullopt, "Nebriola"},
        {"the list shown and chosen", "Carabus", false, {}, QString("Megodontus"), "Megodontus"},
        {"a subspecies takes its species' subgenus", "Nebria", true, "Nebriola", std::nullopt, "Nebriola"},
        {"a subspecies of a species without one", "Nebria", true, "", QString("Nebriola"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acts::subgenusOfNewTaxon(italian, c.genus, c.newSubspecies, c.speciesSubgenus, c.listed), c.subgenus)
            << c.name;
    EXPECT_EQ(acts::subgeneraOf(italian, "Cicindela"), QStringList{""});

    // The row as Inserisci writes it in both checklists.
    acts::NewTaxon taxon = italianSpecies("Cicindela", "novella");
    taxon.subgenus = acts::subgenusOfNewTaxon(italian, taxon.genus, false, {}, std::nullopt);
    acts::WorkRow work = workRow(Side::Italian);
    const acts::Act act = acts::addNewTaxon(*session, taxon, work);
    ASSERT_TRUE(act.change);
    ASSERT_TRUE(session->edits().apply(*act.change).written());
    const std::vector<int> appended = session->edits().appendedRows();
    ASSERT_EQ(appended.size(), 2u);
    const dbf::Table& world = session->tables().wcarabidae();
    EXPECT_EQ(text(italian, appended[0], "taxa"), "Cicindela");
    EXPECT_EQ(text(italian, appended[0], "subgen"), "");
    EXPECT_EQ(text(italian, appended[0], "autgen"), "Linnaeus, 1758");
    EXPECT_EQ(text(world, appended[1], "taxa"), "Cicindela");
    EXPECT_EQ(text(world, appended[1], "tribu"), "Cicindelini");
    EXPECT_EQ(storedMarks(italian, appended[0]), "FFF");
    EXPECT_EQ(storedMarks(world, appended[1]), "FFF");
}

TEST_F(NewTaxonActs, InserisciChecksTheNameAgainAgainstTheGenusItEndsIn)
{
    struct Case {
        const char* name;
        acts::NewTaxon taxon;
        QString title;
        bool forbidden;
        bool duplicate;
    };
    acts::NewTaxon worldSpecies = italianSpecies("Carabus", "germarii");
    worldSpecies.side = Side::World;
    const Case cases[] = {
        {"a name the world has in the genus", italianSpecies("Carabus", "germarii"), "Nome non ammesso", true, false},
        {"free in the genus", italianSpecies("Carabus", "novus"), "", false, false},
        {"Italy has it, the world not", italianSpecies("Cicindela", "campestris"), "Duplicato", false, true},
        {"the world window: its own duplicate comes first", worldSpecies, "Duplicato", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const acts::NewTaxonCheck check = acts::checkNewTaxon(*session, c.taxon);
        EXPECT_EQ(check.refusal ? check.refusal->title : QString(), c.title);
        EXPECT_EQ(check.forbiddenName, c.forbidden);
        EXPECT_EQ(check.duplicateKey.has_value(), c.duplicate);
    }
}

TEST_F(NewTaxonActs, AWorldRowOfEuropeBecomesItalianWithTheTypedAuthor)
{
    // Reached only by a name the world lists (the window's check refuses it first): the world's own row is marked.
    acts::NewTaxon taxon = italianSpecies("Carabus", "germarii");
    taxon.subgenus = "Megodontus";
    taxon.author = "Sturm, 1815";
    acts::WorkRow work = workRow(Side::Italian);
    const acts::Act act = acts::addNewTaxon(*session, taxon, work);
    applyAndUndo(act,
                 {"Cicindela|campestris Dejean, 1826||I", "Carabus (Orinocarabus)|alysidotus Dejean, 1826||I",
                  "Nebria (Nebriola)|brevicollis Dejean, 1826||I", "Carabus (Megodontus)|germarii Sturm, 1815||I"},
                 {"Cicindela (Abacicindela)|testa Dejean, 1826||I", "Carabus (Megodontus)|germarii Sturm, 1815||IE"});
}

TEST_F(NewTaxonActs, ATaxonTooLongNamesTheAuthorBoxToShorten)
{
    acts::NewTaxon taxon = italianSpecies("Cicindela", QString(20, u'n'));
    taxon.author = QString(60, u'r'); // 20 + 1 + 60 = 81 in 65
    acts::WorkRow work = workRow(Side::Italian);
    const acts::Act act = acts::addNewTaxon(*session, taxon, work);
    EXPECT_FALSE(act.change);
    ASSERT_TRUE(act.refusal);
    EXPECT_EQ(act.refusal->text, "Il nome con l'autore è troppo lungo: accorciare \"Autore/i\" di 16 caratteri");
}

} // namespace
