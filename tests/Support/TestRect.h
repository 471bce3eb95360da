// Checks a float rectangle's position and size in one call.
#pragma once

#include <gtest/gtest.h>

#include "QZ_Rect.h"

inline void ExpectRect(const CQZ_Rect& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(x, rect.GetX());
    EXPECT_FLOAT_EQ(y, rect.GetY());
    EXPECT_FLOAT_EQ(width, rect.GetWidth());
    EXPECT_FLOAT_EQ(height, rect.GetHeight());
}
