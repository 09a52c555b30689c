#pragma once
// Shared helpers of the benchmark programs: each program registers its
// benchmarks as "NAME/ours" and, where a peer library does the same work,
// "NAME/peer"; at the end it prints one line per NAME with the medians:
//   NAME ours_ms=... peer_ms=... ratio=...   (ratio = ours / peer)
// bench/run collects these lines from every program. "NAME_1t/ours", ours on
// one thread, is set against the peer of NAME.
#include "platform/dbf/table.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

inline double toMilliseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return value / 1e6;
    case benchmark::kMicrosecond: return value / 1e3;
    case benchmark::kMillisecond: return value;
    case benchmark::kSecond: return value * 1e3;
    }
    return value;
}

// Console output as usual, plus the median real time of every benchmark
// (the single run when a benchmark is not repeated).
class MedianCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs and bench/run see plain lines.
    MedianCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single)
                medians_[run.run_name.function_name] = toMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool failed() const { return failed_; }

    // Extra result lines (memory figures) printed after the timings.
    void addLine(std::string line) { extraLines_.push_back(std::move(line)); }

    void printLines() const
    {
        std::fflush(stdout);
        std::map<std::string, std::pair<std::optional<double>, std::optional<double>>> byName;
        for (const auto& [name, ms] : medians_) {
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const std::string side = name.substr(slash + 1);
            auto& entry = byName[name.substr(0, slash)];
            if (side == "ours")
                entry.first = ms;
            else if (side == "peer")
                entry.second = ms;
        }
        // Ours on one thread ("NAME_1t") is set against the same peer as NAME.
        for (auto& [name, entry] : byName)
            if (!entry.second && name.size() > 3 && name.compare(name.size() - 3, 3, "_1t") == 0)
                if (const auto same = byName.find(name.substr(0, name.size() - 3)); same != byName.end())
                    entry.second = same->second.second;
        for (const auto& [name, entry] : byName) {
            if (!entry.first)
                continue;
            if (entry.second)
                std::printf("%s ours_ms=%.2f peer_ms=%.2f ratio=%.3f\n", name.c_str(), *entry.first,
                            *entry.second, *entry.first / *entry.second);
            else
                std::printf("%s ours_ms=%.2f\n", name.c_str(), *entry.first);
        }
        for (const std::string& line : extraLines_)
            std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> medians_;
    std::vector<std::string> extraLines_;
    bool failed_ = false;
};

// Resident set size of this process, in bytes.
inline long long residentBytes()
{
    long long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs this same program with the given arguments and returns what it printed:
// memory is measured in a fresh process, where no freed heap of earlier work
// can hide the growth.
inline std::optional<std::string> runSelf(const std::string& arguments)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::nullopt;
    self[length] = 0;
    const std::string command = std::string("'") + self + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return output;
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

// ---- ours and the peer reading the same rows ----

// Decodes every field of every live row into the value the working lists hand
// to the grids: trimmed text, logical, integer, number. Memo fields are kept as
// their block reference, as the lists do (their text is read only on demand).
inline qint64 touchEveryField(const dbf::Table& table)
{
    std::vector<dbf::FieldType> types;
    for (const dbf::Field& field : table.schema().fields())
        types.push_back(field.type);
    const int fields = int(types.size());
    qint64 sum = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const dbf::RecordView row = table.row(r);
        if (row.isDeleted())
            continue;
        for (int f = 0; f < fields; ++f) {
            switch (types[size_t(f)]) {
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

// ---- peer: shapelib on dBase III ----

struct DbaseFile {
    explicit DbaseFile(const std::string& path, const char* mode = "rb") : handle(DBFOpen(path.c_str(), mode)) {}
    ~DbaseFile() { if (handle) DBFClose(handle); }
    DbaseFile(const DbaseFile&) = delete;
    DbaseFile& operator=(const DbaseFile&) = delete;
    DBFHandle handle;
};

// The rows of one of our tables saved as dBase III by shapelib (memo fields are
// left out: dBase III through shapelib has none).

inline void writeDbase3Copy(const dbf::Table& source, const std::string& path)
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

// The peer's load: every field of every live row through shapelib, text
// made a QString as ours is, so that both sides end with the same values.
inline qint64 readEveryField(const std::string& path)
{
    DbaseFile table(path);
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
            case FTLogical: {
                const char value = *DBFReadLogicalAttribute(table.handle, r, f);
                sum += value != 0 && std::strchr("TtYy", value) != nullptr;
                break;
            }
            case FTInteger: sum += DBFReadIntegerAttribute(table.handle, r, f); break;
            default: sum += qint64(DBFReadDoubleAttribute(table.handle, r, f)); break;
            }
        }
    }
    return sum;
}

// ---- resident memory of a loaded table, measured in a fresh process ----

inline constexpr char kMeasureMemory[] = "--measure-memory";

// The child side: grows by one open table, then says by how much and how many live rows it saw.
inline int measureMemoryChild(const char* path)
{
    const long long before = residentBytes();
    auto table = dbf::Table::open(QString::fromLocal8Bit(path), dbf::OpenMode::ReadOnly);
    long long rows = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        rows += !table->row(r).isDeleted();
    std::printf("%lld %lld\n", residentBytes() - before, rows);
    return 0;
}

// "NAME rss_mb=... file_mb=... ratio=..." for the table at dbfPath (its memo counted in the file size).
inline std::string memoryLine(const char* name, const QString& dbfPath, long long expectedRows)
{
    const auto output = runSelf(std::string(kMeasureMemory) + " " + quoted(dbfPath.toStdString()));
    long long grown = 0, rows = 0;
    if (!output || std::sscanf(output->c_str(), "%lld %lld", &grown, &rows) != 2 || rows != expectedRows)
        throw std::runtime_error(std::string("memory measurement failed for ") + name);
    double fileBytes = 0;
    for (const QString& path : {dbfPath, dbfPath.chopped(4) + QStringLiteral(".fpt")})
        if (FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb")) {
            std::fseek(file, 0, SEEK_END);
            fileBytes += double(std::ftell(file));
            std::fclose(file);
        }
    char line[200];
    std::snprintf(line, sizeof line, "%s rss_mb=%.2f file_mb=%.2f ratio=%.3f", name, grown / 1048576.0,
                  fileBytes / 1048576.0, double(grown) / fileBytes);
    return line;
}

// ---- main ----

// The whole life of a benchmark program: answers the memory child call,
// initialises Google Benchmark, lets prepare() build its data and register its
// benchmarks (it returns what to do after the runs, e.g. add memory lines),
// runs them and prints the result lines. Exit code 1 on any failure.
template <typename Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    if (argc == 3 && std::strcmp(argv[1], kMeasureMemory) == 0)
        return measureMemoryChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    const char* program = argv[0];
    try {
        MedianCollector collector;
        auto afterRuns = prepare(collector);
        benchmark::RunSpecifiedBenchmarks(&collector);
        afterRuns();
        collector.printLines();
        benchmark::Shutdown();
        return collector.failed() ? 1 : 0;
    } catch (const dbf::TableError& error) {
        std::fprintf(stderr, "%s: %s: %s\n", program, qPrintable(error.table()), qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
    }
    return 1;
}

} // namespace bench
