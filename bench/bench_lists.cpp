// The checklist list of a generated 500,000-row world checklist and the
// collection list of 50,000 generated lots, composed and written into a file
// as "Esegui" does.
#include "common.h"
#include "data/generator/generator.h"
#include "output/lists/checklistlist.h"
#include "output/lists/collectionlist.h"
#include "output/lists/listfile.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The row counts drive both the generator and the checks after each run, so changing them here
// keeps the two in step.
constexpr int kWorldRows = 500000;
constexpr int kLots = 50000;

// The folder is declared first and so is destroyed last: both tables are gone before the temporary
// directory is removed.
struct Setup {
    QTemporaryDir folder;
    std::unique_ptr<dbf::Table> world;
    std::unique_ptr<dbf::Table> collez;
    QString scratch(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};
std::unique_ptr<Setup> setup;

void checklistList(benchmark::State& state, bool aligned)
{
    // The list is built once, outside the loop, so the time covers only composing the lines and
    // writing the file.
    const output::ChecklistList list(*setup->world, setup->world->schema(), output::ChecklistList::Side::World);
    output::ChecklistListChoices choices;
    choices.order = QStringLiteral("4. subfam+genere+subgen+specie");
    choices.number = choices.sexes = aligned;
    const QString path = setup->scratch("world.txt");
    for (auto _ : state)
        output::writeListFile(path, list.fileLines(choices, QStringLiteral("Mario Rossi"), QStringLiteral("w"), false),
                              false);
    // The size is in bytes, so this asks for at least one byte per row: a file under 500,000 bytes
    // cannot hold a line for each of 500,000 rows.
    if (QFileInfo(path).size() < kWorldRows)
        state.SkipWithError("the list is too short");
}

void checklistSimple(benchmark::State& state) { checklistList(state, false); }
void checklistAligned(benchmark::State& state) { checklistList(state, true); }

void collectionList(benchmark::State& state)
{
    output::CollectionList list(*setup->collez);
    const QString path = setup->scratch("lots.txt");
    for (auto _ : state) {
        // Selecting is part of the timed work. The empty argument sets no condition, and the check
        // after the loop expects at least 50,000 lots to be selected.
        list.select({});
        output::writeListFile(path, list.fileLines(QStringLiteral("lotti"), false, QString(), {}), false);
    }
    if (list.selection().size() < size_t(kLots))
        state.SkipWithError("lots are missing");
}

void prepare()
{
    // The benchmarks dereference this pointer without a test, so it must be filled before they
    // run; the folder must also hold the generated files before the tables are opened.
    setup = std::make_unique<Setup>();
    data::generator::Options options;
    options.worldRows = kWorldRows;
    options.lots = kLots;
    options.seed = 2024;
    data::generator::generate(setup->folder.path(), options);
    setup->world = dbf::Table::open(setup->scratch("wcarabidae.dbf"), dbf::OpenMode::ReadOnly);
    setup->collez = dbf::Table::open(setup->scratch("collez.dbf"), dbf::OpenMode::ReadOnly);
}

void registerAll()
{
    // Each repetition is a single pass, and only aggregates over the three are reported; the
    // collector picks the median from them. Wall time is used, so waiting for the disk counts.
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(3)
            ->ReportAggregatesOnly(true)->UseRealTime()->Iterations(1);
    };
    timed("checklist_list_simple_500k/ours", checklistSimple);
    timed("checklist_list_aligned_500k/ours", checklistAligned);
    timed("collection_list_50k/ours", collectionList);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector&) {
        prepare();
        registerAll();
        // The runner calls what is returned here after the benchmarks; with no memory lines to
        // add, it does nothing.
        return [] {};
    });
}
