// The main window on generated world checklists of 50,000 and 500,000 rows
// (beetles at large) and an Italian one of 5,000, offscreen: a keystroke in
// the world search box end to end (rebuild, grid reset, paint of the visible
// rows), the letter that narrows the list and the backspace that widens it
// again timed apart; and the start of the window (load with no backup due,
// lists and orderings, first activation).
#include "appfolder.h"
#include "common.h"

#include "model/session.h"
#include "windows/checklist/checklistgrid.h"
#include "windows/checklist/checklistwindow.h"
#include "data/generator/generator.h"
#include "data/handover.h"
#include "data/layouts.h"
#include "platform/services/scriptedservices.h"
#include "support/web/websettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstring>

namespace {

constexpr int kItalianRows = 5000;
const QString kCaption = QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) ");

// One size of world checklist, with its open window.
struct Scale {
    std::string label;
    QTemporaryDir folder;
    std::unique_ptr<windows::ChecklistWindow> window;
};

struct Setup {
    platform::ScriptedServices services;
    std::unique_ptr<platform::ScopedServices> installed;
    std::vector<std::unique_ptr<Scale>> scales;
};
Setup* setup = nullptr;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The update check at the first activation waits for the network; these
// figures are the program's own, so the system is scripted as offline.
support::web::WebSettings offline()
{
    support::web::WebSettings settings = support::web::WebSettings::built();
    settings.connectedState = [] { return std::optional<bool>(false); };
    return settings;
}

std::unique_ptr<windows::ChecklistWindow> openWindow(const Scale& scale)
{
    const support::web::ScopedWebSettings web(offline());
    auto window = std::make_unique<windows::ChecklistWindow>(scale.folder.path(), kCaption, setup->services);
    window->show();
    window->activate();
    return window;
}

QWidget* worldPage(windows::ChecklistWindow& window)
{
    return window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->widget(1);
}

windows::ChecklistGrid* worldGrid(windows::ChecklistWindow& window)
{
    return worldPage(window)->findChild<windows::ChecklistGrid*>(QStringLiteral("Grid1"));
}

QLineEdit* worldSearch(windows::ChecklistWindow& window)
{
    QWidget* panel = window.findChild<QTabWidget*>(QStringLiteral("Pageframe2"))->widget(1);
    return panel->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// One keystroke and its undoing: the letter that narrows the list and the
// backspace that widens it again; only the one asked for is timed, up to the
// painted grid.
void keystroke(benchmark::State& state, Scale* scale, bool timeNarrowing)
{
    windows::ChecklistWindow& window = *scale->window;
    window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->setCurrentIndex(1);
    QLineEdit* search = worldSearch(window);
    windows::ChecklistGrid* grid = worldGrid(window);
    search->setFocus();
    QCoreApplication::processEvents();
    int narrowed = 0, widened = 0;
    const auto stroke = [&](bool narrow, bool timed) {
        const auto start = Clock::now();
        if (narrow)
            press(search, Qt::Key_A, QStringLiteral("a"));
        else
            press(search, Qt::Key_Backspace, QString());
        grid->viewport()->repaint();
        if (timed)
            state.SetIterationTime(secondsSince(start));
        (narrow ? narrowed : widened) = grid->model()->rowCount();
    };
    for (auto _ : state) {
        stroke(true, timeNarrowing);
        stroke(false, !timeNarrowing);
    }
    if (narrowed == 0 || narrowed >= widened)
        state.SkipWithError("the letter did not narrow the list");
    state.counters["rows"] = timeNarrowing ? narrowed : widened;
}

void startup(benchmark::State& state, Scale* scale)
{
    scale->window.reset();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = openWindow(*scale);
        worldGrid(*window)->viewport()->repaint();
        window->findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->widget(0)->repaint();
        state.SetIterationTime(secondsSince(start));
        window.reset(); // the closing steps, untimed
    }
    scale->window = openWindow(*scale);
}

// ---- resident size of the application, in a fresh process ----

constexpr char kMeasureWindow[] = "--measure-window-memory";

// The child side: the main window opened over the folder; prints the
// process's whole resident size and its data files' size, in bytes.
int measureWindowChild(const QString& original)
{
    // A copy: the closing steps at the end must not change the folder the benchmarks use.
    QTemporaryDir copy;
    const QString appDir = copy.path() + QStringLiteral("/app");
    bench::copyFolder(original, appDir);
    platform::ScriptedServices services;
    services.setNow(QDateTime::currentDateTime());
    platform::ScopedServices installed(services);
    const support::web::ScopedWebSettings web(offline());
    windows::ChecklistWindow window(appDir, kCaption, services);
    window.show();
    window.activate();
    worldGrid(window)->viewport()->repaint();
    QCoreApplication::processEvents();
    long long files = 0;
    for (const QFileInfo& file : QDir(appDir + QStringLiteral("/Data")).entryInfoList(QDir::Files))
        files += file.size();
    std::printf("%lld %lld\n", bench::residentBytes(), files);
    return 0;
}

