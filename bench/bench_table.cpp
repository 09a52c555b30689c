// The table engine on generated world checklists of 50,000 and 500,000 rows
// (beetles at large), side by side with shapelib reading the same rows saved
// as dBase III, and the scan with a plain loop over those dBase III bytes
// held in memory. The first open in a fresh process with the files out of
// the page cache is timed too.
#include "common.h"
#include "data/generator/generator.h"
#include "data/rules.h"
#include "platform/dbf/table.h"
#include "platform/parallel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cctype>
#include <chrono>
#include <optional>
#include <fcntl.h>
#include <shapefil.h>
#include <string_view>
#include <strings.h>
#include <unistd.h>

namespace {

// One size of world checklist: ours, the dBase III copy, and that copy's bytes in memory.
struct Scale {
    std::string label;
    int worldRows = 0;
    // Declared before the open table, so the table is released before the directory is deleted.
    QTemporaryDir folder;
    QString worldPath;        // ours, Visual FoxPro with memo
    std::string peerPath;     // the same rows as dBase III, written by shapelib
    std::unique_ptr<dbf::Table> world; // open read-only for scans and appends
    std::vector<char> peerBytes;       // the dBase III file, read whole
    QString scratch(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};
// The benchmarks keep raw Scale pointers. Holding each scale through its own pointer keeps those
// addresses valid when the vector grows.
std::vector<std::unique_ptr<Scale>> scales;

// Opening, decoding and releasing the table all fall within the call. The sum keeps the decoding
// from being optimised away and is compared with the peer's in makeScale.
qint64 loadOurs(const QString& path)
{
    auto table = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    return bench::touchEveryField(*table);
}


// ---- benchmarks ----

void loadWorldOurs(benchmark::State& state, Scale* setup)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadOurs(setup->worldPath));
}

void loadWorldPeer(benchmark::State& state, Scale* setup)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readEveryField(setup->peerPath));
}

// As the list rebuilds test a text condition: on the stored bytes, upper-cased in the code page.
std::vector<int> scanOurs(const dbf::Table& world)
{
    const int taxon = world.requireField(u"taxon");
    // Encoded on the first call with that table's code page and then reused, so all tables scanned
    // here must share one code page.
    static const QByteArray needle = *data::encodeForComparison(u"ATER", world.codePage(), true);
    return world.select([&](const dbf::RecordView& row) {
        return data::containsUpper(row.raw(taxon), needle, row.codePage());
    });
}

// The plain loop an expert writes: dBase III records one after the other in
// memory, each taxon searched where it lies, every byte through a table of
// 256 upper cases.
std::vector<int> scanInMemory(const std::vector<char>& file)
{
    static const std::array<unsigned char, 256> upper = [] {
        std::array<unsigned char, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[size_t(i)] = static_cast<unsigned char>(std::toupper(i));
        return table;
    }();
    const auto word = [&](size_t at) { return size_t(quint8(file[at])) | size_t(quint8(file[at + 1])) << 8; };
    const size_t rows = size_t(quint8(file[4])) | size_t(quint8(file[5])) << 8 | size_t(quint8(file[6])) << 16
                        | size_t(quint8(file[7])) << 24;
    const size_t headerLength = word(8), recordLength = word(10);
    size_t offset = 1, width = 0;
    for (size_t at = 32; file[at] != '\r'; at += 32) {
        if (strncasecmp(&file[at], "TAXON", 11) == 0) {
            width = size_t(quint8(file[at + 16]));
            break;
        }
        offset += size_t(quint8(file[at + 16]));
    }
    std::vector<int> found;
    const auto* record = reinterpret_cast<const unsigned char*>(file.data()) + headerLength;
    for (size_t r = 0; r < rows; ++r, record += recordLength) {
        if (record[0] == '*')
            continue;
        const unsigned char* taxon = record + offset;
        for (size_t i = 0; i + 4 <= width; ++i)
            if (upper[taxon[i]] == 'A' && upper[taxon[i + 1]] == 'T' && upper[taxon[i + 2]] == 'E'
                && upper[taxon[i + 3]] == 'R') {
                found.push_back(int(r));
                break;
            }
    }
    return found;
}

