/*
 * Checks that setLockedForEditing switches a list of widgets off and on again, and that a page
 * inside a tab frame takes its tab with it. The test locks, looks at the controls and tabs,
 * unlocks with the same list and looks again.
 */
#include "windows/distribution/editor/editlock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace windows;

namespace {

// A stand-in for the main window: two page frames, filters and a close button.
struct StandInWindow {
    StandInWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(lower);
        layout->addWidget(upper);
        layout->addWidget(close);
        for (const char* caption : {"Elenco taxa Italiani", "Elenco taxa mondiali"})
            lower->addTab(new QWidget, QString::fromLatin1(caption));
        italia = new QWidget;
        family = new QComboBox(italia);
        search = new QLineEdit(italia);
        mondo = new QWidget;
        collez = new QWidget;
        // The order of adding fixes the tab indexes the test uses: Italia 0, Mondo 1, Collez. 2.
        upper->addTab(italia, QStringLiteral("Italia"));
        upper->addTab(mondo, QStringLiteral("Mondo"));
        upper->addTab(collez, QStringLiteral("Collez."));
    }
    // Names pages and single controls rather than upper or italia: Qt disables the children of a
    // disabled widget, so locking either of those would also block the page that must stay usable.
    QList<QWidget*> locked() const { return {lower, mondo, collez, family, search}; }

    // Owns the other widgets: the layout and the tab frames take them as children, so they are
    // deleted with it.
    QWidget window;
    QTabWidget* lower = new QTabWidget;
    QTabWidget* upper = new QTabWidget;
    QPushButton* close = new QPushButton(QStringLiteral("   Chiudi"));
    QWidget* italia;
    QWidget* mondo;
    QWidget* collez;
    QComboBox* family;
    QLineEdit* search;
};

} // namespace

TEST(EditorLock, DisablesTheGivenControlsAndTabsAndEnablesThemAgain)
{
    StandInWindow w;
    setLockedForEditing(w.locked(), true);
    EXPECT_FALSE(w.lower->isEnabled());
    EXPECT_FALSE(w.upper->isTabEnabled(1));
    EXPECT_FALSE(w.upper->isTabEnabled(2));
    EXPECT_FALSE(w.family->isEnabled());
    EXPECT_FALSE(w.search->isEnabled());
    // the page "Italia", which holds the editor, and the close button stay usable
    EXPECT_TRUE(w.upper->isTabEnabled(0));
    EXPECT_TRUE(w.italia->isEnabled());
    EXPECT_TRUE(w.close->isEnabled());

    setLockedForEditing(w.locked(), false);
    for (QWidget* widget : w.locked())
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    EXPECT_TRUE(w.upper->isTabEnabled(1));
    EXPECT_TRUE(w.upper->isTabEnabled(2));
    setLockedForEditing({nullptr}, true); // a control the window lacks is skipped
}
