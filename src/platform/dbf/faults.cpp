/*
 * Counts the calls of four operations and makes one chosen call fail, once. start() resets the
 * shared state under its mutex and turns watching on last; strikeWatched() counts and compares
 * under the same mutex. The atomic flag lets strike() skip the lock while nothing is watched.
 */
#include "faults.h"

#include <array>
#include <mutex>

namespace dbf::io::faults {

namespace detail {
std::atomic<bool> watching {false};
}

namespace {

struct State {
    std::mutex lock;
    std::array<int, 4> calls {};
    bool armed = false;
    Operation operation = Operation::Write;
    int nth = 0;
    int error = EIO;
    bool struck = false;
};

State& state()
{
    static State s;
    return s;
}

void start(bool armed, Operation operation, int nth, int error)
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    s.calls.fill(0);
    s.armed = armed;
    s.operation = operation;
    s.nth = nth;
    s.error = error;
    s.struck = false;
    detail::watching.store(true, std::memory_order_relaxed);
}

} // namespace

void arm(Operation operation, int nth, int error) { start(true, operation, nth, error); }
void count() { start(false, Operation::Write, 0, 0); }

// The counts stay as they are, so calls() and struck() can still be read afterwards.
void disarm()
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    detail::watching.store(false, std::memory_order_relaxed);
    s.armed = false;
}

int calls(Operation operation)
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    return s.calls[size_t(operation)];
}

bool struck()
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    return s.struck;
}

int detail::strikeWatched(Operation operation)
{
    State& s = state();
    const std::lock_guard guard(s.lock);
    const int call = ++s.calls[size_t(operation)];
    // After arm(Write, 3) the third write fails, the fourth is counted and goes ahead, and syncs
    // are only counted.
    if (!s.armed || s.struck || operation != s.operation || call != s.nth)
        return 0;
    s.struck = true;
    return s.error;
}

} // namespace dbf::io::faults
