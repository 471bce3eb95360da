// Tests of process-wide handles: no two ids alike, also when made on several threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "QZ_UniqueID.h"

// Makes handles in sequence and on several threads, then compares the numbers they carry. The
// first test holds only while nothing else makes an id between its two.
TEST(UniqueID, EachIdFollowsThePrevious)
{
    CQZ_UniqueID first;
    CQZ_UniqueID second;
    EXPECT_EQ(first.GetValue() + 1, second.GetValue());
}

TEST(UniqueID, ThreadsMakingIdsAtOnceNeverShareOne)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 20000;
    std::vector<std::vector<int32_t>> made(kThreads);
    std::vector<std::thread> threads;
    // Each thread appends only to its own inner vector, and the outer one keeps its size
    // meanwhile, so no lock is needed.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kPerThread; ++i)
                made[t].push_back(CQZ_UniqueID().GetValue());
        });
    for (auto& thread : threads)
        thread.join();
    std::vector<int32_t> all;
    for (const auto& ids : made)
        all.insert(all.end(), ids.begin(), ids.end());
    // Sorting puts equal ids side by side, where adjacent_find detects them.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.end(), std::adjacent_find(all.begin(), all.end()));
}
