// The taxon context menus of both grids: their entries, the taxonomic acts and where the grids land.
#include "windows/realboxes.h"
#include "windows/window_fixture.h"

#include "model/session.h"
#include "support/web/websettings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <optional>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;
using windowtest::WindowTest;

// Fixture for tests that drive the two checklist grids through their context menus. The usual
// round is to queue the answers of the message boxes, open a menu on a row and trigger an entry,
// then read the outcome from the tables, the current cell and the recorded messages. Where an act
// must leave a table alone, a snapshot taken beforehand is compared with one taken afterwards.
class TaxonMenuTest : public WindowTest {
protected:
    // Both accessors go through the window's session at the time of the call, so neither may be
    // used once a test has closed the window with window.reset().
    dbf::Table& italianTable() { return window->session().tables().carabidae(); }
    dbf::Table& worldTable() { return window->session().tables().wcarabidae(); }

    // The entry of the menu or of its submenus.
    static QAction* entry(QMenu* menu, const QString& text)
    {
        // Depth first, in menu order: an action's own text is compared before its submenu is
        // entered, so the title of a submenu can be found too, and the first match wins.
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
            // A submenu without the text yields null and the loop goes on with the next sibling;
            // returning the inner result directly would end the search at the first submenu.
            if (action->menu())
                if (QAction* inner = entry(action->menu(), text))
                    return inner;
        }
        // Null means the text is nowhere in the menu tree. One test relies on this to show that
        // the world menu lacks an entry the Italian one has.
        return nullptr;
    }
    // Being static and void, it can use ASSERT, but a failed ASSERT leaves just this function: the
    // calling test runs on and fails again at its own checks.
    static void choose(QMenu* menu, const char* text)
    {
        QAction* action = entry(menu, QString::fromUtf8(text));
        ASSERT_NE(action, nullptr) << text;
        // Triggering a disabled action does nothing in Qt. Without this check a greyed entry would
        // surface later as an unexplained missing effect.
        ASSERT_TRUE(action->isEnabled()) << text;
        action->trigger();
    }
    // The taxon text selects the row, so it must be long enough to tell neighbours apart: "auratus
    // lotharingus" and "auratus Linnaeus" are two rows of the same species.
    void chooseIn(QWidget* page, const QString& taxon, const char* text)
    {
        withMenu(page, taxon, [text](QMenu* menu) { choose(menu, text); });
    }

    // Lists the top level only, in order. Separators become "-", so the grouping is compared as
    // well, and a submenu appears as its title without its content.
    static QStringList entries(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // The stored text of the first live row of the table with these names.
    int tableRow(dbf::Table& table, const char* genus, const char* species, const char* subspecies = nullptr)
    {
        for (int r = 0; r < table.rowCount(); ++r) {
            const dbf::RecordView row = table.row(r);
            // Deleted rows keep their place in the table until the window closes, so they must be
            // skipped here; otherwise a removed taxon could still be found.
            if (!table.isDeleted(r) && row.trimmed(table.requireField(u"genere")) == QLatin1String(genus)
                && row.trimmed(table.requireField(u"specie")) == QLatin1String(species)
                && (!subspecies || row.trimmed(table.requireField(u"subsp")) == QLatin1String(subspecies)))
                return r;
        }
        return -1;
    }
    // Trimmed, so that expected values can be written without the padding of fixed-width fields.
    // The row must exist: a caller that may get -1 from tableRow has to assert on it first.
    QString textOf(dbf::Table& table, int row, const char* field)
    {
        return table.row(row).trimmed(table.requireField(QString::fromLatin1(field)));
    }
    // Writes a world row straight into the table, composing the two display columns from the name
    // parts. The texts may be empty but not null, because the subgenus is dereferenced to see
    // whether it has a first character.
    void addWorldRow(const char* genus, const char* subgenus, const char* species, const char* subspecies,
                     const char* author)
    {
        // The genus column shows the subgenus in parentheses when there is one: "Carabus" with
        // "Megodontus" gives "Carabus (Megodontus)", and without a subgenus plain "Carabus".
        const QString taxa = *subgenus ? QStringLiteral("%1 (%2)").arg(genus, subgenus) : QString::fromUtf8(genus);
        // With no subspecies the pattern leaves two spaces between species and author;
        // simplified() folds them into one, so "auratus" and "Linnaeus, 1758" become "auratus
        // Linnaeus, 1758".
        QString taxon = QStringLiteral("%1 %2 %3").arg(species, subspecies, author).simplified();
        worldTable().append({{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
                             {QStringLiteral("genere"), QString::fromUtf8(genus)},
                             {QStringLiteral("subgen"), QString::fromUtf8(subgenus)},
                             {QStringLiteral("specie"), QString::fromUtf8(species)},
                             {QStringLiteral("subsp"), QString::fromUtf8(subspecies)},
                             {QStringLiteral("autore"), QString::fromUtf8(author)},
                             {QStringLiteral("taxa"), taxa},
                             {QStringLiteral("taxon"), taxon},
                             {QStringLiteral("area"), QStringLiteral("E")}});
        // The append bypasses the window's own commands, so the world grid is filled again here
        // before a test looks for the new row in it.
        window->repopulategrid2();
    }
    // Page 0 of the frame is the Italian checklist, page 1 the world one and page 2 the capture
    // data, as the page checks of the tests below show.
    void showWorld() { pageframe1()->setCurrentIndex(1); }
    // Taking back() of an empty container is undefined, hence the guard; a test expecting a
    // message then fails on the empty text instead of crashing.
    QString lastMessage() { return services.messages().empty() ? QString() : services.messages().back().text; }
};

TEST_F(TaxonMenuTest, EntriesAreGreyedAsTheRowAllows)
{
    // The checks run inside the callback, where the menu is at hand for the chosen row. The
    // enabled states belong to that row, so each further row needs a menu of its own.
    withMenu(italianPage(), "italicus", [&](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), "tciTaxon");
        EXPECT_EQ(entries(menu), (QStringList{"Copia selezione", "Copia Taxon", "-", "Modifica taxon",
                                              "Metti in sinonimia", "Rimuovi sinonimia", "-", "Elimina taxon", "-",
                                              "Vedi / inserisci dati di cattura", "-",
                                              "Trova nella checklist mondiale", "Cerca con Google",
                                              "Cerca su forum fei"}));
        // This row is no synonym, so there is nothing to remove; "fontinalis" further down is one
        // and has the same entry enabled.
        EXPECT_FALSE(entry(menu, "Rimuovi sinonimia")->isEnabled());
        EXPECT_FALSE(entry(menu, "Vedi / inserisci dati di cattura")->isEnabled());
        EXPECT_TRUE(entry(menu, "Trova nella checklist mondiale")->isEnabled());
        // This entry is missing from the top-level list compared above, so it is found through a
        // submenu. Insertion and removal exclude each other here: the row has no subspecies yet,
        // so one can be inserted and none removed.
        EXPECT_TRUE(entry(menu, "Inserisci ssp tipica (specie non monotipica)")->isEnabled());
        EXPECT_FALSE(entry(menu, "Rimuovi ssp tipica (specie monotipica)")->isEnabled());
        // These two must be present and greyed, hence the null check before the state is read.
        for (const char* always : {"Sposta su altro genere", "Sposta su altro sottogenere"}) {
            ASSERT_NE(entry(menu, QString::fromLatin1(always)), nullptr) << always;
            EXPECT_FALSE(entry(menu, QString::fromLatin1(always))->isEnabled()) << always;
        }
        choose(menu, "Copia Taxon");
    });
    // Copying the taxon joins the genus column and the taxon column, author included, with a
    // carriage return. Copying the selection, tested next, gives the bare names on one line.
    EXPECT_EQ(services.clipboardText(), "Carabus\ritalicus Dejean, 1826");
    withMenu(italianPage(), "brevicollis", [&](QMenu* menu) {
        EXPECT_TRUE(entry(menu, "Vedi / inserisci dati di cattura")->isEnabled());
        choose(menu, "Copia selezione");
    }, "taxa");
    EXPECT_EQ(services.clipboardText(), "Nebria brevicollis") << "genus, species and subspecies";
    withMenu(italianPage(), "fontinalis",
             [&](QMenu* menu) { EXPECT_TRUE(entry(menu, "Rimuovi sinonimia")->isEnabled()); });

    showWorld();
    withMenu(worldPage(), "italicus", [&](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), "wtciTaxon");
        EXPECT_EQ(entries(menu), (QStringList{"Copia selezione", "Copia Taxon", "-", "Modifica taxon",
                                              "Metti in sinonimia", "Rimuovi sinonimia", "Aggiungi alla checklist italiana", "-",
                                              "Elimina taxon", "-", "Cerca con Google", "Cerca su forum fei"}));
        EXPECT_TRUE(entry(menu, "Aggiungi alla checklist italiana")->isEnabled());
        // Here the entry is absent altogether, whereas the Italian menu shows it greyed.
        EXPECT_EQ(entry(menu, "Sposta su altro genere"), nullptr);
    });
    withMenu(worldPage(), "alysidotus", [&](QMenu* menu) {
        EXPECT_FALSE(entry(menu, "Aggiungi alla checklist italiana")->isEnabled()) << "keys 1 to 3";
    });
    withMenu(worldPage(), "niger",
             [&](QMenu* menu) { EXPECT_TRUE(entry(menu, "Aggiungi alla checklist italiana")->isEnabled()); });
    // Both entries are greyed on this row. It has a subspecies already, so none can be inserted,
    // and "lotharingus" does not repeat "auratus", so there is no nominotypical one to remove.
    withMenu(worldPage(), "auratus lotharingus", [&](QMenu* menu) {
        EXPECT_FALSE(entry(menu, "Inserisci ssp tipica (specie non monotipica)")->isEnabled());
        EXPECT_FALSE(entry(menu, "Rimuovi ssp tipica (specie monotipica)")->isEnabled())
            << "the subspecies does not begin with the species";
    });
}

