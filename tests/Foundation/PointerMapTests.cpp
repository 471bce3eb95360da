// Tests of the open-addressed pointer map, held to the standard map over seeded insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "QZ_PointerMap.h"

namespace {

// The next of a seeded run of keys that crowd into few slots (one array, 8 bytes apart) and repeat,
// null among them.
const void* NextKey(uint32_t& seed, const std::vector<uint64_t>& cells)
{
    seed = seed * 1103515245u + 12345u;
    const uint32_t pick = (seed >> 8) % static_cast<uint32_t>(cells.size() + 1);
    return pick == cells.size() ? nullptr : &cells[pick];
}

} // namespace

// Seeded keys through several doublings: every answer, the first value kept for each key and the count as
// the standard map gives them.
TEST(PointerMap, AnswersAsTheStandardMapThroughGrowthAndKeepsTheFirstValue)
{
    std::vector<uint64_t> cells(5000);
    std::unordered_map<const void*, int32_t> expected;
    TQZ_PointerMap<int32_t> map;
    uint32_t seed = 12345;
    for (int32_t i = 0; i < 20000; ++i) {
        const void* key = NextKey(seed, cells);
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

// The same crowded and repeated keys, null among them, each given bits in turn through At and read back
// through At and Find across several doublings: every value as the standard map's operator[] keeps it;
// after a clear no key has one.
TEST(PointerMap, AtAddsADefaultValueAndKeepsWhatIsWrittenThroughGrowthUntilCleared)
{
    std::vector<uint64_t> cells(5000);
    std::unordered_map<const void*, uint8_t> expected;
    TQZ_PointerMap<uint8_t> map;
    uint32_t seed = 54321;
    for (int32_t i = 0; i < 20000; ++i) {
        const void* key = NextKey(seed, cells);
        const uint8_t bit = static_cast<uint8_t>(1u << ((seed >> 4) % 8));
        ASSERT_EQ(expected[key], map.At(key)) << "value before, step " << i;
        expected[key] = static_cast<uint8_t>(expected[key] | bit);
        map.At(key) = static_cast<uint8_t>(map.At(key) | bit);
        ASSERT_EQ(expected.size(), map.GetCount()) << "count, step " << i;
    }
    for (const auto& held : expected) {
        ASSERT_NE(nullptr, map.Find(held.first));
        EXPECT_EQ(held.second, *map.Find(held.first));
    }
    map.Clear();
    EXPECT_EQ(0u, map.GetCount());
    EXPECT_EQ(nullptr, map.Find(&cells[0]));
    EXPECT_EQ(nullptr, map.Find(nullptr));
    EXPECT_EQ(0, map.At(nullptr));
}