std::vector<int> scanPeer(const bench::DbaseFile& table)
{
    const int taxon = DBFGetFieldIndex(table.handle, "TAXON");
    std::vector<int> found;
    std::string upper;
    for (int r = 0, rows = DBFGetRecordCount(table.handle); r < rows; ++r) {
        if (DBFIsRecordDeleted(table.handle, r))
            continue;
        // Shapelib returns a pointer into its own buffer, which the next read may overwrite; the
        // text is copied before it is changed.
        upper = DBFReadStringAttribute(table.handle, r, taxon);
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find("ATER") != std::string::npos)
            found.push_back(r);
    }
    return found;
}

void scanWorldOurs(benchmark::State& state, Scale* setup)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanOurs(*setup->world).data());
}

void scanWorldPeer(benchmark::State& state, Scale* setup)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanInMemory(setup->peerBytes).data());
}

// The same scan through shapelib's record calls, as the scan was compared before.
void scanWorldShapelib(benchmark::State& state, Scale* setup)
{
    // Opened before the loop, so reading the header is not timed, just as the other scans start
    // from a table already open or in memory.
    bench::DbaseFile table(setup->peerPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(scanPeer(table).data());
}

// For benchmarks registered with UseManualTime: only the work passed in is measured, in seconds,
// and preparation around the call stays out. Call it once per iteration, since each call sets that
// iteration's time.
template <typename Work>
void timeManually(benchmark::State& state, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void appendWorldOurs(benchmark::State& state, Scale* setup)
{
    const QString path = setup->scratch("appended.dbf");
    const dbf::Table& source = *setup->world;
    for (auto _ : state) {
        // Each iteration starts without the previous output; the removal is outside the timed
        // part.
        dbf::removeTableFiles(path);
        timeManually(state, [&] {
            auto table = dbf::Table::create(path, source.schema().fields(), 1252);
            for (int r = 0; r < source.rowCount(); ++r)
                table->appendFrom(source.row(r));
            // Closing is timed too, so that work left until the close is counted, as it is for the
            // peer.
            table->close();
        });
    }
    dbf::removeTableFiles(path);
}

void appendWorldPeer(benchmark::State& state, Scale* setup)
{
    // The values, already in the peer's form, so that only the writing is timed.
    bench::DbaseFile source(setup->peerPath);
    const int fields = DBFGetFieldCount(source.handle);
    const int rows = DBFGetRecordCount(source.handle);
    // Shapelib writes a field name of up to 11 characters and a zero into this array, so it must
    // not be shorter than 12.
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
            // Values were stored row by row, and v walks them in the same order: with 10 fields,
            // row 2, field 3 is value 23.
            size_t v = 0;
            for (int r = 0; r < rows; ++r)
                for (int f = 0; f < fields; ++f, ++v) {
                    const std::string& value = values[v];
                    switch (columns[size_t(f)].type) {
                    case FTInteger: DBFWriteIntegerAttribute(out, r, f, std::atoi(value.c_str())); break;
                    case FTDouble: DBFWriteDoubleAttribute(out, r, f, std::atof(value.c_str())); break;
                    // An empty text has no first character to pass on, so it is written as false.
                    case FTLogical: DBFWriteLogicalAttribute(out, r, f, value.empty() ? 'F' : value[0]); break;
                    default: DBFWriteStringAttribute(out, r, f, value.c_str()); break;
                    }
                }
            // Shapelib keeps the current record in memory and completes the header on closing, so
            // the close belongs to the timed writing.
            DBFClose(out);
        });
    }
    std::remove(path.c_str());
}

