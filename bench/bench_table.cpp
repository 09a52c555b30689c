// The table engine on a generated 50,000-row world checklist, side by side
// with shapelib reading the same rows saved as dBase III.
#include "common.h"
#include "data/generator/generator.h"
#include "data/rules.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>
#include <chrono>
#include <cstring>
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
Setup* setup = nullptr;

// ---- ours ----

// Decodes every field of every live row into the value the working lists hand
// to the grids: trimmed text, logical, integer, number. Memo fields are kept as
// their block reference, as the lists do (their text is read only on demand).
qint64 touchEveryField(const dbf::Table& table)
{
    const dbf::Schema& schema = table.schema();
    qint64 sum = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted())
            continue;
        for (int f = 0; f < schema.count(); ++f) {
            const dbf::Field& field = schema.field(f);
            switch (field.type) {
            case dbf::FieldType::Char: sum += row.trimmed(f).size(); break;
            case dbf::FieldType::Logical: sum += row.logical(f); break;
            case dbf::FieldType::Integer: sum += row.value(f).toInt(); break;
            case dbf::FieldType::Numeric:
            case dbf::FieldType::Float: sum += qint64(row.value(f).toDouble()); break;
            default: benchmark::DoNotOptimize(row.raw(f).data()); break;
            }
        }
    }
    return sum;
}

qint64 loadOurs(const QString& path)
{
    auto table = dbf::Table::open(path, dbf::OpenMode::ReadOnly);
    return touchEveryField(*table);
}


// ---- peer: shapelib on dBase III ----

struct PeerTable {
    explicit PeerTable(const std::string& path) : handle(DBFOpen(path.c_str(), "rb")) {}
    ~PeerTable() { if (handle) DBFClose(handle); }
    DBFHandle handle;
};

void writePeerCopy(const dbf::Table& source, const std::string& path)
{
    DBFHandle out = DBFCreate(path.c_str());
    if (!out)
        throw std::runtime_error("DBFCreate failed");
    const dbf::Schema& schema = source.schema();
    std::vector<int> peerField(size_t(schema.count()), -1);
    for (int f = 0; f < schema.count(); ++f) {
        const dbf::Field& field = schema.field(f);
        const QByteArray name = field.name.toLatin1();
        switch (field.type) {
        case dbf::FieldType::Char: peerField[size_t(f)] = DBFAddField(out, name, FTString, field.width, 0); break;
        case dbf::FieldType::Logical: peerField[size_t(f)] = DBFAddField(out, name, FTLogical, 1, 0); break;
        case dbf::FieldType::Integer: peerField[size_t(f)] = DBFAddField(out, name, FTInteger, 9, 0); break;
        case dbf::FieldType::Numeric:
        case dbf::FieldType::Float:
            peerField[size_t(f)] = DBFAddField(out, name, FTDouble, field.width, field.decimals);
            break;
        default: break; // dBase III through shapelib has no memo
        }
    }
    for (int r = 0; r < source.rowCount(); ++r) {
        const dbf::RecordView row = source.row(r);
        for (int f = 0; f < schema.count(); ++f) {
            const int target = peerField[size_t(f)];
            if (target < 0)
                continue;
            switch (schema.field(f).type) {
            case dbf::FieldType::Char: {
                QByteArrayView raw = row.raw(f);
                while (!raw.isEmpty() && raw.back() == ' ')
                    raw.chop(1);
                DBFWriteStringAttribute(out, r, target, raw.toByteArray().constData());
                break;
            }
            case dbf::FieldType::Logical: DBFWriteLogicalAttribute(out, r, target, row.logical(f) ? 'T' : 'F'); break;
            case dbf::FieldType::Integer: DBFWriteIntegerAttribute(out, r, target, row.value(f).toInt()); break;
            default: DBFWriteDoubleAttribute(out, r, target, row.value(f).toDouble()); break;
            }
        }
    }
    DBFClose(out);
}