TEST_F(TaxonMenuTest, DeletionAnsweredNoChangesNothingAndYesRemovesTheTaxonFromItsGridOnly)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    const QStringList worldBefore = windowtest::snapshot(worldTable());
    // Answers are queued before the act that asks for them. Refusing takes one answer, as no
    // second box follows; the single recorded message below confirms that.
    services.answerNextMessage(Answer::No);
    chooseIn(italianPage(), "italicus", "Elimina taxon");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].title, "Eliminazione");
    EXPECT_EQ(services.messages()[0].text, "Confermi l'eliminazione del taxon\nCarabus italicus Dejean, 1826?");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "italicus Dejean, 1826");

    // Confirming takes two answers in this order: Yes for the question and Ok for the notice that
    // the deletion was carried out.
    services.answerNextMessage(Answer::Yes);
    services.answerNextMessage(Answer::Ok);
    chooseIn(italianPage(), "italicus", "Elimina taxon");
    EXPECT_EQ(services.messages().back().title, "Cancellazione eseguita");
    EXPECT_EQ(lastMessage(), "Carabus italicus Dejean, 1826\nè stato eliminato dalla checklist italiana.");
    EXPECT_EQ(rowOf(italianPage(), "italicus"), -1) << "gone from its grid at once";
    // The deleted row can no longer be current, so the grid lands on another Carabus row, in the
    // taxon column as the next check shows.
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "alysidotus Illiger, 1798") << "the first row of the genus";
    EXPECT_EQ(grid(italianPage())->currentIndex().column(), model(italianPage())->columnOf("taxon"));
    // The deletion passes the taxon on through a handover in the data folder, which must be used
    // up by the time the command ends.
    EXPECT_FALSE(data::handover::exists(folder.path(), data::handover::kDeletedTaxon));
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldBefore) << "the world checklist is untouched";
    EXPECT_EQ(tableRow(italianTable(), "Carabus", "italicus"), -1);

    // Undone, it is back as it was; done again, it goes for good at closing.
    window->undo();
    // The whole table is compared, not just the row, so the undo must restore the fields as well
    // as the deletion mark.
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_GE(rowOf(italianPage(), "italicus"), 0);
    window->redo();
    EXPECT_EQ(rowOf(italianPage(), "italicus"), -1);
    // Closing the window is what makes the deletion final. From here on the file is opened afresh
    // from the folder, since the table accessors need the window.
    window.reset();
    auto carabidae = dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/carabidae.dbf")));
    // Deleted rows are deliberately not skipped in this loop: the name must be gone from the
    // records of the file, not merely hidden behind a deletion mark.
    for (int r = 0; r < carabidae->rowCount(); ++r) {
        EXPECT_NE(carabidae->row(r).trimmed(carabidae->requireField(u"specie")), "italicus");
        EXPECT_NE(carabidae->row(r).trimmed(carabidae->requireField(u"specie")), "XXXX");
    }
}

