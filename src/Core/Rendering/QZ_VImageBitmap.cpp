// The DIB block: making and copying it within the size limits, pixel colours, the colour cube and 8-bit editing.
#include "QZ_VImageBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int32_t kHeaderSize = static_cast<int32_t>(sizeof(SQZ_DIBHeader));
constexpr int32_t kCubeSteps = 6;

// Bits are rounded up to whole bytes, then to a multiple of 4: 5 pixels at 24 bits are 15 bytes
// and take a 16-byte row, 10 pixels at 1 bit are 2 bytes and take 4.
int64_t StrideOf(int64_t width, int32_t bits)
{
    return ((width * bits + 7) / 8 + 3) & ~int64_t(3);
}

bool IsPaletteDepth(int32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8;
}

// A masked component scaled to 8 bits by the position of the mask's highest bit.
uint8_t MaskedComponent(uint32_t value, uint32_t mask)
{
    // Ends as the position of the highest set bit plus one, so the component's top bit lands on
    // bit 7: mask 0xF800 gives 16 and a shift right by 8, mask 0x1F gives 5 and a shift left by 3.
    // Either way a full component reads 248, not 255. A zero mask gives 0. The bound of 32 comes
    // first because shifting a 32-bit value by 32 is undefined.
    int32_t length = 0;
    while (length < 32 && (mask >> length) != 0)
        ++length;
    value &= mask;
    return static_cast<uint8_t>(length >= 9 ? value >> (length - 8) : value << (8 - length));
}

} // namespace

CQZ_VImageBitmap::~CQZ_VImageBitmap()
{
    Free();
}

bool CQZ_VImageBitmap::IsAllowedSize(int64_t width, int64_t height)
{
    // The sides are tested before the product, so the 64-bit multiplication cannot overflow. 8192
    // by 8192 is exactly the most allowed.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

bool CQZ_VImageBitmap::IsAllowedFormat(int32_t bits, uint32_t compression)
{
    switch (compression) {
    case kPlain: return IsPaletteDepth(bits) || bits == 16 || bits == 24 || bits == 32;
    case kRLE8: return bits == 8;
    case kRLE4: return bits == 4;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;
    }
}

// The palette and pixel pointers point into the block, so they must be cleared with it. The GIF
// frame data (position, delay, transparency, disposal) is left as it was.
void CQZ_VImageBitmap::Free()
{
    std::free(mBlock);
    mBlock = nullptr;
    mPalette = nullptr;
    mPixels = nullptr;
    mStride = 0;
    mColorCount = 0;
}

bool CQZ_VImageBitmap::Allocate(int32_t width, int32_t height, int32_t bits, uint32_t compression,
                                int32_t tableEntries, uint32_t pixelBytes)
{
    // The old block goes first, so every failure below leaves the bitmap empty.
    Free();
    if (!IsAllowedSize(width, height) || !IsAllowedFormat(bits, compression))
        return false;
    const int64_t stride = StrideOf(width, bits);
    const bool runLength = compression == kRLE8 || compression == kRLE4;
    // Run-length rows have no fixed length, so the caller must give their size; for other formats
    // pixelBytes is ignored.
    const uint64_t rowBytes = runLength ? pixelBytes : static_cast<uint64_t>(stride) * height;
    const uint64_t size = kHeaderSize + 4 * static_cast<uint64_t>(tableEntries) + rowBytes;
    // Matters where size_t has 32 bits: the cast below would cut the size down and the block would
    // be too small.
    if (size > SIZE_MAX)
        return false;
    auto* block = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(size)));
    if (!block)
        return false;
    mBlock = reinterpret_cast<SQZ_DIBHeader*>(block);
    mBlock->mSize = kHeaderSize;
    mBlock->mWidth = width;
    mBlock->mHeight = height;
    mBlock->mPlanes = 1;
    mBlock->mBitCount = static_cast<uint16_t>(bits);
    mBlock->mCompression = compression;
    mBlock->mImageSize = runLength ? pixelBytes : 0;
    mBlock->mXResolution = 1;
    mBlock->mYResolution = 1;
    // Bit-field masks take up table space but are not colours, so the header names none.
    mBlock->mColorsUsed = compression == kBitFields ? 0 : static_cast<uint32_t>(tableEntries);
    mPalette = tableEntries > 0 ? reinterpret_cast<SQZ_PaletteEntry*>(block + kHeaderSize) : nullptr;
    mPixels = block + kHeaderSize + 4 * static_cast<size_t>(tableEntries);
    mStride = static_cast<int32_t>(stride);
    // A table copied along with a 16, 24 or 32-bit picture still takes its space before the
    // pixels, but counts as no palette.
    mColorCount = IsPaletteDepth(bits) ? tableEntries : 0;
    return true;
}

bool CQZ_VImageBitmap::Create(int32_t width, int32_t height, int32_t bits)
{
    if (!IsAllowedFormat(bits, kPlain)) {
        Free();
        return false;
    }
    return Allocate(width, height, bits, kPlain, IsPaletteDepth(bits) ? 1 << bits : 0, 0);
}

