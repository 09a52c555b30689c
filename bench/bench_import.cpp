// "Importa dati di raccolta" over a CSV of 20,000 lots, offscreen: the file
// chosen until its preview is painted (read, mapped, every row checked against
// the checklist and the ISTAT lists), and "Importa" until the lots are in
// collez. The peer of the import appends the same rows to a table of the same
// layout in a plain loop, without checks or undo.
#include "appfolder.h"
#include "common.h"

#include "windows/checklist/checklistwindow.h"
#include "windows/import/importwindow.h"
#include "collection/import/importfile.h"
#include "collection/import/lotimport.h"
#include "model/session.h"
#include "data/rules.h"
#include "platform/services/scriptedservices.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <chrono>

namespace {

// Also the yardstick of the checks below: preview and importRows fail their benchmark when fewer
// than 18,000 of these 20,000 rows (kLots * 9 / 10) come through.
constexpr int kLots = 20000;
const QString kCaption = QStringLiteral("Vardelio (v.1.6.10 - Checklist italiana 12/2024) ");

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Members are destroyed from the last to the first: the window goes before the folder it was
// opened on, and the installed services go before the object they were built from. Keep the window
// last and the services first.
struct Setup {
    platform::ScriptedServices services;
    std::unique_ptr<platform::ScopedServices> installed;
    QTemporaryDir folder;
    QString csv;
    std::unique_ptr<windows::ChecklistWindow> window;
};
// Null until prepare() runs. A plain pointer, so that main decides when it ends, while the
// QApplication still exists.
Setup* setup = nullptr;

// Trimmed, so that a field holding only padding counts as empty in the tests of writeSheet.
QString text(const dbf::Table& table, int row, const char* field)
{
    return table.value(row, QString::fromLatin1(field)).toString().trimmed();
}

// Lots of the checklist's taxa in the ISTAT municipalities, as a collector's sheet has them.
void writeSheet(const QString& appDir, const QString& path)
{
    auto carabidae = dbf::Table::open(QDir(appDir).filePath(QStringLiteral("Data/carabidae.dbf")), dbf::OpenMode::Shared);
    auto comuni = dbf::Table::open(QDir(appDir).filePath(QStringLiteral("Data/comuni.dbf")), dbf::OpenMode::Shared);
    QStringList taxa;
    // Takes the first 3,000 usable names at most, passing over deleted rows and rows with no
    // species. At least one must remain, because the rows below pick theirs with i % taxa.size().
    for (int row = 0; row < carabidae->rowCount() && taxa.size() < 3000; ++row)
        if (!carabidae->isDeleted(row) && !text(*carabidae, row, "specie").isEmpty())
            taxa << data::collectionName(text(*carabidae, row, "genere"), text(*carabidae, row, "specie"),
                                         text(*carabidae, row, "subsp")).trimmed();
    QString sheet = QStringLiteral("scientificName;comune;provincia;località;latitudine;longitudine;data;ambiente;legit;n. es.\n");
    for (int i = 0; i < kLots; ++i) {
        // Strides through the municipalities instead of taking neighbours. 7919 is prime, so
        // unless the row count is a multiple of it, every row is used once before one comes again.
        // The largest product, 19,999 * 7919, is about 158 million and fits an int.
        const int town = (i * 7919) % comuni->rowCount();
        // Latitudes run from 40 to 46.99 with a decimal comma, longitudes from 9 to 13.99 with a
        // point, so both spellings are read; the comma needs no quoting as the separator is a
        // semicolon. Days stop at 28. Row 1234 gets 45,3400 and 11.3400, the date 1994-06-03 and 2
        // specimens.
        sheet += QStringLiteral("%1;%2;%3;presso il torrente %4;%5;%6;%7-06-%8;bosco;M. Rossi;%9\n")
                     .arg(taxa[i % taxa.size()], text(*comuni, town, "citta"), text(*comuni, town, "prov"))
                     .arg(i)
                     .arg(QString::number(40 + (i % 700) / 100.0, 'f', 4).replace(u'.', u','))
                     .arg(QString::number(9 + (i % 500) / 100.0, 'f', 4))
                     .arg(1990 + i % 30)
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 9);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sheet.toUtf8()) < 0)
        throw std::runtime_error("the sheet could not be written");
}

// Each iteration opens an import window of its own, so no preview is left over from the one
// before; opening it is not timed.
void preview(benchmark::State& state)
{
    int rows = 0, ready = 0;
    for (auto _ : state) {
        windows::ImportWindow importing(setup->window->session(), setup->services, setup->window.get());
        importing.show();
        // Deals with the events of the showing before the clock starts, so that they are not
        // charged to the load.
        QCoreApplication::processEvents();
        auto* grid = importing.findChild<QTableView*>(QStringLiteral("grdAnteprima"));
        const auto start = Clock::now();
        importing.load(setup->csv);
        // repaint() paints before it returns. update() would only post the painting, and it would
        // fall outside the time taken.
        grid->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        rows = grid->model()->rowCount();
        ready = 0;
        // Column 1 holds the state of the row as text; whatever is not refused counts as ready.
        for (int r = 0; r < rows; ++r)
            ready += grid->model()->index(r, 1).data().toString() != QLatin1String("rifiutata") ? 1 : 0;
    }
    if (rows != kLots || ready < kLots * 9 / 10)
        state.SkipWithError("the preview did not hold the lots ready");
    state.counters["rows"] = rows;
    state.counters["ready"] = ready;
}

