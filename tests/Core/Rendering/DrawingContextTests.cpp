// The drawing context on a real device: lines and arcs in their colour, the device's pen and fonts put back.
#include <gtest/gtest.h>

#include "QP_Windows.h"
#include "QZ_Color.h"
#include "QZ_Rect.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "TestBitmapDevice.h"

namespace {

const CQZ_Color kRed = CQZ_Color::ConstructRaw(1.0f, 0.0f, 0.0f);

} // namespace

TEST(DrawingContextTest, RectangleOutlineIsDrawnInItsColourAndThePenIsPutBack)
{
    CQZ_TestBitmapDevice device;
    HGDIOBJ penBefore = GetCurrentObject(device.GetDC(), OBJ_PEN);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.DrawRectOutline(CQZ_Rect(5, 5, 20, 10), kRed, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), device.At(15, 5));
    EXPECT_EQ(RGB(255, 0, 0), device.At(5, 10));
    EXPECT_EQ(RGB(255, 0, 0), device.At(25, 10));
    EXPECT_EQ(RGB(255, 255, 255), device.At(15, 10)) << "the inside stays";
    EXPECT_EQ(penBefore, GetCurrentObject(device.GetDC(), OBJ_PEN));
}

TEST(DrawingContextTest, FullArcIsACircleWithoutALineFromTheOldPosition)
{
    CQZ_TestBitmapDevice device;
    MoveToEx(device.GetDC(), 0, 0, nullptr);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.DrawArc(20, 20, 10, 0, 360, 0, kRed, 0);
    EXPECT_EQ(RGB(255, 0, 0), device.At(30, 20));
    EXPECT_EQ(RGB(255, 0, 0), device.At(20, 10));
    EXPECT_EQ(RGB(255, 0, 0), device.At(10, 20));
    EXPECT_EQ(RGB(255, 255, 255), device.At(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), device.At(5, 5)) << "no line from the device's old position";
}

TEST(DrawingContextTest, WithoutADeviceNothingIsDrawn)
{
    CQZ_VFrameContext_S_Drawing context(nullptr);
    context.DrawLine(0, 0, 10, 10, kRed, 0, 0);
    context.DrawArc(5, 5, 3, 0, 360, 0, kRed, 0);
    EXPECT_EQ(nullptr, context.GetDC());
}

TEST(DrawingContextTest, FontsGoBackPerDeviceWhenTheFontStackEmptiesOrTheContextEnds)
{
    CQZ_TestBitmapDevice first, second;
    HGDIOBJ firstOwn = GetCurrentObject(first.GetDC(), OBJ_FONT);
    HGDIOBJ secondOwn = GetCurrentObject(second.GetDC(), OBJ_FONT);
    CQZ_VFont body(L"Arial", 12, false, false);
    CQZ_VFont heading(L"Arial", 18, true, false);
    auto fontOf = [](const CQZ_TestBitmapDevice& device) { return GetCurrentObject(device.GetDC(), OBJ_FONT); };
    {
        CQZ_VFrameContext_S_Drawing inSecond(nullptr, second.GetDC());
        inSecond.PushFont(&body);
        {
            CQZ_VFrameContext_S_Drawing inFirst(nullptr, first.GetDC());
            inFirst.PushFont(&body);
            inFirst.PushFont(&heading);
            EXPECT_EQ(heading.GetHandle(), fontOf(first));
            inFirst.PopFont();
            EXPECT_EQ(body.GetHandle(), fontOf(first));
            inFirst.PopFont();
            EXPECT_EQ(firstOwn, fontOf(first)) << "no current font: the device's own font is back";
            inFirst.PushFont(&heading);
        }
        EXPECT_EQ(firstOwn, fontOf(first)) << "a context puts the device's font back when it ends";
        EXPECT_EQ(body.GetHandle(), fontOf(second)) << "the font stays in the other device";
    }
    EXPECT_EQ(secondOwn, fontOf(second));
}
