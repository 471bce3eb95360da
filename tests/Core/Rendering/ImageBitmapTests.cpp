// The DIB bitmap: its layout and size limits, pixel colours of every depth, packed DIBs, the colour cube and 8-bit edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"
#include "TestPictures.h"

namespace {

// A packed DIB: a 40-byte header, `entries` colour-table slots and `pixelBytes` of rows.
std::vector<uint8_t> PackedDIB(int32_t width, int32_t height, int32_t bits, uint32_t compression,
                               uint32_t colorsUsed, uint32_t imageSize, size_t entries, size_t pixelBytes)
{
    // The block's length follows from entries and pixelBytes and not from the header, so a test
    // can make the two disagree. Colour table and rows start as zeros, and the caller fills in
    // what it needs.
    std::vector<uint8_t> block(sizeof(SQZ_DIBHeader) + 4 * entries + pixelBytes);
    SQZ_DIBHeader header = {};
    header.mSize = 40;
    header.mWidth = width;
    header.mHeight = height;
    header.mPlanes = 1;
    header.mBitCount = static_cast<uint16_t>(bits);
    header.mCompression = compression;
    header.mImageSize = imageSize;
    header.mColorsUsed = colorsUsed;
    // Copying the header in avoids treating a byte buffer as a header object.
    std::memcpy(block.data(), &header, sizeof(header));
    return block;
}

void SetPixel16(CQZ_VImageBitmap& bitmap, uint16_t value)
{
    // The low byte comes first, so 0x7C1F is stored as 0x1F, 0x7C.
    bitmap.GetRow(0)[0] = static_cast<uint8_t>(value);
    bitmap.GetRow(0)[1] = static_cast<uint8_t>(value >> 8);
}

// An 8-bit bitmap whose pixels are given top row first.
void Make8Bit(CQZ_VImageBitmap& bitmap, int32_t width, const std::vector<uint8_t>& pixels)
{
    // The height is derived from the number of pixels, which has to be a multiple of the width, as
    // a remainder would be dropped.
    const int32_t height = static_cast<int32_t>(pixels.size()) / width;
    ASSERT_TRUE(bitmap.Create(width, height, 8));
    // Rows are copied one at a time because they are padded to four bytes and stored bottom up,
    // while GetRow counts lines from the top.
    for (int32_t line = 0; line < height; ++line)
        std::memcpy(bitmap.GetRow(line), pixels.data() + line * width, static_cast<size_t>(width));
}

} // namespace

TEST(ImageBitmap, CreateLaysOutHeaderPaletteAndPaddedRows)
{
    struct Case
    {
        int32_t width, height, bits;
        bool made;
        int32_t stride, colors;
    };
    // A row is rounded up to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and get
    // 12, and 33 pixels of one bit take 5 bytes and get 8. The refused cases have an unsupported
    // depth, a side below 1, a side over 65535 or too many pixels.
    const Case cases[] = {
        {3, 2, 8, true, 4, 256},  {3, 2, 24, true, 12, 0}, {3, 2, 12, false, 0, 0}, {9, 1, 1, true, 4, 2},
        {33, 1, 1, true, 8, 2},   {3, 1, 4, true, 4, 16},  {3, 1, 16, true, 8, 0},  {3, 1, 32, true, 12, 0},
        {0, 5, 8, false, 0, 0},   {5, -1, 8, false, 0, 0}, {65536, 1, 8, false, 0, 0},
        {8193, 8192, 8, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bits);
        CQZ_VImageBitmap bitmap;
        EXPECT_EQ(c.made, bitmap.Create(c.width, c.height, c.bits));
        // These checks also run after a refused Create, which must leave stride and colour count
        // at 0 and no palette.
        EXPECT_EQ(c.stride, bitmap.GetStride());
        EXPECT_EQ(c.colors, bitmap.GetColorCount());
        EXPECT_EQ(c.colors > 0, bitmap.GetPalette() != nullptr);
        if (!c.made)
            continue;
        const SQZ_DIBHeader* header = bitmap.GetHeader();
        EXPECT_EQ(40u, header->mSize);
        EXPECT_EQ(1, header->mPlanes);
        EXPECT_EQ(static_cast<uint32_t>(c.colors), header->mColorsUsed);
        // The pixels follow the colour table directly, with four bytes for each colour. At 8 bits
        // they begin 40 + 4 * 256 = 1064 bytes after the start of the header.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(header) + 40 + 4 * c.colors, bitmap.GetPixels());
        EXPECT_EQ(bitmap.GetPixels(), bitmap.GetRow(c.height - 1)) << "the bottom line comes first";
    }
}

