// The real program, started as a process on generated application folders of
// 50,000, 500,000 and 1,000,000 world rows (beetles at large) and timed from
// outside through an X server of its own, as the user waits:
//   startup_real_*        a later start: exec to the main window painted, less
//                         the time the splash window stays up (splash_real_*)
//   startup_real_first_*  the first start of a new folder, which also makes
//                         the first periodic backup and writes the update notes
//   keystroke_first_*     the first letter typed in the world search box after
//                         the start, to the last paint of the grid it caused;
//                         keystroke_later_* the median of the letters after it
//   closing_real_*        the close box to the end of the process (the closing
//                         steps compact the tables)
//   memory_peak_*         the process's peak resident size over a later start,
//                         the keystrokes and the close, against its Data files
// Each figure is the median of several starts (the log keeps every run).
#include "appfolder.h"
#include "xwatch.h"

#include "data/generator/generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using bench::x::Clock;
using bench::x::Event;
using bench::x::msBetween;

constexpr int kItalianRows = 5000;
constexpr int kStartTimeoutMs = 120000;
// A window that paints nothing more for this long has finished what it was doing.
constexpr int kQuietMs = 400;

// Where the main window's controls lie, in its own coordinates (the layout of
// this build at its opening size, 1100 by 564 plus the menu bar).
const QPoint kMondoTab(92, 38);
const QPoint kWorldSearch(110, 252);
// The grid begins to the right of the side panel.
constexpr int kGridLeft = 250;

