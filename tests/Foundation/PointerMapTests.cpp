// Tests of the open-addressed pointer map, held to the standard map over seeded insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "QZ_PointerMap.h"

// Addresses that crowd into few slots (one array, 8 bytes apart) and repeat, null among them, through several
// doublings: every answer, the first value kept for each key and the count as the standard map gives them.
TEST(PointerMap, AnswersAsTheStandardMapThroughGrowthAndKeepsTheFirstValue)
{
    std::vector<uint64_t> cells(5000);
    std::unordered_map<const void*, int32_t> expected;
    TQZ_PointerMap<int32_t> map;
    uint32_t seed = 12345;
    for (int32_t i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t pick = (seed >> 8) % 5001;
        const void* key = pick == 5000 ? nullptr : &cells[pick];
        if ((seed >> 4) % 3 == 0) {
            const auto found = expected.find(key);
            const int32_t* value = map.Find(key);
            ASSERT_EQ(found != expected.end(), value != nullptr) << "find, step " << i;
            if (value) {
                EXPECT_EQ(found->second, *value) << "value, step " << i;
            }
            continue;
        }
        EXPECT_EQ(expected.emplace(key, i).second, map.Insert(key, i)) << "insert, step " << i;
        ASSERT_EQ(expected.size(), map.GetCount()) << "count, step " << i;
    }
    EXPECT_EQ(nullptr, TQZ_PointerMap<int32_t>().Find(&cells[0]));
}