TEST(ImageBitmap, SizesAreLimitedToSixteenBitSidesAndTwoToTheTwentySixPixels)
{
    struct Case
    {
        // Both sides are 64 bits wide, so a million by a million can be passed and judged without
        // its product wrapping round.
        int64_t width, height;
        bool allowed;
    };
    // The limit is 67108864 pixels. 8192 x 8192 meets it exactly, 65535 x 1024 is 1024 below it,
    // and 65535 x 1025 is over. The product of -1 and -1 is a harmless 1, so the sides have to be
    // checked by themselves.
    const Case cases[] = {{1, 1, true},         {65535, 1024, true},  {65535, 1025, false}, {8192, 8192, true},
                          {8193, 8192, false},  {65536, 1, false},    {0, 1, false},        {-1, -1, false},
                          {1000000, 1000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(c.allowed, CQZ_VImageBitmap::IsAllowedSize(c.width, c.height));
    }
}

TEST(ImageBitmap, PixelColoursOfEveryDepth)
{
    CQZ_VImageBitmap sixteen;
    ASSERT_TRUE(sixteen.Create(1, 1, 16));
    // All three components are 31. Shifting them up by 3 bits gives 248, or 0xF8, and not 255,
    // since the low bits are not filled.
    SetPixel16(sixteen, 0x7FFF);
    EXPECT_EQ(0xF8F8F8u, QZ_TestRGB(sixteen, 0, 0));
    SetPixel16(sixteen, 0x7C1F);
    EXPECT_EQ(0xF800F8u, QZ_TestRGB(sixteen, 0, 0));

    CQZ_VImageBitmap bilevel;
    ASSERT_TRUE(bilevel.Create(10, 1, 1));
    bilevel.GetPalette()[1] = {255, 255, 255, 0};
    // The highest bit of a byte is its leftmost pixel, so 0x40 sets the second pixel and 0x80 in
    // the next byte the ninth.
    bilevel.GetRow(0)[0] = 0x40; // pixel 1
    bilevel.GetRow(0)[1] = 0x80; // pixel 8
    EXPECT_EQ(0u, QZ_TestRGB(bilevel, 0, 0));
    EXPECT_EQ(0xFFFFFFu, QZ_TestRGB(bilevel, 1, 0));
    EXPECT_EQ(0xFFFFFFu, QZ_TestRGB(bilevel, 8, 0));

    CQZ_VImageBitmap nibbles;
    ASSERT_TRUE(nibbles.Create(3, 1, 4));
    // Palette entries hold blue first, so {3, 2, 1, 0} reads as 0x010203.
    nibbles.GetPalette()[2] = {3, 2, 1, 0};
    nibbles.GetPalette()[5] = {6, 5, 4, 0};
    nibbles.GetRow(0)[0] = 0x25;
    EXPECT_EQ(0x010203u, QZ_TestRGB(nibbles, 0, 0)) << "even pixels take the high nibble";
    EXPECT_EQ(0x040506u, QZ_TestRGB(nibbles, 1, 0));

    CQZ_VImageBitmap wide;
    ASSERT_TRUE(wide.Create(2, 1, 32));
    // Pixels are stored as blue, green, red and a fourth byte. That byte is 0xFF in one pixel and
    // 0 in the other to show that it has no influence on the colour.
    const uint8_t pixels[] = {0x30, 0x20, 0x10, 0xFF, 0x03, 0x02, 0x01, 0x00};
    std::memcpy(wide.GetRow(0), pixels, sizeof(pixels));
    EXPECT_EQ(0x102030u, QZ_TestRGB(wide, 0, 0));
    EXPECT_EQ(0x010203u, QZ_TestRGB(wide, 1, 0));
}

TEST(ImageBitmap, BitFieldMasksScaleByTheirHighestBit)
{
    struct Case
    {
        int32_t bits;
        uint32_t red, green, blue;
        uint32_t value;
        uint32_t rgb;
    };
    // A component is shifted so that the highest bit of its mask lands on bit 7. In 5-6-5, red
    // moves down by 8, green down by 3 and blue up by 3, so 0x0821 gives 0x08, 0x04 and 0x08. In
    // the 10-bit case 0x20080200 has just the top bit of each component set, which gives 0x80
    // three times.
    const Case cases[] = {
        {16, 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF8FCF8},     // 5-6-5: shifted up
        {16, 0xF800, 0x07E0, 0x001F, 0x0821, 0x080408},
        {16, 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0xF8F8F8},     // 5-5-5 through masks
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x123456},
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x3FFFFFFF, 0xFFFFFF}, // 10 bits: shifted down
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, 0x808080},
        {32, 0x00000007, 0, 0, 0x00000007, 0xE00000},        // 3 bits; an empty mask gives 0
        {32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0xAABBCCDD, 0xAABBCC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.red << " " << c.green << " " << c.blue << " of " << c.value);
        CQZ_VImageBitmap bitmap;
        const uint32_t masks[3] = {c.red, c.green, c.blue};
        ASSERT_TRUE(bitmap.CreateWithBitFields(1, 1, c.bits, masks));
        // On a little-endian machine the first bytes of the value are its low ones, so a 16-bit
        // case copies the low half.
        std::memcpy(bitmap.GetRow(0), &c.value, static_cast<size_t>(c.bits / 8));
        EXPECT_EQ(c.rgb, QZ_TestRGB(bitmap, 0, 0));
    }
}

