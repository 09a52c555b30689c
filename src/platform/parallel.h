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

// Cuts [0, count) into piecesFor(count, minimum) pieces, as many as there
// are threads but none under minimum items (one piece at least), and runs
// work(piece, begin, end) on each piece together; the pieces follow each
// other in the order of their numbers.
int piecesFor(int count, int minimum);
void forEachPiece(int count, int minimum, const std::function<void(int piece, int begin, int end)>& work);
// The same for work that takes some of its piece's items: work writes them
// at out + begin, at most end - begin of them, and says how many it wrote.
// The pieces' items are then closed up, in the order of the pieces, so that
// out needs room for count items and no piece a block of its own. Returns how
// many items out holds.
int gatherPieces(int count, int minimum, int* out, const std::function<int(int piece, int begin, int end)>& work);

// While one lives, pieces may hold as few as `items` items whatever their
// callers ask: tests cut small tables into pieces with it.
class ScopedSmallPieces {
public:
    explicit ScopedSmallPieces(int items);
    ~ScopedSmallPieces();
    ScopedSmallPieces(const ScopedSmallPieces&) = delete;
    ScopedSmallPieces& operator=(const ScopedSmallPieces&) = delete;

private:
    int previous_;
};

// While one lives, all the work runs on the caller's thread alone: the
// benchmarks time ours on one thread with it, as the peers run.
class ScopedOneThread {
public:
    ScopedOneThread();
    ~ScopedOneThread();
    ScopedOneThread(const ScopedOneThread&) = delete;
    ScopedOneThread& operator=(const ScopedOneThread&) = delete;

private:
    bool previous_;
};

} // namespace platform