// The counterpart of the Italian deletion: same question and notice, but the text names the world
// checklist and the Italian table must come out identical. The landing is checked by genus alone,
// through the taxa column.
TEST_F(TaxonMenuTest, AWorldDeletionLeavesTheItalianChecklistAndLandsOnTheGenus)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    showWorld();
    services.answerNextMessage(Answer::Yes);
    services.answerNextMessage(Answer::Ok);
    chooseIn(worldPage(), "italicus", "Elimina taxon");
    EXPECT_EQ(lastMessage(), "Carabus italicus Dejean, 1826\nè stato eliminato dalla checklist mondiale.");
    EXPECT_EQ(rowOf(worldPage(), "italicus"), -1);
    EXPECT_EQ(tableRow(worldTable(), "Carabus", "italicus"), -1);
    EXPECT_EQ(currentCell(worldPage(), "taxa"), "Carabus");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
}

TEST_F(TaxonMenuTest, TheNominotypicalSubspeciesGoesInAndOutOnBothChecklists)
{
    chooseIn(italianPage(), "italicus", "Inserisci ssp tipica (specie non monotipica)");
    // Both row numbers are looked up once and used to the end of the test, which works because the
    // subspecies is written into the existing rows rather than appended as new ones.
    const int italian = tableRow(italianTable(), "Carabus", "italicus");
    const int world = tableRow(worldTable(), "Carabus", "italicus");
    EXPECT_EQ(textOf(italianTable(), italian, "subsp"), "italicus");
    // The nominotypical subspecies carries the author of the species, so "italicus Dejean, 1826"
    // becomes "italicus italicus Dejean, 1826" and the author is also stored in the subspecies'
    // own author field.
    EXPECT_EQ(textOf(italianTable(), italian, "autsubsp"), "Dejean, 1826");
    EXPECT_EQ(textOf(italianTable(), italian, "taxon"), "italicus italicus Dejean, 1826");
    EXPECT_EQ(textOf(worldTable(), world, "subsp"), "italicus") << "the world species had no subspecies";
    EXPECT_EQ(textOf(worldTable(), world, "taxon"), "italicus italicus Dejean, 1826");
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "italicus italicus Dejean, 1826") << "the grid stays on the key";

    // The same text still finds the row, now shown with the doubled name. The removal must clear
    // both subspecies fields and compose the taxon back to its first form, in the two tables
    // alike.
    chooseIn(italianPage(), "italicus", "Rimuovi ssp tipica (specie monotipica)");
    EXPECT_EQ(textOf(italianTable(), italian, "subsp"), "");
    EXPECT_EQ(textOf(italianTable(), italian, "autsubsp"), "");
    EXPECT_EQ(textOf(italianTable(), italian, "taxon"), "italicus Dejean, 1826");
    EXPECT_EQ(textOf(worldTable(), world, "subsp"), "");
    EXPECT_EQ(textOf(worldTable(), world, "taxon"), "italicus Dejean, 1826");
}

