// The filter panels of the main window, driven through their controls.
#include "windows/window_fixture.h"

#include <QMenu>
#include <QSignalSpy>

namespace windowtest {
namespace {

using FiltersTest = WindowTest;

// The counter leaves out the control row, while the model's row count includes it. So six rows
// show as 5 at the start, and the five rows left by the family choice show as 4.
TEST_F(FiltersTest, CountsAreListSizesLessOneUntilTheFirstRebuild)
{
    // Italian: five taxa and the control row (the deleted taxon is invisible).
    EXPECT_EQ(counter(italianPage()), QStringLiteral("5"));
    EXPECT_EQ(model(italianPage())->rowCount(), 6);
    EXPECT_EQ(counter(worldPage()), QStringLiteral("7"));

    // A family choice keeps the control row (its empty family passes) but does not count it.
    choose(in<QComboBox>(italianPanel(), "Combo1"), QStringLiteral("Carabidae"));
    EXPECT_EQ(counter(italianPage()), QStringLiteral("4"));
    EXPECT_EQ(model(italianPage())->rowCount(), 5);
    // This expects campestris to be the one taxon of another family: the counter fell by one, and
    // rowOf gives -1 for a name that is not listed.
    EXPECT_EQ(rowOf(italianPage(), QStringLiteral("campestris")), -1);
}

// Walks down family, genus and subgenus, then goes back to the family. A choice narrows the
// entries offered below it, and a taxon with an empty subgenus passes whichever subgenus is
// chosen.
TEST_F(FiltersTest, TheCascadeResetsTheLevelsBelowAndAnEmptySubgenusMatchesEveryChoice)
{
    QWidget* panel = italianPanel();
    auto* family = in<QComboBox>(panel, "Combo1");
    auto* subfamily = in<QComboBox>(panel, "Combo2");
    auto* genus = in<QComboBox>(panel, "Combo3");
    auto* subgenus = in<QComboBox>(panel, "Combo4");

    choose(family, QStringLiteral("Carabidae"));
    EXPECT_EQ(subfamily->currentText(), QString());
    EXPECT_NE(subfamily->findText(QStringLiteral("Nebriinae")), -1);
    EXPECT_EQ(subfamily->findText(QStringLiteral("Cicindelinae")), -1);

    // The subfamily is still blank here, so a genus can be chosen without filling in the level
    // between.
    choose(genus, QStringLiteral("Carabus"));
    EXPECT_EQ(subgenus->itemText(0), QString());
    EXPECT_NE(subgenus->findText(QStringLiteral("Orinocarabus")), -1);
    choose(subgenus, QStringLiteral("Orinocarabus"));
    // Carabus italicus has no subgenus: it stays.
    EXPECT_EQ(counter(italianPage()), QStringLiteral("2"));
    // The counter shows 2, and italicus is one of the two although its own subgenus is empty. A
    // plain comparison of the subgenus text would drop it.
    EXPECT_GE(rowOf(italianPage(), QStringLiteral("italicus")), 0);

    // A new family choice empties genus and subgenus again.
    choose(family, QStringLiteral("Carabidae"));
    // The family box already held Carabidae, so making the same choice again is enough to blank
    // the lower boxes. The count returns from 2 to 4, the value for the family alone.
    EXPECT_EQ(genus->currentText(), QString());
    EXPECT_EQ(subgenus->currentText(), QString());
    EXPECT_EQ(counter(italianPage()), QStringLiteral("4"));
}

// Types each text through key events and compares the counter and the state of the reset button.
// The two are judged apart: a text of blanks filters nothing, yet it enables the reset.
TEST_F(FiltersTest, TheSearchTextLooksInSpeciesAndAuthorsNotInTheGenus)
{
    struct Case {
        const char* typed;
        int italian;
    };
    const Case cases[] = {
        {"carab", 0},  // only genus names contain it
        {"ILLIG", 1},  // the author, whatever the case
        {"lis", 2},    // brevicollis, fontinalis
        {"", 5},
        {"  ", 5},     // blanks only: no search, but something for the reset to empty
    };
    auto* box = in<QLineEdit>(italianPanel(), "Text1");
    auto* reset = in<QAbstractButton>(italianPanel(), "cmdReset");
    EXPECT_FALSE(reset->isEnabled());
    for (const Case& c : cases) {
        // The old text is removed with a key press, as a user would do it. QLineEdit emits
        // textEdited for such edits but not for clear() or setText(), so a panel listening to that
        // signal would miss a change made from code.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(counter(italianPage()), QString::number(c.italian)) << c.typed;
        // The button depends on whether anything was typed, not on whether the list changed: for
        // two blanks the count stays at 5 and the reset is enabled.
        EXPECT_EQ(reset->isEnabled(), *c.typed != '\0') << c.typed;
    }
    // The box still holds the two blanks of the last case, so these keys follow them. The count is
    // 2, as for "lis" alone, so leading blanks do not spoil the search.
    QTest::keyClicks(box, QStringLiteral("lis"));
    EXPECT_EQ(counter(italianPage()), QStringLiteral("2"));
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(counter(italianPage()), QStringLiteral("5"));
    EXPECT_FALSE(reset->isEnabled());
    // Blanks alone are emptied by the reset as well.
    QTest::keyClicks(box, QStringLiteral(" "));
    ASSERT_TRUE(reset->isEnabled());
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(reset->isEnabled());

    // The world search narrows at each keystroke too.
    auto* world = in<QLineEdit>(worldPanel(), "Text1");
    EXPECT_EQ(world->toolTip(), QStringLiteral("Cerca il testo nella denominazione del taxon"));
    auto* worldReset = in<QAbstractButton>(worldPanel(), "cmdReset");
    EXPECT_FALSE(worldReset->isEnabled());
    QTest::keyClicks(world, QStringLiteral(" "));
    EXPECT_TRUE(worldReset->isEnabled());
    // The blank is removed first, so that the next keys start from an empty box.
    world->clear();
    QTest::keyClicks(world, QStringLiteral("lotha"));
    EXPECT_EQ(counter(worldPage()), QStringLiteral("1"));
    EXPECT_TRUE(worldReset->isEnabled());
}

// A region keeps the taxa recorded there without doubt: a "?" does not count as a record. Command1
// is enabled while a region is chosen, and pressing it blanks the box and brings the full count
// back.
TEST_F(FiltersTest, ARegionChoiceKeepsRecordedTaxaOnlyAndCommand1LiftsIt)
{
    auto* region = in<QComboBox>(italianPanel(), "Combo6");
    auto* clear = in<QAbstractButton>(italianPanel(), "Command1");
    // The blank first entry, which stands for no region filter, is one of the 21.
    EXPECT_EQ(region->count(), 21);
    EXPECT_EQ(region->itemText(0), QString());
    EXPECT_FALSE(clear->isEnabled());
    choose(region, QStringLiteral("Sicilia"));
    // alysidotus and fontinalis are doubtful ("?") in Sicily.
    EXPECT_EQ(counter(italianPage()), QStringLiteral("2"));
    EXPECT_EQ(rowOf(italianPage(), QStringLiteral("fontinalis")), -1);
    EXPECT_GE(rowOf(italianPage(), QStringLiteral("italicus")), 0);
    EXPECT_TRUE(clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(region->currentText(), QString());
    EXPECT_EQ(counter(italianPage()), QStringLiteral("5"));
}

// Goes through the three area buttons and checks the counter and the names. An exact code decides:
// italicus, with area "IE", is listed under "IE" but not under "I", while brevicollis, with area
// "E", is listed under "IE" as well.
TEST_F(FiltersTest, TheAreaChoiceComparesTheTwoCharacterCode)
{
    pageframe2()->setCurrentIndex(1);
    auto* area = in<QWidget>(worldPanel(), "Optiongroup1");
    struct Case {
        const char* button;
        const char* caption;
        const char* toolTip;
        // Its size is also the expected counter, so a name added here raises the count the test
        // asks for.
        QStringList shown; // besides the control row
    };
    // The list goes from four taxa to one and then to seven, so the last case also shows that the
    // widest choice brings back what the narrower ones removed.
    const Case cases[] = {
        {"Option2", "IE", "Italia e Europa", {"alysidotus", "italicus", "brevicollis", "auratus"}},
        {"Option3", "I", "Solo Italia", {"alysidotus"}},
        {"Option1", "M", "Mondo (tutti)",
         {"alysidotus", "italicus", "brevicollis", "niger", "sycophanta", "sexmaculata", "auratus"}},
    };
    for (const Case& c : cases) {
        auto* button = in<QAbstractButton>(area, c.button);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.toolTip));
        button->click();
        // The equal count together with the search for each name rules out an extra taxon as well
        // as a missing one.
        EXPECT_EQ(counter(worldPage()), QString::number(c.shown.size())) << c.caption;
        for (const QString& taxon : c.shown)
            EXPECT_GE(rowOf(worldPage(), taxon), 0) << c.caption << " " << qPrintable(taxon);
    }
}

// Tries the subgenus box by mouse and by Tab focus on both panels. Without a genus it gives one
// message and hands the focus back to the widget that had it; with a genus it keeps the focus and
// says nothing.
TEST_F(FiltersTest, TheSubgenusBoxRefusesTheFocusWhileNoGenusIsChosen)
{
    for (QWidget* panel : {italianPanel(), worldPanel()}) {
        if (panel == worldPanel())
            pageframe2()->setCurrentIndex(1);
        // Messages pile up in the services object, so they are dropped before each attempt.
        // Otherwise the count of one below would include earlier refusals.
        services.forget();
        auto* text = in<QLineEdit>(panel, "Text1");
        text->setFocus();
        auto* subgenus = in<QComboBox>(panel, "Combo4");
        QTest::mouseClick(subgenus, Qt::LeftButton);
        EXPECT_TRUE(platform::checks::lastMessageIs(
            services, platform::MessageIcon::Information, platform::MessageButtons::Ok, QString(),
            QStringLiteral("Filtro per sottogenere attivabile\ndopo aver selezionato il genere")));
        EXPECT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), text);

