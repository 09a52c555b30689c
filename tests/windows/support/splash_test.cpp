/*
 * Tests the start-up window: the user and town it shows, the same values handed to the error
 * context, and the ways it closes. It can close by its interval, by a click, or while showAndWait
 * is still bringing it up. Intervals are in milliseconds: short ones where the timer is under
 * test, 60000 where something else must do the closing.
 */
#include "platform/services/errorcontext.h"
#include "support/info/abouttext.h"
#include "windows/support/splash/splashwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace windows;

namespace {

// A missing label yields a text naming it, so the comparison fails readably instead of using a
// null pointer.
QString labelText(const SplashWindow& w, const char* name)
{
    auto* label = w.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

TEST(Splash, WithoutAUserRowShowsPlaceholdersAndTheAboutText)
{
    SplashWindow w(std::nullopt, std::nullopt);
    EXPECT_EQ(labelText(w, "lblUtente"), "utente ??");
    EXPECT_EQ(labelText(w, "lblCitta"), "città ??");
    EXPECT_EQ(labelText(w, "lblAbout"), "Programma per la gestione della \ncollezione di Strimola basato sulla \n"
                                        "checklist della fauna italiana di\ndicembre 2024.\n\nv." VARDELIO_VERSION);
    // An error report made later takes the user and town from these variables, so the placeholders
    // must reach them too.
    EXPECT_EQ(platform::errorContext().variable("who"), "utente ??");
    EXPECT_EQ(platform::errorContext().variable("where"), "città ??");
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.findChild<QLabel*>("imgLogo1")->pixmap().isNull());
    EXPECT_FALSE(w.findChild<QLabel*>("imgLogo2")->pixmap().isNull());
}

TEST(Splash, ShowsTheUsersNameAndTownInProperCase)
{
    SplashWindow w(QString("  MARIO de rossi "), QString("reggio nell'emilia"));
    EXPECT_EQ(w.who(), "Mario De Rossi");
    EXPECT_EQ(w.where(), "Reggio Nell'emilia");
    EXPECT_EQ(platform::errorContext().variable("who"), "Mario De Rossi");
    // Capitals follow blanks only, so the letter after an apostrophe stays small ("Nell'emilia").
    // Accented letters are handled and runs of blanks inside the text are kept.
    EXPECT_EQ(support::properName("ÈLBA  san   piero"), "Èlba  San   Piero");
}

TEST(Splash, ClosesWhenTheIntervalElapses)
{
    SplashWindow w(std::nullopt, std::nullopt, 60);
    QSignalSpy closed(&w, &SplashWindow::closed);
    w.show();
    EXPECT_TRUE(w.isVisible());
    // 20 of the 60 milliseconds: the window must not have closed yet. The 2000 below is only an
    // upper limit for the wait.
    QTest::qWait(20);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(closed.wait(2000));
    EXPECT_FALSE(w.isVisible());
}

TEST(Splash, AClickOnTheWindowOrAnyTextClosesItAtOnce)
{
    for (const char* target : {"", "lblUtente", "lblAbout", "imgLogo1"}) {
        // With a minute's interval, only the click can have closed the window by the time it is
        // checked.
        SplashWindow w(std::nullopt, std::nullopt, 60000);
        w.show();
        QWidget* where = *target ? w.findChild<QWidget*>(target) : &w;
        ASSERT_NE(where, nullptr) << target;
        QTest::mouseClick(where, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << target;
    }
}

TEST(Splash, ShowAndWaitReturnsWhenTheSplashCloses)
{
    SplashWindow w(std::nullopt, std::nullopt, 30);
    QElapsedTimer clock;
    clock.start();
    w.showAndWait();
    EXPECT_FALSE(w.isVisible());
    // A generous limit for a 30 millisecond interval, so a slow machine does not fail the test.
    EXPECT_LT(clock.elapsed(), 5000);
}

// Qt runs the pending events while it shows a splash screen outside the main
// loop: a click (or an interval) that closes the window then must not leave
// the wait running for a window that is gone.
TEST(Splash, ShowAndWaitReturnsWhenTheSplashClosesWhileItIsShown)
{
    SplashWindow w(std::nullopt, std::nullopt, 60000);
    // Posted before the window is shown, the click is already pending when showAndWait begins. Qt
    // takes ownership of the event, hence the new.
    QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
        stuck = true;
        QCoreApplication::exit(); // ends every running wait
    });
    // Ten seconds, well under the splash's own minute, so a wait that missed the click is caught
    // by the watchdog and not ended by the interval.
    watchdog.start(10000);
    w.showAndWait();
    EXPECT_FALSE(stuck);
    EXPECT_FALSE(w.isVisible());
}
