// CQZ_VPageImage: the page's picture as a top-down DIB section on a memory device, drawn by a drawing context.
#include "QZ_VPageImage.h"

#include <algorithm>
#include <cmath>

#include "QP_Windows.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_WritePNG.h"

CQZ_VPageImage::~CQZ_VPageImage()
{
    Release();
}

void CQZ_VPageImage::Release()
{
    if (mDC) {
        SelectObject(mDC, static_cast<HGDIOBJ>(mOldBitmap));
        DeleteDC(mDC);
    }
    if (mBitmap)
        DeleteObject(mBitmap);
    mDC = nullptr;
    mBitmap = nullptr;
    mOldBitmap = nullptr;
    mPixels = nullptr;
    mWidth = mHeight = 0;
}

bool CQZ_VPageImage::MakePicture(int32_t width, int32_t height)
{
    if (mBitmap && width == mWidth && height == mHeight)
        return true;
    Release();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    mDC = CreateCompatibleDC(nullptr);
    mBitmap = mDC ? CreateDIBSection(mDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!mBitmap || !bits) {
        Release();
        return false;
    }
    mOldBitmap = SelectObject(mDC, mBitmap);
    mPixels = static_cast<uint32_t*>(bits);
    mWidth = width;
    mHeight = height;
    return true;
}

bool CQZ_VPageImage::Draw(CQZ_VLayout& layout, int32_t index, CQZ_DocumentContext* context)
{
    CQZ_VFrame_S_Box_S_Page* page = index >= 0 && index < layout.GetPageCount() ? layout.GetPage(index) : nullptr;
    if (!page)
        return false;
    const float scale = static_cast<float>(mDotsPerInch) / 72.0f;
    const CQZ_Rect& rect = page->GetRect();
    auto side = [scale](float points) {
        const double pixels = std::floor(static_cast<double>(points) * scale + 0.5);
        return static_cast<int32_t>(std::clamp(pixels, 1.0, static_cast<double>(kMaxSide)));
    };
    if (!MakePicture(side(rect.GetWidth()), side(rect.GetHeight())))
        return false;
    std::fill(mPixels, mPixels + static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0x00FFFFFFu);
    GdiFlush();
    {
        CQZ_VFrameContext_S_Drawing drawing(context, mDC);
        drawing.SetScale(scale, scale);
        drawing.SetFlag(CQZ_VFrameContext::kPaged, layout.HasOption(CQZ_VLayout::kPaged));
        drawing.SetFlag(CQZ_VFrameContext::kPositioning, layout.HasOption(CQZ_VLayout::kPositioning));
        for (uint32_t bit = 1; bit <= 0x80u; bit <<= 1)
            if (mDrawingOptions & bit)
                drawing.SetOption(static_cast<CQZ_VFrameContext_S_Drawing::DrawingOption>(bit), true);
        drawing.SetVariables(&layout.GetVariables());
        drawing.SetFlowLevel(1);
        drawing.PrepareDevice();
        drawing.SetOrigin(CQZ_Point(-rect.GetX(), -rect.GetY()));
        drawing.SetClipRect(CQZ_Rect(0, 0, mWidth / scale, mHeight / scale));
        page->Draw(drawing);
        drawing.SetClipRect(CQZ_Rect());
    }
    // Drawing unpacked the page's text; a picture of every page in turn should not keep them all.
    page->PackText();
    GdiFlush();
    return true;
}

bool CQZ_VPageImage::WritePNG(const wchar_t* path) const
{
    return mPixels && QZ_WritePNG(path, mWidth, mHeight, mPixels);
}
