// Tests of the 16-bit array: its block sized in steps of eight, insertion, removal and copies.
#include <gtest/gtest.h>

#include "QZ_ShortArray.h"

TEST(ShortArray, BlockIsSizedInStepsOfEight)
{
    CQZ_ShortArray array;
    EXPECT_EQ(0, array.GetAllocated());
    for (uint16_t v = 0; v < 8; ++v)
        array.Append(v);
    EXPECT_EQ(8, array.GetAllocated());
    // Eight values fill the first step, so the ninth brings a second one: 16 places. The value 7
    // moves from index 7 to index 8.
    array.InsertAt(0, 100); // the 9th value
    EXPECT_EQ(16, array.GetAllocated());
    EXPECT_EQ(100, array[0]);
    EXPECT_EQ(7, array[8]);
    // Nine values less one fit a single step again, so this removal gives the second step back at
    // once.
    array.RemoveAt(0);
    EXPECT_EQ(8, array.GetAllocated());
    EXPECT_EQ(0, array[0]);

    CQZ_ShortArray copy(array);
    EXPECT_EQ(8, copy.GetSize());
    EXPECT_EQ(7, copy[7]);
    // Each removal shifts the rest down, so index 0 is valid until the eighth leaves nothing; an
    // empty array holds no block at all, and its data pointer is null.
    for (int i = 0; i < 8; ++i)
        array.RemoveAt(0);
    EXPECT_EQ(0, array.GetAllocated());
    EXPECT_EQ(nullptr, array.GetData());
}

TEST(ShortArray, RangesGoOnAndOffInOneMoveAndTheBlockKeepsItsSteps)
{
    const uint16_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    CQZ_ShortArray array;
    array.Append(0);
    array.AppendRange(values, 11);
    ASSERT_EQ(12, array.GetSize());
    EXPECT_EQ(16, array.GetAllocated());
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(i, array[i]) << i;
    array.AppendRange(values, 0);
    EXPECT_EQ(12, array.GetSize());
    // 1, 2 and 3 go in before index 2: the old 2 moves to index 5, and the final 11 from index 11
    // to 14.
    array.InsertRange(2, values, 3);
    ASSERT_EQ(15, array.GetSize());
    const uint16_t inserted[] = {0, 1, 1, 2, 3, 2, 3};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(inserted[i], array[i]) << i;
    EXPECT_EQ(11, array[14]);

    array.Truncate(5);
    EXPECT_EQ(5, array.GetSize());
    EXPECT_EQ(8, array.GetAllocated()) << "as many removals one at a time would leave it";
    EXPECT_EQ(3, array[4]);
    array.Truncate(9);
    EXPECT_EQ(5, array.GetSize()) << "a longer count changes nothing";
    array.Truncate(0);
    EXPECT_EQ(0, array.GetAllocated());
    EXPECT_EQ(nullptr, array.GetData());

    array.AppendRange(values, 11);
    // Indexes 1 to 3 hold 2, 3 and 4; eleven values less three are eight, exactly one step.
    array.RemoveRange(1, 3);
    ASSERT_EQ(8, array.GetSize());
    EXPECT_EQ(8, array.GetAllocated()) << "as three removals one at a time would leave it";
    const uint16_t kept[] = {1, 5, 6, 7, 8, 9, 10, 11};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(kept[i], array[i]) << i;
    array.RemoveRange(7, 1);
    EXPECT_EQ(7, array.GetSize());
    EXPECT_EQ(10, array[6]);
}