// Times the click alone: the window, the load and the preview come before the clock starts. The
// lots are counted as the difference in collez before and after, so the undo has to come after the
// second count.
void importRows(benchmark::State& state)
{
    dbf::Table& collez = setup->window->session().tables().collez();
    int imported = 0;
    for (auto _ : state) {
        windows::ImportWindow importing(setup->window->session(), setup->services, setup->window.get());
        importing.show();
        importing.load(setup->csv);
        QCoreApplication::processEvents();
        const int before = int(collez.select({}).size());
        // Set before the click, because click() runs its handlers before it returns and nothing
        // could answer a question in between.
        setup->services.answerNextMessage(platform::Answer::Ok);
        const auto start = Clock::now();
        importing.findChild<QPushButton*>(QStringLiteral("cmdImporta"))->click();
        state.SetIterationTime(secondsSince(start));
        imported = int(collez.select({}).size()) - before;
        setup->window->session().edits().undo(); // untimed: the next run starts from the same lots
    }
    if (imported < kLots * 9 / 10)
        state.SkipWithError("the lots were not imported");
    state.counters["lots"] = imported;
}

// The same rows appended one by one to a table of collez's layout.
void importPeer(benchmark::State& state)
{
    // The rows as the preview makes them.
    const collection::ImportSources sources =
        collection::importSources(setup->window->session().tables(), QStringLiteral("Coleoptera"));
    // Reading and checking happen once, ahead of the loop, so the peer's time holds only the
    // appends and the flush.
    const collection::ImportSheet sheet = collection::readImportFile(setup->csv);
    const auto rows = collection::checkSheet(sheet, collection::automaticMapping(sheet.headers), sources);
    int appended = 0;
    int run = 0;
    for (auto _ : state) {
        const QString path = setup->folder.filePath(QStringLiteral("peer%1.dbf").arg(run++));
        auto table = data::createTable(QStringLiteral("collez"), path);
        const auto start = Clock::now();
        for (const collection::PreviewRow& row : rows)
            if (row.state != collection::RowState::Refused)
                table->append(row.values);
        // Inside the timing, so that the peer's figure includes handing its rows over to the file.
        table->flush();
        state.SetIterationTime(secondsSince(start));
        appended = table->rowCount();
        table->close();
        // run starts at 0 again in each repetition, so the name peer0.dbf comes back and the old
        // file must be gone by then.
        QFile::remove(path);
    }
    state.counters["lots"] = appended;
}

// The order matters: the clock is set before today() is asked for, the tables are in place before
// writeSheet reads two of them, and the window opens last, on a complete folder.
void prepare()
{
    setup = new Setup;
    setup->services.setNow(QDateTime::currentDateTime());
    setup->installed = std::make_unique<platform::ScopedServices>(setup->services);
    const QString appDir = setup->folder.path();
    QDir(appDir).mkpath(QStringLiteral("Data"));
    data::generator::Options options = bench::beetlesAtLarge(5000, 5000);
    // No generated lots: collez is created empty further down, and the lots come from the sheet.
    options.lots = 0;
    data::generator::generate(QDir(appDir).filePath(QStringLiteral("Data")), options);
    // The look-up tables and lists this build ships.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped/Data"));
    // The real municipalities are needed here, since the sheet takes its towns from comuni and the
    // preview checks them. A failed copy ends the set-up at once.
    for (const char* name : {"stati.dbf", "comuni.dbf", "province.dbf", "province_nomi.txt", "stati_iso2.txt"})
        if (!QFile::copy(shipped.filePath(QString::fromLatin1(name)),
                         QDir(appDir).filePath(QStringLiteral("Data/%1").arg(QLatin1String(name)))))
            throw std::runtime_error(std::string("missing shipped file ") + name);
    for (const char* name : {"collez", "cattura", "user"})
        data::createTable(QString::fromLatin1(name),
                          QDir(appDir).filePath(QStringLiteral("Data/%1.dbf").arg(QLatin1String(name))))
            ->close();
    data::handover::writeBackupDate(appDir, setup->services.today());
    QDir(appDir).mkpath(QStringLiteral("images"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../shipped/images/italy.svg"),
                QDir(appDir).filePath(QStringLiteral("images/italy.svg")));
    setup->csv = QDir(appDir).filePath(QStringLiteral("lotti.csv"));
    writeSheet(appDir, setup->csv);
    setup->window = std::make_unique<windows::ChecklistWindow>(appDir, kCaption, setup->services);
    setup->window->show();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = bench::runBenchmarks(argc, argv, [](bench::MedianCollector&) {
        prepare();
        // One iteration per repetition, with the time that the function itself sets; the spread
        // comes from the five repetitions.
        benchmark::RegisterBenchmark("import_csv_20k_preview/ours", preview)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("import_csv_20k_import/ours", importRows)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("import_csv_20k_import/peer", importPeer)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);
        return [] {};
    });
    // Widgets have to go before the QApplication, which ends with main. The test covers a run in
    // which prepare() was not reached; deleting a null pointer does nothing.
    if (setup)
        setup->window.reset();
    delete setup;
    return result;
}
