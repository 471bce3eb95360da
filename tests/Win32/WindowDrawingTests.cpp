// Tests of the controls' drawing helpers on DIB sections: frame and edge colours, bitmap alignment, downward text and button colours.
#include <gtest/gtest.h>

#include <vector>

#include "QP_WindowDrawing.h"
#include "TestBitmapDevice.h"

namespace {

// A 24-bit top-down section of one colour per pixel, row by row.
HBITMAP MakeBitmap(HDC dc, int width, int height, const std::vector<COLORREF>& colors)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first, so row 0 of `colors` is also row 0 in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // DIB rows are padded to a multiple of four bytes: 15 pixels take 45 bytes and a stride of 48,
    // while 4 pixels take 12 and need no padding.
    const int stride = (width * 3 + 3) & ~3;
    for (int i = 0; i < width * height; ++i) {
        BYTE* pixel = static_cast<BYTE*>(bits) + (i / width) * stride + (i % width) * 3;
        // A 24-bit DIB stores blue, green, red, the reverse of the byte order in a COLORREF.
        pixel[0] = GetBValue(colors[i]);
        pixel[1] = GetGValue(colors[i]);
        pixel[2] = GetRValue(colors[i]);
    }
    return bitmap;
}

COLORREF PixelOf(HDC dc, HBITMAP bitmap, int x, int y)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF color = GetPixel(memory, x, y);
    // The bitmap is taken out of the device context before that is deleted, since a bitmap can be
    // selected into only one context at a time and cannot be deleted while selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    return color;
}

} // namespace

TEST(WindowDrawing, AFrameDrawsTheTopLeftAndTheBottomRightEdgesInTheirColours)
{
    CQZ_TestBitmapDevice device(20);
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    QP_DrawFrameRect(device.GetDC(), RECT{2, 3, 12, 10}, red, blue);
    struct Case
    {
        const char* name;
        int x, y;
        COLORREF color;
    };
    // The right and bottom of the rectangle are excluded, so the frame's last column is 11 and its
    // last row 9. The two shared corners differ: the bottom-left takes the first colour and the
    // top-right the second.
    const Case cases[] = {
        {"top-left corner", 2, 3, red},      {"left edge", 2, 6, red},        {"bottom-left corner", 2, 9, red},
        {"top edge", 7, 3, red},             {"top-right corner", 11, 3, blue}, {"right edge", 11, 6, blue},
        {"bottom-right corner", 11, 9, blue}, {"bottom edge", 7, 9, blue},     {"inside", 6, 6, RGB(255, 255, 255)},
        {"outside", 12, 10, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color, device.At(c.x, c.y));
    }
}

