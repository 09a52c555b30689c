// The new-taxon windows of both checklists: what each step shows, what Ok writes in both tables and lists.
#include "windows/realboxes.h"
#include "windows/taxonomy_fixture.h"

#include "windows/taxonomy/newtaxonwindow.h"
#include "windows/distribution/map/distributionmap.h"
#include "testkit/diskfaults.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QRadioButton>

namespace {

using windows::NewTaxonWindow;
using taxonomytest::Taxon;

// The tests share one small pair of checklists and find the window's controls by object name.
// Several expectations rest on which row is in which table, so a row added or dropped in SetUp can
// break a test far below it: Nebria must have no choice of subgenera, Megodontus must stay out of
// Italy, and germarii and gyllenhali must be known to the world alone.
class NewTaxon : public taxonomytest::TaxonomyWindowTest {
protected:
    // The base class is set up first, the rows go in next and open() comes last, so the window
    // finds them in place. Fields left out of a row take the Taxon defaults: Nebria gives neither
    // family nor order here, and the first test reads back Carabidae and Coleoptera.
    void SetUp() override
    {
        TaxonomyWindowTest::SetUp();
        addControlRows();
        // The genus author is in both Italian Carabus rows, the subgenus author only in the
        // Orinocarabus one. A new Carabus (Megodontus) must therefore get "Linnaeus, 1758" in
        // autgen and nothing in autsubg, which shows that the author of another subgenus is not
        // borrowed.
        const dbf::RowValues authors = {{QStringLiteral("autgen"), QStringLiteral("Linnaeus, 1758")},
                                        {QStringLiteral("autsubg"), QStringLiteral("Reitter, 1896")}};
        addItalian({.genus = "Carabus", .species = "alysidotus", .subgenus = "Orinocarabus", .extra = authors});
        addItalian({.genus = "Carabus", .species = "intricatus", .subgenus = "Chaetocarabus",
                    .extra = {{QStringLiteral("autgen"), QStringLiteral("Linnaeus, 1758")}}});
        addItalian({.genus = "Nebria", .species = "brevicollis", .subfamily = "Nebriinae",
                    .author = "(Fabricius, 1792)"});
        addItalian({.genus = "Cicindela", .species = "campestris", .family = "Cicindelidae",
                    .subfamily = "Cicindelinae"});
        // Meloe and the Aeshna below it have no counterpart in the world rows. Meloe differs by
        // family within the default order, Aeshna by order as well, so the two cover both grounds
        // for clearing the world box.
        addItalian({.genus = "Meloe", .species = "proscarabaeus", .family = "Meloidae", .subfamily = "Meloinae"});
        addItalian({.genus = "Aeshna", .species = "cyanea", .family = "Aeshnidae", .subfamily = "Aeshninae",
                    .order = "Odonata"});
        // The Italian rows carry no tribe. When a new world row shows one, it can only have been
        // taken from the world rows of the same genus.
        const dbf::RowValues tribe = {{QStringLiteral("tribu"), QStringLiteral("Carabini")},
                                      {QStringLiteral("subtrib"), QStringLiteral("Carabina")}};
        addWorld({.genus = "Carabus", .species = "alysidotus", .subgenus = "Orinocarabus", .extra = tribe});
        addWorld({.genus = "Carabus", .species = "intricatus", .subgenus = "Chaetocarabus", .area = "IE",
                  .extra = tribe});
        addWorld({.genus = "Carabus", .species = "germarii", .subgenus = "Megodontus", .author = "Sturm, 1815",
                  .area = "E", .extra = tribe});
        addWorld({.genus = "Nebria", .species = "brevicollis", .subfamily = "Nebriinae", .author = "(Fabricius, 1792)",
                  .area = "IE", .extra = {{QStringLiteral("tribu"), QStringLiteral("Nebriini")}}});
        // This species is missing from Italy on purpose: the Italian window must refuse its name
        // because of the world row alone.
        addWorld({.genus = "Nebria", .species = "gyllenhali", .subfamily = "Nebriinae", .area = "E"});
        addWorld({.genus = "Nebria", .species = "rufescens", .subspecies = "rufescens", .subfamily = "Nebriinae",
                  .area = "M"});
        // A subgenus of Cicindela that only the world knows.
        addWorld({.genus = "Cicindela", .species = "testa", .subgenus = "Abacicindela", .family = "Cicindelidae",
                  .subfamily = "Cicindelinae", .area = "E"});
        open();
    }

