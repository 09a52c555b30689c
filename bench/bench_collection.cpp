// The whole-collection page of the main window over 20,000 generated lots,
// offscreen: its first showing of the run (the lots of the order read and
// ordered by taxon, the registrations counted, the grid painted) and the
// taxon search list (the distinct taxa of the order, into the list shown).
#include "appfolder.h"
#include "common.h"

#include "windows/collection/collectionlotspage.h"
#include "windows/collection/lotgrid.h"
#include "windows/checklist/checklistwindow.h"
#include "platform/services/scriptedservices.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>

namespace {

constexpr int kLots = 20000;
const QString kCaption = QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) ");
constexpr int kCollectionPage = 3;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Setup {
    platform::ScriptedServices services;
    std::unique_ptr<platform::ScopedServices> installed;
    QTemporaryDir folder;
};
Setup* setup = nullptr;

std::unique_ptr<windows::ChecklistWindow> openWindow()
{
    auto window = std::make_unique<windows::ChecklistWindow>(setup->folder.path(), kCaption, setup->services);
    window->show();
    window->activate();
    QCoreApplication::processEvents();
    return window;
}

QTabWidget* pages(windows::ChecklistWindow& window)
{
    return window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"));
}

// The first showing happens once a run: every iteration opens a window of its own (untimed).
void firstShowing(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        auto window = openWindow();
        const auto start = Clock::now();
        pages(*window)->setCurrentIndex(kCollectionPage);
        window->collectionPage()->grid()->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        rows = window->collectionPage()->grid()->model()->rowCount();
        window.reset();
    }
    if (rows < kLots / 2)
        state.SkipWithError("the page did not show the lots");
    state.counters["rows"] = rows;
}

// "Cerca taxon" with the list to build again, as after an entry or a change of order.
void searchList(benchmark::State& state)
{
    auto window = openWindow();
    pages(*window)->setCurrentIndex(kCollectionPage);
    windows::CollectionLotsPage* page = window->collectionPage();
    auto* find = page->findChild<QPushButton*>(QStringLiteral("cmdCerca"));
    auto* list = page->findChild<QComboBox*>(QStringLiteral("Combo1"));
    int taxa = 0;
    for (auto _ : state) {
        page->setOrder(QStringLiteral("Coleoptera")); // untimed: the list goes stale
        const auto start = Clock::now();
        find->click();
        list->view()->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        taxa = list->count();
        list->hidePopup();
    }
    if (taxa == 0)
        state.SkipWithError("the search list is empty");
    state.counters["taxa"] = taxa;
}

void prepare()
{
    setup = new Setup;
    setup->services.setNow(QDateTime::currentDateTime());
    setup->installed = std::make_unique<platform::ScopedServices>(setup->services);
    const QString appDir = setup->folder.path();
    QDir(appDir).mkpath(QStringLiteral("Data"));
    data::generator::Options options = bench::beetlesAtLarge(5000, 5000);
    options.lots = kLots;
    data::generator::generate(QDir(appDir).filePath(QStringLiteral("Data")), options);
    for (const char* name : {"stati", "comuni", "province", "cattura", "user"})
        data::createTable(QString::fromLatin1(name),
                          QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
            ->close();
    data::handover::writeBackupDate(appDir, setup->services.today());
    // The map of Italy, as this build ships it.
    QDir(appDir).mkpath(QStringLiteral("images"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped/images/italy.svg"),
                QDir(appDir).filePath(QStringLiteral("images/italy.svg")));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepare();
        benchmark::RegisterBenchmark("collection_page_20k/ours", firstShowing)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("collection_search_20k/ours", searchList)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        collector.printLines();
        benchmark::Shutdown();
        delete setup;
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "bench_collection: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_collection: %s\n", error.what());
    }
    return 1;
}
