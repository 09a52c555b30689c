// The main window on a generated world checklist of 50,000 rows and an
// Italian one of 5,000, offscreen: a keystroke in the world search box end
// to end (rebuild, grid reset, paint of the visible rows) and the start of
// the window (load with no backup due, lists and orderings, first activation).
#include "appfolder.h"
#include "common.h"

#include "model/session.h"
#include "browser/window/checklistgrid.h"
#include "browser/window/checklistwindow.h"
#include "data/generator/generator.h"
#include "data/handover.h"
#include "data/layouts.h"
#include "platform/services/scriptedservices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

namespace {

constexpr int kWorldRows = 50000;
constexpr int kItalianRows = 5000;
const QString kCaption = QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) ");

struct Setup {
    QTemporaryDir folder;
    platform::ScriptedServices services;
    std::unique_ptr<platform::ScopedServices> installed;
    std::unique_ptr<browser::ChecklistWindow> window;
};
Setup* setup = nullptr;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<browser::ChecklistWindow> openWindow()
{
    auto window = std::make_unique<browser::ChecklistWindow>(setup->folder.path(), kCaption, setup->services);
    window->show();
    window->activate();
    return window;
}

QWidget* worldPage(browser::ChecklistWindow& window)
{
    return window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->widget(1);
}

browser::ChecklistGrid* worldGrid(browser::ChecklistWindow& window)
{
    return worldPage(window)->findChild<browser::ChecklistGrid*>(QStringLiteral("Grid1"));
}

QLineEdit* worldSearch(browser::ChecklistWindow& window)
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

// One keystroke, alternately a letter that narrows the list and the
// backspace that widens it again; timed up to the painted grid.
void keystroke(benchmark::State& state)
{
    browser::ChecklistWindow& window = *setup->window;
    window.findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->setCurrentIndex(1);
    QLineEdit* search = worldSearch(window);
    browser::ChecklistGrid* grid = worldGrid(window);
    search->setFocus();
    QCoreApplication::processEvents();
    bool narrow = true;
    int rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (narrow)
            press(search, Qt::Key_A, QStringLiteral("a"));
        else
            press(search, Qt::Key_Backspace, QString());
        grid->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        rows = grid->model()->rowCount();
        narrow = !narrow;
    }
    state.counters["rows"] = rows;
}

void startup(benchmark::State& state)
{
    setup->window.reset();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = openWindow();
        worldGrid(*window)->viewport()->repaint();
        window->findChild<QTabWidget*>(QStringLiteral("Pageframe1"))->widget(0)->repaint();
        state.SetIterationTime(secondsSince(start));
        window.reset(); // the closing steps, untimed
    }
    setup->window = openWindow();
}

void prepare()
{
    setup = new Setup;
    setup->services.setNow(QDateTime::currentDateTime());
    setup->installed = std::make_unique<platform::ScopedServices>(setup->services);
    const QString appDir = setup->folder.path();
    bench::writeGeneratedAppFolder(appDir, kWorldRows, kItalianRows, setup->services.today());
    // The map of Italy, as this build ships it.
    QDir(appDir).mkpath(QStringLiteral("images"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped/images/italy.svg"),
                QDir(appDir).filePath(QStringLiteral("images/italy.svg")));
    setup->window = openWindow();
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
    browser::ChecklistWindow window(folder.path(), kCaption, services);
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
    browser::ChecklistGrid* italian = pages->widget(0)->findChild<browser::ChecklistGrid*>(QStringLiteral("Grid1"));
    italian->setFocus();
    italian->setCurrentIndex(italian->model()->index(std::min(3, italian->model()->rowCount() - 1), 3));
    settle();
    const bool italia = window.grab().save(QDir(outDir).filePath(QStringLiteral("checklist_italia.png")));
    pages->setCurrentIndex(1);
    browser::ChecklistGrid* world = worldGrid(window);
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
    benchmark::Initialize(&argc, argv);
    try {
        prepare();
        benchmark::RegisterBenchmark("keystroke_world_50k/ours", keystroke)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("startup_main_window/ours", startup)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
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