    // The caller owns the window. Ok merely closes it, so landingKey() can still be read
    // afterwards as long as the pointer is held. Each call gives a fresh window with no option
    // chosen.
    std::unique_ptr<NewTaxonWindow> openWindow(NewTaxonWindow::Kind kind = NewTaxonWindow::Kind::Italian)
    {
        auto window = std::make_unique<NewTaxonWindow>(kind, *session, services);
        window->show();
        window->activateWindow();
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets the events queued by showing and activating run, so that what the window fills in
        // on activation is there when the test looks. The world window's area box already holds
        // its "M" by then.
        QCoreApplication::processEvents();
        return window;
    }
    // Option, genus and, when asked, the species that receives a subspecies.
    void start(QWidget* window, int option, const char* genus, const char* species = nullptr)
    {
        // 1 is a new species, any other number a new subspecies.
        auto* button = child<QRadioButton>(window, option == 1 ? "Option1" : "Option2");
        // The option has to come before the genus, since the genus list is disabled until one is
        // chosen.
        QTest::mouseClick(button, Qt::LeftButton);
        choose(child<QComboBox>(window, "Combo3"), QString::fromUtf8(genus));
        // Without a species the list stays on the entry it lands on by itself.
        if (species)
            choose(child<QComboBox>(window, "Combo1"), QString::fromUtf8(species));
    }
    // Each click moves the region one step round: one click writes "1", two write "?", three bring
    // it back to blank. Callers type a name first and click the map afterwards. A failed ASSERT
    // here leaves this helper but not the test that called it.
    void clickRegion(QWidget* window, const char* field, int times = 1)
    {
        auto* map = child<windows::DistributionMap>(window, "Image1");
        // Pending show and resize events have to run first, because the click position is worked
        // out from the map as it is laid out now.
        QCoreApplication::processEvents();
        ASSERT_TRUE(map->isVisible());
        // A map not yet laid out would give a meaningless point, and the click would miss the
        // region without a word.
        ASSERT_GT(map->width(), 50);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(map, Qt::LeftButton, {}, map->pointInside(QString::fromLatin1(field)).toPoint());
    }
};

// Nebria has no subgenus to choose, so its name box shows at once. Carabus has Orinocarabus and
// Chaetocarabus in Italy and Megodontus besides in the world, so its name box stays hidden until
// one is picked.
TEST_F(NewTaxon, TheNewSpeciesBoxComesAtOnceOrAfterASubgenusByTheGenusSubgenera)
{
    auto window = openWindow();
    auto* name = child<QLineEdit>(window.get(), "Text3");
    auto* subgenera = child<QComboBox>(window.get(), "Combo4");
    EXPECT_FALSE(child<QWidget>(window.get(), "Combo3")->isEnabled()) << "no genus before an option";

    start(window.get(), 1, "Nebria");
    EXPECT_TRUE(name->isVisible()) << "one subgenus at most: the name at once";
    EXPECT_FALSE(subgenera->isVisible());
    EXPECT_EQ(child<QLineEdit>(window.get(), "Text1")->text(), "Carabidae");
    EXPECT_EQ(child<QLineEdit>(window.get(), "Text2")->text(), "Nebriinae");
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtOrdine")->text(), "Coleoptera");

    choose(child<QComboBox>(window.get(), "Combo3"), QStringLiteral("Carabus"));
    EXPECT_FALSE(name->isVisible()) << "two subgenera: the name waits for one";
    ASSERT_TRUE(subgenera->isVisible());
    // Orinocarabus was the first row added, so landing on Chaetocarabus shows that the list is in
    // alphabetical order and not in table order.
    EXPECT_EQ(subgenera->currentText(), "Chaetocarabus") << "the world's subgenera, the first one chosen";
    EXPECT_GE(subgenera->findText(QStringLiteral("Megodontus")), 0);
    choose(subgenera, QStringLiteral("Orinocarabus"));
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(child<QWidget>(window.get(), "Text5")->isEnabled()) << "the author waits for a name";
    EXPECT_FALSE(child<QWidget>(window.get(), "Container1")->isVisible());
    // type() also confirms the box, as leaving it would: the author box is enabled right after it.
    // Bare keyClicks do not do that, as the next test shows.
    type(name, QStringLiteral("No-vus 2"));
    EXPECT_EQ(name->text(), "novus") << "letters only, lower case";
    EXPECT_TRUE(child<QWidget>(window.get(), "Text5")->isEnabled());
    EXPECT_TRUE(child<QWidget>(window.get(), "Container1")->isVisible());
    EXPECT_FALSE(child<QWidget>(window.get(), "cmdOk")->isEnabled()) << "no author yet";
}

// Tab from the name confirms it first, so the author box it enables is where
// the focus goes and what the user types next lands there.
TEST_F(NewTaxon, TabFromTheNewNameReachesTheAuthorBox)
{
    auto window = openWindow();
    start(window.get(), 1, "Nebria");
    auto* name = child<QLineEdit>(window.get(), "Text3");
    auto* author = child<QLineEdit>(window.get(), "Text5");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("novus"));
    // The keys alone confirm nothing. Qt skips disabled widgets when it moves the focus, so the
    // Tab has to confirm the name and enable this box before the focus looks for its next place.
    ASSERT_FALSE(author->isEnabled());
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(author->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), author);
    // The keys go to whatever holds the focus, not to the author box by pointer, so a focus left
    // elsewhere would show up in the two texts below.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rossi, 2000"));
    // Still in lower case because the author has not been confirmed. Confirming it is what gives
    // the capital, as when "linnaeus,1758" becomes "Linnaeus, 1758".
    EXPECT_EQ(author->text(), "rossi, 2000");
    EXPECT_EQ(name->text(), "novus");
    EXPECT_TRUE(services.messages().empty()) << "the name was confirmed once, silently";
}