TEST_F(TaxonMenuTest, AWorldSpeciesWithASubspeciesStaysAsItIsAndOtherSubspeciesRefuseTheRemoval)
{
    // The world lists the species with its nominotypical subspecies already.
    const int world = tableRow(worldTable(), "Carabus", "alysidotus");
    // The world row is set up directly in the table, so that the menu act finds the subspecies
    // already there and has nothing to add.
    worldTable().setValues(world, {{QStringLiteral("subsp"), QStringLiteral("alysidotus")},
                                   {QStringLiteral("taxon"), QStringLiteral("alysidotus alysidotus Illiger, 1798")}});
    // Taken after the setup, so that the comparison covers the effect of the menu act alone.
    const QStringList worldBefore = windowtest::snapshot(worldTable());
    chooseIn(italianPage(), "alysidotus", "Inserisci ssp tipica (specie non monotipica)");
    const int italian = tableRow(italianTable(), "Carabus", "alysidotus");
    EXPECT_EQ(textOf(italianTable(), italian, "taxon"), "alysidotus alysidotus Illiger, 1798");
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldBefore);

    // Three subspecies in the world: Italy holding only the nominotypical one changes nothing.
    addWorldRow("Carabus", "Orinocarabus", "alysidotus", "stenocephalus", "Ganglbauer, 1889");
    addWorldRow("Carabus", "Orinocarabus", "alysidotus", "bertolinii", "Born, 1899");
    // A second Italian snapshot is needed because the insertion above has changed that table. The
    // world now holds alysidotus, stenocephalus and bertolinii under this species.
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    const QStringList worldWithThree = windowtest::snapshot(worldTable());
    services.answerNextMessage(Answer::Ok);
    // The entry is enabled, since the Italian row does hold the nominotypical subspecies. The
    // refusal comes from the act itself, which looks at the world rows of the species and reports
    // that there are others.
    chooseIn(italianPage(), "alysidotus", "Rimuovi ssp tipica (specie monotipica)");
    EXPECT_EQ(services.messages().back().title, "Operazione non ammessa");
    EXPECT_EQ(lastMessage(), "alysidotus ha altre sottospecie.");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldWithThree);
}

// From the Italian menu the same two acts write to both tables; from the world menu they must stay
// in the world table. The Italian snapshot spans the insertion and the removal, so neither may
// leave a trace.
TEST_F(TaxonMenuTest, TheWorldMenuChangesTheNominotypicalSubspeciesOfTheWorldOnly)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    showWorld();
    chooseIn(worldPage(), "italicus", "Inserisci ssp tipica (specie non monotipica)");
    const int world = tableRow(worldTable(), "Carabus", "italicus");
    EXPECT_EQ(textOf(worldTable(), world, "subsp"), "italicus");
    EXPECT_EQ(textOf(worldTable(), world, "taxon"), "italicus italicus Dejean, 1826");
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "italicus italicus Dejean, 1826");
    chooseIn(worldPage(), "italicus", "Rimuovi ssp tipica (specie monotipica)");
    EXPECT_EQ(textOf(worldTable(), world, "taxon"), "italicus Dejean, 1826");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
}

TEST_F(TaxonMenuTest, AWorldTaxonIsCopiedIntoTheItalianChecklistUnlessItalyHoldsIt)
{
    addWorldRow("Carabus", "Megodontus", "violaceus", "picenus", "Villa, 1838");
    showWorld();
    services.answerNextMessage(Answer::Ok);
    chooseIn(worldPage(), "violaceus picenus", "Aggiungi alla checklist italiana");
    EXPECT_EQ(lastMessage(), "Carabus (Megodontus) violaceus picenus Villa, 1838\naggiunto alla checklist italiana");
    const int added = tableRow(italianTable(), "Carabus", "violaceus", "picenus");
    // The row number indexes the table in the checks that follow, so the test has to stop here if
    // the copy was not made.
    ASSERT_GE(added, 0);
    // The upper ranks are filled in although the world row set up here gives no more than the
    // family. The single world author goes to the field of the lowest rank, here the subspecies,
    // and the species and genus authors stay empty.
    const std::pair<const char*, const char*> expected[] = {
        {"phylum", "Arthropoda"}, {"classe", "Insecta"},   {"ordine", "Coleoptera"},
        {"famiglia", "Carabidae"}, {"subgen", "Megodontus"}, {"taxa", "Carabus (Megodontus)"},
        {"taxon", "violaceus picenus Villa, 1838"}, {"area", "IE"}, {"autsubsp", "Villa, 1838"},
        {"autspec", ""},           {"autgen", ""},          {"endem", ""}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(textOf(italianTable(), added, field), QString::fromUtf8(value)) << field;
    // The copy must get a key of its own; its value is left open and just has to be positive.
    EXPECT_GT(italianTable().value(added, u"idcarab").toLongLong(), 0);
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "violaceus"), "area"), "IE");
    EXPECT_FALSE(QFile::exists(data::handover::path(folder.path(), data::handover::kNewItalianTaxon)));
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "violaceus picenus Villa, 1838");
    pageframe1()->setCurrentIndex(0);
    EXPECT_GE(rowOf(italianPage(), "violaceus picenus"), 0);

    // Italy holds the species already, also when it holds it as a subspecies only.
    italianTable().append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")},
                           {QStringLiteral("genere"), QStringLiteral("Carabus")},
                           {QStringLiteral("specie"), QStringLiteral("auratus")},
                           {QStringLiteral("subsp"), QStringLiteral("lotharingus")},
                           {QStringLiteral("taxa"), QStringLiteral("Carabus")},
                           {QStringLiteral("taxon"), QStringLiteral("auratus lotharingus Dejean, 1826")}});
    addWorldRow("Carabus", "", "auratus", "", "Linnaeus, 1758");
    // Two ways of being held: "brevicollis" as the species itself, "auratus Linnaeus" through the
    // subspecies row added above. The author in the second text picks the world row without a
    // subspecies.
    for (const char* held : {"brevicollis", "auratus Linnaeus"}) {
        const QStringList italianBefore = windowtest::snapshot(italianTable());
        services.answerNextMessage(Answer::Ok);
        chooseIn(worldPage(), QString::fromLatin1(held), "Aggiungi alla checklist italiana");
        EXPECT_TRUE(lastMessage().endsWith("\ngià presente nella lista italiana")) << held;
        EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore) << held;
    }
}

