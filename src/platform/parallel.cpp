#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

int parallelThreads()
{
    const unsigned reported = std::thread::hardware_concurrency();
    return int(std::clamp(reported, 1u, 8u));
}

void runTogether(const std::vector<std::function<void()>>& tasks)
{
    const int threads = std::min(parallelThreads(), int(tasks.size()));
    if (threads <= 1) {
        for (const auto& task : tasks)
            task();
        return;
    }
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(threads - 1));
    // A thread the system refuses leaves its share to the others.
    try {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

void forEachPiece(int count, int minimum, const std::function<void(int begin, int end)>& work)
{
    const int pieces = std::clamp(count / std::max(minimum, 1), 1, parallelThreads());
    std::vector<std::function<void()>> tasks;
    for (int p = 0; p < pieces; ++p) {
        const int begin = int((long long)count * p / pieces), end = int((long long)count * (p + 1) / pieces);
        tasks.push_back([&work, begin, end] { work(begin, end); });
    }
    runTogether(tasks);
}

} // namespace platform