// An author the table cannot hold, refused through the real box whichever
// way it is answered: one box, the text kept, nothing written.
TEST_F(NewTaxon, ARefusedAuthorShowsOneRealBox)
{
    const int before = session->tables().carabidae().rowCount();
    for (windowtest::BoxAnswer answer :
         {windowtest::BoxAnswer::Click, windowtest::BoxAnswer::Return, windowtest::BoxAnswer::Escape}) {
        SCOPED_TRACE(windowtest::toString(answer));
        auto window = openWindow();
        start(window.get(), 1, "Nebria");
        auto* name = child<QLineEdit>(window.get(), "Text3");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("novus"));
        QTest::keyClick(name, Qt::Key_Tab);
        auto* author = child<QLineEdit>(window.get(), "Text5");
        author->setText(QStringLiteral("Łomnicki, 1900"));
        // Set up after the name has been confirmed, so the boxes counted are those of the author
        // alone. It is declared after the window and is therefore destroyed before it.
        windowtest::RealBoxes boxes(services, answer);
        QTest::keyClick(author, Qt::Key_Tab);
        // A box takes the focus and gives it back, which could confirm the author a second time.
        // These short waits give such a second box time to appear before the count is taken.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(5);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Attenzione"));
        EXPECT_EQ(author->text(), QStringLiteral("Łomnicki, 1900"));
        author->setText(QStringLiteral("Lomnicki, 1900")); // the window closes next: nothing more to refuse
    }
    EXPECT_EQ(session->tables().carabidae().rowCount(), before);
}

TEST_F(NewTaxon, OutsideTheWorldFamiliesAndOrderTheWorldBoxIsClearedAndNothingReachesTheWorld)
{
    // Meloe fails on its family and Aeshna on its order, while Cicindela and Nebria belong to
    // families the world table has. The box is disabled as well as cleared, so the user cannot
    // tick it back.
    const struct {
        const char* genus;
        bool world;
    } cases[] = {{"Aeshna", false}, {"Meloe", false}, {"Cicindela", true}, {"Nebria", true}};
    for (const auto& c : cases) {
        auto window = openWindow();
        start(window.get(), 1, c.genus);
        auto* alsoWorld = child<QCheckBox>(window.get(), "Check1");
        EXPECT_EQ(alsoWorld->isChecked(), c.world) << c.genus;
        EXPECT_EQ(alsoWorld->isEnabled(), c.world) << c.genus;
    }
    // Taken before the window opens, so the comparison after Ok covers the whole world table and
    // not just the new name.
    const auto world = records(worldTable());
    auto window = openWindow();
    start(window.get(), 1, "Aeshna");
    type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("grandis"));
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("linnaeus,1758"));
    click(window.get(), "cmdOk");
    const int row = rowOf(italianTable(), "Aeshna", "grandis");
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(italianTable(), row, "ordine"), "Odonata");
    EXPECT_EQ(text(italianTable(), row, "taxon"), "grandis Linnaeus, 1758");
    EXPECT_EQ(records(worldTable()), world);
    // After Ok the key is the idcarab of the row just written, which a caller can use to find the
    // new taxon once the window has closed.
    EXPECT_EQ(window->landingKey(), italianTable().value(row, u"idcarab").toLongLong());
}

TEST_F(NewTaxon, AForbiddenNameIsRefusedAndEmptiedAndADuplicateWritesNothing)
{
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    {
        auto window = openWindow();
        start(window.get(), 1, "Nebria");
        auto* name = child<QLineEdit>(window.get(), "Text3");
        // The answer is queued before the action, since the message is asked for inside the call
        // that confirms the name.
        services.answerNextMessage(platform::Answer::Ok);
        type(name, QStringLiteral("gyllenhali"));
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].title, "Nome non ammesso");
        EXPECT_EQ(services.messages()[0].text, QString::fromUtf8("Nome non utilizzabile; già presente nello stesso genere"));
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(name->hasFocus());
        EXPECT_FALSE(child<QWidget>(window.get(), "Text5")->isEnabled());
        // The nominotypical subspecies of a species the world lists is refused the same way.
        start(window.get(), 2, "Nebria", "brevicollis");
        services.answerNextMessage(platform::Answer::Ok);
        // The world has brevicollis as a species with no subspecies row, so there is no such
        // subspecies to collide with. The name is refused because it repeats that of a species
        // already listed.
        type(child<QLineEdit>(window.get(), "Text4"), QStringLiteral("brevicollis"));
        EXPECT_EQ(child<QLineEdit>(window.get(), "Text4")->text(), "");
        EXPECT_EQ(services.messages().size(), 2u);
    }
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(records(worldTable()), world);
}

