#pragma once
// Shared helpers of the benchmark programs: each program registers its
// benchmarks as "NAME/ours" and, where a peer library does the same work,
// "NAME/peer"; at the end it prints one line per NAME with the medians:
//   NAME ours_ms=... peer_ms=... ratio=...   (ratio = ours / peer)
// bench/run collects these lines from every program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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

} // namespace bench
