// The table engine on a generated 50,000-row world checklist, side by side
// with shapelib reading the same rows saved as dBase III.
#include "common.h"
#include "data/generator/generator.h"
#include "data/rules.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <chrono>
#include <shapefil.h>

namespace {

constexpr int kWorldRows = 50000;

struct Setup {
    QTemporaryDir folder;
    QString worldPath;        // ours, Visual FoxPro with memo
    std::string peerPath;     // the same rows as dBase III, written by shapelib
    std::unique_ptr<dbf::Table> world; // open read-only for scans and appends
    QString scratch(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};
std::unique_ptr<Setup> setup;

qint64 loadOurs(const QString& path)
{
    auto table = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    return bench::touchEveryField(*table);
}


// ---- benchmarks ----

void loadWorldOurs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadOurs(setup->worldPath));
}

void loadWorldPeer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readEveryField(setup->peerPath));
}

// As the list rebuilds test a text condition: on the stored bytes, upper-cased in the code page.
std::vector<int> scanOurs(const dbf::Table& world)
{
    const int taxon = world.requireField(u"taxon");
    static const QByteArray needle = *data::encodeForComparison(u"ATER", world.codePage(), true);
    return world.select([&](const dbf::RecordView& row) {
        return data::containsUpper(row.raw(taxon), needle, row.codePage());
    });
}

std::vector<int> scanPeer(const bench::DbaseFile& table)
{
    const int taxon = DBFGetFieldIndex(table.handle, "TAXON");
    std::vector<int> found;
    std::string upper;
    for (int r = 0, rows = DBFGetRecordCount(table.handle); r < rows; ++r) {
        if (DBFIsRecordDeleted(table.handle, r))
            continue;
        upper = DBFReadStringAttribute(table.handle, r, taxon);
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find("ATER") != std::string::npos)
            found.push_back(r);
    }
    return found;
}

void scanWorldOurs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanOurs(*setup->world).data());
}

void scanWorldPeer(benchmark::State& state)
{
    bench::DbaseFile table(setup->peerPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(scanPeer(table).data());
}

template <typename Work>
void timeManually(benchmark::State& state, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void appendWorldOurs(benchmark::State& state)
{
    const QString path = setup->scratch("appended.dbf");
    const dbf::Table& source = *setup->world;
    for (auto _ : state) {
        dbf::removeTableFiles(path);
        timeManually(state, [&] {
            auto table = dbf::Table::create(path, source.schema().fields(), 1252);
            for (int r = 0; r < source.rowCount(); ++r)
                table->appendFrom(source.row(r));
            table->close();
        });
    }
    dbf::removeTableFiles(path);
}

void appendWorldPeer(benchmark::State& state)
{
    // The values, already in the peer's form, so that only the writing is timed.
    bench::DbaseFile source(setup->peerPath);
    const int fields = DBFGetFieldCount(source.handle);
    const int rows = DBFGetRecordCount(source.handle);
    struct Column { char name[12]; DBFFieldType type; int width, decimals; };
    std::vector<Column> columns(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) {
        Column& c = columns[size_t(f)];
        c.type = DBFGetFieldInfo(source.handle, f, c.name, &c.width, &c.decimals);
    }
    std::vector<std::string> values;
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < fields; ++f)
            values.emplace_back(DBFReadStringAttribute(source.handle, r, f));

    const std::string path = setup->scratch("appended_peer.dbf").toStdString();
    for (auto _ : state) {
        std::remove(path.c_str());
        timeManually(state, [&] {
            DBFHandle out = DBFCreate(path.c_str());
            for (const Column& c : columns)
                DBFAddField(out, c.name, c.type, c.width, c.decimals);
            size_t v = 0;
            for (int r = 0; r < rows; ++r)
                for (int f = 0; f < fields; ++f, ++v) {
                    const std::string& value = values[v];
                    switch (columns[size_t(f)].type) {
                    case FTInteger: DBFWriteIntegerAttribute(out, r, f, std::atoi(value.c_str())); break;
                    case FTDouble: DBFWriteDoubleAttribute(out, r, f, std::atof(value.c_str())); break;
                    case FTLogical: DBFWriteLogicalAttribute(out, r, f, value.empty() ? 'F' : value[0]); break;
                    default: DBFWriteStringAttribute(out, r, f, value.c_str()); break;
                    }
                }
            DBFClose(out);
        });
    }
    std::remove(path.c_str());
}

void packWorldOurs(benchmark::State& state)
{
    const QString path = setup->scratch("packed.dbf");
    const QString memoSuffix = QStringLiteral(".fpt");
    const auto memoOf = [&](const QString& dbf) { return dbf.chopped(4) + memoSuffix; };
    for (auto _ : state) {
        dbf::removeTableFiles(path);
        QFile::copy(setup->worldPath, path);
        QFile::copy(memoOf(setup->worldPath), memoOf(path));
        auto table = dbf::Table::open(path, dbf::OpenMode::Exclusive);
        for (int r = 9; r < table->rowCount(); r += 10)
            table->setDeleted(r, true);
        timeManually(state, [&] { table->pack(); });
        if (table->rowCount() != kWorldRows - kWorldRows / 10)
            state.SkipWithError("pack kept the wrong number of rows");
        table->close();
    }
    dbf::removeTableFiles(path);
}

void prepare()
{
    setup = std::make_unique<Setup>();
    data::generator::Options options;
    options.worldRows = kWorldRows;
    options.seed = 2024;
    data::generator::generate(setup->folder.path(), options);
    setup->worldPath = setup->scratch("wcarabidae.dbf");
    setup->peerPath = setup->scratch("wcarabidae_dbase3.dbf").toStdString();
    setup->world = dbf::Table::open(setup->worldPath, dbf::OpenMode::ReadOnly);
    bench::writeDbase3Copy(*setup->world, setup->peerPath);

    // Both sides must read the same values, or the comparison means nothing.
    const qint64 ours = loadOurs(setup->worldPath), peer = bench::readEveryField(setup->peerPath);
    if (ours != peer)
        throw std::runtime_error("ours and peer read different values: " + std::to_string(ours) + " vs "
                                 + std::to_string(peer));
    const size_t found = scanOurs(*setup->world).size();
    if (found == 0 || found != scanPeer(bench::DbaseFile(setup->peerPath)).size())
        throw std::runtime_error("ours and peer scans found different rows");
}

void registerAll()
{
    const auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    timed("load_world_50k/ours", loadWorldOurs);
    timed("load_world_50k/peer", loadWorldPeer);
    timed("scan_world_50k/ours", scanWorldOurs);
    timed("scan_world_50k/peer", scanWorldPeer);
    timed("append_world_50k/ours", appendWorldOurs)->UseManualTime()->Iterations(2);
    timed("append_world_50k/peer", appendWorldPeer)->UseManualTime()->Iterations(2);
    timed("pack_world_50k/ours", packWorldOurs)->UseManualTime()->Iterations(2);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector& collector) {
        prepare();
        registerAll();
        return [&collector] { collector.addLine(bench::memoryLine("memory_world_50k", setup->worldPath, kWorldRows)); };
    });
}
