// Tests of the open-addressed pointer set, held to the standard set over seeded insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "QZ_PointerSet.h"

// Addresses that crowd into few slots (one array, 8 bytes apart) and repeat, null among them, through
// several doublings: every answer and the count as the standard set gives them.
TEST(PointerSet, AnswersAsTheStandardSetThroughGrowth)
{
    std::vector<uint64_t> cells(5000);
    std::unordered_set<const void*> expected;
    CQZ_PointerSet set;
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t pick = (seed >> 8) % 5001;
        const void* address = pick == 5000 ? nullptr : &cells[pick];
        if ((seed >> 4) % 3 == 0) {
            EXPECT_EQ(expected.count(address) != 0, set.Contains(address)) << "contains, step " << i;
            continue;
        }
        EXPECT_EQ(expected.insert(address).second, set.Insert(address)) << "insert, step " << i;
        ASSERT_EQ(expected.size(), set.GetCount()) << "count, step " << i;
    }
    set.Clear();
    EXPECT_EQ(0u, set.GetCount());
    EXPECT_FALSE(set.Contains(&cells[0]));
    EXPECT_FALSE(set.Contains(nullptr));
    EXPECT_TRUE(set.Insert(nullptr));
}