bool CQZ_VImageBitmap::CreateWithBitFields(int32_t width, int32_t height, int32_t bits, const uint32_t masks[3])
{
    if (!Allocate(width, height, bits, kBitFields, 3, 0))
        return false;
    std::memcpy(mPalette, masks, 3 * sizeof(uint32_t));
    return true;
}

bool CQZ_VImageBitmap::CopyFromPackedDIB(const void* dib, size_t size)
{
    Free();
    if (!dib || size < static_cast<size_t>(kHeaderSize))
        return false;
    SQZ_DIBHeader header;
    // Copying the header out lets the caller's block have any alignment.
    std::memcpy(&header, dib, sizeof(header));
    const int32_t bits = header.mBitCount;
    // A top-down DIB has a negative height and is refused here, so the copied rows are bottom-up
    // as GetRow expects.
    if (!IsAllowedSize(header.mWidth, header.mHeight) || !IsAllowedFormat(bits, header.mCompression))
        return false;
    // Held in 64 bits so that four times a forged count cannot wrap round and pass the size test
    // below.
    uint64_t entries = header.mColorsUsed;
    if (header.mCompression == kBitFields)
        entries = 3;
    else if (IsPaletteDepth(bits) && entries == 0)
        entries = uint64_t(1) << bits;
    // A shorter table is accepted; GetPixelRGB checks indexes against its length.
    if (IsPaletteDepth(bits) && entries > (uint64_t(1) << bits))
        return false;
    const bool runLength = header.mCompression == kRLE8 || header.mCompression == kRLE4;
    const uint64_t pixelBytes = runLength ? header.mImageSize : StrideOf(header.mWidth, bits) * header.mHeight;
    // The length of run-length data cannot be worked out from the picture's size, so the header
    // has to state it.
    if (runLength && pixelBytes == 0)
        return false;
    const uint64_t tableBytes = 4 * entries;
    if (kHeaderSize + tableBytes + pixelBytes > size)
        return false;
    if (!Allocate(header.mWidth, header.mHeight, bits, header.mCompression, static_cast<int32_t>(entries),
                  static_cast<uint32_t>(pixelBytes)))
        return false;
    const auto* source = static_cast<const uint8_t*>(dib) + kHeaderSize;
    // Only table and pixels are copied. Allocate wrote a new header, so the source's resolution
    // and important-colour count are not kept.
    std::memcpy(reinterpret_cast<uint8_t*>(mBlock) + kHeaderSize, source, static_cast<size_t>(tableBytes));
    std::memcpy(mPixels, source + tableBytes, static_cast<size_t>(pixelBytes));
    return true;
}

uint8_t* CQZ_VImageBitmap::GetRow(int32_t line) const
{
    if (!mBlock || line < 0 || line >= mBlock->mHeight)
        return nullptr;
    return mPixels + static_cast<size_t>(mStride) * (mBlock->mHeight - 1 - line);
}

void CQZ_VImageBitmap::GetMaskedRGB(uint32_t value, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    uint32_t masks[3];
    std::memcpy(masks, mPalette, sizeof(masks));
    red = MaskedComponent(value, masks[0]);
    green = MaskedComponent(value, masks[1]);
    blue = MaskedComponent(value, masks[2]);
}

void CQZ_VImageBitmap::GetPixelRGB(int32_t x, int32_t line, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    // Set first, so that each early return below leaves black.
    red = green = blue = 0;
    const uint8_t* row = GetRow(line);
    if (!row || x < 0 || x >= mBlock->mWidth)
        return;
    const uint32_t compression = mBlock->mCompression;
    // Without a fixed row length, the row address says nothing about where a pixel lies.
    if (compression == kRLE8 || compression == kRLE4)
        return;
    int32_t index = -1;
    switch (mBlock->mBitCount) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    case 4: index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F; break;
    case 8: index = row[x]; break;
    case 16: {
        const uint32_t value = row[2 * x] | (row[2 * x + 1] << 8);
        if (compression == kBitFields) {
            GetMaskedRGB(value, red, green, blue);
        } else {
            // Plain 16-bit pixels hold 5 bits a component with red highest; the top bit is
            // ignored.
            red = static_cast<uint8_t>(((value >> 10) & 0x1F) << 3);
            green = static_cast<uint8_t>(((value >> 5) & 0x1F) << 3);
            blue = static_cast<uint8_t>((value & 0x1F) << 3);
        }
        return;
    }
    case 24:
        blue = row[3 * x];
        green = row[3 * x + 1];
        red = row[3 * x + 2];
        return;
    case 32: {
        const uint8_t* pixel = row + 4 * x;
        if (compression == kBitFields) {
            // The fourth byte is widened to unsigned before its shift, since 24 places could reach
            // the sign bit of an int.
            GetMaskedRGB(pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (static_cast<uint32_t>(pixel[3]) << 24),
                         red, green, blue);
        } else {
            blue = pixel[0];
            green = pixel[1];
            red = pixel[2];
        }
        return;
    }
    default: return;
    }
    if (index >= mColorCount)
        return;
    red = mPalette[index].mRed;
    green = mPalette[index].mGreen;
    blue = mPalette[index].mBlue;
}

