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
    array.InsertAt(0, 100); // the 9th value
    EXPECT_EQ(16, array.GetAllocated());
    EXPECT_EQ(100, array[0]);
    EXPECT_EQ(7, array[8]);
    array.RemoveAt(0);
    EXPECT_EQ(8, array.GetAllocated());
    EXPECT_EQ(0, array[0]);

    CQZ_ShortArray copy(array);
    EXPECT_EQ(8, copy.GetSize());
    EXPECT_EQ(7, copy[7]);
    for (int i = 0; i < 8; ++i)
        array.RemoveAt(0);
    EXPECT_EQ(0, array.GetAllocated());
    EXPECT_EQ(nullptr, array.GetData());
}
