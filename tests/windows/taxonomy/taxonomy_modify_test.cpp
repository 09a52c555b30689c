// The modify windows of both checklists: corrections, "Declassa a ssp", "Eleva a specie", the world twin.
#include "windows/taxonomy_fixture.h"

#include "windows/taxonomy/modifytaxonwindow.h"
#include "data/handover.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>

namespace {

using windows::ModifyTaxonWindow;
using taxonomytest::Taxon;

// Fills both checklists with a small set of taxa chosen so that each rule has its case, then opens
// modify windows on them. The tests work through the window's controls and afterwards compare
// table rows, list rows and undo state.
class ModifyTaxon : public taxonomytest::TaxonomyWindowTest {
protected:
    // The rows must be in the tables before open() at the end, since the tests work on the session
    // it opens.
    void SetUp() override
    {
        TaxonomyWindowTest::SetUp();
        addControlRows();
        // For a subspecies row the author given is the subspecies' own, so the author of the
        // species is added as an extra field. The taxon is taken by value because the lambda
        // extends it.
        const auto italian = [this](Taxon t, const char* speciesAuthor = nullptr) {
            if (speciesAuthor)
                t.extra.emplace_back(QStringLiteral("autspec"), QString::fromUtf8(speciesAuthor));
            return addItalian(t);
        };
        // Two species of one subgenus and without subspecies: each is the only candidate when the
        // other is demoted.
        italian({.genus = "Carabus", .species = "alysidotus", .subgenus = "Orinocarabus", .author = "Illiger, 1798"});
        italian({.genus = "Carabus", .species = "concolor", .subgenus = "Orinocarabus", .author = "Fabricius, 1792"});
        italian({.genus = "Nebria", .species = "brevicollis", .subspecies = "brevicollis", .author = "(Fabricius, 1792)"},
                "(Fabricius, 1792)");
        italian({.genus = "Nebria", .species = "brevicollis", .subspecies = "italica", .author = "Neri, 1900"},
                "(Fabricius, 1792)");
        // Two rows here, but three in the world list, where "bonellii" is added. This is what
        // separates the castanea case from brevicollis, which has two rows in both.
        italian({.genus = "Nebria", .species = "castanea", .subspecies = "castanea", .author = "(Bonelli, 1810)"},
                "(Bonelli, 1810)");
        italian({.genus = "Nebria", .species = "castanea", .subspecies = "alpina", .author = "Gallo, 1950"},
                "(Bonelli, 1810)");
        // Has no row in the world list, for the case of a taxon without a twin.
        italian({.genus = "Leistus", .species = "ferrugineus", .author = "(Linnaeus, 1758)"});
        italian({.genus = "Nebria", .species = "fulviventris", .author = "Bassi, 1834"});

        // A genus of many species, for a long list of candidates.
        for (const char* species : {"aenea", "communis", "curta", "eurynota", "familiaris", "lucida", "lunicollis",
                                    "montivaga", "nitida", "ovata", "similata", "tibialis"})
            italian({.genus = "Amara", .species = species});

        addWorld({.genus = "Carabus", .species = "alysidotus", .subgenus = "Orinocarabus", .author = "Illiger, 1798"});
        addWorld({.genus = "Carabus", .species = "concolor", .subgenus = "Orinocarabus", .author = "Fabricius, 1792"});
        addWorld({.genus = "Nebria", .species = "brevicollis", .subspecies = "brevicollis", .author = "(Fabricius, 1792)",
                  .area = "IE"});
        addWorld({.genus = "Nebria", .species = "brevicollis", .subspecies = "italica", .author = "Neri, 1900"});
        addWorld({.genus = "Nebria", .species = "castanea", .subspecies = "castanea", .author = "(Bonelli, 1810)"});
        addWorld({.genus = "Nebria", .species = "castanea", .subspecies = "alpina", .author = "Gallo, 1950"});
        addWorld({.genus = "Nebria", .species = "castanea", .subspecies = "bonellii", .author = "Rossi, 1990",
                  .area = "E"});
        // Italy lists it as a species, the world by its subspecies only.
        addWorld({.genus = "Nebria", .species = "fulviventris", .subspecies = "bonellii", .author = "Rossi, 1990"});
        // Two world species of a genus without subgenus, for demoting one into the other.
        addWorld({.genus = "Leistus", .species = "spinibarbis", .author = "(Fabricius, 1775)", .area = "E"});
        addWorld({.genus = "Leistus", .species = "rufomarginatus", .author = "(Duftschmid, 1812)", .area = "E"});
        open();
    }

