#include "platform/dbf/table_io.h"
#include "platform/parallel.h"
#include "testkit/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <stdexcept>
#include <vector>

TEST(Parallel, EveryTaskRunsOnceAndAFailureComesBackAfterTheOthers)
{
    std::vector<std::atomic<int>> runs(50);
    std::vector<std::function<void()>> tasks;
    for (size_t i = 0; i < runs.size(); ++i)
        tasks.push_back([&runs, i] {
            ++runs[i];
            if (i == 7)
                throw std::runtime_error("seventh");
        });
    EXPECT_THROW(platform::runTogether(tasks), std::runtime_error);
    for (const auto& count : runs)
        EXPECT_EQ(count, 1);
}

TEST(Parallel, PiecesCoverTheRangeOnceWhateverItsSize)
{
    for (const int count : {0, 1, 7, 1000, 100001}) {
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        const int pieces = platform::piecesFor(count, 10);
        std::vector<std::pair<int, int>> bounds(static_cast<size_t>(pieces), {-1, -1});
        platform::forEachPiece(count, 10, [&](int piece, int begin, int end) {
            bounds[size_t(piece)] = {begin, end};
            for (int i = begin; i < end; ++i)
                ++seen[size_t(i)];
        });
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(seen[size_t(i)], 1) << "item " << i << " of " << count;
        // Piece after piece in the order of their numbers, none of them under the minimum unless alone.
        int next = 0;
        for (const auto& [begin, end] : bounds) {
            EXPECT_EQ(begin, next);
            EXPECT_TRUE(pieces == 1 || end - begin >= 10);
            next = end;
        }
        EXPECT_EQ(next, count);
    }
}

// Each piece keeps some of its items where it writes them; closed up, they
// are those items in order, however many each piece kept (none, all, some).
TEST(Parallel, GatheredPiecesAreTheirItemsInOrder)
{
    const std::vector<std::function<bool(int)>> keeps = {
        [](int) { return false; }, [](int) { return true; }, [](int i) { return i % 3 == 1; },
        [](int i) { return i >= 4000 && i < 4100; }};
    for (const int count : {0, 1, 1000, 100001})
        for (size_t k = 0; k < keeps.size(); ++k) {
            std::vector<int> out(static_cast<size_t>(count), -1);
            const int gathered = platform::gatherPieces(count, 10, out.data(), [&](int, int begin, int end) {
                int kept = 0;
                for (int i = begin; i < end; ++i)
                    if (keeps[k](i))
                        out[size_t(begin + kept++)] = i;
                return kept;
            });
            std::vector<int> expected;
            for (int i = 0; i < count; ++i)
                if (keeps[k](i))
                    expected.push_back(i);
            out.resize(size_t(gathered));
            EXPECT_EQ(out, expected) << count << " items, case " << k;
        }
}

// A block large enough to be read in pieces comes back byte for byte, and a
// file shorter than asked is a failed read, not a partly filled buffer taken as whole.
TEST(Parallel, ALargeBlockIsReadWholeInPieces)
{
    testkit::TempDir dir;
    const QString path = dir.file("large.bin");
    QByteArray bytes(45 << 20, '\0');
    quint32 x = 12345;
    for (char& byte : bytes) {
        x = x * 1664525u + 1013904223u;
        byte = char(x >> 24);
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const int fd = dbf::io::openFile(path, dbf::io::Access::Read);
    ASSERT_GE(fd, 0);
    const qint64 offset = 1000;
    QByteArray read(bytes.size() - offset, '\0');
    ASSERT_TRUE(dbf::io::readWholeAt(fd, read.data(), read.size(), offset));
    EXPECT_TRUE(read == bytes.mid(offset));
    EXPECT_FALSE(dbf::io::readWholeAt(fd, read.data(), read.size(), offset + 1));
    dbf::io::closeFile(fd);
}

// The benchmarks time ours on one thread: every task and piece then runs on the caller's.
TEST(Parallel, OneThreadRunsEveryTaskOnTheCallersThread)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> ran(16);
    {
        const platform::ScopedOneThread one;
        EXPECT_EQ(platform::parallelThreads(), 1);
        std::vector<std::function<void()>> tasks;
        for (size_t i = 0; i < 8; ++i)
            tasks.push_back([&ran, i] { ran[i] = std::this_thread::get_id(); });
        platform::runTogether(tasks);
        platform::forEachPiece(8 * 1024, 1, [&ran](int piece, int, int) { ran[size_t(8 + piece)] = std::this_thread::get_id(); });
        EXPECT_EQ(platform::piecesFor(8 * 1024, 1), 1);
    }
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(ran[i], caller) << i;
    EXPECT_EQ(platform::parallelThreads(), std::clamp(int(std::thread::hardware_concurrency()), 1, 8));
}
