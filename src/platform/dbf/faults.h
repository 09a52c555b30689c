#pragma once
#include <atomic>
#include <cerrno>

// Failures of the engine's file I/O made on purpose, so that tests can show what a
// full or failing disk does at each step of a write. Every write, sync, rename and
// truncation of the engine passes through dbf::io, which asks strike() first.
// Nothing is armed in the program: the check is one relaxed load.
namespace dbf::io::faults {

enum class Operation { Write, Sync, Rename, Truncate };

// From now on, the nth call (1 = the next one) of operation fails with error; a failed
// write first puts down the first half of its bytes, as a disk that fills up does.
// Counting starts again from zero for every operation.
void arm(Operation operation, int nth, int error = EIO);
// Counts calls from now on without failing any (to learn how many an action makes).
void count();
// Stops failing and counting.
void disarm();
// Calls of operation since arm() or count().
int calls(Operation operation);
// True when the armed failure has happened.
bool struck();

namespace detail {
extern std::atomic<bool> watching;
int strikeWatched(Operation operation);
} // namespace detail

// The errno this call must fail with, or 0 to go ahead.
inline int strike(Operation operation)
{
    return detail::watching.load(std::memory_order_relaxed) ? detail::strikeWatched(operation) : 0;
}

} // namespace dbf::io::faults