        // From the keyboard: the focus goes back.
        services.forget();
        subgenus->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), text);

        // With a genus chosen the box takes the focus silently.
        services.forget();
        choose(in<QComboBox>(panel, "Combo3"), QStringLiteral("Carabus"));
        subgenus->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(services.messages().empty());
        EXPECT_EQ(QApplication::focusWidget(), subgenus);
    }
}

// The refusal answers the user's act on the box. A later page switch that
// hands the focus back to the box refuses it without a word.
TEST_F(FiltersTest, APageSwitchAfterARefusalShowsItNoMore)
{
    // The panel and page arrays share this index, and 1 - side is the opposite side: 0 gives 1 and
    // 1 gives 0.
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        QWidget* panels[] = {italianPanel(), worldPanel()};
        QWidget* pages[] = {italianPage(), worldPage()};
        auto* subgenus = in<QComboBox>(panels[side], "Combo4");
        pageframe1()->setCurrentIndex(side);
        // The refusal returns the focus to where it was, so the grid must hold it before the click
        // for the check below to mean anything.
        grid(pages[side])->setFocus();
        services.forget();
        QTest::mouseClick(subgenus, Qt::LeftButton);
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), grid(pages[side]));

        // From the other side's search box back to this side, through either page frame.
        for (QTabWidget* frame : {pageframe1(), pageframe2()}) {
            services.forget();
            pageframe1()->setCurrentIndex(1 - side);
            in<QLineEdit>(panels[1 - side], "Text1")->setFocus();
            frame->setCurrentIndex(side);
            // Focus changes may be queued by the page switch. They are handled here, so that a
            // late message would be seen by the checks.
            QCoreApplication::processEvents();
            EXPECT_TRUE(services.messages().empty()) << frame->objectName().toStdString();
            EXPECT_NE(QApplication::focusWidget(), subgenus) << frame->objectName().toStdString();
        }
    }
}

