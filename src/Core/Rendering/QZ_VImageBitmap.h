// CQZ_VImageBitmap: a decoded picture as one Windows DIB block (header, palette, rows) with a GIF frame's data.
//
// A decoded picture is one DIB block (40-byte header, colour table, rows bottom-up, 4-byte aligned) that GDI draws
// as it is. Every size from a file or the clipboard is checked before anything is allocated: sides 1 to 65535, at
// most 2^26 pixels; a packed DIB is copied only when header, table and rows lie inside its block. The block starts
// cleared, so a picture that a decoder leaves unfinished never shows old memory.
//
// Draw negates the header's height while GDI reads the rows and turns the destination over, so pictures come out
// upright and source rectangles count lines from the top (checked by reading a DIB section back). A transparent
// 8-bit picture draws a mask with SRCAND, then itself with SRCPAINT after its palette entry 0 (the transparent
// colour) is made black.
//
// Readers: CQZ_VImageReaderBMP (our own; OS/2 headers and palettes widened, RLE decoded with clipped writes,
// top-down rows turned over), CQZ_VImageCodecGIF (reader and GIF87a writer), CQZ_VImageReaderJPEG and QZ_ReadPNG
// over libjpeg and libpng. GIF data is read a sub-block at a time and decoded straight into the frame's rows; a
// string that runs into the next row goes through a scratch buffer. A bad LZW code stops that image only, keeping
// its pixels so far; a full table codes on at 12 bits until a clear.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_Object.h"

class CQZ_Rect;
struct HDC__;

// The 40-byte header at the start of a DIB block, as GDI reads it.
struct SQZ_DIBHeader
{
    uint32_t mSize;
    int32_t mWidth;
    int32_t mHeight; // positive: the rows are stored bottom-up
    uint16_t mPlanes;
    uint16_t mBitCount;
    uint32_t mCompression;
    uint32_t mImageSize;
    int32_t mXResolution;
    int32_t mYResolution;
    uint32_t mColorsUsed;
    uint32_t mColorsImportant;
};
static_assert(sizeof(SQZ_DIBHeader) == 40, "a DIB header is 40 bytes");

// One palette entry in the DIB's order.
struct SQZ_PaletteEntry
{
    uint8_t mBlue;
    uint8_t mGreen;
    uint8_t mRed;
    uint8_t mReserved;
};

// The block is laid out for StretchDIBits: header, then 4 bytes per colour-table entry (palette
// entries, or three masks for bit fields), then the rows, each padded to 4 bytes, bottom row first.
// Picture line 0 is the top. Sizes from files and the clipboard are checked before any allocation.
class CQZ_VImageBitmap : public CQZ_Exportable
{
public:
    // Files keep 16 bits a side; 2^26 pixels (256 MB at 32 bits a pixel) is far beyond any picture a
    // page shows, and a forged size must not make the program ask for gigabytes.
    static constexpr int32_t kMaxSide = 65535;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    enum Compression : uint32_t
    {
        kPlain = 0,
        kRLE8 = 1,
        kRLE4 = 2,
        kBitFields = 3,
    };

    CQZ_VImageBitmap() = default;
    ~CQZ_VImageBitmap() override;
    CQZ_VImageBitmap(const CQZ_VImageBitmap&) = delete;
    CQZ_VImageBitmap& operator=(const CQZ_VImageBitmap&) = delete;

    // Each side 1 to kMaxSide and at most kMaxPixels in all.
    static bool IsAllowedSize(int64_t width, int64_t height);
    // Whether GDI draws this depth with this compression (RLE8 only at 8 bits, RLE4 at 4, bit
    // fields at 16 and 32).
    static bool IsAllowedFormat(int32_t bits, uint32_t compression);