TEST_F(NewTaxon, ATaxonOfItalyAlreadyThereIsReportedAndNothingIsWritten)
{
    // Italy has Cicindela campestris, the world checklist does not: the name passes, the duplicate check stops it.
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    const int listed = session->world().list().rowCount();
    auto window = openWindow();
    start(window.get(), 1, "Cicindela");
    type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("campestris"));
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("linnaeus, 1758"));
    services.answerNextMessage(platform::Answer::Ok);
    click(window.get(), "cmdOk");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].title, "Duplicato");
    EXPECT_EQ(services.messages()[0].text, QString::fromUtf8("Taxon già presente nella checklist italiana."));
    EXPECT_FALSE(window->isVisible()) << "the window closes";
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(records(worldTable()), world);
    EXPECT_EQ(session->world().list().rowCount(), listed);
    // The key leads to the row that was already there, so the caller lands on the existing taxon
    // even though nothing was added.
    EXPECT_EQ(window->landingKey(),
              italianTable().value(rowOf(italianTable(), "Cicindela", "campestris"), u"idcarab").toLongLong());
    // A refused duplicate leaves no empty step in the undo history. It also shows that the rows
    // added in SetUp do not count as edits.
    EXPECT_FALSE(session->edits().canUndo());
}

TEST_F(NewTaxon, ANameIsCheckedAgainstTheGenusItEndsInAndAWorldSubgenusIsKept)
{
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    {
        auto window = openWindow();
        // The name is free in Nebria; the genus changed afterwards lists it in the world.
        start(window.get(), 1, "Nebria");
        auto* name = child<QLineEdit>(window.get(), "Text3");
        // Accepted here, because the check made on leaving the box looks at Nebria alone and
        // germarii is a Carabus. Changing the genus and subgenus afterwards raises no message: the
        // single one counted below comes from Ok, which checks the name again with the final
        // genus.
        type(name, QStringLiteral("germarii"));
        choose(child<QComboBox>(window.get(), "Combo3"), QStringLiteral("Carabus"));
        choose(child<QComboBox>(window.get(), "Combo4"), QStringLiteral("Megodontus"));
        type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("sturm,1815"));
        services.answerNextMessage(platform::Answer::Ok);
        click(window.get(), "cmdOk");
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].title, "Nome non ammesso");
        EXPECT_EQ(services.messages()[0].text, QString::fromUtf8("Nome non utilizzabile; già presente nello stesso genere"));
        EXPECT_TRUE(window->isVisible()) << "the window stays for another name";
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(name->hasFocus());
        EXPECT_FALSE(child<QWidget>(window.get(), "cmdOk")->isEnabled()) << "no name, no Inserisci";
        EXPECT_EQ(records(italianTable()), italian);
        EXPECT_EQ(records(worldTable()), world);

        // A free name keeps the subgenus only the world has, with no author of its own.
        type(name, QStringLiteral("novus"));
        type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("STURM,1815"));
        EXPECT_EQ(child<QLineEdit>(window.get(), "Text5")->text(), "Sturm, 1815");
        click(window.get(), "cmdOk");
    }
    // The window is gone by now, so what follows is read from the tables alone. Italy got its row
    // and the world its twin, since the world box is ticked by default for a genus of a family the
    // world covers.
    const int row = rowOf(italianTable(), "Carabus", "novus");
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(italianTable(), row, "subgen"), "Megodontus");
    EXPECT_EQ(text(italianTable(), row, "autsubg"), "");
    EXPECT_EQ(text(italianTable(), row, "autgen"), "Linnaeus, 1758");
    EXPECT_EQ(text(italianTable(), row, "taxa"), "Carabus (Megodontus)");
    EXPECT_EQ(text(italianTable(), row, "taxon"), "novus Sturm, 1815");
    EXPECT_EQ(text(italianTable(), row, "phylum"), "Arthropoda");
    EXPECT_EQ(text(italianTable(), row, "classe"), "Insecta");
    EXPECT_EQ(text(italianTable(), row, "area"), "I");
    const int twin = rowOf(worldTable(), "Carabus", "novus");
    ASSERT_GE(twin, 0);
    EXPECT_EQ(text(worldTable(), twin, "taxa"), "Carabus (Megodontus)");
    EXPECT_EQ(text(worldTable(), twin, "area"), "I");
    // One step of undo takes both back.
    ASSERT_TRUE(session->edits().undo().done);
    // Undo marks the rows as deleted and does not take them out of the tables, so both row numbers
    // are still valid here.
    EXPECT_TRUE(italianTable().isDeleted(row));
    EXPECT_TRUE(worldTable().isDeleted(twin));
}