    // The window on the list row of the taxon, as the taxon menu opens it.
    std::unique_ptr<ModifyTaxonWindow> openOn(ModifyTaxonWindow::Kind kind, const char* genus, const char* species,
                                              const char* subspecies = "")
    {
        const bool italian = kind == ModifyTaxonWindow::Kind::Italian;
        // The cast gives both branches of the conditional the same type, so one reference serves
        // either checklist.
        model::Checklist& list = italian ? static_cast<model::Checklist&>(session->italian()) : session->world();
        const int row = rowOf(list.table(), genus, species, subspecies);
        // An EXPECT and not an ASSERT, because an ASSERT cannot leave a function that returns a
        // value.
        EXPECT_GE(row, 0) << genus << " " << species;
        // Each table has its own key field. The window is opened by key and not by row number.
        const qint64 key = list.table().value(row, italian ? u"idcarab" : u"idwcarab").toLongLong();
        // The list is put on the taxon first, as it would be when the user opens the window from
        // it.
        EXPECT_TRUE(list.goToKey(key));
        // The second argument tells whether the row is a subspecies, here derived from the name
        // given.
        auto window = std::make_unique<ModifyTaxonWindow>(kind, QString::fromUtf8(subspecies).size() > 0, key,
                                                          *session, services);
        window->show();
        // Visibility and focus are checked by the tests, so the window must really be on screen
        // and its pending events handled before it is returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return window;
    }
    std::unique_ptr<ModifyTaxonWindow> openItalian(const char* genus, const char* species, const char* subspecies = "")
    {
        return openOn(ModifyTaxonWindow::Kind::Italian, genus, species, subspecies);
    }
    std::unique_ptr<ModifyTaxonWindow> openWorld(const char* genus, const char* species, const char* subspecies = "")
    {
        return openOn(ModifyTaxonWindow::Kind::World, genus, species, subspecies);
    }
    // The list row of a table row, read through the list.
    static QString listed(const model::Checklist& checklist, int tableRow, const char* field)
    {
        // A negative list row means that the table row is not in the list; the text returned then
        // makes the comparison fail with a clear message.
        const int row = checklist.list().listRowOfTableRow(tableRow);
        return row < 0 ? QStringLiteral("<not listed>") : checklist.list().trimmed(row, QString::fromLatin1(field));
    }
    // Counts the rows whose "selez" field is set, going through the whole table, so a mark left on
    // an unexpected row is found too.
    int marked(const dbf::Table& table)
    {
        int n = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            n += table.row(r).logical(table.requireField(u"selez")) ? 1 : 0;
        return n;
    }
    // The candidates are shown only during a demotion, so the window's demote button must have
    // been clicked before.
    void pickCandidate(QWidget* window, const char* species)
    {
        auto* list = child<QComboBox>(window, "Combo1");
        ASSERT_TRUE(list->isVisible());
        choose(list, QString::fromUtf8(species));
    }
};

// Opens the window on a subspecies, a nominotypical subspecies and a plain species in turn. Which
// boxes are locked, which button is offered and what the hint says all depend on that kind.
TEST_F(ModifyTaxon, OpeningMarksTheRowsAndShowsTheButtonsAndTheLockOfTheTaxon)
{
    {
        auto window = openItalian("Nebria", "brevicollis", "italica");
        EXPECT_EQ(window->windowTitle(), "Modifica taxon");
        // The species name is shared with the other subspecies rows, so changing it in this row
        // alone would split the species.
        EXPECT_FALSE(child<QWidget>(window.get(), "txtSpecie")->isEnabled()) << "a species with subspecies rows";
        EXPECT_EQ(child<QWidget>(window.get(), "txtSpecie")->toolTip(),
                  "Specie non monotipica; per cambiare nome \nusare la procedura di cambio nome.");
        EXPECT_TRUE(child<QWidget>(window.get(), "txtSubsp")->isEnabled());
        // isHidden() tells whether the control itself was hidden, apart from the state of the
        // window around it.
        EXPECT_FALSE(child<QWidget>(window.get(), "cmdEleva")->isHidden());
        EXPECT_TRUE(child<QWidget>(window.get(), "cmdDeclassa")->isHidden());
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtAutTaxon")->text(), "Neri, 1900");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtAutspec")->text(), "(Fabricius, 1792)");
        EXPECT_EQ(child<QLineEdit>(window.get(), "Text1")->text(), "Puoi fare correzioni oppure elevare la ssp a specie");
        // Opening sets one mark in each table and leaves a handover file; closing must remove all
        // three.
        EXPECT_EQ(marked(italianTable()), 1);
        EXPECT_EQ(marked(worldTable()), 1) << "the world twin";
        EXPECT_TRUE(data::handover::exists(dir.path(), data::handover::kTaxonToModify));
        window->close(); // the close box writes nothing and clears the marks
    }
    EXPECT_EQ(marked(italianTable()), 0);
    EXPECT_EQ(marked(worldTable()), 0);
    EXPECT_FALSE(data::handover::exists(dir.path(), data::handover::kTaxonToModify));

    auto nominal = openItalian("Nebria", "brevicollis", "brevicollis");
    EXPECT_TRUE(child<QWidget>(nominal.get(), "cmdEleva")->isHidden()) << "the nominotypical subspecies is not raised";
    EXPECT_EQ(child<QLineEdit>(nominal.get(), "Text1")->text(), "Puoi fare correzioni");
    auto species = openItalian("Carabus", "alysidotus");
    EXPECT_TRUE(child<QWidget>(species.get(), "txtSpecie")->isEnabled());
    EXPECT_FALSE(child<QWidget>(species.get(), "txtSubsp")->isEnabled());
    // A species can be demoted but not raised, so the button offered is the opposite of the one
    // for a subspecies.
    EXPECT_FALSE(child<QWidget>(species.get(), "cmdDeclassa")->isHidden());
    EXPECT_EQ(child<QLineEdit>(species.get(), "Text1")->text(), "Puoi fare correzioni oppure declassare la specie a ssp");
}