TEST_F(TaxonMenuTest, SynonymyRemovedAndTheWorldSearchLandsOnTheMatch)
{
    services.answerNextMessage(Answer::Ok);
    chooseIn(italianPage(), "fontinalis", "Rimuovi sinonimia");
    const int row = tableRow(italianTable(), "Nebria", "fontinalis");
    EXPECT_FALSE(italianTable().value(row, u"synonim").toBool());
    EXPECT_EQ(lastMessage(), "Sinonimia rimossa");
    // The title of the notice is built from the key of the record, so it is read from the row
    // instead of being written as a fixed number.
    EXPECT_EQ(services.messages().back().title,
              QStringLiteral("Record %1").arg(italianTable().value(row, u"idcarab").toLongLong()));

    // A search that succeeds asks nothing, so no answer is queued. It turns to the world page and
    // puts the current cell on the match; the handover that carried the match must be gone
    // afterwards.
    chooseIn(italianPage(), "italicus", "Trova nella checklist mondiale");
    EXPECT_EQ(pageframe1()->currentIndex(), 1);
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "italicus Dejean, 1826");
    EXPECT_FALSE(data::handover::exists(folder.path(), data::handover::kWorldMatch));

    pageframe1()->setCurrentIndex(0);
    services.answerNextMessage(Answer::Ok);
    // No world row matches this species: one notice appears, the page does not change and the grid
    // stays on the row the search started from.
    chooseIn(italianPage(), "campestris", "Trova nella checklist mondiale");
    EXPECT_EQ(services.messages().back().title, "Non trovato");
    EXPECT_EQ(pageframe1()->currentIndex(), 0);
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "campestris Linnaeus, 1758");

    // The entry is enabled for this species and opens the third page, again leaving no handover
    // behind.
    chooseIn(italianPage(), "brevicollis", "Vedi / inserisci dati di cattura");
    EXPECT_EQ(pageframe1()->currentIndex(), 2);
    EXPECT_FALSE(data::handover::exists(folder.path(), data::handover::kCaptureData));
}

// Picks the valid taxon in the synonym window opened from the menu and confirms it.
struct Pick {
    const char* genus;
    const char* subgenus;
    const char* species;
};

