// Tests of the blocks of four: resizing keeps the entries and zeroes the new ones.
#include <gtest/gtest.h>

#include "QZ_BlocksOfFour.h"

TEST(BlocksOfFour, ResizingKeepsEntriesAndZeroesNewOnes)
{
    QZ_BlocksOfFour array;
    ASSERT_TRUE(QZ_ReallocateBlocksOfFour(array, 3));
    EXPECT_EQ(3, array.mCount);
    array.mItems[0] = 7;
    array.mItems[2] = 9;
    ASSERT_TRUE(QZ_ReallocateBlocksOfFour(array, 9));
    EXPECT_EQ(7u, array.mItems[0]);
    EXPECT_EQ(9u, array.mItems[2]);
    for (int i = 3; i < 12; ++i)
        EXPECT_EQ(0u, array.mItems[i]) << i;
    ASSERT_TRUE(QZ_ReallocateBlocksOfFour(array, 0));
    EXPECT_EQ(nullptr, array.mItems);
    EXPECT_EQ(0, array.mCount);
}
