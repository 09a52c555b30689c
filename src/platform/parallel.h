#pragma once
#include <functional>
#include <vector>

namespace platform {

// How many threads work shares out to: the processor's, at most eight (past
// that the memory, not the processor, sets the pace of our walks).
int parallelThreads();

// Runs every task, several at once on up to parallelThreads() threads (the
// caller's among them), and returns when all have finished. The tasks must
// not share anything they write. An exception thrown by a task is thrown
// again here once the others are done (the first one, if several throw).
void runTogether(const std::vector<std::function<void()>>& tasks);

// Cuts [0, count) into about parallelThreads() pieces of at least minimum
// items each and runs work(begin, end) on each piece together.
void forEachPiece(int count, int minimum, const std::function<void(int begin, int end)>& work);

} // namespace platform
