// Export of a generated 50,000-row world checklist as an Excel 5.0 workbook and
// as comma-separated text, side by side with LibreOffice headless converting
// the same comma-separated text into a workbook, less the time LibreOffice
// takes to start, convert a one-row file and end (timed beside it each time);
// ours also on one thread.
#include "common.h"
#include "data/generator/generator.h"
#include "output/export/tableexport.h"
#include "platform/dbf/table.h"
#include "platform/parallel.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// Generates one world table, then times our two exports of it and, where soffice is found,
// LibreOffice converting a comma-separated export made beforehand. The benchmarks share the open
// table and the temporary folder through setup, and each writes under its own name or directory
// there. The set-up must come before registration, because it decides whether there is a peer to
// register.
constexpr int kWorldRows = 50000;

struct Setup {
    QTemporaryDir folder;
    std::unique_ptr<dbf::Table> world;
    QString office; // soffice; empty when LibreOffice is not installed
    QString csvPath;
    QString oneRowCsvPath; // the same file cut after its first row
    QString scratch(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};
std::unique_ptr<Setup> setup;

void exportOurs(benchmark::State& state, output::ExportFormat format, const char* name)
{
    const QString path = setup->scratch(name);
    for (auto _ : state)
        output::exportTable(*setup->world, path, format);
    // The size is also 0 when the file does not exist, so this catches both cases. It is read
    // once, after the last export.
    if (QFileInfo(path).size() == 0)
        state.SkipWithError("nothing was written");
}

void exportXlsOurs(benchmark::State& state) { exportOurs(state, output::ExportFormat::Xls, "world.xls"); }
void exportCsvOurs(benchmark::State& state) { exportOurs(state, output::ExportFormat::Csv, "world.csv"); }

double secondsToConvert(const QString& csvPath)
{
    const QString outDir = setup->scratch("peer");
    QDir().mkpath(outDir);
    const std::string command = bench::quoted(setup->office.toStdString()) + " -env:UserInstallation=file://"
                                + setup->scratch("profile").toStdString()
                                + " --headless --convert-to xls --outdir " + bench::quoted(outDir.toStdString())
                                + " " + bench::quoted(csvPath.toStdString()) + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// LibreOffice turning our comma-separated export into a workbook, its own
// start and end taken off: the same conversion of a one-row file.
void convertPeer(benchmark::State& state)
{
    for (auto _ : state) {
        const double whole = secondsToConvert(setup->csvPath);
        const double startAndEnd = secondsToConvert(setup->oneRowCsvPath);
        if (whole < 0 || startAndEnd < 0) {
            state.SkipWithError("LibreOffice failed");
            return;
        }
        state.SetIterationTime(std::max(whole - startAndEnd, 1e-6));
    }
    if (!QFile::exists(QDir(setup->scratch("peer")).filePath(QStringLiteral("world_peer.xls"))))
        state.SkipWithError("LibreOffice wrote no workbook");
}

template <void (*Ours)(benchmark::State&)>
void onOneThread(benchmark::State& state)
{
    const platform::ScopedOneThread one;
    Ours(state);
}

void prepare()
{
    setup = std::make_unique<Setup>();
    data::generator::Options options;
    options.worldRows = kWorldRows;
    options.seed = 2024;
    data::generator::generate(setup->folder.path(), options);
    setup->world = dbf::Table::open(setup->scratch("wcarabidae.dbf"), dbf::OpenMode::ReadOnly);
    setup->csvPath = setup->scratch("world_peer.csv");
    output::exportTable(*setup->world, setup->csvPath, output::ExportFormat::Csv);
    {
        QFile whole(setup->csvPath);
        QFile oneRow(setup->oneRowCsvPath = setup->scratch("one_row.csv"));
        if (!whole.open(QIODevice::ReadOnly) || !oneRow.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the one-row file");
        oneRow.write(whole.readLine());
        oneRow.write(whole.readLine());
    }
    setup->office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!setup->office.isEmpty()) {
        // The first start of LibreOffice builds its profile: not part of what is timed.
        const std::string warm = bench::quoted(setup->office.toStdString()) + " -env:UserInstallation=file://"
                                 + setup->scratch("profile").toStdString() + " --headless --terminate_after_init"
                                 + " >/dev/null 2>&1";
        std::system(warm.c_str());
    }
}

void registerAll()
{
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(3)
            ->ReportAggregatesOnly(true);
    };
    timed("export_xls_50k/ours", exportXlsOurs)->Iterations(2)->UseRealTime();
    timed("export_csv_50k/ours", exportCsvOurs)->Iterations(2)->UseRealTime();
    timed("export_xls_50k_1t/ours", onOneThread<exportXlsOurs>)->Iterations(2)->UseRealTime();
    timed("export_csv_50k_1t/ours", onOneThread<exportCsvOurs>)->Iterations(2)->UseRealTime();
    if (!setup->office.isEmpty()) {
        timed("export_xls_50k/peer", convertPeer)->Iterations(1)->UseManualTime();
        timed("export_csv_50k/peer", convertPeer)->Iterations(1)->UseManualTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector&) {
        prepare();
        registerAll();
        // Nothing is released here; setup lives until the static objects are destroyed at exit.
        return [] {};
    });
}