// Follows one correction from the box to the Italian row, the world row, both lists and back
// through undo.
TEST_F(ModifyTaxon, CorrectingTheAuthorOfAMonotypicSpeciesReachesItsWorldTwin)
{
    // Row numbers and copies are taken before the edit, for comparing the same rows afterwards and
    // for the undo check.
    const int row = rowOf(italianTable(), "Carabus", "alysidotus");
    const int twin = rowOf(worldTable(), "Carabus", "alysidotus");
    const auto italianBefore = records(italianTable());
    const auto worldBefore = records(worldTable());
    auto window = openItalian("Carabus", "alysidotus");
    type(child<QLineEdit>(window.get(), "txtAutTaxon"), QStringLiteral("illiger,1799"));
    // The box has already capitalised the name and put a blank after the comma, before OK is
    // clicked.
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtAutTaxon")->text(), "Illiger, 1799");
    click(window.get(), "cmdOk");
    EXPECT_FALSE(window->isVisible());

    // In a species row the author belongs in "autspec" and "autsubsp" stays empty. The world table
    // has a single author field, "autore".
    EXPECT_EQ(text(italianTable(), row, "autspec"), "Illiger, 1799");
    EXPECT_EQ(text(italianTable(), row, "autsubsp"), "");
    // The "taxon" field is composed again from the name and the new author, while "taxa", genus
    // and subgenus, does not change.
    EXPECT_EQ(text(italianTable(), row, "taxon"), "alysidotus Illiger, 1799");
    EXPECT_EQ(text(italianTable(), row, "taxa"), "Carabus (Orinocarabus)");
    EXPECT_EQ(text(worldTable(), twin, "autore"), "Illiger, 1799");
    EXPECT_EQ(text(worldTable(), twin, "taxon"), "alysidotus Illiger, 1799");
    // The lists are read apart from the tables, because a written row must also appear in the list
    // on screen.
    EXPECT_EQ(listed(session->italian(), row, "taxon"), "alysidotus Illiger, 1799");
    EXPECT_EQ(listed(session->world(), twin, "taxon"), "alysidotus Illiger, 1799");
    EXPECT_EQ(session->italian().list().tableRow(session->italian().current()), row) << "the edited key is current";
    EXPECT_EQ(marked(italianTable()) + marked(worldTable()), 0);

    // One undo step brings back both rows exactly.
    ASSERT_TRUE(session->edits().undo().done);
    // Compares against the copies taken at the start; an empty text means no difference in the
    // whole table.
    EXPECT_EQ(differences(italianTable(), italianBefore, records(italianTable())), "");
    EXPECT_EQ(differences(worldTable(), worldBefore, records(worldTable())), "");
}