TEST_F(NewTaxon, TheNameCheckedAgainRefusesThroughTheRealBoxHoweverItIsAnswered)
{
    const auto italian = records(italianTable());
    for (windowtest::BoxAnswer answer :
         {windowtest::BoxAnswer::Click, windowtest::BoxAnswer::Return, windowtest::BoxAnswer::Escape}) {
        SCOPED_TRACE(windowtest::toString(answer));
        // A new window for each answer, because the refusal empties the name and the whole path
        // from Nebria to Carabus has to be walked again.
        auto window = openWindow();
        start(window.get(), 1, "Nebria");
        auto* name = child<QLineEdit>(window.get(), "Text3");
        type(name, QStringLiteral("germarii"));
        choose(child<QComboBox>(window.get(), "Combo3"), QStringLiteral("Carabus"));
        choose(child<QComboBox>(window.get(), "Combo4"), QStringLiteral("Megodontus"));
        type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("Sturm, 1815"));
        windowtest::RealBoxes boxes(services, answer);
        click(window.get(), "cmdOk");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the focus goes back on a queued call
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Information);
        EXPECT_EQ(boxes.shown()[0].title, "Nome non ammesso");
        EXPECT_EQ(boxes.shown()[0].buttons, QStringList{"OK"});
        // Return and Escape are also keys a window may act on. It must still be open after the box
        // has been answered with either of them.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name->text(), "");
        // The offscreen platform gives the window no activation back: the box it will give the focus to.
        EXPECT_EQ(window->focusWidget(), name);
    }
    EXPECT_EQ(records(italianTable()), italian);
}

TEST_F(NewTaxon, ATaxonTooLongNamesTheAuthorBoxToShortenAndWritesNothing)
{
    const auto italian = records(italianTable());
    const auto world = records(worldTable());
    auto window = openWindow();
    start(window.get(), 1, "Nebria");
    // Letters only, because the name box drops everything else and the length worked out below
    // would no longer hold.
    type(child<QLineEdit>(window.get(), "Text3"), QString(20, u'n'));
    auto* author = child<QLineEdit>(window.get(), "Text5");
    type(author, QString(60, u'r')); // 20 + 1 + 60 = 81 in 65
    // The excess is 81 - 65 = 16, the number the message gives. With 16 characters fewer the
    // author has 44, and 20 + 1 + 44 = 65 just fits. The window must stay open with the focus on
    // the author after each way of answering.
    pressAnsweringEachWay(window.get(), "cmdOk", [&](const windowtest::ShownBox& box) {
        EXPECT_EQ(box.title, "Nome troppo lungo");
        EXPECT_EQ(box.text, QString::fromUtf8("Il nome con l'autore è troppo lungo: accorciare \"Autore/i\" di 16 caratteri"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), author);
    });
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(records(worldTable()), world);
}

// The world has Abacicindela under Cicindela, but Italy has no subgenus for it and the Italian
// window keeps the list hidden. A subgenus the user was never shown must not slip into either row,
// so subgen stays empty and taxa is the bare genus.
TEST_F(NewTaxon, AHiddenSubgenusListGivesTheNewSpeciesNoSubgenus)
{
    auto window = openWindow();
    start(window.get(), 1, "Cicindela");
    EXPECT_FALSE(child<QWidget>(window.get(), "Combo4")->isVisible()) << "Italy has no subgenus of Cicindela";
    type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("novella"));
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("rossi, 2000"));
    click(window.get(), "cmdOk");
    const int row = rowOf(italianTable(), "Cicindela", "novella");
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(italianTable(), row, "subgen"), "");
    EXPECT_EQ(text(italianTable(), row, "taxa"), "Cicindela");
    const int twin = rowOf(worldTable(), "Cicindela", "novella");
    ASSERT_GE(twin, 0);
    EXPECT_EQ(text(worldTable(), twin, "subgen"), "");
    EXPECT_EQ(text(worldTable(), twin, "taxa"), "Cicindela");
    // The marks of both new rows, as every other writer leaves them.
    for (const auto& [table, r] : {std::pair{&italianTable(), row}, std::pair{&worldTable(), twin}})
        for (const char16_t* mark : {u"in_coll", u"selez", u"synonim"}) {
            // The raw byte is compared because a logical field in a dbf table may also be blank,
            // and a blank would read as false just like a written 'F'.
            const dbf::Field& f = table->schema().field(table->requireField(mark));
            EXPECT_EQ(table->row(r).bytes()[f.offset], 'F') << table->name().toStdString();
        }
}