TEST_F(TaxonMenuTest, ASynonymyPutsItsLineAboveTheNoteAndASecondOneAboveTheFirst)
{
    // Opens the synonym window from the menu of the given row, makes the three picks, runs the
    // optional check and confirms.
    const auto record = [&](const char* taxon, const Pick& pick, std::function<void(QWidget*)> check = {}) {
        withMenu(italianPage(), QString::fromLatin1(taxon), [&](QMenu* menu) {
            // The window is modal, so choosing the entry does not return until it is closed. The
            // steps are therefore queued first and run in the window's own event loop; queued
            // after the choice, they would come too late.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->objectName(), "synon");
                const auto pickIn = [&](const char* name, const char* value) {
                    auto* box = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
                    const int index = box->findText(QString::fromLatin1(value));
                    ASSERT_GE(index, 0) << name << " " << value;
                    box->setCurrentIndex(index);
                    // Setting the index from code does not emit activated() in Qt, which is
                    // reserved for a choice by the user, so the signal is sent by hand to make the
                    // window react as it would to a click.
                    emit box->activated(index);
                };
                pickIn("comboGenere", pick.genus);
                pickIn("comboSubgen", pick.subgenus);
                pickIn("comboSpecie", pick.species);
                // Runs after the picks and before Ok, the moment when the lists are filled and the
                // window is still open.
                if (check)
                    check(dialog);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
            });
            choose(menu, "Metti in sinonimia");
        });
    };
    // Looked up once: recording a synonymy alters the row in place, so the number holds through
    // both rounds and the removal.
    const int row = tableRow(italianTable(), "Nebria", "brevicollis");
    const int note = italianTable().requireField(u"collnote");
    record("brevicollis", {"Nebria", "", "fontinalis"}, [&](QWidget* dialog) {
        const qint64 key = italianTable().value(row, u"idcarab").toLongLong();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("[ID=%1] Registra sinonimia").arg(key));
        auto* species = dialog->findChild<QComboBox*>(QStringLiteral("comboSpecie"));
        EXPECT_EQ(species->findText(QStringLiteral("brevicollis")), -1) << "its own row is left out";
        EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("comboSubsp"))->isEnabled())
            << "a monotypic species has no subspecies to choose";
        EXPECT_TRUE(textOf(italianTable(), row, "selez") == "T" || italianTable().value(row, u"selez").toBool())
            << "the row carries the edit mark while the window is open";
    });
    EXPECT_TRUE(italianTable().value(row, u"synonim").toBool());
    // A synonymy line is "=", the name of the valid taxon and a carriage return. A later one is
    // put in front, so the note reads from the newest to the oldest.
    EXPECT_EQ(italianTable().memoText(row, note), "=Nebria fontinalis\r");
    // The edit mark seen while the window was open has to be cleared once it closes.
    EXPECT_FALSE(italianTable().value(row, u"selez").toBool());
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "brevicollis (Fabricius, 1792)");

    record("brevicollis", {"Carabus", "Orinocarabus", "alysidotus"});
    EXPECT_EQ(italianTable().memoText(row, note), "=Carabus (Orinocarabus) alysidotus\r=Nebria fontinalis\r");

    // Removed, the row is a valid taxon again and its note keeps the lines.
    services.answerNextMessage(Answer::Ok);
    chooseIn(italianPage(), "brevicollis", "Rimuovi sinonimia");
    EXPECT_FALSE(italianTable().value(row, u"synonim").toBool());
    EXPECT_TRUE(italianTable().memoText(row, note).startsWith(u'='));
}

// Adds the rename window to the taxon menu fixture, since the same steps serve both grids and the
// accepted as well as the refused names.
class RenameTest : public TaxonMenuTest {
protected:
    // Renames the species of the row through the menu; steps run in the window before Ok.
    void rename(QWidget* page, const char* taxon, const char* name, const char* author,
                std::function<void(QWidget*)> before = {})
    {
        withMenu(page, QString::fromLatin1(taxon), [&](QMenu* menu) {
            // Queued before the entry is chosen, because the modal window keeps the choice from
            // returning until these steps have closed it.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                // Sees the window as it opened, before anything is typed: the old name on display
                // and Ok still greyed.
                if (before)
                    before(dialog);
                // The name goes before the author. Selecting the whole text first makes the typing
                // replace what the box held, and Return confirms the entry, which is when an
                // unusable name is refused and the queued answer is taken.
                for (const auto& [box, value] : {std::pair{"txtNewName", name}, std::pair{"txtAutore", author}}) {
                    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromUtf8(value));
                    QTest::keyClick(edit, Qt::Key_Return);
                }
                auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"));
                // After a refused name Ok stays greyed and is left alone.
                if (ok->isEnabled())
                    ok->click();
                // A refusal leaves the window open. Rejecting it lets the modal loop end;
                // otherwise the choice of the entry below would not return and the test would
                // hang.
                if (dialog->isVisible())
                    qobject_cast<QDialog*>(dialog)->reject();
            });
            choose(menu, "Cambia nome della specie");
        });
    }
};

TEST_F(RenameTest, AMonotypicSpeciesIsRenamedInBothChecklistsWithoutAQuestion)
{
    // One answer is enough: with a single world row there is no question, just the closing notice.
    services.answerNextMessage(Answer::Ok);
    rename(italianPage(), "italicus", "italus", "Rossi, 2000", [](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "cambiaNomeSpecie");
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtOldTaxon"))->text(), "Carabus italicus");
    });
    ASSERT_EQ(services.messages().size(), 1u) << "no confirmation for a single world row";
    EXPECT_EQ(lastMessage(), "Cambio nome della specie effettuato");
    const int italian = tableRow(italianTable(), "Carabus", "italus");
    ASSERT_GE(italian, 0);
    EXPECT_EQ(textOf(italianTable(), italian, "autspec"), "Rossi, 2000");
    EXPECT_EQ(textOf(italianTable(), italian, "taxon"), "italus Rossi, 2000");
    const int world = tableRow(worldTable(), "Carabus", "italus");
    ASSERT_GE(world, 0);
    // The new author goes to the Italian row alone. The world row changes from "italicus Dejean,
    // 1826" to "italus Dejean, 1826".
    EXPECT_EQ(textOf(worldTable(), world, "taxon"), "italus Dejean, 1826") << "the world author stays";
    EXPECT_EQ(textOf(worldTable(), world, "autore"), "Dejean, 1826");
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "italus Rossi, 2000");
}

