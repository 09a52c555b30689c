#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

std::atomic<bool> oneThread{false};

int processorThreads()
{
    const unsigned reported = std::thread::hardware_concurrency();
    return int(std::clamp(reported, 1u, 8u));
}

} // namespace

int parallelThreads() { return oneThread ? 1 : processorThreads(); }

ScopedOneThread::ScopedOneThread() : previous_(oneThread.exchange(true)) {}

ScopedOneThread::~ScopedOneThread() { oneThread = previous_; }

namespace {

// The tasks of one runTogether() call, shared by the threads that take them.
struct Job {
    const std::vector<std::function<void()>>* tasks = nullptr;
    std::atomic<size_t> next{0};
    size_t finished = 0; // under the pool's lock, as are the two below
    int helping = 0;     // helper threads inside the job
    std::exception_ptr failure;
};

// Threads kept waiting for work: starting them afresh costs more than many a
// piece of work they are given (half a millisecond for eight).
class Pool {
public:
    static Pool& instance()
    {
        static Pool pool;
        return pool;
    }

    void run(const std::vector<std::function<void()>>& tasks)
    {
        const std::lock_guard<std::mutex> oneJobAtATime(runLock_);
        Job job;
        job.tasks = &tasks;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            job_ = &job;
            ++jobNumber_;
        }
        wake_.notify_all();
        take(job);
        // Threads not yet awake when the tasks are done stay out of the job.
        std::unique_lock<std::mutex> hold(lock_);
        done_.wait(hold, [&] { return job.finished == tasks.size(); });
        job_ = nullptr;
        done_.wait(hold, [&] { return job.helping == 0; });
        hold.unlock();
        if (job.failure)
            std::rethrow_exception(job.failure);
    }

    int helpers() const { return int(threads_.size()); }

private:
    Pool()
    {
        // A thread the system refuses leaves its share to the others.
        try {
            for (int t = 1; t < processorThreads(); ++t)
                threads_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
        }
    }

    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    void help()
    {
        inPool = true;
        unsigned long long seen = 0;
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return stopping_ || (job_ && jobNumber_ != seen); });
            if (stopping_)
                return;
            seen = jobNumber_;
            Job& job = *job_;
            ++job.helping;
            hold.unlock();
            take(job);
            hold.lock();
            --job.helping;
            if (job.helping == 0)
                done_.notify_all();
        }
    }

    void take(Job& job)
    {
        const auto& tasks = *job.tasks;
        for (size_t i = job.next++; i < tasks.size(); i = job.next++) {
            std::exception_ptr failure;
            try {
                tasks[i]();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard<std::mutex> hold(lock_);
            if (failure && !job.failure)
                job.failure = failure;
            if (++job.finished == tasks.size())
                done_.notify_all();
        }
    }

    std::mutex runLock_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    Job* job_ = nullptr;
    unsigned long long jobNumber_ = 0;
    bool stopping_ = false;

public:
    static thread_local bool inPool;
};

thread_local bool Pool::inPool = false;

// The threads allocate little, but each would get a heap of its own that
// keeps what the load's sorts free there: some ten megabytes held for nothing.
// A block of a megabyte or more (a list's rows, a sort's work) goes back to the
// system when freed, rather than staying in the heap as the library decides
// after the first such blocks.
void shareOneHeap()
{
#if defined(__GLIBC__)
    static const bool once = mallopt(M_ARENA_MAX, 1) && mallopt(M_MMAP_THRESHOLD, 1 << 20);
    (void)once;
#endif
}

} // namespace

void runTogether(const std::vector<std::function<void()>>& tasks)
{
    shareOneHeap();
    // A task that shares out work of its own does it itself: the pool's
    // threads may all be waiting on tasks like it.
    if (tasks.size() <= 1 || Pool::inPool || parallelThreads() == 1 || Pool::instance().helpers() == 0) {
        std::exception_ptr failure;
        for (const auto& task : tasks) {
            try {
                task();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    Pool::instance().run(tasks);
}

namespace {
std::atomic<int> smallestPiece{0};
}

ScopedSmallPieces::ScopedSmallPieces(int items) : previous_(smallestPiece.exchange(items)) {}

ScopedSmallPieces::~ScopedSmallPieces() { smallestPiece = previous_; }

int piecesFor(int count, int minimum)
{
    if (const int smallest = smallestPiece; smallest > 0)
        minimum = smallest;
    return std::clamp(count / std::max(minimum, 1), 1, parallelThreads());
}

void forEachPiece(int count, int minimum, const std::function<void(int piece, int begin, int end)>& work)
{
    const int pieces = piecesFor(count, minimum);
    std::vector<std::function<void()>> tasks;
    for (int p = 0; p < pieces; ++p) {
        const int begin = int((long long)count * p / pieces), end = int((long long)count * (p + 1) / pieces);
        tasks.push_back([&work, p, begin, end] { work(p, begin, end); });
    }
    runTogether(tasks);
}

int gatherPieces(int count, int minimum, int* out, const std::function<int(int piece, int begin, int end)>& work)
{
    std::vector<int> begins(static_cast<size_t>(piecesFor(count, minimum))), lengths(begins.size());
    forEachPiece(count, minimum, [&](int piece, int begin, int end) {
        begins[size_t(piece)] = begin;
        lengths[size_t(piece)] = work(piece, begin, end);
    });
    int gathered = 0;
    for (size_t piece = 0; piece < begins.size(); ++piece) {
        if (begins[piece] != gathered)
            std::memmove(out + gathered, out + begins[piece], size_t(lengths[piece]) * sizeof(int));
        gathered += lengths[piece];
    }
    return gathered;
}

} // namespace platform