TEST_F(NewTaxon, TheListsBeginWithTheFirstGenusAndSpecies)
{
    auto window = openWindow();
    start(window.get(), 2, "Nebria");
    auto* genera = child<QComboBox>(window.get(), "Combo3");
    // Aeshna was the last genus added to the Italian table, so finding it first shows that the
    // list is sorted.
    EXPECT_EQ(genera->itemText(0), "Aeshna") << "no blank entry for the control row";
    EXPECT_EQ(genera->findText(QString()), -1);
    auto* species = child<QComboBox>(window.get(), "Combo1");
    // The world has gyllenhali and rufescens in Nebria too. A single entry shows that the species
    // offered are those of the Italian table.
    EXPECT_EQ(species->count(), 1);
    EXPECT_EQ(species->currentText(), "brevicollis") << "the list lands on its first species";
    EXPECT_TRUE(child<QWidget>(window.get(), "Text4")->isVisible());
    EXPECT_TRUE(child<QWidget>(window.get(), "txtSubgen")->isVisible());
    // A second option keeps the genus and lands the list again.
    QTest::mouseClick(child<QRadioButton>(window.get(), "Option1"), Qt::LeftButton);
    EXPECT_EQ(genera->currentText(), "Nebria");
    EXPECT_TRUE(child<QWidget>(window.get(), "Text3")->isVisible());
}

TEST_F(NewTaxon, InserisciStaysDisabledWhileTheNameBoxIsEmpty)
{
    auto window = openWindow();
    start(window.get(), 1, "Nebria");
    auto* name = child<QLineEdit>(window.get(), "Text3");
    auto* author = child<QLineEdit>(window.get(), "Text5");
    auto* ok = child<QWidget>(window.get(), "cmdOk");
    type(name, QStringLiteral("nova"));
    type(author, QStringLiteral("neri"));
    EXPECT_TRUE(ok->isEnabled());
    type(name, QString());
    EXPECT_FALSE(ok->isEnabled()) << "the name emptied";
    author->setFocus();
    // A key in the author box makes the window judge the button again, and a filled author must
    // not be enough to enable it.
    QTest::keyClick(author, Qt::Key_A);
    EXPECT_FALSE(ok->isEnabled()) << "an author alone";
    name->setFocus();
    // No Tab follows: the button goes by each key typed, while the author box waits for the name
    // to be confirmed. The author typed earlier is still there, so the name was all that was
    // missing.
    QTest::keyClicks(name, QStringLiteral("nov"));
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled()) << "the name deleted key by key";
}

// Follows one subspecies from the form into both tables. What the user typed goes into both, the
// author of the species comes from its Italian row, the tribe from its world row, and the regions
// and the endemic mark are read back from the Italian row.
TEST_F(NewTaxon, ASubspeciesAddedInBothChecklistsWithItsRegions)
{
    model::WorldChecklist& world = session->world();
    auto window = openWindow();
    start(window.get(), 2, "Nebria", "brevicollis");
    EXPECT_TRUE(child<QWidget>(window.get(), "txtSubgen")->isVisible());
    EXPECT_FALSE(child<QWidget>(window.get(), "Text3")->isVisible());
    type(child<QLineEdit>(window.get(), "Text4"), QStringLiteral("Italica"));
    // The lone "e" keeps its lower case even when it is repeated, while the names around it get
    // their capitals.
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("neri e e gallo"));
    EXPECT_EQ(child<QLineEdit>(window.get(), "Text5")->text(), "Neri e e Gallo");
    clickRegion(window.get(), "sic");   // present in Sicily only among the south
    clickRegion(window.get(), "calab", 2); // doubtful: counts for nothing
    clickRegion(window.get(), "tosc", 3);  // three clicks: blank again
    // The one northern region marked as present, and the reason nord becomes "N" below. The
    // macro-area is worked out from the regions, the user never sets it.
    clickRegion(window.get(), "piem");
    child<QCheckBox>(window.get(), "ChkEndem")->setChecked(true);
    click(window.get(), "cmdOk");

    const int row = rowOf(italianTable(), "Nebria", "brevicollis", "italica");
    ASSERT_GE(row, 0);
    // The author at the end is that of the subspecies. The author of the species stays in autspec
    // and is left out of this text.
    EXPECT_EQ(text(italianTable(), row, "taxon"), "brevicollis italica Neri e e Gallo");
    EXPECT_EQ(text(italianTable(), row, "autspec"), "(Fabricius, 1792)");
    EXPECT_EQ(text(italianTable(), row, "autsubsp"), "Neri e e Gallo");
    EXPECT_EQ(text(italianTable(), row, "sic"), "1");
    EXPECT_EQ(text(italianTable(), row, "sicil"), "") << "the island's macro-area stays empty";
    EXPECT_EQ(text(italianTable(), row, "calab"), "?");
    EXPECT_EQ(text(italianTable(), row, "tosc"), "");
    EXPECT_EQ(text(italianTable(), row, "sud"), "") << "Sicily and a doubtful region set no south";
    EXPECT_EQ(text(italianTable(), row, "nord"), "N");
    EXPECT_TRUE(italianTable().row(row).logical(italianTable().requireField(u"endem")));

    const int twin = rowOf(worldTable(), "Nebria", "brevicollis", "italica");
    ASSERT_GE(twin, 0);
    EXPECT_EQ(text(worldTable(), twin, "taxon"), "brevicollis italica Neri e e Gallo");
    EXPECT_EQ(text(worldTable(), twin, "area"), "I");
    // Copied from the world row of brevicollis, since the window was given no tribe and the
    // Italian row has none.
    EXPECT_EQ(text(worldTable(), twin, "tribu"), "Nebriini");
    EXPECT_EQ(text(worldTable(), twin, "famiglia"), "Carabidae");
    EXPECT_TRUE(listed(world.list(), twin)) << "the world grid lists it at once";
    EXPECT_FALSE(listed(session->italian().list(), row)) << "the Italian list waits for its rebuild";
}