bool CQZ_VImageBitmap::ConvertFrom(const CQZ_VImageBitmap& other)
{
    // Built in a temporary, so the other bitmap may be this one. An empty source has width 0,
    // which Create refuses.
    CQZ_VImageBitmap cube;
    if (!cube.Create(other.GetWidth(), other.GetHeight(), 8)) {
        Free();
        return false;
    }
    for (int32_t r = 0; r < kCubeSteps; ++r) {
        for (int32_t g = 0; g < kCubeSteps; ++g) {
            for (int32_t b = 0; b < kCubeSteps; ++b) {
                // The index is 36r + 6g + b, 0 to 215; entries 216 to 255 stay black from the
                // cleared block.
                SQZ_PaletteEntry& entry = cube.mPalette[(r * kCubeSteps + g) * kCubeSteps + b];
                entry.mRed = static_cast<uint8_t>(r * 51);
                entry.mGreen = static_cast<uint8_t>(g * 51);
                entry.mBlue = static_cast<uint8_t>(b * 51);
            }
        }
    }
    for (int32_t line = 0; line < cube.GetHeight(); ++line) {
        uint8_t* row = cube.GetRow(line);
        for (int32_t x = 0; x < cube.GetWidth(); ++x) {
            uint8_t red, green, blue;
            other.GetPixelRGB(x, line, red, green, blue);
            // Each component falls into one of six steps: 0 to 42 gives 0, 43 gives 1, 214 and up
            // give 5. Red 255, green 128, blue 0 become 5, 3, 0, so index 198, shown as 255, 153,
            // 0. A colour already in the cube maps to itself.
            row[x] = static_cast<uint8_t>(((red * kCubeSteps / 256) * kCubeSteps + green * kCubeSteps / 256) *
                                              kCubeSteps +
                                          blue * kCubeSteps / 256);
        }
    }
    // The old block passes to the temporary, whose destructor frees it.
    std::swap(mBlock, cube.mBlock);
    std::swap(mPalette, cube.mPalette);
    std::swap(mPixels, cube.mPixels);
    std::swap(mStride, cube.mStride);
    std::swap(mColorCount, cube.mColorCount);
    return true;
}

// Copies index values only; the palettes are neither compared nor merged, so the pixels take on
// this bitmap's colours.
void CQZ_VImageBitmap::CopyRows(const CQZ_VImageBitmap& source, int32_t x, int32_t y, bool opaqueOnly)
{
    if (GetBitCount() != 8 || source.GetBitCount() != 8)
        return;
    // Columns and lines are counted in the source. With x = -3, a source 10 wide and a target 5
    // wide, columns 3 to 7 are copied to 0 to 4. The 64-bit type keeps the negation and the
    // differences from overflowing.
    const int64_t firstColumn = x < 0 ? -int64_t(x) : 0;
    const int64_t lastColumn = std::min<int64_t>(source.GetWidth(), int64_t(GetWidth()) - x);
    const int64_t firstLine = y < 0 ? -int64_t(y) : 0;
    const int64_t lastLine = std::min<int64_t>(source.GetHeight(), int64_t(GetHeight()) - y);
    // A negative difference would become a huge unsigned count. Lines need no such test, as their
    // loop then does not run.
    if (firstColumn >= lastColumn)
        return;
    const size_t count = static_cast<size_t>(lastColumn - firstColumn);
    for (int64_t line = firstLine; line < lastLine; ++line) {
        const uint8_t* from = source.GetRow(static_cast<int32_t>(line)) + firstColumn;
        uint8_t* to = GetRow(static_cast<int32_t>(line + y)) + firstColumn + x;
        if (!opaqueOnly) {
            std::memcpy(to, from, count);
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            if (from[i] != 0)
                to[i] = from[i];
        }
    }
}

// With pixels and palette entries both exchanged the picture looks the same. The GIF reader uses
// this to bring a frame's transparent index to 0, the value CopyRows leaves out.
void CQZ_VImageBitmap::SwapColors(uint8_t a, uint8_t b)
{
    if (GetBitCount() != 8 || a == b)
        return;
    for (int32_t line = 0; line < GetHeight(); ++line) {
        uint8_t* row = GetRow(line);
        for (int32_t x = 0; x < GetWidth(); ++x) {
            // One pass with else: two separate tests would turn a pixel just changed to b back
            // into a.
            if (row[x] == a)
                row[x] = b;
            else if (row[x] == b)
                row[x] = a;
        }
    }
    if (a < mColorCount && b < mColorCount)
        std::swap(mPalette[a], mPalette[b]);
}

void CQZ_VImageBitmap::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t value)
{
    // Unlike CopyRows this does not clip: a rectangle that sticks out by one pixel fills nothing.
    // The sums are made in 64 bits, so a huge width cannot wrap round and pass.
    if (GetBitCount() != 8 || x < 0 || y < 0 || width <= 0 || height <= 0 ||
        int64_t(x) + width > GetWidth() || int64_t(y) + height > GetHeight())
        return;
    for (int32_t line = y; line < y + height; ++line)
        std::memset(GetRow(line) + x, value, static_cast<size_t>(width));
}
