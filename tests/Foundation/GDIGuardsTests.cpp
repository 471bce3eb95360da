// Tests of the GDI guards on a memory device: each puts back what it changed, also when nested.
#include <gtest/gtest.h>

#include <memory>

#include "QP_GDIGuards.h"
#include "TestBitmapDevice.h"

namespace {

// Checks that each guard changes a memory device context for the length of a scope and undoes the
// change when it is destroyed. The tests look at the context inside the scope and again after it,
// with CurrentPen reading the selected pen. CTestPens owns the pens, and the order of declarations
// decides when they are deleted.
HGDIOBJ CurrentPen(HDC dc)
{
    return GetCurrentObject(dc, OBJ_PEN);
}

// Deletes the pens a test makes, after every guard that selected them has ended.
struct CTestPens
{
    HPEN mRed = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN mBlue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    ~CTestPens()
    {
        DeleteObject(mRed);
        DeleteObject(mBlue);
    }
};

} // namespace

TEST(GDIGuards, SelectObjectPutsBackTheObjectFromBeforeItsFirstSelection)
{
    // Declared before the device and the guards, hence destroyed after them, because a pen must
    // not be deleted while it is still selected into a device context.
    CTestPens pens;
    CQZ_TestBitmapDevice device;
    HDC dc = device.GetDC();
    HGDIOBJ own = CurrentPen(dc);
    {
        CQP_SelectObjectGuard outer(dc, pens.mRed);
        EXPECT_EQ(pens.mRed, CurrentPen(dc));
        {
            CQP_SelectObjectGuard inner(dc, pens.mBlue);
            EXPECT_EQ(pens.mBlue, CurrentPen(dc));
        }
        EXPECT_EQ(pens.mRed, CurrentPen(dc)) << "the nested guard puts back the outer one's pen";
        // After this the guard has replaced two objects, the device's own pen and then the red
        // one; only the first may go back.
        outer.Select(pens.mBlue);
        EXPECT_EQ(pens.mBlue, CurrentPen(dc));
    }
    EXPECT_EQ(own, CurrentPen(dc)) << "a second selection does not change what goes back";
}

TEST(GDIGuards, OneObjectInTwoDevicesGoesBackToEachDevicesOwn)
{
    CTestPens pens;
    CQZ_TestBitmapDevice first, second;
    HGDIOBJ firstOwn = CurrentPen(first.GetDC());
    HGDIOBJ secondOwn = CurrentPen(second.GetDC());
    // Held by pointer so that this guard can end while the one on the second device still has the
    // same pen selected.
    auto inFirst = std::make_unique<CQP_SelectObjectGuard>(first.GetDC(), pens.mRed);
    {
        CQP_SelectObjectGuard inSecond(second.GetDC(), pens.mRed);
        inFirst.reset();
        EXPECT_EQ(firstOwn, CurrentPen(first.GetDC()));
        EXPECT_EQ(pens.mRed, CurrentPen(second.GetDC()));
    }
    EXPECT_EQ(secondOwn, CurrentPen(second.GetDC()));
}

TEST(GDIGuards, SavedDeviceContextRestoresModeColoursAndObjects)
{
    CQZ_TestBitmapDevice device;
    HDC dc = device.GetDC();
    const int mode = GetMapMode(dc);
    const COLORREF color = GetTextColor(dc);
    HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    {
        CQP_SavedDCGuard saved(dc);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetTextColor(dc, RGB(255, 0, 0));
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // If the brush had not changed here, the comparison after the scope would prove nothing.
        ASSERT_NE(brush, GetCurrentObject(dc, OBJ_BRUSH));
    }
    EXPECT_EQ(mode, GetMapMode(dc));
    EXPECT_EQ(color, GetTextColor(dc));
    EXPECT_EQ(brush, GetCurrentObject(dc, OBJ_BRUSH));
}

TEST(GDIGuards, ClipRegionClipsToItsRectangleAndPutsBackTheClipFromBefore)
{
    CQZ_TestBitmapDevice device;
    HDC dc = device.GetDC();
    const RECT all = {0, 0, 40, 40};
    {
        CQP_ClipRegionGuard clip(dc, RECT{10, 10, 20, 20});
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EXPECT_EQ(RGB(0, 0, 0), device.At(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), device.At(5, 5)) << "drawing stays inside the rectangle";
    // GetClipRgn copies into an existing region, so an empty one is made first; it returns 0 for
    // no clip region and 1 for one.
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, GetClipRgn(dc, probe)) << "a device without a clip region has none again";

    HRGN before = CreateRectRgn(0, 0, 30, 30);
    // The device takes a copy, so the test still owns this region, compares with it and deletes
    // it.
    SelectClipRgn(dc, before);
    {
        CQP_ClipRegionGuard clip(dc, RECT{20, 20, 40, 40});
        RECT box = {};
        GetClipBox(dc, &box);
        EXPECT_EQ(20, box.left);
        // Columns 0 to 30 and 20 to 40 share 20 to 30.
        EXPECT_EQ(30, box.right) << "the rectangle narrows the clip region from before";
    }
    ASSERT_EQ(1, GetClipRgn(dc, probe));
    EXPECT_TRUE(EqualRgn(probe, before));
    DeleteObject(before);
    DeleteObject(probe);
}