TEST_F(NewTaxon, OnlySicilySetsNeitherSouthNorNorth)
{
    auto window = openWindow();
    // Regions set before the option is changed again are dropped with it.
    start(window.get(), 2, "Nebria", "brevicollis");
    type(child<QLineEdit>(window.get(), "Text4"), QStringLiteral("alia"));
    // Should this mark survive the change of option, lomb would be filled in the new row and,
    // being a northern region, could set nord too. Both are checked at the end.
    clickRegion(window.get(), "lomb");
    start(window.get(), 1, "Nebria");
    type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("sicula"));
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("neri"));
    clickRegion(window.get(), "sic");
    click(window.get(), "cmdOk");
    const int row = rowOf(italianTable(), "Nebria", "sicula");
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(italianTable(), row, "sic"), "1");
    EXPECT_EQ(text(italianTable(), row, "sicil"), "") << "the island's macro-area stays empty";
    EXPECT_EQ(text(italianTable(), row, "sud"), "");
    EXPECT_EQ(text(italianTable(), row, "nord"), "");
    EXPECT_EQ(text(italianTable(), row, "lomb"), "");
}

TEST_F(NewTaxon, AWorldAreaBoxTakesOneLetterOfEuropeOrTheWorld)
{
    auto window = openWindow(NewTaxonWindow::Kind::World);
    auto* area = child<QLineEdit>(window.get(), "txtArea");
    EXPECT_EQ(area->text(), "M") << "offered at activation";
    const struct {
        const char* typed;
        // The box holds "M" when "X" and "I" are typed, so these two cases show that a refused
        // letter empties the box and does not bring back the earlier value. "I" is the area the
        // Italian window gives its world twins and cannot be entered here.
        const char* kept;
    } cases[] = {{"X", ""}, {"e", "E"}, {"m", "M"}, {"I", ""}};
    for (const auto& c : cases) {
        type(area, QString::fromLatin1(c.typed));
        EXPECT_EQ(area->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // The world window does not have these controls at all, they are not merely hidden. Code
    // shared by both kinds must allow for their absence.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Check1")), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Container1")), nullptr);
}

TEST_F(NewTaxon, AWorldTaxonIsAddedToTheWorldOnlyOrReportedWithItsStoredNames)
{
    const auto italian = records(italianTable());
    {
        auto window = openWindow(NewTaxonWindow::Kind::World);
        start(window.get(), 1, "Carabus");
        choose(child<QComboBox>(window.get(), "Combo4"), QStringLiteral("Megodontus"));
        type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("violaceus"));
        type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("linnaeus, 1758"));
        type(child<QLineEdit>(window.get(), "txtArea"), QStringLiteral("e"));
        // Copies the author as the box has tidied it: "linnaeus, 1758" was typed and "Linnaeus,
        // 1758" reaches the clipboard.
        click(window.get(), "Command1");
        EXPECT_EQ(services.clipboardText(), "Linnaeus, 1758");
        services.answerNextMessage(platform::Answer::Ok);
        click(window.get(), "cmdOk");
        const int row = rowOf(worldTable(), "Carabus", "violaceus");
        ASSERT_GE(row, 0);
        EXPECT_EQ(text(worldTable(), row, "taxa"), "Carabus (Megodontus)");
        EXPECT_EQ(text(worldTable(), row, "taxon"), "violaceus Linnaeus, 1758");
        EXPECT_EQ(text(worldTable(), row, "area"), "E");
        EXPECT_EQ(text(worldTable(), row, "tribu"), "Carabini");
        EXPECT_TRUE(listed(session->world().list(), row));
        // The world window lands by idwcarab, the Italian one by idcarab, so the key has a meaning
        // only together with the kind of window it came from.
        EXPECT_EQ(window->landingKey(), worldTable().value(row, u"idwcarab").toLongLong());
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].text, "Taxon aggiunto");
        EXPECT_EQ(services.messages()[0].title, "");
    }
    // Drops the message of the first half, so that the count of one below refers to the second
    // window alone.
    services.forget();
    const auto world = records(worldTable());
    // From here on this count hides the helper of the same name called above, which can no longer
    // be called by its plain name in this test.
    const int listed = session->world().list().rowCount();
    auto window = openWindow(NewTaxonWindow::Kind::World);
    // A name free in one genus, then the genus changed to one that has the taxon.
    start(window.get(), 1, "Nebria");
    type(child<QLineEdit>(window.get(), "Text3"), QStringLiteral("germarii"));
    choose(child<QComboBox>(window.get(), "Combo3"), QStringLiteral("Carabus"));
    choose(child<QComboBox>(window.get(), "Combo4"), QStringLiteral("Megodontus"));
    type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("sturm, 1815"));
    services.answerNextMessage(platform::Answer::Ok);
    // The same steps make the Italian window refuse the name and stay open. The world window
    // instead reports the whole taxon as a duplicate, with its subgenus and author, and closes.
    click(window.get(), "cmdOk");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].title, "Duplicato");
    EXPECT_EQ(services.messages()[0].text,
              QString::fromUtf8("Carabus (Megodontus) germarii Sturm, 1815\nTaxon già presente nella checklist"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(records(worldTable()), world);
    EXPECT_EQ(records(italianTable()), italian);
    EXPECT_EQ(session->world().list().rowCount(), listed);
}

TEST_F(NewTaxon, AWriteThatFailsOnTheDiskLeavesBothChecklistsAsTheyWereAndTheWindowOpen)
{
    namespace faults = dbf::io::faults;
    // Live rows and not rowCount(), because the trial runs below are undone and leave their rows
    // in the tables marked as deleted.
    const int italianRows = liveRows(italianTable());
    const int worldRows = liveRows(worldTable());
    // Up to Ok for a new species of both checklists, named after the attempt.
    const auto prepare = [&](const QString& name) {
        auto window = openWindow();
        start(window.get(), 2, "Nebria", "brevicollis");
        type(child<QLineEdit>(window.get(), "Text4"), name);
        type(child<QLineEdit>(window.get(), "Text5"), QStringLiteral("neri"));
        return window;
    };
    // How many writes Ok makes, learnt on a run after a first one: the tables'
    // first appends since opening write a little more.
    int writes = 0;
    for (const QString& name : {QStringLiteral("primaprova"), QStringLiteral("contata")}) {
        auto window = prepare(name);
        // Counting begins after the form has been filled in and ends right after the click, so
        // only the writes made by Ok are counted. The second pass overwrites the number of the
        // first, and that is the one used.
        faults::count();
        click(window.get(), "cmdOk");
        writes = faults::calls(faults::Operation::Write);
        faults::disarm();
        // With a single write there would be no moment between two writes to fail at, and the loop
        // below would not test a change left half done.
        ASSERT_GT(writes, 1);
        ASSERT_TRUE(session->edits().undo().done); // the rows stay, deleted
    }
    // Fails each write of Ok in turn, from the first to the last, so the change is broken off at
    // each point where a table could be left half written. The letter added to the name runs from
    // b for 1 to z for 25, and the name box keeps letters only, so the scheme serves up to 25
    // writes.
    for (int nth = 1; nth <= writes; ++nth) {
        SCOPED_TRACE(nth);
        // A name of letters for each attempt: "nomenb", "nomenc", ...
        const QString name = QStringLiteral("nomen") + QChar(u'a' + nth);
        auto window = prepare(name);
        services.answerNextMessage(platform::Answer::Ok);
        // Armed after the form is ready, so that nth counts the writes of Ok alone. ENOSPC is the
        // system's error for a full disk.
        faults::arm(faults::Operation::Write, nth, ENOSPC);
        click(window.get(), "cmdOk");
        const bool struck = faults::struck();
        faults::disarm();
        // Shows that the fault really happened. Without this a pass in which nothing failed could
        // be taken for a good recovery.
        EXPECT_TRUE(struck);
        EXPECT_EQ(liveRows(italianTable()), italianRows);
        EXPECT_EQ(liveRows(worldTable()), worldRows);
        EXPECT_EQ(rowOf(worldTable(), "Nebria", "brevicollis", name), -1);
        // ASSERT, because calling back() on an empty list is undefined.
        ASSERT_FALSE(services.messages().empty());
        EXPECT_EQ(services.messages().back().title, "Attenzione");
        EXPECT_TRUE(services.messages().back().text.startsWith(QString::fromUtf8("La modifica non è stata salvata.")));
        EXPECT_TRUE(window->isVisible()) << "the typed taxon stays in the window";
        // The name is still in its box, so the user can free some space and press Ok again without
        // typing the taxon anew.
        EXPECT_EQ(child<QLineEdit>(window.get(), "Text4")->text(), name);
        services.forget();
    }
}

} // namespace
