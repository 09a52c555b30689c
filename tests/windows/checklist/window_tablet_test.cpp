// Tablet mode: the grids' sizes, the keyboard button and the fields that open the keyboard.
#include "windows/modal.h"
#include "windows/window_fixture.h"

#include "windows/checklist/notebox.h"
#include "windows/support/tablet/onscreenkeyboard.h"
#include "support/tablet/tabletmode.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QPushButton>
#include <QToolButton>

namespace windowtest {
namespace {

class TabletTest : public WindowTest {
protected:
    QCheckBox* tabletBox() { return find<QCheckBox>(window.get(), {"chkTablet"}); }
    QPushButton* keyboardButton() { return find<QPushButton>(window.get(), {"cmdOsk"}); }

    // Presses keys of the keyboard window by their captions ("space", "enter",
    // "close" for its close box) once it is open.
    void typeOnKeyboard(const QStringList& keys, bool* ran)
    {
        whenModalOpens(
            [keys](QWidget* modal) {
                auto* keyboard = qobject_cast<windows::OnScreenKeyboard*>(modal);
                ASSERT_NE(keyboard, nullptr);
                for (const QString& key : keys) {
                    if (key == QLatin1String("close")) {
                        keyboard->close();
                        return;
                    }
                    const QString name = key == QLatin1String("space")   ? QStringLiteral("cmdSpazio")
                                         : key == QLatin1String("enter") ? QStringLiteral("cmdInvio")
                                                                         : QStringLiteral("cmdLettera") + key;
                    auto* button = keyboard->findChild<QPushButton*>(name);
                    ASSERT_NE(button, nullptr) << qPrintable(name);
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            },
            ran);
    }

    // Waits for the keyboard scripted by typeOnKeyboard to have come and gone;
    // the main window is then the active one again, as on the desktop.
    bool keyboardClosed(const bool& ran)
    {
        for (int wait = 0; wait < 100 && !ran; ++wait)
            QTest::qWait(10);
        QCoreApplication::processEvents();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return ran;
    }

    // The grid's row height, its text size and the size of its name columns.
    struct Sizes {
        int rowHeight;
        int points;
        int namePoints;
        bool operator==(const Sizes&) const = default;
    };
    Sizes sizesOf(QWidget* page)
    {
        windows::ChecklistGrid* g = grid(page);
        const QModelIndex genus = g->model()->index(0, model(page)->columnOf("taxa"));
        return {g->verticalHeader()->defaultSectionSize(), g->font().pointSize(),
                genus.data(Qt::FontRole).value<QFont>().pointSize()};
    }
};

TEST_F(TabletTest, TheSwitchSetsBothGridsAndLeavesThemAt18And9WhateverTheMagnifierDid)
{
    EXPECT_FALSE(support::tabletModeOn());
    EXPECT_EQ(tabletBox()->text(), "Tablet");
    EXPECT_EQ(tabletBox()->toolTip(), "Attiva modalità d'uso con tablet e videotastiera");
    EXPECT_FALSE(keyboardButton()->isVisibleTo(window.get()));
    EXPECT_EQ(keyboardButton()->toolTip(), "Tastiera video");
    auto* magnifier = find<QPushButton>(window.get(), {"cmdLente"});

    struct Step {
        const char* what;
        int magnifierClicks; // before the switch
        bool tablet;
        Sizes expected;
    };
    const Step steps[] = {
        {"on after two magnifier steps", 2, true, {24, 12, 12}},
        {"off after the magnifier while on", 2, false, {18, 9, 9}},
        {"off again after three steps", 3, true, {24, 12, 12}},
        {"off at once", 0, false, {18, 9, 9}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int click = 0; click < step.magnifierClicks; ++click)
            QTest::mouseClick(magnifier, Qt::LeftButton);
        if (step.magnifierClicks > 0) {
            ASSERT_NE(sizesOf(italianPage()).rowHeight, step.expected.rowHeight);
        }
        QTest::mouseClick(tabletBox(), Qt::LeftButton);
        EXPECT_EQ(tabletBox()->isChecked(), step.tablet);
        EXPECT_EQ(support::tabletModeOn(), step.tablet);
        EXPECT_EQ(keyboardButton()->isVisibleTo(window.get()), step.tablet);
        for (QWidget* page : {italianPage(), worldPage()}) {
            EXPECT_EQ(sizesOf(page), step.expected) << qPrintable(page->objectName());
            EXPECT_EQ(grid(page)->horizontalHeader()->height(), 28);
        }
    }
}

// The button empties the clipboard first; what Enter confirms stays there.
TEST_F(TabletTest, TheKeyboardButtonLeavesTheConfirmedTextOnTheClipboard)
{
    QTest::mouseClick(tabletBox(), Qt::LeftButton);
    struct Case {
        QStringList keys;
        QString clipboard;
    };
    for (const Case& c : {Case{{"A", "B", "space", "C", "enter"}, "AB C"}, Case{{"A", "close"}, ""}}) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        services.setClipboardText(QStringLiteral("di prima"));
        bool ran = false;
        typeOnKeyboard(c.keys, &ran);
        QTest::mouseClick(keyboardButton(), Qt::LeftButton);
        ASSERT_TRUE(ran);
        EXPECT_EQ(services.clipboardText(), c.clipboard);
    }
}

// In tablet mode a field of the filter panels opens the keyboard when the user
// touches it, and the confirmed text becomes its filter.
TEST_F(TabletTest, FilterFieldsTakeTheirValueFromTheKeyboard)
{
    QTest::mouseClick(tabletBox(), Qt::LeftButton);
    struct Case {
        int side;          // 0 Italia, 1 Mondo
        const char* field; // in the side's panel
        QStringList keys;
        QString shown;     // in the field afterwards
        QString clipboard;
        QStringList listed; // taxa of the side's grid, by their beginning
    };
    const Case cases[] = {
        {0, "Text1", {"I", "T", "A", "L"}, "ital", "ITAL", {"italicus"}},
        {0, "Combo3", {"N", "E", "B"}, "Nebria", "Neb", {"brevicollis", "fontinalis"}},
        {1, "Combo2", {"N", "E", "B", "R", "I", "I", "N", "A", "E"}, "Nebriinae", "Nebriinae", {"brevicollis"}},
        {1, "Text1", {"N", "I", "G"}, "nig", "NIG", {"niger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + (" " + c.keys.join(QString()).toStdString()));
        pageframe2()->setCurrentIndex(c.side);
        QWidget* panel = c.side == 0 ? italianPanel() : worldPanel();
        QWidget* field = in<QWidget>(panel, c.field);
        ASSERT_NE(field, nullptr);
        bool ran = false;
        typeOnKeyboard(c.keys + QStringList{"enter"}, &ran);
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(keyboardClosed(ran));
        QCoreApplication::processEvents();
        auto* box = qobject_cast<QComboBox*>(field);
        EXPECT_EQ(box ? box->currentText() : qobject_cast<QLineEdit*>(field)->text(), c.shown);
        EXPECT_EQ(services.clipboardText(), c.clipboard);
        QStringList listed;
        for (const QString& taxon : shownTaxa(c.side == 0 ? italianPage() : worldPage()))
            if (!taxon.isEmpty())
                listed << taxon.section(u' ', 0, 0);
        EXPECT_EQ(listed, c.listed);
        // Back to the whole list for the next field.
        window->setFocus();
        if (auto* text = qobject_cast<QLineEdit*>(field)) {
            text->clear();
            window->session().italian().setText(QString());
            window->session().world().setText(QString());
        }
        if (box)
            choose(box, QString());
        c.side == 0 ? window->repopulategrid() : window->repopulategrid2();
    }
    EXPECT_TRUE(services.notices().isEmpty());
}

TEST_F(TabletTest, TheRegionOpensTheKeyboardOnlyAndWithoutTabletModeNothingOpens)
{
    auto* region = in<QComboBox>(italianPanel(), "Combo6");
    auto* text = in<QLineEdit>(italianPanel(), "Text1");
    // Without tablet mode a touch is an ordinary focus.
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(tabletBox(), Qt::LeftButton);
    const QStringList before = shownTaxa(italianPage());
    bool ran = false;
    typeOnKeyboard({"S", "I", "C", "enter"}, &ran);
    QTest::mouseClick(region, Qt::LeftButton);
    ASSERT_TRUE(keyboardClosed(ran));
    QCoreApplication::processEvents();
    EXPECT_EQ(region->currentText(), QString());
    EXPECT_EQ(shownTaxa(italianPage()), before);
    EXPECT_EQ(services.clipboardText(), "SIC"); // left for the user to paste
}

// In tablet mode a choice made with the keys in a filter combo box waits for
// its confirmation (Enter, leaving the box, or a choice in the popup) before the
// list is rebuilt; without tablet mode every such choice rebuilds at once.
TEST_F(TabletTest, FilterComboBoxesRebuildOnlyOnceTheChoiceIsConfirmed)
{
    enum class Confirm { AtOnce, Enter, Leave, Popup };
    struct Case {
        const char* what;
        bool tablet;
        int side; // 0 Italia, 1 Mondo
        const char* box;
        QString keys; // typed in the box: "v" is the Down arrow, letters search the list
        Confirm confirm;
        QString chosen;
        QStringList listed; // taxa of the side's grid, by their beginning
    };
    const Case cases[] = {
        {"off: the arrow rebuilds", false, 0, "Combo3", "v", Confirm::AtOnce, "Carabus", {"italicus", "alysidotus"}},
        {"off: a letter rebuilds", false, 0, "Combo6", "s", Confirm::AtOnce, "Sardegna", {}},
        {"on: arrows, then Enter", true, 0, "Combo3", "vv", Confirm::Enter, "Cicindela", {"campestris"}},
        {"on: an arrow, then leaving", true, 1, "Combo2", "v", Confirm::Leave, "Anthiinae", {"sexmaculata"}},
        {"on: letters, then Enter", true, 0, "Combo6", "si", Confirm::Enter, "Sicilia", {"italicus", "brevicollis"}},
        {"on: the family, then leaving", true, 0, "Combo1", "v", Confirm::Leave, "Carabidae",
         {"italicus", "alysidotus", "brevicollis", "fontinalis"}},
        {"on: chosen in the popup", true, 1, "Combo3", "", Confirm::Popup, "Anthia", {"sexmaculata"}},
    };
    const auto listedOn = [this](int side) {
        QStringList listed;
        for (const QString& taxon : shownTaxa(side == 0 ? italianPage() : worldPage()))
            if (!taxon.isEmpty())
                listed << taxon.section(u' ', 0, 0);
        return listed;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (support::tabletModeOn() != c.tablet)
            QTest::mouseClick(tabletBox(), Qt::LeftButton);
        pageframe2()->setCurrentIndex(c.side);
        QWidget* page = c.side == 0 ? italianPage() : worldPage();
        auto* box = in<QComboBox>(c.side == 0 ? italianPanel() : worldPanel(), c.box);
        ASSERT_NE(box, nullptr);
        const QStringList whole = listedOn(c.side);
        // Given by the program, not a touch: no keyboard opens.
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(box->hasFocus());
        if (c.confirm == Confirm::Popup) {
            box->showPopup();
            ASSERT_TRUE(box->view()->isVisible());
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Return);
        } else {
            // Letters typed earlier no longer count towards the search.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            for (const QChar key : c.keys) {
                if (key == u'v')
                    QTest::keyClick(box, Qt::Key_Down);
                else
                    QTest::keyClicks(box, QString(key));
                QCoreApplication::processEvents();
                EXPECT_EQ(listedOn(c.side), c.confirm == Confirm::AtOnce ? c.listed : whole) << "after " << key.toLatin1();
            }
            EXPECT_EQ(box->currentText(), c.chosen);
            if (c.confirm == Confirm::Enter)
                QTest::keyClick(box, Qt::Key_Return);
            else if (c.confirm == Confirm::Leave)
                grid(page)->setFocus();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(box->currentText(), c.chosen);
        EXPECT_EQ(listedOn(c.side), c.listed);
        // Back to the whole list for the next case.
        grid(page)->setFocus();
        choose(box, QString());
        if (auto* clear = in<QToolButton>(italianPanel(), "Command1"); clear->isEnabled())
            QTest::mouseClick(clear, Qt::LeftButton);
        c.side == 0 ? window->repopulategrid() : window->repopulategrid2();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(services.messages().empty());
}

// The notes box appends the confirmed text on a new line and writes the note;
// a keyboard closed by its close box adds nothing.
TEST_F(TabletTest, TheNotesBoxAppendsTheKeyboardTextAndWritesIt)
{
    selectRow(italianPage(), "italicus");
    QTest::mouseClick(tabletBox(), Qt::LeftButton);
    auto* note = in<windows::NoteBox>(italianPage(), "Edit1");
    struct Case {
        QStringList keys;
        QString note;
    };
    for (const Case& c : {Case{{"S", "A", "S", "S", "I", "enter"}, "SASSI"}, Case{{"M", "close"}, "SASSI"},
                          Case{{"F", "A", "G", "G", "I", "enter"}, "SASSI\nFAGGI"}}) {
        SCOPED_TRACE(c.keys.join(QString()).toStdString());
        bool ran = false;
        typeOnKeyboard(c.keys, &ran);
        QTest::mouseClick(note->viewport(), Qt::LeftButton);
        ASSERT_TRUE(keyboardClosed(ran));
        QCoreApplication::processEvents();
        EXPECT_EQ(note->toPlainText(), c.note);
        const QString stored = window->session().italian().list().value(window->session().italian().current(),
                                                                         u"collnote").toString();
        EXPECT_EQ(QString(stored).replace(u'\r', u'\n'), c.note);
        grid(italianPage())->setFocus(); // leaves the box for the next touch
    }
}

} // namespace
} // namespace windowtest