    // 1, 4 or 8 bits a pixel with 2^bits palette entries, or 16, 24 or 32 without a palette. The
    // block starts cleared, so a picture that a decoder leaves unfinished shows zeros, never old
    // memory. False for another depth, a refused size or a failed allocation; the bitmap is then empty.
    bool Create(int32_t width, int32_t height, int32_t bits);
    // 16 or 32 bits a pixel with the red, green and blue masks in place of a palette.
    bool CreateWithBitFields(int32_t width, int32_t height, int32_t bits, const uint32_t masks[3]);
    // A copy of a packed DIB (the header taken as 40 bytes, its colour table, its pixels) that is `size`
    // bytes long, as the clipboard's block is; false, leaving the bitmap empty, unless the header
    // describes an allowed picture and everything it names lies inside the block.
    bool CopyFromPackedDIB(const void* dib, size_t size);
    void Free();

    bool IsEmpty() const { return mBlock == nullptr; }
    const SQZ_DIBHeader* GetHeader() const { return mBlock; }
    int32_t GetWidth() const { return mBlock ? mBlock->mWidth : 0; }
    int32_t GetHeight() const { return mBlock ? mBlock->mHeight : 0; }
    int32_t GetBitCount() const { return mBlock ? mBlock->mBitCount : 0; }
    int32_t GetStride() const { return mStride; }
    // The palette's entries; 0 without a palette.
    int32_t GetColorCount() const { return mColorCount; }
    SQZ_PaletteEntry* GetPalette() const { return mPalette; }
    uint8_t* GetPixels() const { return mPixels; }
    // The row of picture line `line` (0 = top); null outside the picture.
    uint8_t* GetRow(int32_t line) const;

    // Black outside the picture, for a palette index at or beyond the palette's entries, and for
    // run-length compressed rows.
    void GetPixelRGB(int32_t x, int32_t line, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // This bitmap becomes an 8-bit copy of the other in the 216 colours of the colour cube.
    bool ConvertFrom(const CQZ_VImageBitmap& other);
    // Copies the 8-bit source's rows into this 8-bit bitmap at (x, y), clipped to both bitmaps;
    // with `opaqueOnly` the source's pixels of value 0 are left out.
    void CopyRows(const CQZ_VImageBitmap& source, int32_t x, int32_t y, bool opaqueOnly);
    // In an 8-bit bitmap, pixels of value a become b and of b become a; the palette entries swap too.
    void SwapColors(uint8_t a, uint8_t b);
    // In an 8-bit bitmap, sets the rectangle's bytes; nothing unless the rectangle lies inside.
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t value);
    // Draws the source rectangle (pixels) into the destination rectangle (device units), upright.
    // A transparent 8-bit picture leaves the device where its pixels are 0, and its palette entry 0
    // is black afterwards.
    void Draw(HDC__* dc, const CQZ_Rect& source, const CQZ_Rect& destination);

    // The data of a GIF animation frame: its place on the logical screen, delay in milliseconds,
    // transparent index and disposal method.
    int32_t GetLeft() const { return mLeft; }
    int32_t GetTop() const { return mTop; }
    void SetPosition(int32_t left, int32_t top)
    {
        mLeft = left;
        mTop = top;
    }
    int32_t GetDelay() const { return mDelay; }
    void SetDelay(int32_t delay) { mDelay = delay; }
    int32_t GetTransparentIndex() const { return mTransparentIndex; }
    void SetTransparentIndex(int32_t index) { mTransparentIndex = index; }
    bool IsTransparent() const { return mTransparent; }
    void SetTransparent(bool transparent) { mTransparent = transparent; }
    int32_t GetDisposal() const { return mDisposal; }
    void SetDisposal(int32_t disposal) { mDisposal = disposal; }

private:
    bool Allocate(int32_t width, int32_t height, int32_t bits, uint32_t compression, int32_t tableEntries,
                  uint32_t pixelBytes);
    void GetMaskedRGB(uint32_t value, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // One StretchDIBits of the block with the raster operation.
    void Blit(HDC__* dc, const CQZ_Rect& source, const CQZ_Rect& destination, uint32_t operation);

    SQZ_DIBHeader* mBlock = nullptr;
    SQZ_PaletteEntry* mPalette = nullptr;
    uint8_t* mPixels = nullptr;
    int32_t mStride = 0;
    int32_t mColorCount = 0;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mDelay = 0;
    int32_t mTransparentIndex = 0;
    bool mTransparent = false;
    int32_t mDisposal = 0;
};
