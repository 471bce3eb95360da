// CQZ_VPageImage: one page of a layout drawn into a picture of its own at a resolution, for a person to look at.
//
// A 32-bit DIB section written as PNG through libpng (QZ_WritePNG).
#pragma once

#include <cstdint>

class CQZ_DocumentContext;
class CQZ_VLayout;
struct HBITMAP__;
struct HDC__;

// A white 32-bit picture as large as the page at the resolution (96 dots per inch: 4/3 pixels a
// point), on which the page draws as it would print, without the screen's paper and shadow; a side
// beyond kMaxSide pixels is cut there, so that any page size can be drawn.
class CQZ_VPageImage
{
public:
    static constexpr int32_t kMaxSide = 4096;

    explicit CQZ_VPageImage(int32_t dotsPerInch = 96) : mDotsPerInch(dotsPerInch) {}
    ~CQZ_VPageImage();
    CQZ_VPageImage(const CQZ_VPageImage&) = delete;
    CQZ_VPageImage& operator=(const CQZ_VPageImage&) = delete;

    // The drawing options of an editing view to draw with (table guides, outlines); none by
    // default, which draws the page as printed.
    void SetDrawingOptions(uint8_t options) { mDrawingOptions = options; }
    // False for a page the layout does not hold or a picture that cannot be made.
    bool Draw(CQZ_VLayout& layout, int32_t index, CQZ_DocumentContext* context);
    bool WritePNG(const wchar_t* path) const;

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    // Rows from the top, 0x00RRGGBB each; null before a picture was made.
    const uint32_t* GetPixels() const { return mPixels; }

private:
    bool MakePicture(int32_t width, int32_t height);
    void Release();

    int32_t mDotsPerInch;
    uint8_t mDrawingOptions = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    HDC__* mDC = nullptr;
    HBITMAP__* mBitmap = nullptr;
    void* mOldBitmap = nullptr;
    uint32_t* mPixels = nullptr;
};