// Raising takes one subspecies away from the species. With two rows only the nominotypical one is
// left, and it becomes the plain species. With three in the world list another subspecies remains,
// so the nominotypical row keeps its name.
TEST_F(ModifyTaxon, RaisingTurnsTheNominotypicalRowIntoTheSpeciesUnlessTheWorldListsThreeRows)
{
    // Raising italica leaves "brevicollis (Fabricius, 1792)". Raising alpina leaves "castanea
    // castanea", since the world still lists bonellii.
    const struct {
        const char* species;
        const char* raised;
        const char* author;
        bool nominalKept;
        const char* nominalTaxon;
    } cases[] = {
        {"brevicollis", "italica", "Neri, 1900", false, "brevicollis (Fabricius, 1792)"},
        {"castanea", "alpina", "Gallo, 1950", true, "castanea castanea (Bonelli, 1810)"},
    };
    for (const auto& c : cases) {
        // Taken again in each round, so each change of rank is compared with the world list just
        // before it.
        const auto world = records(worldTable());
        // Both rows are looked up now, because after OK they can no longer be found by these
        // names.
        const int row = rowOf(italianTable(), "Nebria", c.species, c.raised);
        const int nominal = rowOf(italianTable(), "Nebria", c.species, c.species);
        auto window = openItalian("Nebria", c.species, c.raised);
        click(window.get(), "cmdEleva");
        // The same button now cancels the change that it started.
        EXPECT_EQ(child<QAbstractButton>(window.get(), "cmdEleva")->text(), "Annulla");
        EXPECT_EQ(window->keepTypeSubspecies(), c.nominalKept) << c.species;
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSpecie")->text(), QString::fromUtf8(c.raised));
        // The raised taxon is a species, so its subspecies box is locked.
        EXPECT_FALSE(child<QWidget>(window.get(), "txtSubsp")->isEnabled());
        click(window.get(), "cmdOk");

        // The subspecies name moves to "specie" and its author from "autsubsp" to "autspec",
        // leaving both subspecies fields empty.
        EXPECT_EQ(text(italianTable(), row, "specie"), QString::fromUtf8(c.raised));
        EXPECT_EQ(text(italianTable(), row, "subsp"), "");
        EXPECT_EQ(text(italianTable(), row, "autsubsp"), "");
        EXPECT_EQ(text(italianTable(), row, "autspec"), QString::fromUtf8(c.author));
        EXPECT_EQ(text(italianTable(), row, "taxon"), QString::fromUtf8(c.raised) + u' ' + QString::fromUtf8(c.author));
        EXPECT_EQ(text(italianTable(), nominal, "subsp"), c.nominalKept ? QString::fromUtf8(c.species) : QString());
        EXPECT_EQ(text(italianTable(), nominal, "taxon"), QString::fromUtf8(c.nominalTaxon));
        EXPECT_EQ(listed(session->italian(), nominal, "taxon"), QString::fromUtf8(c.nominalTaxon));
        EXPECT_EQ(differences(worldTable(), world, records(worldTable())), "") << "a change of rank stays in Italy";
    }
}

// The reverse of raising: alysidotus becomes a subspecies of concolor. As concolor had no
// subspecies, its own row must turn into the nominotypical one, so that the species ends with two
// rows.
TEST_F(ModifyTaxon, DemotingIntoAMonotypicSpeciesLeavesTwoRowsOfIt)
{
    const auto world = records(worldTable());
    const int row = rowOf(italianTable(), "Carabus", "alysidotus");
    const int receiving = rowOf(italianTable(), "Carabus", "concolor");
    auto window = openItalian("Carabus", "alysidotus");
    click(window.get(), "cmdDeclassa");
    // OK stays disabled until a receiving species is chosen, although the old name has already
    // moved to the subspecies box.
    EXPECT_FALSE(child<QWidget>(window.get(), "cmdOk")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "alysidotus");
    EXPECT_EQ(child<QLineEdit>(window.get(), "Text1")->text(), "Seleziona la specie di cui il taxon diviene ssp.");
    auto* candidates = child<QComboBox>(window.get(), "Combo1");
    EXPECT_EQ(candidates->count(), 1) << "the species of the genus and subgenus, its own excluded";
    pickCandidate(window.get(), "concolor");
    // The species picked has no subspecies yet, so its row will need the nominotypical name.
    EXPECT_TRUE(window->addTypeSubspecies());
    click(window.get(), "cmdOk");

    // The demoted row takes the name and author of the receiving species and keeps its own as
    // subspecies: "concolor" and "Fabricius, 1792", then "alysidotus" and "Illiger, 1798".
    EXPECT_EQ(text(italianTable(), row, "specie"), "concolor");
    EXPECT_EQ(text(italianTable(), row, "subsp"), "alysidotus");
    EXPECT_EQ(text(italianTable(), row, "autspec"), "Fabricius, 1792");
    EXPECT_EQ(text(italianTable(), row, "autsubsp"), "Illiger, 1798");
    EXPECT_EQ(text(italianTable(), row, "taxon"), "concolor alysidotus Illiger, 1798");
    // The receiving row repeats its species name as subspecies, and its author is now given for
    // the subspecies too.
    EXPECT_EQ(text(italianTable(), receiving, "subsp"), "concolor");
    EXPECT_EQ(text(italianTable(), receiving, "autsubsp"), "Fabricius, 1792");
    EXPECT_EQ(text(italianTable(), receiving, "taxon"), "concolor concolor Fabricius, 1792");
    EXPECT_EQ(listed(session->italian(), receiving, "taxon"), "concolor concolor Fabricius, 1792");
    EXPECT_EQ(listed(session->italian(), row, "taxon"), "concolor alysidotus Illiger, 1798");
    // Deleted rows are skipped. The two rows are those that existed before, changed in place, with
    // none added for the new subspecies.
    int rowsOfConcolor = 0;
    for (int r = 0; r < italianTable().rowCount(); ++r)
        rowsOfConcolor += !italianTable().isDeleted(r) && text(italianTable(), r, "specie") == "concolor" ? 1 : 0;
    EXPECT_EQ(rowsOfConcolor, 2);
    EXPECT_EQ(records(worldTable()).size(), world.size());
    // The marks set on opening must be gone after OK as well as after closing.
    EXPECT_EQ(marked(italianTable()) + marked(worldTable()), 0);
}

