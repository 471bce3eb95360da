// CQZ_TestBitmapDevice: a white DIB section selected into a memory device, for drawing tests that read pixels back.
#pragma once

#include "QP_Windows.h"

#include <vector>

// Gives drawing tests a square bitmap, filled white, to draw on through GetDC and read back
// through At or Area. The object owns both the memory device and the bitmap, which stays selected
// for its whole life.
class CQZ_TestBitmapDevice
{
public:
    explicit CQZ_TestBitmapDevice(int size = 40, int bitsPerPixel = 32) : mDC(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = size;
        // A negative height makes the rows run top-down in memory.
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
        mBitmap = CreateDIBSection(mDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        mOldBitmap = SelectObject(mDC, mBitmap);
        RECT all = {0, 0, size, size};
        FillRect(mDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~CQZ_TestBitmapDevice()
    {
        // A bitmap cannot be deleted while selected, so the old one goes back first.
        SelectObject(mDC, mOldBitmap);
        DeleteObject(mBitmap);
        DeleteDC(mDC);
    }
    CQZ_TestBitmapDevice(const CQZ_TestBitmapDevice&) = delete;
    CQZ_TestBitmapDevice& operator=(const CQZ_TestBitmapDevice&) = delete;

    HDC GetDC() const { return mDC; }
    COLORREF At(int x, int y) const { return GetPixel(mDC, x, y); }
    // The colours of a rectangle, row by row.
    std::vector<COLORREF> Area(int x, int y, int width, int height) const
    {
        // Pixel (column, line) lands at (line - y) * width + column - x: in Area(2, 3, 4, 2),
        // pixel (3, 4) is entry 5.
        std::vector<COLORREF> colors;
        for (int line = y; line < y + height; ++line) {
            for (int column = x; column < x + width; ++column)
                colors.push_back(At(column, line));
        }
        return colors;
    }

private:
    HDC mDC;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mOldBitmap = nullptr;
};
