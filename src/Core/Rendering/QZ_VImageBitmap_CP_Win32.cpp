// The DIB bitmap's GDI part: drawing with StretchDIBits, and the mask that leaves a transparent picture's pixels 0 out.
#include "QZ_VImageBitmap.h"

#include <cmath>

#include "QP_Windows.h"
#include "QZ_Rect.h"

namespace {

int RoundHalfUp(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}

// A 1-bit mask of the picture's size: white where the picture's pixel is 0, black elsewhere.
bool MakeTransparencyMask(const CQZ_VImageBitmap& picture, CQZ_VImageBitmap& mask)
{
    if (!mask.Create(picture.GetWidth(), picture.GetHeight(), 1))
        return false;
    SQZ_PaletteEntry* palette = mask.GetPalette();
    palette[0] = {0, 0, 0, 0};
    palette[1] = {255, 255, 255, 0};
    for (int32_t line = 0; line < picture.GetHeight(); ++line) {
        const uint8_t* pixels = picture.GetRow(line);
        uint8_t* bits = mask.GetRow(line);
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            if (pixels[x] == 0)
                bits[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return true;
}

} // namespace

// The rows are stored bottom-up. While GDI reads them the header's height is negated, so that it takes
// them as top-down, and the destination is turned over by a negative height: together the picture
// comes out upright, and the source rectangle counts its lines from the top.
void CQZ_VImageBitmap::Blit(HDC__* dc, const CQZ_Rect& source, const CQZ_Rect& destination, uint32_t operation)
{
    const int x = RoundHalfUp(destination.GetX());
    const int y = RoundHalfUp(destination.GetY());
    const int width = RoundHalfUp(destination.GetWidth());
    const int height = RoundHalfUp(destination.GetHeight());
    mBlock->mHeight = -mBlock->mHeight;
    StretchDIBits(dc, x, y + height - 1, width, -height, RoundHalfUp(source.GetX()), RoundHalfUp(source.GetY()),
                  RoundHalfUp(source.GetWidth()), RoundHalfUp(source.GetHeight()), mPixels,
                  reinterpret_cast<const BITMAPINFO*>(mBlock), DIB_RGB_COLORS, operation);
    mBlock->mHeight = -mBlock->mHeight;
}

void CQZ_VImageBitmap::Draw(HDC__* dc, const CQZ_Rect& source, const CQZ_Rect& destination)
{
    if (!dc || !mBlock)
        return;
    CQZ_VImageBitmap mask;
    if (!mTransparent || GetBitCount() != 8 || !MakeTransparencyMask(*this, mask)) {
        Blit(dc, source, destination, SRCCOPY);
        return;
    }
    mask.Blit(dc, source, destination, SRCAND);
    mPalette[0] = {0, 0, 0, 0};
    Blit(dc, source, destination, SRCPAINT);
}