// Without a world twin the correction is still written to the Italian checklist, and a message
// says which taxon the world list lacks.
TEST_F(ModifyTaxon, ATaxonMissingFromTheWorldIsCorrectedAndNamedAsItWas)
{
    const auto world = records(worldTable());
    const int row = rowOf(italianTable(), "Leistus", "ferrugineus");
    auto window = openItalian("Leistus", "ferrugineus");
    // No twin was found on opening, so there is no row to mark.
    EXPECT_EQ(marked(worldTable()), 0);
    type(child<QLineEdit>(window.get(), "txtSpecie"), QStringLiteral("Ferrugineum"));
    // A species name is written small, so the typed capital is lowered in the box.
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtSpecie")->text(), "ferrugineum");
    // The answer must be waiting before the click, because the message appears while OK is being
    // handled.
    services.answerNextMessage(platform::Answer::Ok);
    click(window.get(), "cmdOk");
    // The message uses the old name, ferrugineus, under which the world list was searched, and not
    // the corrected one.
    EXPECT_TRUE(platform::checks::lastMessageIs(services, platform::MessageIcon::Information, platform::MessageButtons::Ok,
                                                QStringLiteral("Lista mondiale non aggiornabile"),
                                                QStringLiteral("Leistus ferrugineus \n non trovato nella checklist mondiale.")));
    // The information does not stop the write: name and composed taxon are both updated.
    EXPECT_EQ(text(italianTable(), row, "specie"), "ferrugineum");
    EXPECT_EQ(text(italianTable(), row, "taxon"), "ferrugineum (Linnaeus, 1758)");
    EXPECT_EQ(listed(session->italian(), row, "specie"), "ferrugineum");
    EXPECT_EQ(records(worldTable()), world);
    EXPECT_FALSE(data::handover::exists(dir.path(), data::handover::kTaxonToModify)) << "read once and gone";
}

// Starts a demotion and then a raising, cancels each with its own button, and leaves the window by
// cmdAnnulla. Both tables must be unchanged, with no undo step recorded.
TEST_F(ModifyTaxon, AnnullaOfAStartedChangeRestoresTheBoxesAndNothingIsWritten)
{
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    {
        auto window = openItalian("Carabus", "alysidotus");
        click(window.get(), "cmdDeclassa");
        pickCandidate(window.get(), "concolor");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "alysidotus");
        click(window.get(), "cmdDeclassa"); // now "Annulla"
        EXPECT_EQ(child<QAbstractButton>(window.get(), "cmdDeclassa")->text(), "Declassa a ssp");
        EXPECT_TRUE(child<QWidget>(window.get(), "Combo1")->isHidden());
        // The boxes return to the values read on opening, including the species' author, which the
        // picked candidate had replaced.
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSpecie")->text(), "alysidotus");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtAutspec")->text(), "Illiger, 1798");
        click(window.get(), "cmdAnnulla");
    }
    {
        auto window = openItalian("Nebria", "brevicollis", "italica");
        click(window.get(), "cmdEleva");
        // The second click cancels the raising, as it does for the demotion.
        click(window.get(), "cmdEleva");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSpecie")->text(), "brevicollis");
        EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "italica");
        EXPECT_TRUE(child<QWidget>(window.get(), "txtSubsp")->isEnabled());
        click(window.get(), "cmdAnnulla");
    }
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(records(worldTable()), world);
    // A cancelled change must not leave an empty step for undo to take back.
    EXPECT_FALSE(session->edits().canUndo());
}

