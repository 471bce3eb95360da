// Tests of the value arrays' growth rule, on the word and string arrays.
#include <gtest/gtest.h>

#include <vector>

#include "QZ_DWordArray.h"
#include "QZ_StringArray.h"

// Resizes arrays and compares the capacities they report with figures worked out beforehand.
TEST(ValueArrayGrowth, GrowingOneAtATimeFollowsTheGrowthRule)
{
    // Past the first entry, each step adds an eighth of the old size, but at least 4: 41 + 5 = 46,
    // 64 + 8 = 72.
    const std::vector<int32_t> expected = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72, 81, 91, 102, 114};
    CQZ_StringArray strings;
    CQZ_DWordArray words;
    std::vector<int32_t> stringCapacities, wordCapacities;
    for (int32_t size = 1; size <= 114; ++size) {
        strings.SetSize(size);
        words.SetSize(size);
        if (stringCapacities.empty() || stringCapacities.back() != strings.GetCapacity())
            stringCapacities.push_back(strings.GetCapacity());
        if (wordCapacities.empty() || wordCapacities.back() != words.GetCapacity())
            wordCapacities.push_back(words.GetCapacity());
    }
    EXPECT_EQ(expected, stringCapacities);
    EXPECT_EQ(expected, wordCapacities);
}

TEST(ValueArrayGrowth, NoSingleGrowthAddsMoreThan1024UnlessTheSizeNeedsIt)
{
    CQZ_DWordArray words;
    words.SetSize(20000);
    words.SetSize(20001);
    // An eighth of 20000 is 2500, so the cap of 1024 decides.
    EXPECT_EQ(20000 + 1024, words.GetCapacity());
    words.SetSize(40000);
    // 40000 exceeds 21024 + 1024, so the capacity becomes exactly the size asked for.
    EXPECT_EQ(40000, words.GetCapacity());

    CQZ_DWordArray stepped;
    // The step of 100 given here still applies to the next call: 1 + 100 = 101.
    stepped.SetSize(1, 100);
    stepped.SetSize(2);
    EXPECT_EQ(101, stepped.GetCapacity());
}
