/*
 * Checks that the menu entry opens the export window as a modal dialog, with its help topic and
 * its families.
 */
#include "windows/window_fixture.h"

#include "windows/export/exportwindow.h"
#include "windows/support/help/contexthelp.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

using ExportMenuTest = windowtest::WindowTest;

TEST_F(ExportMenuTest, TheApplicationPadOpensTheExportWindowModally)
{
    auto* entry = window->findChild<QAction*>(QStringLiteral("Esporta"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Esporta in formato Excel o CSV"));
    bool seen = false;
    // trigger() returns only once the dialog closes, so the checks are queued beforehand and run
    // inside the dialog's event loop; the last click closes it. The flag proves that they ran.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<windows::ExportWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->property(windows::ContextHelp::kTopicProperty).toInt(), 31);
        EXPECT_EQ(dialog->families(), (QStringList{"Carabidae", "Cicindelidae"}));
        dialog->findChild<QPushButton*>(QStringLiteral("Command7"))->click();
    });
    entry->trigger();
    EXPECT_TRUE(seen);
}

} // namespace