TEST(ImageBitmap, PixelsOutsideThePictureOrThePaletteAreBlack)
{
    // The header takes bytes 0 to 39, the two colours 40 to 47, and the single row starts at 48
    // with two pixels and two bytes of padding.
    std::vector<uint8_t> block = PackedDIB(2, 1, 8, CQZ_VImageBitmap::kPlain, 2, 0, 2, 4);
    block[40] = block[41] = block[42] = 0xFF;     // entry 0 white
    block[44 + 2] = 0x80;                         // entry 1 dark red
    block[48] = 1;
    block[49] = 2; // beyond the two colours used
    CQZ_VImageBitmap bitmap;
    ASSERT_TRUE(bitmap.CopyFromPackedDIB(block.data(), block.size()));
    EXPECT_EQ(0x800000u, QZ_TestRGB(bitmap, 0, 0));
    // The first point is inside the picture but has colour index 2, beyond the palette. The others
    // miss the picture by one on each side. Entry 0 is white, so falling back to it instead of to
    // black would be noticed.
    const int32_t outside[][2] = {{1, 0}, {2, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& point : outside) {
        SCOPED_TRACE(testing::Message() << point[0] << ", " << point[1]);
        EXPECT_EQ(0u, QZ_TestRGB(bitmap, point[0], point[1]));
    }
}

TEST(ImageBitmap, PackedDIBsAreCopiedOnlyWhenAllTheyNameLiesInsideTheBlock)
{
    struct Case
    {
        const char* name;
        int32_t width, height, bits;
        uint32_t compression, colorsUsed, imageSize;
        size_t entries, pixelBytes;
        // Only the length passed on is shortened. The vector keeps its full size.
        int32_t cut; // bytes missing from the block
        bool copied;
    };
    // Unpacked rows need stride times height: 4 * 2 = 8 bytes at 8 bits, 8 * 2 = 16 at 16 bits and
    // 12 * 2 = 24 at 24 bits. Zero colours used stands for the full 256 at 8 bits. RLE rows have
    // no fixed length, so there the image size must be given and must fit in the block.
    const Case cases[] = {
        {"8 bits, full palette", 3, 2, 8, 0, 0, 0, 256, 8, 0, true},
        {"8 bits, one byte short", 3, 2, 8, 0, 0, 0, 256, 8, 1, false},
        {"8 bits, 16 colours used", 3, 2, 8, 0, 16, 0, 16, 8, 0, true},
        {"8 bits, 257 colours used", 3, 2, 8, 0, 257, 0, 257, 8, 0, false},
        {"24 bits without palette", 3, 2, 24, 0, 0, 0, 0, 24, 0, true},
        {"24 bits, a row short", 3, 2, 24, 0, 0, 0, 0, 12, 0, false},
        {"bit fields take three masks", 3, 2, 16, 3, 0, 0, 3, 16, 0, true},
        {"bit fields at 24 bits", 3, 2, 24, 3, 0, 0, 3, 24, 0, false},
        {"RLE8 of its image size", 3, 2, 8, 1, 0, 6, 256, 6, 0, true},
        {"RLE8 past the block", 3, 2, 8, 1, 0, 600, 256, 6, 0, false},
        {"RLE8 without an image size", 3, 2, 8, 1, 0, 0, 256, 6, 0, false},
        {"RLE4 at 8 bits", 3, 2, 8, 2, 0, 6, 256, 6, 0, false},
        {"12 bits", 3, 2, 12, 0, 0, 0, 0, 24, 0, false},
        {"no width", 0, 2, 24, 0, 0, 0, 0, 24, 0, false},
        {"top-down rows", 3, -2, 24, 0, 0, 0, 0, 24, 0, false},
        {"huge", 65535, 65535, 1, 0, 0, 0, 2, 16, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = PackedDIB(c.width, c.height, c.bits, c.compression, c.colorsUsed, c.imageSize,
                                               c.entries, c.pixelBytes);
        CQZ_VImageBitmap bitmap;
        EXPECT_EQ(c.copied, bitmap.CopyFromPackedDIB(block.data(), block.size() - c.cut));
        // A refused block has to leave the bitmap empty, not half filled.
        EXPECT_EQ(!c.copied, bitmap.IsEmpty());
    }
    CQZ_VImageBitmap bitmap;
    EXPECT_FALSE(bitmap.CopyFromPackedDIB(nullptr, 100));
    const std::vector<uint8_t> header = PackedDIB(1, 1, 24, 0, 0, 0, 0, 4);
    // 39 bytes is one less than the header, so the length must be checked before any header field
    // is read.
    EXPECT_FALSE(bitmap.CopyFromPackedDIB(header.data(), 39));
}

TEST(ImageBitmap, PackedDIBKeepsItsPaletteAndRows)
{
    std::vector<uint8_t> block = PackedDIB(2, 2, 24, 0, 0, 0, 0, 16);
    // Each row has two pixels of three bytes and two bytes of padding to reach the stride of 8.
    const uint8_t rows[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}; // bottom row first
    std::memcpy(block.data() + 40, rows, sizeof(rows));
    CQZ_VImage image;
    ASSERT_TRUE(image.SetFromPackedDIB(block.data(), block.size()));
    // The top line is the second row in memory. Its first bytes 7, 8, 9 are blue, green and red,
    // which read as 0x090807.
    EXPECT_EQ(0x090807u, QZ_TestRGB(image.GetPicture(), 0, 0));
    EXPECT_EQ(0x030201u, QZ_TestRGB(image.GetPicture(), 0, 1));
    EXPECT_EQ(0x060504u, QZ_TestRGB(image.GetPicture(), 1, 1));
}

TEST(ImageBitmap, EveryStandInBitmapReadsAsAnIndependentDecoderReadsIt)
{
    struct Case
    {
        const wchar_t* name;
        int32_t x, y;
        uint32_t rgb;
    };
    // Colours from Pillow; the 5-bit components of rgb555.bmp shifted up by 3 bits; rle4.bmp from
    // ImageMagick, since Pillow drops the last pixel of a literal run of odd length.
    const Case cases[] = {
        {L"Standins/bgra32.bmp", 0, 0, 0xFF0000},       {L"Standins/bgra32.bmp", 0, 5, 0x0000FF},
        {L"Standins/bgra32.bmp", 4, 3, 0x660099},       {L"Standins/bilevel1.bmp", 7, 5, 0x000000},
        {L"Standins/bitfields32.bmp", 0, 0, 0x902808},  {L"Standins/bitfields32.bmp", 8, 4, 0x0848C8},
        {L"Standins/bitfields32.bmp", 4, 2, 0x50E010},  {L"Standins/core24.bmp", 8, 0, 0x10B858},
        {L"Standins/core24.bmp", 0, 4, 0x7890D8},       {L"Standins/palette4.bmp", 7, 0, 0xFF0000},
        {L"Standins/palette4.bmp", 4, 3, 0x660099},     {L"Standins/palette8.bmp", 0, 0, 0x474D14},
        {L"Standins/palette8.bmp", 19, 14, 0x343250},   {L"Standins/palette8.bmp", 10, 7, 0x474748},
        {L"Standins/rgb555.bmp", 0, 0, 0x902808},       {L"Standins/rgb555.bmp", 8, 4, 0x0848C8},
        {L"Standins/rle4.bmp", 0, 0, 0x40BFE4},         {L"Standins/rle4.bmp", 8, 0, 0xC03FAC},
        {L"Standins/rle4.bmp", 4, 2, 0xE01F1E},         {L"Standins/rle8.bmp", 19, 0, 0xB4CC13},
        {L"Standins/rle8.bmp", 0, 14, 0xE128DD},        {L"Standins/rle8.bmp", 10, 7, 0x474748},
    };
    // The picture is decoded anew for each point, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.name) << " at " << c.x << ", " << c.y);
        CQZ_VImage image;
        // Without a decoded picture the colours mean nothing, so a failure here ends the whole
        // test.
        ASSERT_TRUE(QZ_TestDecodeFixture(c.name, image));
        EXPECT_EQ(c.rgb, QZ_TestRGB(image.GetPicture(), c.x, c.y));
    }
}

TEST(ImageBitmap, ColourCubeTakesEachComponentInSixSteps)
{
    CQZ_VImageBitmap source;
    ASSERT_TRUE(source.Create(3, 1, 24));
    // The third pixel has 42, 43 and 44 because the first step ends between 42 and 43: 42 * 6 /
    // 256 rounds down to 0 and 43 * 6 / 256 to 1.
    const uint8_t pixels[] = {30, 100, 200, 255, 255, 255, 42, 43, 44}; // blue, green, red
    std::memcpy(source.GetRow(0), pixels, sizeof(pixels));
    CQZ_VImageBitmap cube;
    ASSERT_TRUE(cube.ConvertFrom(source));
    ASSERT_EQ(8, cube.GetBitCount());
    // The index is 36 * red + 6 * green + blue in steps from 0 to 5. Red 200 is step 4, green 100
    // step 2 and blue 30 step 0, so 144 + 12 + 0 = 156. The palette spaces the steps 51 apart,
    // which turns 4, 2, 0 into 0xCC, 0x66, 0x00.
    EXPECT_EQ(156, cube.GetRow(0)[0]);
    EXPECT_EQ(0xCC6600u, QZ_TestRGB(cube, 0, 0));
    EXPECT_EQ(215, cube.GetRow(0)[1]);
    EXPECT_EQ(0xFFFFFFu, QZ_TestRGB(cube, 1, 0));
    // Red and green are in step 1 and blue is still in step 0: 36 + 6 + 0 = 42.
    EXPECT_EQ(42, cube.GetRow(0)[2]);
    // The cube uses 6 * 6 * 6 = 216 entries, and the remaining 40 stay black.
    for (int32_t entry = 216; entry < 256; ++entry) {
        const SQZ_PaletteEntry& unused = cube.GetPalette()[entry];
        EXPECT_EQ(0, unused.mRed + unused.mGreen + unused.mBlue) << "entry " << entry;
    }
}

TEST(ImageBitmap, FillRectChangesNothingUnlessTheRectangleLiesInside)
{
    struct Case
    {
        int32_t x, y, width, height;
        int32_t filled;
    };
    // A rectangle that sticks out is refused as a whole and not clipped. With x = 2 and a width of
    // 0x7FFFFFFF the right edge would overflow 32 bits, so it must not pass as lying inside.
    const Case cases[] = {
        {0, 0, 4, 3, 12}, {1, 1, 2, 2, 4}, {0, 0, 5, 3, 0}, {0, 0, 4, 4, 0}, {-1, 0, 2, 2, 0},
        {2, 0, 0x7FFFFFFF, 1, 0}, {1, 1, -1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.width << ", " << c.height);
        CQZ_VImageBitmap bitmap;
        Make8Bit(bitmap, 4, std::vector<uint8_t>(12, 0));
        bitmap.FillRect(c.x, c.y, c.width, c.height, 9);
        const std::vector<uint8_t> pixels = QZ_TestPixels8(bitmap);
        // The bitmap starts as zeros, so the number of nines is exactly the area that was filled.
        EXPECT_EQ(c.filled, std::count(pixels.begin(), pixels.end(), 9));
    }
}

TEST(ImageBitmap, CopyRowsClipsToBothBitmaps)
{
    struct Case
    {
        int32_t x, y;
        std::vector<uint8_t> result;
    };
    // The source has the rows 1 2 and 3 4, the target is 3 x 3. At (-1, -1) only the 4 lands in
    // the target, at (2, 2) only the 1, and at (3, 0) nothing does.
    const Case cases[] = {
        {0, 0, {1, 2, 0, 3, 4, 0, 0, 0, 0}}, {-1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1}}, {3, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 1, {0, 0, 0, 0, 1, 2, 0, 3, 4}},
    };
    CQZ_VImageBitmap source;
    Make8Bit(source, 2, {1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CQZ_VImageBitmap target;
        Make8Bit(target, 3, std::vector<uint8_t>(9, 0));
        target.CopyRows(source, c.x, c.y, false);
        EXPECT_EQ(c.result, QZ_TestPixels8(target));
    }
    CQZ_VImageBitmap holes;
    Make8Bit(holes, 2, {0, 5, 6, 0});
    CQZ_VImageBitmap target;
    Make8Bit(target, 2, {7, 7, 7, 7});
    target.CopyRows(holes, 0, 0, true);
    EXPECT_EQ((std::vector<uint8_t>{7, 5, 6, 7}), QZ_TestPixels8(target)) << "pixels of value 0 are left out";
}

TEST(ImageBitmap, SwapColorsExchangesPixelsAndPaletteEntries)
{
    CQZ_VImageBitmap bitmap;
    // Value 2 takes no part in the swap and must stay. The pixels must be exchanged in one go,
    // since turning 0 into 5 and then 5 into 0 would merge the two.
    Make8Bit(bitmap, 3, {0, 5, 2, 5, 0, 0});
    bitmap.GetPalette()[5] = {50, 50, 50, 0};
    bitmap.SwapColors(0, 5);
    EXPECT_EQ((std::vector<uint8_t>{5, 0, 2, 0, 5, 5}), QZ_TestPixels8(bitmap));
    // The colours move along with the indices, so the picture looks the same after the swap.
    EXPECT_EQ(50, bitmap.GetPalette()[0].mRed);
    EXPECT_EQ(0, bitmap.GetPalette()[5].mRed);
}

TEST(ImageBitmap, SizeInPointsFollowsThePixelFactor)
{
    CQZ_VImage image;
    ASSERT_TRUE(image.GetPicture().Create(192, 96, 8));
    EXPECT_EQ(192, image.GetPixelWidth());
    // A pixel counts as 0.75 points: 192 * 0.75 = 144 and 96 * 0.75 = 72.
    EXPECT_FLOAT_EQ(144.0f, image.GetWidth());
    EXPECT_FLOAT_EQ(72.0f, image.GetHeight());
}
