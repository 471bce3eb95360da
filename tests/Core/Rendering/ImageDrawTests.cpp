// Pictures drawn by GDI into a 24-bit DIB section and read back: upright, stretched, cut and transparent.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QP_Windows.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"
#include "TestBitmapDevice.h"

namespace {

// Draws small palette pictures into a test bitmap device and compares the pixels read back with
// hand-written colour lists, which run left to right and top line first. The first test takes a
// new picture and device for each case, so no case sees pixels of an earlier one. The second keeps
// one picture through a transparent and an opaque draw, because it checks what the first leaves in
// the palette. The last draws through an image object and a context.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 2 x 3 picture: a red line over a green line over a blue one.
void MakeStripes(CQZ_VImageBitmap& picture)
{
    ASSERT_TRUE(picture.Create(2, 3, 8));
    // Entries hold blue, green and red in that order, so {0, 0, 255, 0} is the red that the tests
    // expect for index 1.
    picture.GetPalette()[1] = {0, 0, 255, 0};
    picture.GetPalette()[2] = {0, 255, 0, 0};
    picture.GetPalette()[3] = {255, 0, 0, 0};
    for (int32_t line = 0; line < 3; ++line)
        std::memset(picture.GetRow(line), line + 1, 2);
}

} // namespace

TEST(ImageDraw, PicturesComeOutUprightStretchedAndCut)
{
    struct Case
    {
        const char* name;
        CQZ_Rect source, destination;
        int x, y, width, height; // the area read back
        std::vector<COLORREF> colors;
    };
    const Case cases[] = {
        {"whole", CQZ_Rect(0, 0, 2, 3), CQZ_Rect(1, 1, 2, 3), 0, 0, 3, 4,
         {kWhite, kWhite, kWhite, kWhite, kRed, kRed, kWhite, kGreen, kGreen, kWhite, kBlue, kBlue}},
        {"stretched", CQZ_Rect(0, 0, 2, 3), CQZ_Rect(0, 0, 1, 6), 0, 0, 1, 7,
         {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite}},
        {"middle line", CQZ_Rect(0, 1, 2, 1), CQZ_Rect(0, 0, 2, 1), 0, 0, 2, 2, {kGreen, kGreen, kWhite, kWhite}},
        {"bottom lines", CQZ_Rect(1, 1, 1, 2), CQZ_Rect(3, 3, 1, 2), 3, 2, 1, 4, {kWhite, kGreen, kBlue, kWhite}},
        {"rounded half up", CQZ_Rect(0, 0, 2, 3), CQZ_Rect(0.5f, 0.49f, 2, 3), 0, 0, 2, 1, {kWhite, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VImageBitmap picture;
        MakeStripes(picture);
        CQZ_TestBitmapDevice device(8, 24);
        picture.Draw(device.GetDC(), c.source, c.destination);
        EXPECT_EQ(c.colors, device.Area(c.x, c.y, c.width, c.height));
        EXPECT_EQ(3, picture.GetHeight()) << "the header is put back";
    }
}

TEST(ImageDraw, TransparentPixelsLeaveTheBackgroundAndEntryZeroTurnsBlack)
{
    CQZ_VImageBitmap picture;
    ASSERT_TRUE(picture.Create(2, 2, 8));
    picture.GetPalette()[0] = {0, 255, 0, 0};
    picture.GetPalette()[1] = {0, 0, 255, 0};
    const uint8_t rows[2][2] = {{0, 1}, {1, 0}};
    for (int32_t line = 0; line < 2; ++line)
        std::memcpy(picture.GetRow(line), rows[line], 2);
    picture.SetTransparent(true);
    CQZ_TestBitmapDevice device(8, 24);
    picture.Draw(device.GetDC(), CQZ_Rect(0, 0, 2, 2), CQZ_Rect(1, 1, 4, 4));
    // At twice the size each index covers a 2 x 2 block, and the blocks of index 0 keep the white
    // background although that entry was set to green.
    EXPECT_EQ((std::vector<COLORREF>{kWhite, kWhite, kRed, kRed, kWhite, kWhite, kRed, kRed, kRed, kRed, kWhite,
                                     kWhite, kRed, kRed, kWhite, kWhite}),
              device.Area(1, 1, 4, 4));
    EXPECT_EQ(kWhite, device.At(0, 0));
    const SQZ_PaletteEntry& entry = picture.GetPalette()[0];
    EXPECT_EQ(0, entry.mRed + entry.mGreen + entry.mBlue);

    picture.SetTransparent(false);
    CQZ_TestBitmapDevice opaque(8, 24);
    picture.Draw(opaque.GetDC(), CQZ_Rect(0, 0, 2, 2), CQZ_Rect(0, 0, 2, 2));
    EXPECT_EQ((std::vector<COLORREF>{0, kRed, kRed, 0}), opaque.Area(0, 0, 2, 2)) << "entry 0 stays black";
}

TEST(ImageDraw, ImageDrawsAtTheContextOriginInTheGivenSize)
{
    CQZ_VImage image;
    MakeStripes(image.GetPicture());
    CQZ_TestBitmapDevice device(8, 24);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.SetOrigin(CQZ_Point(2.4f, 0.6f));
    const CQZ_Point size(1, 3);
    image.Draw(context, &size);
    EXPECT_EQ((std::vector<COLORREF>{kWhite, kWhite, kRed, kWhite, kGreen, kWhite, kBlue, kWhite}),
              device.Area(2, 0, 2, 4));
}