void packWorldOurs(benchmark::State& state, Scale* setup)
{
    const QString path = setup->scratch("packed.dbf");
    const QString memoSuffix = QStringLiteral(".fpt");
    // Swaps the four characters of ".dbf" for the memo suffix, so the path must end in a
    // three-letter extension.
    const auto memoOf = [&](const QString& dbf) { return dbf.chopped(4) + memoSuffix; };
    for (auto _ : state) {
        dbf::removeTableFiles(path);
        // Packing changes the table, so it works on a copy and leaves the original to the other
        // benchmarks. QFile::copy does not overwrite, which is why the old files are removed
        // first.
        QFile::copy(setup->worldPath, path);
        QFile::copy(memoOf(setup->worldPath), memoOf(path));
        auto table = dbf::Table::open(path, dbf::OpenMode::Exclusive);
        // Marks rows 9, 19, 29 and so on: 5,000 in a table of 50,000, some of which the generator
        // may already have deleted.
        for (int r = 9; r < table->rowCount(); r += 10)
            table->setDeleted(r, true);
        // Counted from the flags rather than worked out, because the generated table has deleted
        // rows of its own that overlap with the marks.
        int live = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            live += !table->row(r).isDeleted();
        timeManually(state, [&] { table->pack(); });
        if (table->rowCount() != live)
            state.SkipWithError("pack kept the wrong number of rows");
        // Closed before the next iteration removes and copies the files again.
        table->close();
    }
    dbf::removeTableFiles(path);
}

// ---- the first open in a fresh process ----

constexpr char kColdLoad[] = "--cold-load";

