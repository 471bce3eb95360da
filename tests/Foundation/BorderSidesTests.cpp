// Tests of the border-side set: its flags and the all-sides word.
#include <gtest/gtest.h>

#include "QZ_BorderSides.h"

TEST(BorderSides, FlagsAndTheAllSidesWord)
{
    CQZ_BorderSides sides;
    EXPECT_EQ(0u, sides.GetFlags());
    sides.SetAll(true);
    EXPECT_EQ(0xFFFFu, sides.GetFlags());
    EXPECT_NE(0u, sides.HasInnerVertical());
    EXPECT_TRUE(sides.RemoveInnerVertical(true));
    EXPECT_FALSE(sides.RemoveInnerVertical(false));
    EXPECT_EQ(0u, sides.HasInnerVertical());

    CQZ_BorderSides other;
    EXPECT_TRUE(other.AddLeft(true));
    EXPECT_FALSE(other.AddTop(false));
    other.AddInnerHorizontal(true);
    // The inner vertical flag is already gone from sides, and the intersection keeps just what
    // other holds too: left and inner horizontal, together 0x11. Had AddTop(false) set a flag, it
    // would show in that word.
    sides.Intersect(other);
    EXPECT_NE(0u, sides.HasLeft());
    EXPECT_NE(0u, sides.HasInnerHorizontal());
    EXPECT_EQ(0u, sides.HasRight());
    EXPECT_EQ(0x11u, sides.GetFlags());
    sides.SetAll(false);
    EXPECT_EQ(0u, sides.GetFlags());
}
