// CQZ_TestBitmapDevice: a small white bitmap selected into a memory device, for drawing tests.
#pragma once

#include "QP_Windows.h"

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
