// Every window at its default size, and the main window also in tablet mode,
// shows the whole text of every caption, label, button, choice and header.
#include "windows/clipping.h"
#include "windows/window_fixture.h"

#include "model/backup.h"
#include "testkit/desktopfonts.h"
#include "output/attachments/attachmentstore.h"
#include "output/attachments/taxondocument.h"
#include "support/tablet/tabletmode.h"
#include "windows/attachments/attachmentswindow.h"
#include "windows/backup/restorewindow.h"
#include "windows/checklist/duplicatewindow.h"
#include "windows/checklist/notezoom.h"
#include "windows/collection/coordinateconverter.h"
#include "windows/export/exportwindow.h"
#include "windows/labels/labelwindow.h"
#include "windows/lists/checklistlistwindow.h"
#include "windows/lists/collectionlistwindow.h"
#include "windows/support/errors/werrori.h"
#include "windows/support/help/helpwindow.h"
#include "windows/support/info/aboutwindow.h"
#include "windows/support/info/contactwindow.h"
#include "windows/support/info/disclaimerwindow.h"
#include "windows/support/info/userdatawindow.h"
#include "windows/support/splash/splashwindow.h"
#include "windows/support/tablet/onscreenkeyboard.h"
#include "windows/taxonomy/modifytaxonwindow.h"
#include "windows/taxonomy/newgenuswindow.h"
#include "windows/taxonomy/newtaxonwindow.h"
#include "windows/taxonomy/renamewindow.h"
#include "windows/taxonomy/synonymwindow.h"

#include <QCheckBox>
#include <functional>

namespace windowtest {
namespace {

// Holds what both tests share: table rows with long names, written before the main window opens,
// and a walk over its pages. Text is measured on shown widgets only after the layouts have had
// time to settle, since a label's room is known only then.
class ClippingTest : public WindowTest {
protected:
    // The longest names of the shipped lists, in the boxes and lists that show them.
    void SetUp() override
    {
        // A window left by the base set-up is destroyed first, so the rows go in while no main
        // window is working on the tables.
        WindowTest::SetUp();
        window.reset();
        // Opens the table anew at each call. The handle is a temporary that ends with its
        // statement, so none is kept when open() runs below.
        const auto table = [this](const char* name) {
            return dbf::Table::open(QDir(folder.path()).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))));
        };
        // At 35 characters this state name is the long one that the boxes must show whole.
        table("stati")->append({{QStringLiteral("stato"), QStringLiteral("Georgia del Sud e Sandwich Australi")},
                                {QStringLiteral("ext_sigla"), QStringLiteral("SGS")}});
        // ITA is also the code the second test hands to the attachments window.
        table("stati")->append({{QStringLiteral("stato"), QStringLiteral("Italia")},
                                {QStringLiteral("ext_sigla"), QStringLiteral("ITA")}});
        table("comuni")->append({{QStringLiteral("citta"), QStringLiteral("CASTELNUOVO DI GARFAGNANA")},
                                 {QStringLiteral("prov"), QStringLiteral("LU")},
                                 {QStringLiteral("regione"), QStringLiteral("Toscana")}});
        // Has to come last: the new main window then finds the added rows already in the tables
        // when it starts.
        open();
    }

    // Scroll bars come and go as the layouts settle.
    static void settleLayouts()
    {
        // A scroll bar that appears narrows its view, which can ask for another layout, so one
        // pass may not be enough. Five waits of 5 ms keep the event loop running for about 25 ms
        // each time.
        for (int i = 0; i < 5; ++i)
            QTest::qWait(5);
    }

    // Each page of both page frames in turn, as the user shows them.
    void expectNothingClippedOnEveryPage(const char* mode)
    {
        // Disabled pages are skipped because a user cannot reach them. The numbers in a failure
        // are tab positions from 0, so a skipped page leaves a gap in them.
        for (int page = 0; page < pageframe1()->count(); ++page) {
            if (!pageframe1()->isTabEnabled(page))
                continue;
            // The outer page is shown before the side pages are asked whether they are enabled, so
            // the answer is the one that holds with this page in front.
            pageframe1()->setCurrentIndex(page);
            for (int side = 0; side < pageframe2()->count(); ++side) {
                if (!pageframe2()->isTabEnabled(side))
                    continue;
                pageframe2()->setCurrentIndex(side);
                settleLayouts();
                const std::vector<ClippedText> clipped = clippedTexts(window.get());
                // EXPECT rather than ASSERT, so that one run reports the clipped texts of every
                // page it visits instead of stopping at the first.
                EXPECT_TRUE(clipped.empty()) << mode << ", page " << page << ", side page " << side
                                             << describe(clipped);
            }
        }
    }
};

TEST_F(ClippingTest, TheMainWindowShowsEveryTextWholeAtItsSizeAndInTabletMode)
{
    // Measured widths depend on the fonts, so this stands before any window is touched.
    VARDELIO_NEEDS_DESKTOP_FONTS();
    selectRow(italianPage(), QStringLiteral("brevicollis")); // held: the specimen pages open
    expectNothingClippedOnEveryPage("default size");
    // Goes through the window's own check box, unlike the next test, which sets the mode directly.
    // The selected row stays as it was, so the same specimen pages are walked again.
    in<QCheckBox>(window.get(), "chkTablet")->setChecked(true);
    QCoreApplication::processEvents();
    expectNothingClippedOnEveryPage("tablet mode");
}

