// Tests of the address bit set, held to the standard set over seeded insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "QZ_AddressBits.h"

// Objects of the smallest size the set takes and larger ones, side by side in one array (neighbours
// whose bits lie in one word) and about 4 KB apart over a hundred ranges (its table of ranges grows),
// repeated, null among them: every answer and the count as the standard set gives them, and again
// after a clear.
TEST(AddressBits, AnswersAsTheStandardSetForObjectsSideBySideAndFarApart)
{
    const struct
    {
        size_t mObjectSize;
        size_t mStride; // in objects
    } cases[] = {{CQZ_AddressBits::kGranule, 1}, {24, 1}, {40, 1}, {CQZ_AddressBits::kGranule, 257}, {24, 171}};
    constexpr uint32_t kObjects = 2000;
    for (const auto& c : cases) {
        // 8-byte cells keep each object 8-byte aligned, as the heap does.
        std::vector<uint64_t> cells(kObjects * c.mStride * c.mObjectSize / 8 + 1);
        auto objectAt = [&](uint32_t pick) -> const void* {
            if (pick == kObjects)
                return nullptr;
            return reinterpret_cast<const char*>(cells.data()) + pick * c.mStride * c.mObjectSize;
        };
        std::unordered_set<const void*> expected;
        CQZ_AddressBits set;
        uint32_t seed = 12345;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 12000; ++i) {
                seed = seed * 1103515245u + 12345u;
                const void* address = objectAt((seed >> 8) % (kObjects + 1));
                if ((seed >> 4) % 3 == 0) {
                    ASSERT_EQ(expected.count(address) != 0, set.Contains(address))
                        << "contains, size " << c.mObjectSize << ", stride " << c.mStride << ", step " << i;
                    continue;
                }
                ASSERT_EQ(expected.insert(address).second, set.Insert(address))
                    << "insert, size " << c.mObjectSize << ", stride " << c.mStride << ", step " << i;
                ASSERT_EQ(expected.size(), set.GetCount());
            }
            set.Clear();
            expected.clear();
            EXPECT_EQ(0u, set.GetCount());
            EXPECT_FALSE(set.Contains(objectAt(0)));
            EXPECT_FALSE(set.Contains(nullptr));
        }
    }
}