TEST(WindowDrawing, EdgesUseTheSystemsThreeDimensionalColours)
{
    struct Case
    {
        const char* name;
        void (*draw)(HDC, const RECT&);
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    const Case cases[] = {
        {"raised", QP_DrawRaisedEdge, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {"sunken", QP_DrawSunkenEdge, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(20, 24);
        c.draw(device.GetDC(), RECT{0, 0, 10, 10});
        // Row 5 is clear of the top and bottom edges, so it crosses only the vertical lines: the
        // outer pair at columns 0 and 9 and the inner pair at 1 and 8.
        EXPECT_EQ(GetSysColor(c.outerTopLeft), device.At(0, 5));
        EXPECT_EQ(GetSysColor(c.outerBottomRight), device.At(9, 5));
        EXPECT_EQ(GetSysColor(c.innerTopLeft), device.At(1, 5));
        EXPECT_EQ(GetSysColor(c.innerBottomRight), device.At(8, 5));
    }
}

TEST(WindowDrawing, BitmapsArePlacedByTheAlignmentCodes)
{
    CQZ_TestBitmapDevice device(40);
    const COLORREF black = RGB(0, 0, 0);
    HBITMAP bitmap = MakeBitmap(device.GetDC(), 4, 2, std::vector<COLORREF>(8, black));
    EXPECT_EQ(4, QP_GetBitmapSize(bitmap).cx);
    EXPECT_EQ(2, QP_GetBitmapSize(bitmap).cy) << "the height of a top-down section is positive";
    struct Case
    {
        const char* name;
        int horizontal, vertical;
        int x, y; // the top-left pixel drawn
    };
    // Within (10, 10)-(21, 25): 11 wide, 15 high.
    const Case cases[] = {
        {"left top", kQP_AlignLeft, kQP_AlignTop, 10, 10},
        {"right bottom", kQP_AlignRight, kQP_AlignBottom, 17, 23},
        {"centred, halves rounded down", kQP_AlignCenter, kQP_AlignMiddle, 13, 16},
        {"unknown codes place at 0", 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT all = {0, 0, 40, 40};
        // Wiped to white for each case, so the black of the previous one cannot satisfy or spoil
        // these checks.
        FillRect(device.GetDC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        QP_DrawBitmapAligned(device.GetDC(), RECT{10, 10, 21, 25}, bitmap, c.horizontal, c.vertical);
        // The first and last pixels must be black and their outer neighbours not, which fixes both
        // position and size. The left neighbour is skipped at column 0, where none exists.
        EXPECT_EQ(black, device.At(c.x, c.y));
        EXPECT_EQ(black, device.At(c.x + 3, c.y + 1));
        EXPECT_NE(black, device.At(c.x + 4, c.y + 1));
        EXPECT_NE(black, device.At(c.x + 3, c.y + 2));
        if (c.x > 0) {
            EXPECT_NE(black, device.At(c.x - 1, c.y));
        }
    }
    DeleteObject(bitmap);
}

TEST(WindowDrawing, TextRunningDownwardsMeasuresWithWidthAndHeightExchanged)
{
    CQZ_TestBitmapDevice device(40);
    LOGFONTW font = {};
    font.lfHeight = -12;
    lstrcpyW(font.lfFaceName, L"Liberation Sans");
    HFONT across = CreateFontIndirectW(&font);
    // Angles are in tenths of a degree counted anticlockwise, so -900 turns the text a quarter
    // clockwise and it runs down the page.
    font.lfEscapement = font.lfOrientation = -900;
    HFONT downwards = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(device.GetDC(), across);
    const RECT flat = QP_MeasureText(device.GetDC(), L"Label");
    SelectObject(device.GetDC(), downwards);
    const RECT turned = QP_MeasureText(device.GetDC(), L"Label");
    // The fonts are deselected before they are deleted below, because a font in use by a device
    // context must not be deleted.
    SelectObject(device.GetDC(), old);
    EXPECT_GT(flat.right, flat.bottom);
    EXPECT_EQ(flat.right, turned.bottom);
    EXPECT_EQ(flat.bottom, turned.right);
    DeleteObject(across);
    DeleteObject(downwards);
}

TEST(WindowDrawing, ButtonColoursAreMappedAfterRoundingEachChannelToSixteen)
{
    struct Case
    {
        const char* name;
        COLORREF in;
        int systemColor; // -1: the pixel stays
    };
    // Each channel goes to the nearest multiple of 16, halves upwards: 119 gives 112 and 120 gives
    // 128. The mapped greys are 0, 128, 192 and those from 240 up, so the cases sit on both sides
    // of each limit. All three channels must agree: (128, 128, 0) stays as it is.
    const Case cases[] = {
        {"black", RGB(0, 0, 0), COLOR_BTNTEXT},
        {"7 rounds to 0", RGB(7, 7, 7), COLOR_BTNTEXT},
        {"8 rounds to 16", RGB(8, 8, 8), -1},
        {"119 rounds to 112", RGB(119, 119, 119), -1},
        {"120 rounds to 128", RGB(120, 120, 120), COLOR_BTNSHADOW},
        {"135 rounds to 128", RGB(135, 135, 135), COLOR_BTNSHADOW},
        {"136 rounds to 144", RGB(136, 136, 136), -1},
        {"184 rounds to 192", RGB(184, 184, 184), COLOR_BTNFACE},
        {"199 rounds to 192", RGB(199, 199, 199), COLOR_BTNFACE},
        {"200 rounds to 208", RGB(200, 200, 200), -1},
        {"231 rounds to 224", RGB(231, 231, 231), -1},
        {"232 rounds to 240", RGB(232, 232, 232), COLOR_BTNHIGHLIGHT},
        {"white", RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
        {"a grey shadow only in two channels", RGB(128, 128, 0), -1},
        {"near white but one channel", RGB(250, 250, 100), -1},
    };
    CQZ_TestBitmapDevice device(4);
    std::vector<COLORREF> colors;
    for (const Case& c : cases)
        colors.push_back(c.in);
    const int count = static_cast<int>(colors.size());
    // All cases share one bitmap, one pixel each in a single row, so the column of a pixel is the
    // index of its case.
    HBITMAP source = MakeBitmap(device.GetDC(), count, 1, colors);
    HBITMAP mapped = QP_MapButtonColors(device.GetDC(), source);
    ASSERT_NE(nullptr, mapped);
    EXPECT_EQ(count, QP_GetBitmapSize(mapped).cx);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].name);
        // The system colours are read at run time because they depend on the user's settings.
        const COLORREF expected = cases[i].systemColor < 0 ? cases[i].in : GetSysColor(cases[i].systemColor);
        EXPECT_EQ(expected, PixelOf(device.GetDC(), mapped, i, 0));
        EXPECT_EQ(cases[i].in, PixelOf(device.GetDC(), source, i, 0)) << "the source stays";
    }
    DeleteObject(source);
    // The mapped bitmap is a separate one that the caller has to delete, as well as the source.
    DeleteObject(mapped);
}
