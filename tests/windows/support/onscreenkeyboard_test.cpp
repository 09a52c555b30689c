// The tablet keyboard: what its keys type, and what reaches the clipboard.
#include "platform/services/scriptedservices.h"
#include "windows/support/tablet/onscreenkeyboard.h"
#include "support/tablet/tabletmode.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The keyboard's box holds this character for a typed space; on the clipboard it must have become
// an ordinary blank.
const QString kNoBreakSpace(QChar(0x00A0));

// Translates the short key names of the tests to button names. A name outside the table is taken
// as a letter, so "A" gives "cmdLetteraA"; an unknown one gives null, which press() reports.
QPushButton* keyOf(const windows::OnScreenKeyboard& keyboard, const QString& pressed)
{
    static const QHash<QString, QString> special = {
        {"space", "cmdSpazio"}, {"back", "cmdIndietro"}, {"clear", "cmdCancella"}, {"shift", "cmdShift"},
        {"enter", "cmdInvio"},  {"=", "cmdUguale"},      {"'", "cmdApostrofo"},    {"7", "cmdCifra7"},
    };
    return keyboard.findChild<QPushButton*>(special.value(pressed, "cmdLettera" + pressed));
}

// Clicks the keys in order. A missing key ends this helper with a failure, and the keys after it
// are not pressed.
void press(windows::OnScreenKeyboard& keyboard, const QStringList& keys)
{
    for (const QString& pressed : keys) {
        QPushButton* key = keyOf(keyboard, pressed);
        ASSERT_NE(key, nullptr) << qPrintable(pressed);
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

class KeyboardTest : public ::testing::Test {
protected:
    platform::ScriptedServices services;
    // Makes the scripted services current, so that the clipboard the keyboard writes to is the one
    // the tests read.
    platform::ScopedServices installed{services};
};

// Compares the box before Enter with the clipboard after it. For "A", "space" the box holds A and
// a no-break space; Enter turns that into "A " and then drops the closing blank, leaving "A".
// Leading blanks are kept: two spaces and D give "  D".
TEST_F(KeyboardTest, EnterPutsTheTypedTextOnTheClipboardWithOrdinaryBlanks)
{
    struct Case {
        QStringList keys;    // pressed before Enter
        QString beforeEnter; // in the keyboard's box
        QString onClipboard;
    };
    const Case cases[] = {
        {{"A", "B", "space", "C"}, "AB" + kNoBreakSpace + "C", "AB C"},
        // A closing space stays until Enter, which drops it after the conversion.
        {{"A", "space"}, "A" + kNoBreakSpace, "A"},
        {{"space", "space", "D"}, kNoBreakSpace + kNoBreakSpace + "D", "  D"},
        {{"back"}, "", ""},
        {{"A", "B", "back"}, "A", "A"},
        {{"A", "B", "clear", "C"}, "C", "C"},
        {{"7", "=", "'"}, "7='", "7='"},
        // Shift locks at the first press (the letters stay capitals), small letters at the second.
        {{"shift", "A", "shift", "B"}, "Ab", "Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        // A new keyboard for each case, as the text and the shift state belong to the window.
        windows::OnScreenKeyboard keyboard;
        keyboard.show();
        press(keyboard, c.keys);
        EXPECT_EQ(keyboard.text(), c.beforeEnter);
        // Set between typing and Enter, so a change can only come from Enter. In the case with no
        // text, "prima" must give way to an empty clipboard.
        services.setClipboardText(QStringLiteral("prima"));
        press(keyboard, {"enter"});
        EXPECT_EQ(services.clipboardText(), c.onClipboard);
        EXPECT_EQ(services.clipboardText().contains(kNoBreakSpace), false);
        EXPECT_EQ(keyboard.result(), QDialog::Accepted);
        EXPECT_FALSE(keyboard.isVisible());
    }
}

TEST_F(KeyboardTest, ShiftRecaptionsTheTwentySixLettersAtEveryPress)
{
    windows::OnScreenKeyboard keyboard;
    keyboard.show();
    // Joins the captions in the order of letterKeys(), which is that of the keyboard's rows.
    const auto captions = [&] {
        QString all;
        for (QPushButton* key : keyboard.letterKeys())
            all += key->text();
        return all;
    };
    EXPECT_EQ(keyboard.findChild<QPushButton*>("cmdUguale")->text(), "=");
    ASSERT_EQ(keyboard.letterKeys().size(), 26);
    EXPECT_EQ(captions(), "QWERTYUIOPASDFGHJKLZXCVBNM");
    QPushButton* shift = keyboard.findChild<QPushButton*>("cmdShift");
    // The keys begin as unlocked capitals, so the first press changes the lock but no caption. The
    // second unlocks and gives small letters, the third locks and gives capitals again.
    const struct {
        bool locked;
        const char* letters;
    } presses[] = {{true, "QWERTYUIOPASDFGHJKLZXCVBNM"},
                   {false, "qwertyuiopasdfghjklzxcvbnm"},
                   {true, "QWERTYUIOPASDFGHJKLZXCVBNM"}};
    for (const auto& after : presses) {
        QTest::mouseClick(shift, Qt::LeftButton);
        EXPECT_EQ(keyboard.shiftLocked(), after.locked);
        EXPECT_EQ(shift->font().bold(), after.locked);
        // The icon is there only while shift is locked, as is the bold caption.
        EXPECT_EQ(shift->icon().isNull(), !after.locked);
        EXPECT_EQ(captions(), QString::fromLatin1(after.letters));
    }
    // Each opening starts over: capitals, unlocked.
    windows::OnScreenKeyboard next;
    EXPECT_FALSE(next.shiftLocked());
    EXPECT_EQ(next.letterKeys().first()->text(), "Q");
    EXPECT_TRUE(next.text().isEmpty());
}

// The click on the box is a command that rewrites the text with a capital first and small letters
// after it; it does not start editing.
TEST_F(KeyboardTest, TouchingTheTextWritesItAsANameAndTheKeysNeverEditTheBox)
{
    windows::OnScreenKeyboard keyboard;
    keyboard.show();
    // Two presses of shift lead to small letters, so C and A type "ca"; the third returns to
    // capitals and R completes "caR".
    press(keyboard, {"shift", "shift", "C", "A", "shift", "R"});
    auto* box = keyboard.findChild<QLineEdit*>("Text1");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(keyboard.text(), "caR");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(keyboard.text(), "Car");
}

TEST_F(KeyboardTest, TheCloseBoxLeavesTheClipboardAsItWas)
{
    windows::OnScreenKeyboard keyboard;
    keyboard.show();
    press(keyboard, {"A", "B"});
    // Set after the typing, so the check below is about closing alone.
    services.setClipboardText(QStringLiteral("prima"));
    keyboard.close();
    EXPECT_EQ(keyboard.result(), QDialog::Rejected);
    EXPECT_EQ(services.clipboardText(), "prima");
}

// The entry point other windows call: modal, true only after "Invio".
TEST_F(KeyboardTest, OpeningTheKeyboardWaitsForItAndTellsWhetherATextWasConfirmed)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        services.setClipboardText(QStringLiteral("prima"));
        // Queued before the call that opens the keyboard, because that call blocks until the
        // keyboard closes.
        QTimer::singleShot(0, [confirm] {
            auto* keyboard = qobject_cast<windows::OnScreenKeyboard*>(QApplication::activeModalWidget());
            ASSERT_NE(keyboard, nullptr);
            EXPECT_EQ(keyboard->windowTitle(), "  Videotastiera");
            press(*keyboard, {"B", "space", "C"});
            if (confirm)
                press(*keyboard, {"enter"});
            else
                keyboard->close();
        });
        // Accepting must return true and put "B C" on the clipboard; closing must return false and
        // leave "prima".
        EXPECT_EQ(windows::openOnScreenKeyboard(nullptr), confirm);
        EXPECT_EQ(services.clipboardText(), confirm ? "B C" : "prima");
    }
}

} // namespace
