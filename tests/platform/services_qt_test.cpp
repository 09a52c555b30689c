/*
 * Exercises the Qt implementation of the services on the offscreen platform. Notice and progress
 * windows are looked up among the application's top-level widgets by object name, then driven with
 * simulated keys and clicks. Dialogs that would wait for an answer are run as death tests, where
 * ending the process is the expected result.
 */
#include "platform/services/qtservices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Hidden windows are found as well, since Qt lists top-level widgets whether shown or not. The
// result is null if no window has the name, or if the one that has it is not a label.
QLabel* textWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

} // namespace

// The real notice and progress windows need no answer, so they can run offscreen.
TEST(QtServices, NoticeWindowShowsWithoutButtonsAndVanishesAtTheNextAction)
{
    QtServices s;
    QLineEdit box;
    box.show();

    s.showNotice("Latitudine non valida", &box);
    QLabel* notice = textWindow("notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "Latitudine non valida");
    // A button would be a child widget, so having no children proves there is nothing to press.
    EXPECT_TRUE(notice->findChildren<QWidget*>().isEmpty());

    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_FALSE(notice->isVisible());

    // The pointer found earlier is used again below, so this relies on the second notice appearing
    // in the same label. This time no widget is passed, and a click must dismiss the notice as the
    // key did.
    s.showNotice("Longitudine non valida");
    EXPECT_TRUE(notice->isVisible());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
}

TEST(QtServices, ProgressTextStaysUntilReplacedOrCleared)
{
    QtServices s;
    s.showProgress("Controllo aggiornamenti...");
    QLabel* progress = textWindow("progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());

    QLineEdit box;
    box.show();
    // The kind of action that makes a notice vanish must leave the progress text in place.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_TRUE(progress->isVisible());
    s.showProgress("Aggiungo Odonata ");
    EXPECT_EQ(progress->text(), "Aggiungo Odonata ");
    s.clearProgress();
    EXPECT_FALSE(progress->isVisible());
}

TEST(QtServices, ClipboardRoundTripsText)
{
    QtServices s;
    s.setClipboardText("Carabus (Chaetocarabus) intricatus");
    EXPECT_EQ(s.clipboardText(), "Carabus (Chaetocarabus) intricatus");
}

TEST(Services, ButtonSetsGiveTheirAnswersInScreenOrder)
{
    // Lists compare element by element, so a changed order fails as surely as a missing answer.
    EXPECT_EQ(answersOf(MessageButtons::AbortRetryIgnore), QList<Answer>({Answer::Abort, Answer::Retry, Answer::Ignore}));
    EXPECT_EQ(answersOf(MessageButtons::YesNoCancel), QList<Answer>({Answer::Yes, Answer::No, Answer::Cancel}));
    EXPECT_EQ(answersOf(MessageButtons::RetryCancel), QList<Answer>({Answer::Retry, Answer::Cancel}));
}

// A window test that forgot to install scripted services must fail, not hang.
// Under Wine the dying child's standard error does not reach GoogleTest, so
// there only the death itself is checked.
#ifdef _WIN32
#define VARDELIO_SAYING(text) ""
#else
#define VARDELIO_SAYING(text) text
#endif
TEST(QtServicesDeathTest, RealDialogsRefuseTheOffscreenPlatform)
{
    // A precondition for the rest: on a platform with a screen the calls below would open dialogs
    // and wait for someone.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    QtServices s;
    // The statement runs in a child process, so its death leaves this process and s usable for the
    // next checks. The pattern also wants the title and text of the question in the output.
    EXPECT_DEATH(s.message(MessageIcon::Warning, MessageButtons::YesNo, "Attenzione", "Eliminare?"),
                 VARDELIO_SAYING("ScriptedServices.*Attenzione: Eliminare\\?"));
    EXPECT_DEATH(s.openFileName("Scegli il documento", "/tmp", ""), VARDELIO_SAYING("ScriptedServices"));
    EXPECT_DEATH(s.openUrl(QUrl("https://www.vardelio.it")), VARDELIO_SAYING("vardelio"));
    QPrinter printer;
    EXPECT_DEATH(s.printPreview(printer, [](QPrinter&) {}), VARDELIO_SAYING("printPreview"));
}
