// The drawing context on a real device: lines and arcs in their colour, and the device's pen put back.
#include <gtest/gtest.h>

#include "QP_Windows.h"
#include "QZ_Color.h"
#include "QZ_Rect.h"
#include "QZ_VFrameContext_S_Drawing.h"

namespace {

// A 40 x 40 white bitmap selected into a memory device.
class CQZ_TestBitmapDevice
{
public:
    CQZ_TestBitmapDevice() : mDC(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kSize;
        info.bmiHeader.biHeight = -kSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        mBitmap = CreateDIBSection(mDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        mOldBitmap = SelectObject(mDC, mBitmap);
        RECT all = {0, 0, kSize, kSize};
        FillRect(mDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~CQZ_TestBitmapDevice()
    {
        SelectObject(mDC, mOldBitmap);
        DeleteObject(mBitmap);
        DeleteDC(mDC);
    }
    CQZ_TestBitmapDevice(const CQZ_TestBitmapDevice&) = delete;
    CQZ_TestBitmapDevice& operator=(const CQZ_TestBitmapDevice&) = delete;

    HDC GetDC() const { return mDC; }
    COLORREF At(int x, int y) const { return GetPixel(mDC, x, y); }

    static constexpr int kSize = 40;

private:
    HDC mDC;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mOldBitmap = nullptr;
};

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