// The same decoding on the peer side: text becomes a QString like ours.
qint64 loadPeer(const std::string& path)
{
    PeerTable table(path);
    const int fields = DBFGetFieldCount(table.handle);
    std::vector<DBFFieldType> types;
    for (int f = 0; f < fields; ++f)
        types.push_back(DBFGetFieldInfo(table.handle, f, nullptr, nullptr, nullptr));
    qint64 sum = 0;
    const int rows = DBFGetRecordCount(table.handle);
    for (int r = 0; r < rows; ++r) {
        if (DBFIsRecordDeleted(table.handle, r))
            continue;
        for (int f = 0; f < fields; ++f) {
            switch (types[size_t(f)]) {
            case FTString: sum += QString::fromLatin1(DBFReadStringAttribute(table.handle, r, f)).size(); break;
            case FTLogical: sum += std::strchr("TtYy", *DBFReadLogicalAttribute(table.handle, r, f)) != nullptr; break;
            case FTInteger: sum += DBFReadIntegerAttribute(table.handle, r, f); break;
            default: sum += qint64(DBFReadDoubleAttribute(table.handle, r, f)); break;
            }
        }
    }
    return sum;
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
        benchmark::DoNotOptimize(loadPeer(setup->peerPath));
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

std::vector<int> scanPeer(const PeerTable& table)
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
    PeerTable table(setup->peerPath);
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
    PeerTable source(setup->peerPath);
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

// ---- resident memory, measured in a fresh process ----

int measureMemoryChild(const char* path)
{
    const long long before = bench::residentBytes();
    auto table = dbf::Table::open(QString::fromLocal8Bit(path), dbf::OpenMode::ReadOnly);
    qint64 rows = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        rows += !table->row(r).isDeleted();
    const long long after = bench::residentBytes();
    std::printf("%lld %lld\n", after - before, rows);
    return 0;
}

std::string memoryLine()
{
    const auto output = bench::runSelf("--measure-memory " + bench::quoted(setup->worldPath.toStdString()));
    long long grown = 0, rows = 0;
    if (!output || std::sscanf(output->c_str(), "%lld %lld", &grown, &rows) != 2 || rows != kWorldRows)
        throw std::runtime_error("memory measurement failed");
    const double fileBytes = double(QFileInfo(setup->worldPath).size())
                           + double(QFileInfo(setup->worldPath.chopped(4) + ".fpt").size());
    char line[160];
    std::snprintf(line, sizeof line, "memory_world_50k rss_mb=%.2f file_mb=%.2f ratio=%.3f", grown / 1048576.0,
                  fileBytes / 1048576.0, double(grown) / fileBytes);
    return line;
}

void prepare()
{
    setup = new Setup;
    data::generator::Options options;
    options.worldRows = kWorldRows;
    options.seed = 2024;
    data::generator::generate(setup->folder.path(), options);
    setup->worldPath = setup->scratch("wcarabidae.dbf");
    setup->peerPath = setup->scratch("wcarabidae_dbase3.dbf").toStdString();
    setup->world = dbf::Table::open(setup->worldPath, dbf::OpenMode::ReadOnly);
    writePeerCopy(*setup->world, setup->peerPath);

    // Both sides must read the same values, or the comparison means nothing.
    const qint64 ours = loadOurs(setup->worldPath), peer = loadPeer(setup->peerPath);
    if (ours != peer)
        throw std::runtime_error("ours and peer read different values: " + std::to_string(ours) + " vs "
                                 + std::to_string(peer));
    const size_t found = scanOurs(*setup->world).size();
    if (found == 0 || found != scanPeer(PeerTable(setup->peerPath)).size())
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
    if (argc == 3 && std::strcmp(argv[1], "--measure-memory") == 0)
        return measureMemoryChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    try {
        prepare();
        registerAll();
        bench::MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        collector.addLine(memoryLine());
        collector.printLines();
        benchmark::Shutdown();
        delete setup;
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "bench_table: %s: %s\n", qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_table: %s\n", error.what());
    }
    return 1;
}