TEST_F(FiltersTest, TheTextMenuCutsCopiesAndPastesThroughTheClipboard)
{
    auto* box = in<QLineEdit>(italianPanel(), "Text1");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("brevi"));
    box->selectAll();
    // The signal is emitted directly, which opens the menu without a real right click.
    emit box->customContextMenuRequested(QPoint(2, 2));
    auto* menu = box->findChild<QMenu*>(QStringLiteral("tci"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Taglia"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Copia"));
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Incolla"));
    EXPECT_EQ(actions[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));

    // Counts rebuild requests from the panel. An action that changed the text and also reported
    // the change by itself would give 2 instead of 1.
    QSignalSpy rebuilds(italianPanel(), SIGNAL(filtersChanged()));
    actions[0]->trigger(); // Taglia: the list follows the emptied box, rebuilt once
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(services.clipboardText(), QStringLiteral("brevi"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(counter(italianPage()), QStringLiteral("5"));
    EXPECT_FALSE(in<QAbstractButton>(italianPanel(), "cmdReset")->isEnabled());
    menu->close();

    services.setClipboardText(QStringLiteral("fonti"));
    emit box->customContextMenuRequested(QPoint(2, 2));
    // The first menu may still be a child of the box under the same name, so the newest one is
    // taken from the end of the list.
    menu = box->findChildren<QMenu*>(QStringLiteral("tci")).last();
    EXPECT_FALSE(menu->actions()[1]->isEnabled()); // nothing selected to copy
    // The cut already counted once, so the spy is emptied before the paste is measured.
    rebuilds.clear();
    menu->actions()[2]->trigger();
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(box->text(), QStringLiteral("fonti"));
    EXPECT_EQ(counter(italianPage()), QStringLiteral("1"));
    EXPECT_TRUE(in<QAbstractButton>(italianPanel(), "cmdReset")->isEnabled());
    menu->close();
}

} // namespace
} // namespace windowtest