// Every other window, opened on its own at its default size, then in tablet mode.
TEST_F(ClippingTest, EveryWindowShowsEveryTextWholeAtItsSizeAndInTabletMode)
{
    VARDELIO_NEEDS_DESKTOP_FONTS();
    // The session belongs to the main window, and the factories below hold it by reference, so
    // that window must stay alive until the loop ends.
    model::ChecklistSession& session = window->session();
    selectRow(italianPage(), QStringLiteral("brevicollis"));
    // Read from the row just selected, so the selection must come first. The windows about a
    // single taxon all receive this key.
    const qint64 key = session.italian().list().key(session.italian().current());
    // Declared outside the factories because they capture it by reference and run only later, in
    // the loop.
    output::AttachmentStore store(folder.path());
    // Filled in by hand, so the error window can be opened without raising an error.
    platform::ErrorReport report;
    report.number = 1005;
    report.message = QStringLiteral("La tabella collez è danneggiata.");
    using Open = std::function<std::unique_ptr<QWidget>()>;
    using windows::ModifyTaxonWindow, windows::NewTaxonWindow, windows::NewGenusWindow, windows::RenameSpeciesWindow,
        windows::SynonymWindow;
    // Factories and not finished windows, so that each window is built afresh in each mode. A new
    // entry needs a name for the failure trace and a call that hands over ownership; the help
    // window comes from its own open() and is therefore wrapped in a unique_ptr.
    const std::pair<const char*, Open> windowsToOpen[] = {
        {"modiftaxon", [&] { return std::make_unique<ModifyTaxonWindow>(ModifyTaxonWindow::Kind::Italian, false, key,
                                                                        session, services); }},
        {"modifworldtaxon", [&] { return std::make_unique<ModifyTaxonWindow>(ModifyTaxonWindow::Kind::World, false,
                                                                             key, session, services); }},
        {"newtaxon2", [&] { return std::make_unique<NewTaxonWindow>(NewTaxonWindow::Kind::Italian, session, services); }},
        {"newworldtaxon", [&] { return std::make_unique<NewTaxonWindow>(NewTaxonWindow::Kind::World, session, services); }},
        {"newgen", [&] { return std::make_unique<NewGenusWindow>(NewGenusWindow::Target::World, session, services); }},
        {"cambiaNomeSpecie", [&] { return std::make_unique<RenameSpeciesWindow>(RenameSpeciesWindow::Kind::Italian, key,
                                                                                session, services); }},
        {"sinonimo", [&] { return std::make_unique<SynonymWindow>(SynonymWindow::Kind::Italian, key, session, services); }},
        {"checklist list", [&] { return std::make_unique<windows::ChecklistListWindow>(session, 0); }},
        {"collection list", [&] { return std::make_unique<windows::CollectionListWindow>(session); }},
        {"labels", [&] { return std::make_unique<windows::LabelWindow>(session, -1, true, services); }},
        {"export", [&] { return std::make_unique<windows::ExportWindow>(session.tables(), services); }},
        {"attachments", [&] { return std::make_unique<windows::AttachmentsWindow>(
                                  store, session.italian(), output::attachmentTaxonName(session.italian()),
                                  QStringLiteral("ITA"), services); }},
        {"restore", [&] { return std::make_unique<windows::RestoreWindow>(std::vector<model::backup::StoredSet>{}); }},
        {"duplicates", [&] { return std::make_unique<windows::DuplicateEliminationWindow>(
                                 session.tables().wcarabidae(), folder.file(QStringLiteral("TEMP")), services); }},
        {"note zoom", [&] { return std::make_unique<windows::NoteZoom>(session.italian(), key, services); }},
        {"coordinates", [&] { return std::make_unique<windows::CoordinateConverter>(); }},
        {"about", [&] { return std::make_unique<windows::AboutWindow>(session.tables().user()); }},
        {"contact", [&] { return std::make_unique<windows::ContactWindow>(); }},
        {"disclaimer", [&] { return std::make_unique<windows::DisclaimerWindow>(); }},
        {"user data", [&] { return std::make_unique<windows::UserDataWindow>(session.tables().user()); }},
        {"splash", [&] { return std::make_unique<windows::SplashWindow>(QStringLiteral("Mario Rossi"),
                                                                        QStringLiteral("Reggio nell'Emilia"), 60000); }},
        {"werrori", [&] { return std::make_unique<windows::WErrori>(report, services); }},
        {"keyboard", [&] { return std::make_unique<windows::OnScreenKeyboard>(); }},
        {"help", [&] { return std::unique_ptr<QWidget>(windows::HelpWindow::open(15)); }},
    };
    // The 24 entries are opened once per mode, 48 openings in all, first with tablet mode off and
    // then on.
    for (bool tablet : {false, true}) {
        // Set before the factories run, so the windows are already built in the mode under test
        // and do not have to change while open.
        support::TabletMode::instance().setOn(tablet);
        // Here open is the factory from the pair and hides the fixture's own open().
        for (const auto& [name, open] : windowsToOpen) {
            // Names the window in a failure, for example "labels in tablet mode".
            SCOPED_TRACE(std::string(name) + (tablet ? " in tablet mode" : ""));
            std::unique_ptr<QWidget> opened = open();
            // show() returns at once, so the loop can go on to measure without anyone closing the
            // window.
            opened->show();
            settleLayouts();
            const std::vector<ClippedText> clipped = clippedTexts(opened.get());
            EXPECT_TRUE(clipped.empty()) << describe(clipped);
            // The window is destroyed at the end of the round, so the next one is measured with no
            // earlier one still on screen.
            opened->hide();
        }
    }
    // The mode belongs to a single shared object that outlives this test; left on, it would carry
    // over to later tests in the same process.
    support::TabletMode::instance().setOn(false);
}

} // namespace
} // namespace windowtest
