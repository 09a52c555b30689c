// The duplicate elimination of the world list on a generated table of 50,000
// rows: 2,500 species-only rows beside their nominotypical subspecies and 200
// exact repeats, the rest single taxa. Each run works a fresh copy of the table.
// Then the data update that every start runs on the cleared list once it has
// been applied: the cost it adds to a start.
#include "common.h"

#include "data/dedup/duplicateelimination.h"
#include "data/layouts.h"
#include "data/update/dataupdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace {

// Times the duplicate elimination and the data update, both on copies of one source table that is
// built once in a temporary folder. The rows follow from running numbers, so the counts the
// elimination must report are known beforehand and each of its runs is checked against them. The
// elimination replaces the table it is given, so it is handed a copy and the source stays as
// built. The set-up must come before the benchmarks run, as both find their files through the
// shared setup.
constexpr int kRows = 50000;
constexpr int kSpeciesOnly = 2500;
constexpr int kRepeats = 200;

struct Setup {
    QTemporaryDir dir;
    QString source;
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
};
std::unique_ptr<Setup> setup;

// The trim drops the blank left by an empty subspecies: species 3 gives "species3 Dejean, 1826",
// and with its own name as subspecies "species3 species3 Dejean, 1826". A held row also gets a
// place in posiz, the others an empty one.
dbf::RowValues taxon(int genus, int species, const QString& subspecies, bool held)
{
    const QString genusName = QStringLiteral("Genus%1").arg(genus);
    const QString speciesName = QStringLiteral("species%1").arg(species);
    return {{QStringLiteral("famiglia"), QStringLiteral("Carabidae")},
            {QStringLiteral("genere"), genusName},
            {QStringLiteral("specie"), speciesName},
            {QStringLiteral("subsp"), subspecies},
            {QStringLiteral("autore"), QStringLiteral("Dejean, 1826")},
            {QStringLiteral("taxa"), genusName},
            {QStringLiteral("taxon"), (speciesName + u' ' + subspecies).trimmed() + QStringLiteral(" Dejean, 1826")},
            {QStringLiteral("in_coll"), held},
            {QStringLiteral("posiz"), held ? QStringLiteral("A1") : QString()}};
}

void prepare()
{
    setup = std::make_unique<Setup>();
    QDir(setup->dir.path()).mkpath(QStringLiteral("TEMP"));
    setup->source = setup->path("source.dbf");
    auto table = data::createTable(QStringLiteral("wcarabidae"), setup->source);
    // One row without values comes first and counts towards kRows.
    table->append();
    int species = 0;
    for (; species < kSpeciesOnly; ++species) {
        const QString name = QStringLiteral("species%1").arg(species);
        // Twenty species share a genus, so species 45 falls in Genus2. Of each pair just the
        // species-only row can be held, when its number divides by 7.
        table->append(taxon(species / 20, species, QString(), species % 7 == 0));
        table->append(taxon(species / 20, species, name, false));
    }
    // The table has 5,001 rows here, so 50,000 - 5,001 - 200 leaves 44,799 singles.
    const int singles = kRows - table->rowCount() - kRepeats;
    // The species number runs on from 2,500, so a single without a subspecies (every third) has no
    // partner that would make it a species-only duplicate.
    for (int n = 0; n < singles; ++n, ++species)
        table->append(taxon(species / 20, species, n % 3 ? QStringLiteral("ssp%1").arg(n) : QString(), n % 11 == 0));
    for (int n = 0; n < kRepeats; ++n) {
        // A repeat rebuilds a single from its number: n = 2 gives species 2,574 and n0 = 74, hence
        // ssp74, as in the loop above. The naming rule must stay the same in both loops. The
        // highest, 2,500 + 199 * 37 = 9,863, lies well within the singles. Repeats are not held,
        // even where the single is.
        const int repeated = kSpeciesOnly + n * 37;
        const int n0 = repeated - kSpeciesOnly;
        table->append(taxon(repeated / 20, repeated, n0 % 3 ? QStringLiteral("ssp%1").arg(n0) : QString(), false));
    }
    if (table->rowCount() != kRows)
        throw std::runtime_error("the generated table has the wrong number of rows");
}

void dedupOurs(benchmark::State& state)
{
    // Just the work passed in is timed; removing, copying, opening and checking stay outside.
    const auto timed = [&state](auto work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    const QString path = setup->path("wcarabidae.dbf");
    for (auto _ : state) {
        // QFile::copy does not overwrite, so the files of the previous run must go first.
        dbf::removeTableFiles(path);
        QFile::copy(setup->source, path);
        // The .fpt file goes with the table; chopped(4) takes off ".dbf".
        QFile::copy(setup->source.chopped(4) + QStringLiteral(".fpt"), path.chopped(4) + QStringLiteral(".fpt"));
        auto table = dbf::Table::open(path, dbf::OpenMode::Exclusive);
        data::dedup::Result result;
        timed([&] { result = data::dedup::eliminate(*table, setup->path("TEMP")); });
        if (result.firstCount != kSpeciesOnly || result.secondCount != kRepeats)
            state.SkipWithError("the elimination deleted the wrong rows");
        // 50,000 - 2,500 - 200 leaves 47,300 rows, read through the same table object after the
        // replacement.
        if (table->rowCount() != kRows - kSpeciesOnly - kRepeats || !data::dedup::done(*table))
            state.SkipWithError("the table was not replaced by its cleared copy");
        table->close();
    }
    dbf::removeTableFiles(path);
}

// An application folder whose world list has been cleared and brought up to date once.
void updateAtStart(benchmark::State& state)
{
    // The library may call this function several times, so each call builds the folder's tables
    // anew.
    const QString app = setup->path("app");
    QDir(app).mkpath(QStringLiteral("Data"));
    const QString world = app + QStringLiteral("/Data/wcarabidae.dbf");
    dbf::removeTableFiles(world);
    QFile::copy(setup->source, world);
    QFile::copy(setup->source.chopped(4) + QStringLiteral(".fpt"), world.chopped(4) + QStringLiteral(".fpt"));
    {
        auto table = dbf::Table::open(world, dbf::OpenMode::Exclusive);
        QDir(app).mkpath(QStringLiteral("TEMP"));
        data::dedup::eliminate(*table, app + QStringLiteral("/TEMP"));
    }
    dbf::removeTableFiles(app + QStringLiteral("/Data/carabidae.dbf"));
    data::createTable(QStringLiteral("carabidae"), app + QStringLiteral("/Data/carabidae.dbf"))
        ->append({{QStringLiteral("ordine"), QStringLiteral("Coleoptera")}});
    const QDate today(2026, 3, 14);
    // This first run is untimed and does the updating; the loop then measures what is left to do
    // on later starts of the same day.
    data::DataUpdate(app, today).run();
    for (auto _ : state)
        data::DataUpdate(app, today).run();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector&) {
        prepare();
        benchmark::RegisterBenchmark("dedup_world_50k/ours", dedupOurs)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("update_at_start_world_50k/ours", updateAtStart)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        // Dropping setup also removes the temporary folder.
        return [] { setup.reset(); };
    });
}