TEST_F(ModifyTaxon, TheSubspeciesBoxShowsForASpeciesOnlyWhileItIsDemoted)
{
    // A species from the genus of twelve, which gives a list long enough to need scrolling.
    auto window = openItalian("Amara", "aenea");
    auto* subspecies = child<QWidget>(window.get(), "txtSubsp");
    EXPECT_FALSE(subspecies->isVisible()) << "a species has no subspecies box";
    click(window.get(), "cmdDeclassa");
    EXPECT_TRUE(subspecies->isVisible());
    // The box appears already filled with the species' name, which is to become the subspecies
    // name.
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "aenea");
    // The list of candidates shows eight rows at most, and scrolls.
    auto* candidates = child<QComboBox>(window.get(), "Combo1");
    // Twelve species of Amara less the one being demoted.
    ASSERT_EQ(candidates->count(), 11);
    candidates->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* view = candidates->view();
    ASSERT_TRUE(view->isVisible());
    // Eight rows with half a row allowed either way: at a row height of 20 the view must be
    // between 150 and 170 high.
    const int rowHeight = view->sizeHintForRow(0);
    EXPECT_LE(view->viewport()->height(), 8 * rowHeight + rowHeight / 2) << "row height " << rowHeight;
    EXPECT_GE(view->viewport()->height(), 8 * rowHeight - rowHeight / 2);
    candidates->hidePopup();
    click(window.get(), "cmdDeclassa"); // "Annulla"
    EXPECT_FALSE(subspecies->isVisible()) << "hidden again with the demotion";
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtSubsp")->text(), "");
    // A subspecies keeps its box throughout.
    auto ofSubspecies = openItalian("Nebria", "brevicollis", "italica");
    // Checked on a second window, because for a subspecies the box is shown from the start.
    EXPECT_TRUE(child<QWidget>(ofSubspecies.get(), "txtSubsp")->isVisible());
}

// A name that does not fit is refused before anything is written, and the message says which box
// to shorten and by how much.
TEST_F(ModifyTaxon, ATaxonTooLongNamesTheAuthorBoxToShorten)
{
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    auto window = openItalian("Nebria", "brevicollis", "italica");
    // brevicollis + a subspecies of 18 + an author of 40 = 71 in a taxon of 65.
    type(child<QLineEdit>(window.get(), "txtSubsp"), QStringLiteral("italicaitalicaital"));
    auto* author = child<QLineEdit>(window.get(), "txtAutTaxon");
    // "Neri " and 35 letters make the author of 40. With the two blanks between the parts, 11 + 1
    // + 18 + 1 + 40 = 71, which is 6 over the 65 of the field.
    type(author, QStringLiteral("Neri ") + QString(35, u'n'));
    services.answerNextMessage(platform::Answer::Ok);
    click(window.get(), "cmdOk");
    EXPECT_TRUE(platform::checks::lastMessageIs(
        services, platform::MessageIcon::Information, platform::MessageButtons::Ok, QStringLiteral("Nome troppo lungo"),
        QString::fromUtf8("Il nome con l'autore è troppo lungo: accorciare \"Autore\" di 6 caratteri")));
    EXPECT_TRUE(window->isVisible());
    // The text must be neither cut nor restored, so that the user can shorten what was typed.
    EXPECT_EQ(author->text().size(), 40) << "the author stays to be shortened";
    // The same through the real box, however it is answered.
    pressAnsweringEachWay(window.get(), "cmdOk", [&](const windowtest::ShownBox& box) {
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.title, "Nome troppo lungo");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(author->text().size(), 40);
        // The focus is put on the box that the message names, ready for the correction.
        EXPECT_EQ(window->focusWidget(), author);
    });
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(records(worldTable()), world);
    // The refused OKs must not have recorded an undo step either.
    EXPECT_FALSE(session->edits().canUndo());
}

// Three refusals with different outcomes: an empty name and a name already used are replaced by
// the old one, while an author with a letter the table cannot hold stays in the box and blocks OK.
TEST_F(ModifyTaxon, EmptyNamesAndTextTheTableCannotHoldAreRefusedAndKept)
{
    const auto italian = records(italianTable());
    auto window = openItalian("Nebria", "brevicollis", "italica");
    auto* subspecies = child<QLineEdit>(window.get(), "txtSubsp");
    // Queued before typing, because the message already appears when the empty entry is taken and
    // not only at OK.
    services.answerNextMessage(platform::Answer::Ok);
    type(subspecies, QString());
    EXPECT_TRUE(platform::checks::lastMessageIs(services, platform::MessageIcon::Information, platform::MessageButtons::Ok,
                                                QStringLiteral("Errore"), QStringLiteral("Nome della sottospecie non valido")));
    EXPECT_EQ(subspecies->text(), "italica");
    // A name used elsewhere in the genus is refused on the hint line.
    type(subspecies, QStringLiteral("alpina"));
    // "alpina" is already a subspecies of Nebria castanea, so it is refused for brevicollis too:
    // the check covers the genus, not just the species.
    EXPECT_EQ(subspecies->text(), "italica");
    EXPECT_EQ(child<QLineEdit>(window.get(), "Text1")->text(), "Nome non consentito, già presente nel genere");

    auto* author = child<QLineEdit>(window.get(), "txtAutTaxon");
    services.answerNextMessage(platform::Answer::Ok);
    type(author, QString::fromUtf8("Łomnicki"));
    EXPECT_EQ(services.messages().back().title, "Attenzione");
    EXPECT_EQ(author->text(), QString::fromUtf8("Łomnicki")) << "the typed text stays";
    // OK brings a message for the same text again, so a second answer is needed.
    services.answerNextMessage(platform::Answer::Ok);
    click(window.get(), "cmdOk");
    EXPECT_TRUE(window->isVisible()) << "nothing to write yet";
    // The focus is looked at only after the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(author->hasFocus());
    click(window.get(), "cmdAnnulla");
    EXPECT_EQ(records(italianTable()), italian);
}