TEST_F(RenameTest, ThreeWorldRowsAskFirstAndXIntoXaLeavesTheRestOfEachTaxon)
{
    // With the row already in the world table these make three under the species: the bare one,
    // the nominotypical one and bonellii. The count in the question is that of the world rows.
    addWorldRow("Carabus", "", "italicus", "italicus", "Dejean, 1826");
    addWorldRow("Carabus", "", "italicus", "bonellii", "Gené, 1839");
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    const QStringList worldBefore = windowtest::snapshot(worldTable());
    services.answerNextMessage(Answer::No);
    // The new name begins with the old one, so a replacement applied twice, or a search for the
    // old name as a mere beginning, would show up as a wrong name in one of the rows.
    rename(italianPage(), "italicus", "italicusa", "Neri, 1990");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].title, "ATTENZIONE!");
    EXPECT_EQ(services.messages()[0].text, "Sarà cambiato il nome della specie a 3 taxa.\nConfermi?");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldBefore);

    services.answerNextMessage(Answer::Yes);
    services.answerNextMessage(Answer::Ok);
    rename(italianPage(), "italicus", "italicusa", "Neri, 1990");
    EXPECT_EQ(textOf(italianTable(), tableRow(italianTable(), "Carabus", "italicusa"), "taxon"),
              "italicusa Neri, 1990");
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "italicusa", ""), "taxon"),
              "italicusa Dejean, 1826");
    const int type = tableRow(worldTable(), "Carabus", "italicusa", "italicusa");
    ASSERT_GE(type, 0) << "the nominotypical row follows the new name";
    // In this row species and subspecies both take the new name and the author follows, while
    // bonellii keeps its own name and author and the bare row keeps Dejean.
    EXPECT_EQ(textOf(worldTable(), type, "taxon"), "italicusa italicusa Neri, 1990");
    EXPECT_EQ(textOf(worldTable(), type, "autore"), "Neri, 1990");
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "italicusa", "bonellii"), "taxon"),
              QStringLiteral("italicusa bonellii Gené, 1839"));
    EXPECT_EQ(tableRow(worldTable(), "Carabus", "italicus"), -1);

    // Undone as one change.
    window->undo();
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldBefore);
}

TEST_F(RenameTest, FromTheWorldMenuTheWorldRowsAreComposedAgainAndTheItalianOnesKeepTheirTaxon)
{
    addWorldRow("Carabus", "", "italicus", "italicus", "Dejean, 1826");
    addWorldRow("Carabus", "", "italicus", "bonellii", "Gené, 1839");
    showWorld();
    services.answerNextMessage(Answer::Yes);
    services.answerNextMessage(Answer::Ok);
    // The author in the text picks the bare species among the three rows now listed for it.
    rename(worldPage(), "italicus Dejean", "italicusa", "Neri, 1990",
           [](QWidget* dialog) { EXPECT_EQ(dialog->objectName(), "cambiaNomeWorldSpecie"); });
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "italicusa", ""), "taxon"),
              "italicusa Dejean, 1826");
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "italicusa", "italicusa"), "taxon"),
              "italicusa italicusa Neri, 1990");
    EXPECT_EQ(textOf(worldTable(), tableRow(worldTable(), "Carabus", "italicusa", "bonellii"), "taxon"),
              QStringLiteral("italicusa bonellii Gené, 1839"));
    const int italian = tableRow(italianTable(), "Carabus", "italicusa");
    ASSERT_GE(italian, 0);
    EXPECT_EQ(textOf(italianTable(), italian, "autspec"), "Neri, 1990");
    // From the Italian menu the taxon would be composed with the new author. Here the new author
    // is stored in its field, yet the displayed taxon keeps "Dejean, 1826".
    EXPECT_EQ(textOf(italianTable(), italian, "taxon"), "italicusa Dejean, 1826") << "only its leading name changes";
    EXPECT_EQ(currentCell(worldPage(), "taxon"), "italicusa Dejean, 1826");
}

TEST_F(RenameTest, ANameTheWorldUsesInTheGenusIsRefusedAndTheCurrentNameToo)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    // "lotharingus" is taken although the world uses it for a subspecies, Carabus auratus
    // lotharingus; "italicus" is the name the species already has. Both are refused on Return, so
    // Ok is not pressed.
    for (const char* used : {"lotharingus", "italicus"}) {
        services.answerNextMessage(Answer::Ok);
        rename(italianPage(), "italicus", used, "Neri, 1990", [](QWidget* dialog) {
            EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        });
        EXPECT_EQ(services.messages().back().title, "Nome non ammesso") << used;
        EXPECT_EQ(lastMessage(), "Nome non utilizzabile; già presente nello stesso genere");
    }
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
}

