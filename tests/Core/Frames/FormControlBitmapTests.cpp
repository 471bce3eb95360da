// Tests that the form controls' bitmaps (select arrows, radio buttons, check boxes) are resources of the program with their sizes.
#include <gtest/gtest.h>

#include "QP_Windows.h"

TEST(FormControlBitmaps, EachNumberTheElementsNameLoadsWithItsSize)
{
    struct Case
    {
        int mNumber;
        LONG mWidth, mHeight;
    } cases[] = {
        {10000, 12, 14}, {10001, 12, 14}, {10002, 12, 14},                   // select arrows
        {10010, 13, 13}, {10012, 13, 13}, {10014, 13, 13}, {10016, 13, 13}, // radio buttons
        {10020, 13, 13}, {10022, 13, 13}, {10024, 13, 13}, {10026, 13, 13}, // check boxes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mNumber);
        HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.mNumber));
        ASSERT_NE(nullptr, bitmap);
        BITMAP info = {};
        ASSERT_NE(0, GetObjectW(bitmap, sizeof(info), &info));
        EXPECT_EQ(c.mWidth, info.bmWidth);
        EXPECT_EQ(c.mHeight, info.bmHeight);
        DeleteObject(bitmap);
    }
}