// The files' pages dropped from the cache (after a sync, so that they can go).
void dropFromCache(const std::string& path)
{
    // A file that cannot be opened is skipped silently; the load that follows is what reports a
    // missing table.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The child side: one load, ours or the peer's, timed in milliseconds.
int coldLoadChild(const char* side, const char* path)
{
    const bool ours = std::strcmp(side, "peer") != 0;
    std::optional<platform::ScopedOneThread> one;
    if (std::strcmp(side, "ours_1t") == 0)
        one.emplace();
    const auto start = std::chrono::steady_clock::now();
    const qint64 sum = ours ? loadOurs(QString::fromLocal8Bit(path)) : bench::readEveryField(path);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f %lld\n", took.count(), static_cast<long long>(sum));
    return 0;
}

// A fresh process each time, with the table files out of the page cache;
// side is "ours", "ours_1t" (on one thread) or "peer".
void coldLoad(benchmark::State& state, Scale* setup, const char* side)
{
    const bool ours = std::strcmp(side, "peer") != 0;
    const std::string path = ours ? setup->worldPath.toStdString() : setup->peerPath;
    for (auto _ : state) {
        dropFromCache(path);
        if (ours)
            dropFromCache(setup->worldPath.chopped(4).toStdString() + ".fpt");
        const auto output = bench::runSelf(std::string(kColdLoad) + " " + side + " " + bench::quoted(path));
        double ms = 0;
        long long sum = 0;
        if (!output || std::sscanf(output->c_str(), "%lf %lld", &ms, &sum) != 2 || sum == 0) {
            state.SkipWithError("the cold load failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

std::unique_ptr<Scale> makeScale(const char* label, int worldRows)
{
    auto setup = std::make_unique<Scale>();
    setup->label = label;
    setup->worldRows = worldRows;
    data::generator::Options options;
    options.worldRows = worldRows;
    options.seed = 2024;
    options.manyFamilies = true;
    // About one row in a hundred is deleted, so loads and scans on both sides have to skip rows.
    options.deletedWorldShare = 0.01;
    data::generator::generate(setup->folder.path(), options);
    setup->worldPath = setup->scratch("wcarabidae.dbf");
    setup->peerPath = setup->scratch("wcarabidae_dbase3.dbf").toStdString();
    setup->world = dbf::Table::open(setup->worldPath, dbf::OpenMode::ReadOnly);
    bench::writeDbase3Copy(*setup->world, setup->peerPath);
    // writeDbase3Copy writes every row live: the deleted ones are marked again.
    {
        // The inner block closes this handle, and so writes out the marks, before the file is read
        // into memory below.
        bench::DbaseFile copy(setup->peerPath, "r+b");
        for (int r = 0; r < setup->world->rowCount(); ++r)
            if (setup->world->row(r).isDeleted())
                DBFMarkRecordDeleted(copy.handle, r, 1);
    }
    QFile peerFile(QString::fromStdString(setup->peerPath));
    if (!peerFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the dBase III copy");
    const QByteArray bytes = peerFile.readAll();
    // Taken after the marking, so the in-memory scan sees the same deletion flags as shapelib.
    setup->peerBytes.assign(bytes.begin(), bytes.end());

    // Both sides must read the same values and find the same rows, or the comparison means nothing.
    const qint64 ours = loadOurs(setup->worldPath), peer = bench::readEveryField(setup->peerPath);
    if (ours != peer)
        throw std::runtime_error("ours and peer read different values: " + std::to_string(ours) + " vs "
                                 + std::to_string(peer));
    const std::vector<int> found = scanOurs(*setup->world);
    const std::vector<int> inMemory = scanInMemory(setup->peerBytes);
    const std::vector<int> shapelib = scanPeer(bench::DbaseFile(setup->peerPath));
    // Three empty results would agree without proving anything, so an empty one is refused too.
    // The vectors are compared in order, which requires ascending row numbers from all three.
    if (found.empty() || found != inMemory || found != shapelib)
        throw std::runtime_error("ours and peer scans found different rows at " + setup->label + ": "
                                 + std::to_string(found.size()) + ", " + std::to_string(inMemory.size()) + " in memory, "
                                 + std::to_string(shapelib.size()) + " through shapelib");
    return setup;
}

// Ours on one thread, as the peers run: "NAME_1t".
template <typename Fn>
auto onOneThread(Fn fn)
{
    return [fn](benchmark::State& state, Scale* setup) {
        const platform::ScopedOneThread one;
        fn(state, setup);
    };
}

void registerScale(Scale* setup)
{
    // "STEM_500k/ours", or with a suffix after the size ("STEM_500k_1t/ours").
    const auto timed = [&](const std::string& stem, const char* side, auto fn, const char* suffix = "") {
        return benchmark::RegisterBenchmark((stem + "_" + setup->label + suffix + "/" + side).c_str(), fn, setup)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    // Each comparison with ours on all its threads, then on one.
    const auto compared = [&](const std::string& stem, auto ours, auto peer) {
        timed(stem, "ours", ours);
        timed(stem, "peer", peer);
        timed(stem, "ours", onOneThread(ours), "_1t");
    };
    compared("load_world", loadWorldOurs, loadWorldPeer);
    compared("scan_world", scanWorldOurs, scanWorldPeer);
    compared("scan_world_shapelib", scanWorldOurs, scanWorldShapelib);
    // The first open in a fresh process: "load_world_500k_cold".
    for (const auto& [name, side] : {std::pair{"_cold/ours", "ours"}, std::pair{"_cold/peer", "peer"},
                                     std::pair{"_cold_1t/ours", "ours_1t"}})
        benchmark::RegisterBenchmark(("load_world_" + setup->label + name).c_str(), coldLoad, setup, side)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    timed("append_world", "ours", appendWorldOurs)->UseManualTime()->Iterations(2);
    timed("append_world", "peer", appendWorldPeer)->UseManualTime()->Iterations(2);
    timed("append_world", "ours", onOneThread(appendWorldOurs), "_1t")->UseManualTime()->Iterations(2);
    timed("pack_world", "ours", packWorldOurs)->UseManualTime()->Iterations(2);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come first: a child that went on to the runner would generate all the data and start
    // the benchmarks itself.
    if (argc == 4 && std::strcmp(argv[1], kColdLoad) == 0)
        return coldLoadChild(argv[2], argv[3]);
    return bench::runBenchmarks(argc, argv, [](bench::MedianCollector& collector) {
        // All scales are built and checked before any is registered; an exception here ends the
        // program with exit code 1 and no timings.
        scales.push_back(makeScale("50k", 50000));
        scales.push_back(makeScale("500k", 500000));
        for (const auto& scale : scales)
            registerScale(scale.get());
        // Runs after the benchmarks but before the lines are printed, while the collector held by
        // reference still exists.
        return [&collector] {
            for (const auto& scale : scales) {
                // The live rows counted here are the expected figure for the measuring child;
                // memoryLine throws if the child counts differently.
                long long live = 0;
                for (int r = 0; r < scale->world->rowCount(); ++r)
                    live += !scale->world->row(r).isDeleted();
                collector.addLine(bench::memoryLine(("memory_world_" + scale->label).c_str(), scale->worldPath, live));
            }
        };
    });
}