// Ok checks the name once more: a name changed after it was confirmed, in
// a box the focus never left, is refused as if confirmed.
TEST_F(RenameTest, OkChecksTheNameAgainWhateverTheFocusDid)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    const QStringList worldBefore = windowtest::snapshot(worldTable());
    // Once with a scripted answer and once through a box that is really shown, since a real box
    // takes the focus and could disturb what the window does next.
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real box" : "scripted box");
        // Declared outside the callback so that the boxes shown can still be read after the menu
        // and the window are gone; it is filled only in the real round, just before Ok.
        std::optional<windowtest::RealBoxes> boxes;
        withMenu(italianPage(), QStringLiteral("italicus"), [&](QMenu* menu) {
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtNewName"));
                auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"));
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("italus"));
                // Confirms a usable name first, which enables Ok. The next name is typed without
                // Return, so it has not been checked when Ok is pressed.
                QTest::keyClick(name, Qt::Key_Return);
                ASSERT_TRUE(ok->isEnabled());
                // A name the world uses, typed after: the box is still being typed in.
                name->selectAll();
                QTest::keyClicks(name, QStringLiteral("lotharingus"));
                if (real)
                    boxes.emplace(services, windowtest::BoxAnswer::Click);
                else
                    services.answerNextMessage(Answer::Ok);
                // click() presses the button without moving the focus there, so no check tied to
                // leaving the box can run first and the refusal must come from Ok itself.
                ok->click();
                QCoreApplication::processEvents();
                EXPECT_TRUE(dialog->isVisible()) << "the window stays for another name";
                // After the refusal the window is ready for a new attempt: box emptied, Ok greyed
                // and the focus back in the name box.
                EXPECT_EQ(name->text(), "");
                EXPECT_FALSE(ok->isEnabled());
                EXPECT_EQ(dialog->focusWidget(), name);
                qobject_cast<QDialog*>(dialog)->reject();
            });
            choose(menu, "Cambia nome della specie");
        });
        if (real) {
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].title, "Nome non ammesso");
            EXPECT_EQ(boxes->shown()[0].icon, QMessageBox::Information);
        } else {
            EXPECT_EQ(services.messages().back().title, "Nome non ammesso");
        }
    }
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
    EXPECT_EQ(windowtest::snapshot(worldTable()), worldBefore);
}

TEST_F(RenameTest, ATaxonTooLongNamesTheAuthorBoxToShorten)
{
    const QStringList italianBefore = windowtest::snapshot(italianTable());
    services.answerNextMessage(Answer::Ok);
    // A name of 20 and an author of 50: the Italian taxon of 71 in 65.
    const QByteArray author = "Neri " + QByteArray(45, 'n');
    rename(italianPage(), "italicus", "italicusitalicusital", author.constData());
    EXPECT_EQ(services.messages().back().title, "Nome troppo lungo");
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Il nome con l'autore è troppo lungo: accorciare \"Autore\" di 6 caratteri"));
    // Once through the real box.
    windowtest::RealBoxes boxes(services, windowtest::BoxAnswer::Return);
    rename(italianPage(), "italicus", "italicusitalicusital", author.constData());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Nome troppo lungo");
    EXPECT_EQ(windowtest::snapshot(italianTable()), italianBefore);
}

TEST_F(TaxonMenuTest, TheModifyWindowOpensOnTheTaxonOfTheRow)
{
    // Copied out of the window and compared later, because the window has been closed by the time
    // the menu returns.
    QString opened, shownSpecies;
    withMenu(italianPage(), "italicus", [&](QMenu* menu) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            opened = dialog->objectName();
            // If the box is missing the text stays empty, and the comparison at the end reports it
            // without a null pointer being used.
            if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtSpecie")))
                shownSpecies = box->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        choose(menu, "Modifica/Correggi taxon");
    });
    EXPECT_EQ(opened, "modiftaxon");
    EXPECT_EQ(shownSpecies.trimmed(), "italicus");
    EXPECT_EQ(currentCell(italianPage(), "taxon"), "italicus Dejean, 1826");
}

// Both menus search the web for genus, species and subspecies of their row,
// everywhere or on the forum only, without asking for a connection.
TEST_F(TaxonMenuTest, TheSearchEntriesOfBothMenusLookForTheNamesOfTheRow)
{
    support::web::WebSettings web = support::web::WebSettings::built();
    web.searchService = QUrl(QStringLiteral("http://search.example"));
    web.forumHost = QStringLiteral("forum.example");
    // Reports that there is no connection. The searches must open their address all the same and
    // show no message.
    web.connectedState = [] { return std::optional<bool>(false); };
    // Needs a name: the settings hold for as long as the object lives, and an unnamed temporary
    // would be gone before the first search.
    const support::web::ScopedWebSettings installedWeb(web);

    // Each case gives the grid, the row, the entry and the address expected. Spaces between names
    // become "+", and the forum entry adds a site term with the host set above.
    struct Case {
        bool world;
        const char* taxon;
        const char* entry;
        const char* address;
    } cases[] = {
        {false, "brevicollis", "Cerca con Google", "http://search.example/search?&q=Nebria+brevicollis"},
        {false, "brevicollis", "Cerca su forum fei",
         "http://search.example/search?domains?&q=Nebria+brevicollis+site:forum.example"},
        {true, "auratus lotharingus", "Cerca con Google",
         "http://search.example/search?&q=Carabus+auratus+lotharingus"},
        {true, "auratus lotharingus", "Cerca su forum fei",
         "http://search.example/search?domains?&q=Carabus+auratus+lotharingus+site:forum.example"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case recorded, so that exactly one opened address can be
        // expected each time.
        services.forget();
        // The world cases come last in the table, so the page is not turned back for an Italian
        // one.
        if (c.world)
            showWorld();
        withMenu(c.world ? worldPage() : italianPage(), QString::fromLatin1(c.taxon),
                 [&](QMenu* menu) { choose(menu, c.entry); });
        ASSERT_EQ(services.openedUrls().size(), 1) << c.entry << " on " << c.taxon;
        EXPECT_EQ(services.openedUrls().front().toEncoded(), c.address);
        EXPECT_TRUE(services.messages().empty()) << services.describe().toStdString();
    }
}

} // namespace