struct Runs {
    std::map<std::string, std::vector<double>> values;
    void add(const std::string& name, double value)
    {
        values[name].push_back(value);
        std::printf("  %s %.2f\n", name.c_str(), value);
        std::fflush(stdout);
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long long dataBytes(const QString& appDir)
{
    long long bytes = 0;
    for (const QFileInfo& file : QDir(appDir + QStringLiteral("/Data")).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

void copyExecutable(const QString& appDir)
{
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/Strimola");
    const QString target = appDir + QStringLiteral("/Strimola");
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy " + source.toStdString());
}

// One start of the program, seen from outside.
class Session {
public:
    Session(bench::x::Server& server, const QString& appDir)
        : watch_((server.ensureRunning(), server.display())), runtime_(),
          program_(appDir, server.display(), runtime_.path().toStdString())
    {
    }

    struct Start {
        double toMainMs = 0;    // exec to the main window's first paint
        double splashMs = 0;    // the splash window on the screen
        double beyondSplashMs() const { return toMainMs - splashMs; }
    };

    Start waitForMainWindow()
    {
        Start start;
        std::optional<Clock::time_point> splashShown, splashGone, mainShown;
        xcb_window_t splash = 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        while (!mainPainted_) {
            const std::optional<Event> event = watch_.next(deadline);
            if (!event)
                throw std::runtime_error("the main window did not appear in time");
            if (event->kind == Event::Mapped && watch_.isSplash(event->window)) {
                splash = event->window;
                splashShown = event->at;
            } else if (event->kind == Event::Unmapped && event->window == splash) {
                splashGone = event->at;
            } else if (event->kind == Event::Mapped && watch_.title(event->window).rfind("Vardelio (v.", 0) == 0
                       && !main_) {
                main_ = event->window;
                mainShown = event->at;
            } else if (event->kind == Event::Painted && event->window == main_ && mainShown) {
                mainPainted_ = event->at;
            }
        }
        if (!splashShown || !splashGone)
            throw std::runtime_error("the splash window was not seen");
        start.toMainMs = msBetween(program_.started(), *mainPainted_);
        start.splashMs = msBetween(*splashShown, *splashGone);
        return start;
    }

    // Waits until the main window has painted nothing for a while.
    void waitUntilQuiet()
    {
        const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        Clock::time_point last = Clock::now();
        while (Clock::now() < giveUp) {
            const std::optional<Event> event = watch_.next(last + std::chrono::milliseconds(kQuietMs));
            if (!event)
                return;
            if (event->kind == Event::Painted)
                last = event->at;
            else if (event->kind == Event::Mapped && event->window != main_)
                throw std::runtime_error("a window opened over the main window: " + watch_.title(event->window));
        }
        throw std::runtime_error("the main window never stopped painting");
    }

    QRect mainGeometry() { return watch_.geometry(main_); }

    void click(QPoint inWindow)
    {
        watch_.click(mainGeometry().topLeft() + inWindow);
        waitUntilQuiet();
    }

    // A key, to the last paint of the grid that follows it; nothing when the
    // grid did not repaint (the key did not reach the search box).
    std::optional<double> keystroke(uint32_t keysym)
    {
        const Clock::time_point pressed = Clock::now();
        watch_.key(keysym);
        std::optional<Clock::time_point> gridPainted;
        Clock::time_point last = pressed;
        for (;;) {
            const std::optional<Event> event = watch_.next(last + std::chrono::milliseconds(kQuietMs));
            if (!event)
                break;
            if (event->kind == Event::Painted && event->window == main_) {
                last = event->at;
                if (event->area.right() >= kGridLeft)
                    gridPainted = event->at;
            }
        }
        if (!gridPainted)
            return std::nullopt;
        return msBetween(pressed, *gridPainted);
    }

    long long peakSoFar() const { return program_.peakResident(); }

    // The close box, to the end of the process; with the peak of its whole life.
    std::pair<double, long long> close()
    {
        const Clock::time_point asked = Clock::now();
        watch_.askToClose(main_);
        const auto ended = program_.waitForEnd(kStartTimeoutMs);
        if (!ended)
            throw std::runtime_error("the program did not end after its close");
        return {msBetween(asked, ended->first), ended->second};
    }

    QImage picture() { return watch_.picture(main_); }

private:
    bench::x::Watch watch_;
    QTemporaryDir runtime_;
    bench::x::Program program_;
    xcb_window_t main_ = 0;
    std::optional<Clock::time_point> mainPainted_;
};

struct Scale {
    std::string label;
    int worldRows;
    int laterStarts;
    int firstStarts;
};

// A new application folder with the program in it, as a collector's before its first start.
void writeFolder(const QString& appDir, int worldRows)
{
    data::generator::generateAppFolder(appDir, bench::beetlesAtLarge(worldRows, kItalianRows));
    copyExecutable(appDir);
}

void measureScale(bench::x::Server& server, const Scale& scale, Runs& runs)
{
    QTemporaryDir work;
    const QString pristine = work.path() + QStringLiteral("/new");
    const QString used = work.path() + QStringLiteral("/used");
    writeFolder(pristine, scale.worldRows);
    const std::string& s = scale.label;

    for (int run = 0; run < scale.firstStarts; ++run) {
        bench::copyFolder(pristine, used);
        Session session(server, used);
        const Session::Start start = session.waitForMainWindow();
        runs.add("startup_real_first_" + s, start.beyondSplashMs());
        session.waitUntilQuiet();
        runs.add("closing_real_first_" + s, session.close().first);
    }
    // The folder of a first start stays: the later starts begin from it.
    if (scale.firstStarts == 0) {
        bench::copyFolder(pristine, used);
        Session session(server, used);
        session.waitForMainWindow();
        session.waitUntilQuiet();
        session.close();
    }
    for (int run = 0; run < scale.laterStarts; ++run) {
        Session session(server, used);
        const Session::Start start = session.waitForMainWindow();
        runs.add("startup_real_" + s, start.beyondSplashMs());
        runs.add("splash_real_" + s, start.splashMs);
        session.waitUntilQuiet();
        session.click(kMondoTab);
        session.click(kWorldSearch);
        const std::optional<double> first = session.keystroke('a');
        if (!first)
            throw std::runtime_error("the first letter typed in the world search box repainted no grid");
        runs.add("keystroke_first_" + s, *first);
        std::vector<double> later;
        for (int i = 0; i < 10; ++i) {
            const std::optional<double> key = session.keystroke(i % 2 == 0 ? 0xff08 : 'a');
            if (!key)
                throw std::runtime_error("a letter typed in the world search box repainted no grid");
            later.push_back(*key);
        }
        runs.add("keystroke_later_" + s, median(later));
        runs.add("memory_peak_before_closing_mb_" + s, double(session.peakSoFar()) / 1048576.0);
        const auto [closing, peak] = session.close();
        runs.add("closing_real_" + s, closing);
        const double files = double(dataBytes(used));
        runs.add("memory_peak_" + s, double(peak) / files);
        runs.values["memory_peak_mb_" + s].push_back(double(peak) / 1048576.0);
        runs.values["memory_files_mb_" + s].push_back(files / 1048576.0);
    }
}

void printResults(const Runs& runs, const std::vector<Scale>& scales)
{
    const auto line = [&](const std::string& name) {
        const auto found = runs.values.find(name);
        if (found != runs.values.end() && !found->second.empty())
            std::printf("%s ours_ms=%.2f\n", name.c_str(), median(found->second));
    };
    for (const Scale& scale : scales) {
        const std::string& s = scale.label;
        for (const char* figure : {"startup_real_", "startup_real_first_", "splash_real_", "keystroke_first_",
                                   "keystroke_later_", "closing_real_", "closing_real_first_"})
            line(figure + s);
        const auto peak = runs.values.find("memory_peak_mb_" + s);
        if (peak != runs.values.end())
            std::printf("memory_peak_%s rss_mb=%.2f file_mb=%.2f ratio=%.3f\n", s.c_str(), median(peak->second),
                        median(runs.values.at("memory_files_mb_" + s)), median(runs.values.at("memory_peak_" + s)));
    }
}

// --picture=FILE (--picture-world=FILE after a letter typed in the world
// search box): the main window of a small folder as the server shows it, to
// find where its controls lie.
int takePicture(bench::x::Server& server, const QString& file, bool world)
{
    QTemporaryDir work;
    const QString appDir = work.path() + QStringLiteral("/app");
    writeFolder(appDir, 2000);
    Session session(server, appDir);
    session.waitForMainWindow();
    session.waitUntilQuiet();
    if (world) {
        session.click(kMondoTab);
        session.click(kWorldSearch);
        session.keystroke('a');
    }
    const QRect geometry = session.mainGeometry();
    std::printf("main window %d,%d %dx%d\n", geometry.x(), geometry.y(), geometry.width(), geometry.height());
    const bool saved = session.picture().save(file);
    session.close();
    return saved ? 0 : 1;
}

// --start-and-close=APPDIR: one start of the program in a folder made before
// (its first start already made), to the main window painted, then its close:
// a whole command whose time and peak memory other tools can take.
int startAndClose(bench::x::Server& server, const QString& appDir)
{
    copyExecutable(appDir);
    Session session(server, appDir);
    const Session::Start start = session.waitForMainWindow();
    session.waitUntilQuiet();
    const auto [closing, peak] = session.close();
    std::printf("beyond the splash %.1f ms, closing %.1f ms, peak %.1f MB\n", start.beyondSplashMs(), closing,
                double(peak) / 1048576.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::x::Server server;
        for (int i = 1; i < argc; ++i) {
            if (qstrncmp(argv[i], "--picture=", 10) == 0)
                return takePicture(server, QString::fromLocal8Bit(argv[i] + 10), false);
            if (qstrncmp(argv[i], "--picture-world=", 16) == 0)
                return takePicture(server, QString::fromLocal8Bit(argv[i] + 16), true);
            if (qstrncmp(argv[i], "--start-and-close=", 18) == 0)
                return startAndClose(server, QString::fromLocal8Bit(argv[i] + 18));
        }
        std::vector<Scale> scales{{"50k", 50000, 5, 3}, {"500k", 500000, 5, 3}, {"1m", 1000000, 3, 2}};
        // --only=500k: one scale alone.
        for (int i = 1; i < argc; ++i)
            if (qstrncmp(argv[i], "--only=", 7) == 0)
                std::erase_if(scales, [only = std::string(argv[i] + 7)](const Scale& scale) { return scale.label != only; });
        Runs runs;
        for (const Scale& scale : scales) {
            std::printf("%s:\n", scale.label.c_str());
            measureScale(server, scale, runs);
        }
        printResults(runs, scales);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_real: %s\n", error.what());
    }
    return 1;
}
