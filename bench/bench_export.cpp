// Export of a generated 50,000-row world checklist as an Excel 5.0 workbook and
// as comma-separated text, side by side with LibreOffice headless converting
// the same comma-separated text into a workbook.
#include "common.h"
#include "data/generator/generator.h"
#include "output/export/tableexport.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Generates one world table, then times our two exports of it and, where soffice is found,
// LibreOffice converting a comma-separated export made beforehand. The benchmarks share the open
// table and the temporary folder through setup, and each writes under its own name or directory
// there. The set-up must come before registration, because it decides whether there is a peer to
// register.
constexpr int kWorldRows = 50000;

// Members are destroyed in reverse order, so the table goes before the folder that holds its
// files; keep folder first.
struct Setup {
    QTemporaryDir folder;
    std::unique_ptr<dbf::Table> world;
    QString office; // soffice; empty when LibreOffice is not installed
    QString csvPath;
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

// LibreOffice turning our comma-separated export into a workbook.
void convertPeer(benchmark::State& state)
{
    // A directory of its own keeps the converted workbook apart from our exports.
    const QString outDir = setup->scratch("peer");
    QDir().mkpath(outDir);
    // The profile directory must be the one warmed in prepare(), or the timing would include
    // building it. It also keeps the run away from the user's own profile.
    const std::string command = bench::quoted(setup->office.toStdString()) + " -env:UserInstallation=file://"
                                + setup->scratch("profile").toStdString()
                                + " --headless --convert-to xls --outdir " + bench::quoted(outDir.toStdString())
                                + " " + bench::quoted(setup->csvPath.toStdString()) + " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("LibreOffice failed");
    // LibreOffice names its output after the input, so world_peer.csv becomes world_peer.xls.
    if (!QFile::exists(QDir(outDir).filePath(QStringLiteral("world_peer.xls"))))
        state.SkipWithError("LibreOffice wrote no workbook");
}

void prepare()
{
    setup = std::make_unique<Setup>();
    data::generator::Options options;
    options.worldRows = kWorldRows;
    options.seed = 2024;
    data::generator::generate(setup->folder.path(), options);
    setup->world = dbf::Table::open(setup->scratch("wcarabidae.dbf"), dbf::OpenMode::ReadOnly);
    // The name differs from the world.csv of the timed export, so the peer's input is not
    // rewritten by it.
    setup->csvPath = setup->scratch("world_peer.csv");
    output::exportTable(*setup->world, setup->csvPath, output::ExportFormat::Csv);
    // The search goes through PATH and gives an empty string when nothing is found.
    setup->office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!setup->office.isEmpty()) {
        // The first start of LibreOffice builds its profile: not part of what is timed.
        const std::string warm = bench::quoted(setup->office.toStdString()) + " -env:UserInstallation=file://"
                                 + setup->scratch("profile").toStdString() + " --headless --terminate_after_init"
                                 + " >/dev/null 2>&1";
        // The exit status is not looked at here; convertPeer checks that of its own runs.
        std::system(warm.c_str());
    }
}

void registerAll()
{
    // Real time is needed for the peer: its work happens in a child process, whose CPU time would
    // not show in ours. The benchmark is returned so that the caller can add the iterations.
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(3)
            ->ReportAggregatesOnly(true)->UseRealTime();
    };
    timed("export_xls_50k/ours", exportXlsOurs)->Iterations(2);
    timed("export_csv_50k/ours", exportCsvOurs)->Iterations(2);
    if (!setup->office.isEmpty()) {
        // Both peers run the same conversion from comma-separated text to a workbook, so the csv
        // figure too is set against the writing of an xls file.
        timed("export_xls_50k/peer", convertPeer)->Iterations(1);
        timed("export_csv_50k/peer", convertPeer)->Iterations(1);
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