std::vector<std::string> memoryLines;

std::string windowMemoryLine(const Scale& scale)
{
    const auto output = bench::runSelf(std::string(kMeasureWindow) + " " + bench::quoted(scale.folder.path().toStdString()));
    long long resident = 0, files = 0;
    if (!output || std::sscanf(output->c_str(), "%lld %lld", &resident, &files) != 2 || files == 0)
        throw std::runtime_error("the window memory measurement failed at " + scale.label);
    char line[200];
    std::snprintf(line, sizeof line, "memory_app_%s rss_mb=%.2f file_mb=%.2f ratio=%.3f", scale.label.c_str(),
                  resident / 1048576.0, files / 1048576.0, double(resident) / double(files));
    return line;
}

std::unique_ptr<Scale> makeScale(const char* label, int worldRows)
{
    auto scale = std::make_unique<Scale>();
    scale->label = label;
    const QString appDir = scale->folder.path();
    bench::writeGeneratedAppFolder(appDir, worldRows, kItalianRows, setup->services.today());
    // The map of Italy, as this build ships it.
    QDir(appDir).mkpath(QStringLiteral("images"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped/images/italy.svg"),
                QDir(appDir).filePath(QStringLiteral("images/italy.svg")));
    // Measured before this process holds the tables open.
    memoryLines.push_back(windowMemoryLine(*scale));
    scale->window = openWindow(*scale);
    return scale;
}

void prepare()
{
    setup = new Setup;
    setup->services.setNow(QDateTime::currentDateTime());
    setup->installed = std::make_unique<platform::ScopedServices>(setup->services);
    setup->scales.push_back(makeScale("50k", 50000));
    setup->scales.push_back(makeScale("500k", 500000));
}

void registerAll()
{
    for (const auto& owned : setup->scales) {
        Scale* scale = owned.get();
        for (const bool narrowing : {true, false})
            benchmark::RegisterBenchmark(("keystroke_world_" + scale->label + (narrowing ? "_narrow" : "_widen") + "/ours").c_str(),
                                         keystroke, scale, narrowing)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5)
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("startup_main_window_" + scale->label + "/ours").c_str(), startup, scale)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

// --screenshots=DIR: pictures of the Italian and the world page on the demo
// data of this build (a copy of the set it ships), for the docs.
int takeScreenshots(const QString& outDir)
{
    QTemporaryDir folder;
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped");
    for (const char* sub : {"Data", "images"}) {
        QDir(folder.path()).mkpath(QString::fromLatin1(sub));
        const QDir from(source + QLatin1Char('/') + QLatin1String(sub));
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), QDir(folder.path()).filePath(QLatin1String(sub) + QLatin1Char('/') + name));
    }
    platform::ScriptedServices services;
    services.setNow(QDateTime::currentDateTime());
    platform::ScopedServices installed(services);
    data::handover::writeBackupDate(folder.path(), services.today());
    windows::ChecklistWindow window(folder.path(), kCaption, services);
    window.show();
    window.activateWindow();
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    };
    settle();
    window.activate();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"));
    // A row with a recorded distribution, so that the map shows something.
    windows::ChecklistGrid* italian = pages->widget(0)->findChild<windows::ChecklistGrid*>(QStringLiteral("Grid1"));
    italian->setFocus();
    italian->setCurrentIndex(italian->model()->index(std::min(3, italian->model()->rowCount() - 1), 3));
    settle();
    const bool italia = window.grab().save(QDir(outDir).filePath(QStringLiteral("checklist_italia.png")));
    pages->setCurrentIndex(1);
    windows::ChecklistGrid* world = worldGrid(window);
    world->setFocus();
    world->setCurrentIndex(world->model()->index(std::min(3, world->model()->rowCount() - 1), 3));
    settle();
    const bool mondo = window.grab().save(QDir(outDir).filePath(QStringLiteral("checklist_mondo.png")));
    return italia && mondo ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QString screenshots;
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--screenshots=", 14) == 0)
            screenshots = QString::fromLocal8Bit(argv[i] + 14);
    if (screenshots.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!screenshots.isEmpty())
        return takeScreenshots(screenshots);
    if (argc == 3 && std::strcmp(argv[1], kMeasureWindow) == 0)
        return measureWindowChild(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    try {
        prepare();
        registerAll();
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        for (const std::string& line : memoryLines)
            collector.addLine(line);
        collector.printLines();
        benchmark::Shutdown();
        delete setup;
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "bench_window: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_window: %s\n", error.what());
    }
    return 1;
}