// The area of a world taxon accepts single letters and pairs, writes them in capitals and goes
// back to the last accepted value when the entry is refused.
TEST_F(ModifyTaxon, TheWorldAreaBoxTakesThePairsAndTheSingleLetters)
{
    const int row = rowOf(worldTable(), "Leistus", "spinibarbis");
    auto window = openWorld("Leistus", "spinibarbis");
    // The title of a world window also carries the row's key.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Modifica taxon #%1").arg(worldTable().value(row, u"idwcarab").toLongLong()));
    auto* area = child<QLineEdit>(window.get(), "txtArea");
    auto* hint = child<QLineEdit>(window.get(), "Text1");
    // The cases build on one another, so their order matters: "ME" is refused and leaves the "EI"
    // typed before it, while "X" and the empty entry leave the "IM" that came from "im". "EI" and
    // "MI" are accepted although the hint names the pairs as IE and IM.
    const struct {
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {{"EI", "EI", false}, {"ME", "EI", true}, {"e", "E", false}, {"im", "IM", false},
                 {"X", "IM", true},   {"", "IM", true},    {"MI", "MI", false}};
    for (const auto& c : cases) {
        type(area, QString::fromLatin1(c.typed));
        EXPECT_EQ(area->text(), QString::fromLatin1(c.kept)) << c.typed;
        // The hint is checked only after a refusal.
        if (c.refused) {
            EXPECT_EQ(hint->text(), "Valori ammessi per Area: I, IE, E, M, IM") << c.typed;
        }
    }
    type(area, QStringLiteral("EI"));
    const auto italian = records(italianTable());
    click(window.get(), "cmdOk");
    // The pair is stored in the order typed, not turned into "IE".
    EXPECT_EQ(text(worldTable(), row, "area"), "EI");
    EXPECT_EQ(listed(session->world(), row, "area"), "EI");
    EXPECT_EQ(records(italianTable()), italian);
}

// The world list has two rows of brevicollis, so raising italica leaves only the nominotypical
// one, which then becomes the plain species.
TEST_F(ModifyTaxon, RaisingAWorldSubspeciesOfATwoRowSpeciesLeavesTheSpeciesAlone)
{
    const auto italian = records(italianTable());
    // Found before the change, as both rows lose the subspecies names used here to look them up.
    const int row = rowOf(worldTable(), "Nebria", "brevicollis", "italica");
    const int nominal = rowOf(worldTable(), "Nebria", "brevicollis", "brevicollis");
    auto window = openWorld("Nebria", "brevicollis", "italica");
    click(window.get(), "cmdEleva");
    // False means that the nominotypical row gives up its subspecies name.
    EXPECT_FALSE(window->keepTypeSubspecies());
    // The area can be changed in the same step as the rank.
    type(child<QLineEdit>(window.get(), "txtArea"), QStringLiteral("IE"));
    click(window.get(), "cmdOk");
    EXPECT_EQ(text(worldTable(), row, "specie"), "italica");
    EXPECT_EQ(text(worldTable(), row, "subsp"), "");
    EXPECT_EQ(text(worldTable(), row, "taxon"), "italica Neri, 1900");
    EXPECT_EQ(text(worldTable(), row, "area"), "IE");
    // The remaining row loses "brevicollis" as subspecies, and its taxon is composed again without
    // it.
    EXPECT_EQ(text(worldTable(), nominal, "subsp"), "");
    EXPECT_EQ(text(worldTable(), nominal, "taxon"), "brevicollis (Fabricius, 1792)");
    EXPECT_EQ(listed(session->world(), nominal, "taxon"), "brevicollis (Fabricius, 1792)");
    // The list must stay on the raised taxon, even though its name has changed.
    EXPECT_EQ(session->world().list().tableRow(session->world().current()), row);
    EXPECT_EQ(records(italianTable()), italian) << "the world window never writes the Italian checklist";
    EXPECT_EQ(marked(worldTable()), 0);
}

// The world counterpart of the Italian demotion, with one author field and no subgenus to narrow
// the candidates.
TEST_F(ModifyTaxon, DemotingAWorldSpeciesOfAGenusWithoutSubgenus)
{
    const auto italian = records(italianTable());
    const int row = rowOf(worldTable(), "Leistus", "spinibarbis");
    const int receiving = rowOf(worldTable(), "Leistus", "rufomarginatus");
    auto window = openWorld("Leistus", "spinibarbis");
    click(window.get(), "cmdDeclassa");
    // While the demotion waits for a species, neither OK nor the raise button can be used.
    EXPECT_FALSE(child<QWidget>(window.get(), "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QWidget>(window.get(), "cmdEleva")->isEnabled());
    pickCandidate(window.get(), "rufomarginatus");
    EXPECT_TRUE(window->addTypeSubspecies());
    click(window.get(), "cmdOk");
    // Without a subgenus, "taxa" is the genus alone, with no empty brackets.
    EXPECT_EQ(text(worldTable(), row, "taxa"), "Leistus");
    EXPECT_EQ(text(worldTable(), row, "specie"), "rufomarginatus");
    EXPECT_EQ(text(worldTable(), row, "subsp"), "spinibarbis");
    // The world's single author field stays with the demoted name, and the author of the receiving
    // species is not copied into this row.
    EXPECT_EQ(text(worldTable(), row, "autore"), "(Fabricius, 1775)");
    EXPECT_EQ(text(worldTable(), row, "taxon"), "rufomarginatus spinibarbis (Fabricius, 1775)");
    EXPECT_EQ(text(worldTable(), receiving, "subsp"), "rufomarginatus");
    // The receiving species had no subspecies, so it gets the nominotypical name and keeps its own
    // author.
    EXPECT_EQ(text(worldTable(), receiving, "taxon"), "rufomarginatus rufomarginatus (Duftschmid, 1812)");
    EXPECT_EQ(listed(session->world(), receiving, "taxon"), "rufomarginatus rufomarginatus (Duftschmid, 1812)");
    EXPECT_EQ(records(italianTable()), italian);
}

// Corrections pass from the Italian checklist to the world one, but not back, although the same
// species is in both.
TEST_F(ModifyTaxon, CorrectingAWorldTaxonNeverTouchesTheItalianChecklist)
{
    const auto italian = records(italianTable());
    const int row = rowOf(worldTable(), "Carabus", "alysidotus");
    auto window = openWorld("Carabus", "alysidotus");
    type(child<QLineEdit>(window.get(), "txtAutore"), QStringLiteral("illiger , 1800"));
    click(window.get(), "cmdOk");
    // The first letter is made a capital, while the blank typed before the comma is kept.
    EXPECT_EQ(text(worldTable(), row, "autore"), "Illiger , 1800");
    EXPECT_EQ(text(worldTable(), row, "taxon"), "alysidotus Illiger , 1800");
    EXPECT_EQ(records(italianTable()), italian);
}

// The Italian checklist has fulviventris as a species; the world has only its subspecies bonellii.
// The two rows are paired by the species name, but the Italian author is not that of the world's
// subspecies.
TEST_F(ModifyTaxon, AWorldSubspeciesFoundForAnItalianSpeciesKeepsItsOwnNameAndAuthor)
{
    const int row = rowOf(italianTable(), "Nebria", "fulviventris");
    // Looked up by all three names, since the world list has no plain fulviventris row.
    const int twin = rowOf(worldTable(), "Nebria", "fulviventris", "bonellii");
    auto window = openItalian("Nebria", "fulviventris");
    EXPECT_EQ(marked(worldTable()), 1) << "the world row of the species is its twin";
    type(child<QLineEdit>(window.get(), "txtAutTaxon"), QStringLiteral("bassi,1835"));
    click(window.get(), "cmdOk");
    // The Italian row takes the corrected author as usual.
    EXPECT_EQ(text(italianTable(), row, "taxon"), "fulviventris Bassi, 1835");
    // Writing the Italian species onto it would lose the subspecies and its author.
    EXPECT_EQ(text(worldTable(), twin, "subsp"), "bonellii");
    EXPECT_EQ(text(worldTable(), twin, "autore"), "Rossi, 1990");
    EXPECT_EQ(text(worldTable(), twin, "taxon"), "fulviventris bonellii Rossi, 1990");
    EXPECT_EQ(listed(session->world(), twin, "taxon"), "fulviventris bonellii Rossi, 1990");
    // The twin was marked on opening, so its mark must be cleared even though its texts stay as
    // they were.
    EXPECT_EQ(marked(worldTable()), 0);
}

} // namespace
