// The drawing context on real devices: pixels of DIB sections and the records of enhanced metafiles, the device's objects put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QP_BitmapCache.h"
#include "QP_Windows.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_ImageDocument.h"
#include "QZ_NamedColors.h"
#include "QZ_Rect.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VPrintSettings.h"
#include "TestBitmapDevice.h"
#include "TestMetafileDevice.h"

namespace {

const CQZ_Color kRed = CQZ_Color::ConstructRaw(1.0f, 0.0f, 0.0f);
const CQZ_Color kNavy = CQZ_Color::ConstructRaw(0.0f, 0.0f, 0.5f);
constexpr float kScreenScale = 4.0f / 3.0f;

COLORREF NamedRef(const wchar_t* name)
{
    return QZ_LookupNamedColor(name)->ToColorRef();
}

CQZ_CSSBorderSide MakeSide(int32_t style, float points, const CQZ_Color* color)
{
    CQZ_CSSBorderSide side;
    side.mStyle = style;
    side.mWidth = CQZ_CSSLength(points, QZ_CSS_VALUE_PT);
    if (color)
        side.SetColor(color->Clone());
    return side;
}

CQZ_CSSBorderBox MakeBox(int32_t style, float points, const CQZ_Color* color)
{
    CQZ_CSSBorderBox box;
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i)
        box.GetSide(i) = MakeSide(style, points, color);
    return box;
}

std::vector<POINTS> PolygonPoints(const std::vector<SQZ_TestMetafileRecord>& records)
{
    for (const SQZ_TestMetafileRecord& record : records) {
        if (record.mType == EMR_POLYGON16) {
            const EMRPOLYGON16& polygon = record.As<EMRPOLYGON16>();
            return std::vector<POINTS>(polygon.apts, polygon.apts + polygon.cpts);
        }
        if (record.mType == EMR_POLYGON) {
            const EMRPOLYGON& polygon = record.As<EMRPOLYGON>();
            std::vector<POINTS> points;
            for (DWORD i = 0; i < polygon.cptl; ++i)
                points.push_back({static_cast<SHORT>(polygon.aptl[i].x), static_cast<SHORT>(polygon.aptl[i].y)});
            return points;
        }
    }
    return {};
}

} // namespace

TEST(DrawingContextTest, RectangleOutlineIsDrawnInItsColourAndThePenIsPutBack)
{
    CQZ_TestBitmapDevice device;
    HGDIOBJ penBefore = GetCurrentObject(device.GetDC(), OBJ_PEN);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.DrawRectOutline(CQZ_Rect(5, 5, 20, 10), &kRed, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), device.At(15, 5));
    EXPECT_EQ(RGB(255, 0, 0), device.At(5, 10));
    EXPECT_EQ(RGB(255, 0, 0), device.At(25, 10));
    EXPECT_EQ(RGB(255, 255, 255), device.At(15, 10)) << "the inside stays";
    EXPECT_EQ(penBefore, GetCurrentObject(device.GetDC(), OBJ_PEN));
}

TEST(DrawingContextTest, FullArcIsACircleWithoutALineFromTheOldPosition)
{
    CQZ_TestBitmapDevice device;
    MoveToEx(device.GetDC(), 0, 0, nullptr);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.DrawArc(20, 20, 10, 0, 360, &kRed, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), device.At(30, 20));
    EXPECT_EQ(RGB(255, 0, 0), device.At(20, 10));
    EXPECT_EQ(RGB(255, 0, 0), device.At(10, 20));
    EXPECT_EQ(RGB(255, 255, 255), device.At(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), device.At(5, 5)) << "no line from the device's old position";
}

TEST(DrawingContextTest, ArcFromAQuarterTurnBeginsWhereTheArcBegins)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.DrawArc(20, 20, 10, 90, 90, &kRed, 0, 0);
    auto redIn = [&device](int x, int y, int width, int height) {
        std::vector<COLORREF> area = device.Area(x, y, width, height);
        return std::count(area.begin(), area.end(), RGB(255, 0, 0));
    };
    EXPECT_GT(redIn(0, 0, 20, 20), 10) << "the quarter from the top to the left";
    EXPECT_EQ(0, redIn(21, 0, 19, 40)) << "nothing right of the centre";
    EXPECT_EQ(0, redIn(0, 21, 40, 19)) << "no stray line below it";
}

TEST(DrawingContextTest, WithoutADeviceNothingIsDrawn)
{
    CQZ_VFrameContext_S_Drawing context(nullptr);
    context.DrawLine(0, 0, 10, 10, &kRed, 0, 0);
    context.DrawArc(5, 5, 3, 0, 360, &kRed, 0, 0);
    context.FillRect(CQZ_Rect(0, 0, 5, 5), &kRed);
    context.DrawTextSimple(0, 0, L"x", 1, &kRed, 0, false);
    EXPECT_FALSE(context.StartDocument());
    EXPECT_EQ(nullptr, context.GetDC());
}

// Between runs the last font stays selected, so whenever the context hands its device out the device shows the
// current font however the fonts repeat; pushes and pops alone leave the device as it was, and the device gets
// its own font back only when the context ends.
TEST(DrawingContextTest, DevicesShowTheCurrentFontWhenHandedOutAndGetTheirOwnBackWhenTheContextEnds)
{
    CQZ_TestBitmapDevice first, second;
    HGDIOBJ firstOwn = GetCurrentObject(first.GetDC(), OBJ_FONT);
    HGDIOBJ secondOwn = GetCurrentObject(second.GetDC(), OBJ_FONT);
    CQZ_VFont body(L"Arial", 12, false, false);
    CQZ_VFont heading(L"Arial", 18, true, false);
    auto handedOut = [](const CQZ_VFrameContext& context) { return GetCurrentObject(context.GetDC(), OBJ_FONT); };
    auto fontOf = [](const CQZ_TestBitmapDevice& device) { return GetCurrentObject(device.GetDC(), OBJ_FONT); };
    {
        CQZ_VFrameContext_S_Drawing inSecond(nullptr, second.GetDC());
        inSecond.PushFont(&body);
        EXPECT_EQ(secondOwn, fontOf(second)) << "a push alone selects nothing";
        EXPECT_EQ(body.GetHandle(), handedOut(inSecond));
        {
            CQZ_VFrameContext_S_Drawing inFirst(nullptr, first.GetDC());
            inFirst.PushFont(&body);
            inFirst.PushFont(&heading);
            EXPECT_EQ(heading.GetHandle(), handedOut(inFirst));
            inFirst.PopFont();
            EXPECT_EQ(body.GetHandle(), handedOut(inFirst));
            inFirst.PopFont();
            EXPECT_EQ(body.GetHandle(), handedOut(inFirst)) << "no current font: the last one stays selected";
            inFirst.PushFont(&body);
            inFirst.PushFont(&heading);
            inFirst.PushFont(&body);
            EXPECT_EQ(body.GetHandle(), handedOut(inFirst));
            inFirst.PopFont();
            EXPECT_EQ(heading.GetHandle(), handedOut(inFirst)) << "the font under the top is selected again";
            inFirst.PushFont(&body);
            inFirst.PopFont();
            inFirst.PopFont();
            EXPECT_EQ(heading.GetHandle(), fontOf(first)) << "pushes and pops not handed out leave the device";
            inFirst.PopFont();
            inFirst.PushFont(&heading);
            EXPECT_EQ(heading.GetHandle(), handedOut(inFirst));
        }
        EXPECT_EQ(firstOwn, fontOf(first)) << "a context puts the device's font back when it ends";
        EXPECT_EQ(body.GetHandle(), fontOf(second)) << "the font stays in the other device";
    }
    EXPECT_EQ(secondOwn, fontOf(second));
}

TEST(DrawingContextTest, DeviceUnitsRoundHalfUpFromTheOriginAndStayInRange)
{
    struct Case
    {
        const char* name;
        float origin, scale, value;
        int32_t expected;
    };
    const Case cases[] = {
        {"origin added before scaling", 3, 2, 1.25f, 9},
        {"half rounds up", 0, 1, 2.5f, 3},
        {"negative half rounds up", 0, 1, -2.5f, -2},
        {"screen scale", 0, kScreenScale, 3.3f, 4},
        {"far document length", 0, kScreenScale, 1e30f, CQZ_VFrameContext_S_Drawing::kDeviceLimit},
        {"far to the left", 0, kScreenScale, -1e30f, -CQZ_VFrameContext_S_Drawing::kDeviceLimit},
        {"not a number", 0, 1, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VFrameContext_S_Drawing context(nullptr);
        context.SetOrigin(CQZ_Point(c.origin, c.origin));
        context.SetScale(c.scale, c.scale);
        EXPECT_EQ(c.expected, context.ToDeviceX(c.value));
        EXPECT_EQ(c.expected, context.ToDeviceY(c.value));
    }
}

TEST(DrawingContextTest, FillsCoverAtLeastOnePixelButEmptyRectanglesNone)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.FillRect(CQZ_Rect(5.6f, 5, 0.2f, 3), &kRed);
    EXPECT_EQ((std::vector<COLORREF>{RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 255)}),
              device.Area(5, 6, 3, 1))
        << "a fill of no device width covers one pixel";
    context.FillRect(CQZ_Rect(20, 20, 0, 5), &kRed);
    context.FillRect(CQZ_Rect(20, 20, 5, -5), &kRed);
    EXPECT_EQ(std::vector<COLORREF>(25, RGB(255, 255, 255)), device.Area(18, 15, 5, 5));
    EXPECT_EQ(RGB(255, 255, 255), device.At(20, 20)) << "empty rectangles are not filled";

    context.SetDrawingFlag(CQZ_VFrameContext_S_Drawing::kMinimumPixel, true);
    context.SetSecondFactors(CQZ_Point(3, 3));
    context.FillRect(CQZ_Rect(30, 30, 1, 1), &kRed);
    EXPECT_EQ(std::vector<COLORREF>(9, RGB(255, 0, 0)), device.Area(30, 30, 3, 3))
        << "with the minimum-pixel flag a fill is one device pixel of the second factors";
}

TEST(DrawingContextTest, FillAClampedFarRectangleWithoutFailing)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.SetScale(kScreenScale, kScreenScale);
    context.FillRect(CQZ_Rect(-1e30f, 10, 2e30f, 1e9f), &kRed);
    EXPECT_EQ(RGB(255, 0, 0), device.At(20, 20)) << "a page-sized fill far beyond GDI's range";
}

TEST(DrawingContextTest, TextAdvancesRoundAgainstTheRunningPositionInBatches)
{
    CQZ_TestMetafileDevice device;
    {
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.SetScale(kScreenScale, kScreenScale);
        const std::vector<float> advances(300, 3.3f);
        const std::wstring text(300, L'a');
        context.DrawTextWithAdvances(advances.data(), 0, 5, 0, 10, text.c_str(), &kRed);
        context.DrawTextWithAdvances(advances.data(), 0, 300, 0, 20, text.c_str(), nullptr);
    }
    std::vector<SQZ_TestRecordedText> texts = CQZ_TestMetafileDevice::Texts(device.Finish());
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ((std::vector<int32_t>{4, 5, 4, 5, 4}), texts[0].mAdvances);
    EXPECT_EQ(0, texts[0].mAt.x);
    EXPECT_EQ(13, texts[0].mAt.y);
    EXPECT_EQ(256u, texts[1].mText.size());
    EXPECT_EQ(44u, texts[2].mText.size());
    int32_t firstBatch = 0;
    for (int32_t advance : texts[1].mAdvances)
        firstBatch += advance;
    EXPECT_EQ(firstBatch, texts[2].mAt.x) << "the second batch starts where the first ended";
    int32_t total = firstBatch;
    for (int32_t advance : texts[2].mAdvances)
        total += advance;
    EXPECT_EQ(static_cast<int32_t>(std::floor(300 * 3.3 * 4 / 3 + 0.5)), total) << "no error accumulates";
}

TEST(DrawingContextTest, TextStartsCutTowardZeroFromAFractionalPosition)
{
    CQZ_TestMetafileDevice device;
    {
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        const float advances[] = {0, 2.0f, 2.0f};
        context.DrawTextWithAdvances(advances, 1, 2, 3.7f, 0, L"ab", nullptr);
    }
    std::vector<SQZ_TestRecordedText> texts = CQZ_TestMetafileDevice::Texts(device.Finish());
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(3, texts[0].mAt.x);
    EXPECT_EQ((std::vector<int32_t>{2, 2}), texts[0].mAdvances) << "advances from the rounded start, 4 then 6";
}

// The lengths of the alternating runs of red and other pixels along one row, from the first red one.
std::vector<int> RedRuns(const CQZ_TestBitmapDevice& device, int row, int width)
{
    std::vector<int> runs;
    bool red = true;
    int length = 0;
    int x = 0;
    while (x < width && device.At(x, row) != RGB(255, 0, 0))
        ++x;
    for (; x < width; ++x) {
        if ((device.At(x, row) == RGB(255, 0, 0)) != red) {
            runs.push_back(length);
            red = !red;
            length = 0;
        }
        ++length;
    }
    return runs;
}

// Metafiles here keep no user pattern of a pen, so the patterns are read from the dashes drawn.
TEST(DrawingContextTest, PenPatternsFollowTheLineWidthAndTheScale)
{
    struct Case
    {
        const char* name;
        int32_t style;
        float width;
        bool arc;
        std::vector<int> runs;
    };
    const Case cases[] = {
        {"dashed, width 0", CQZ_VFrameContext_S_Drawing::kLineDashed, 0, false, {5, 4, 5, 4, 5, 4}},
        {"dashed, width 1", CQZ_VFrameContext_S_Drawing::kLineDashed, 1, false, {5, 3, 5, 3, 5, 3}},
        {"dotted, width 0", CQZ_VFrameContext_S_Drawing::kLineDotted, 0, false, {3, 3, 3, 3, 3, 3}},
        {"dashed arc", CQZ_VFrameContext_S_Drawing::kLineDashed, 3, true, {5, 3, 5, 3, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(60);
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.SetScale(kScreenScale, kScreenScale);
        // An arc of a wide circle is flat along its top row over these few pixels.
        if (c.arc)
            context.DrawArc(22.5f, 3003.75f, 3000, 90.5f, -1, &kRed, c.style, c.width);
        else
            context.DrawLine(0, 3.75f, 40, 3.75f, &kRed, c.style, c.width);
        std::vector<int> runs = RedRuns(device, 5, 50);
        runs.resize(std::min(runs.size(), c.runs.size()));
        EXPECT_EQ(c.runs, runs);
    }
}

TEST(DrawingContextTest, SolidLineWithoutAColourUsesTheDevicePen)
{
    CQZ_TestBitmapDevice device;
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(device.GetDC(), blue);
    {
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.DrawLine(0, 5, 20, 5, nullptr, CQZ_VFrameContext_S_Drawing::kLineSolid, 0);
        context.DrawLine(0, 10, 20, 10, nullptr, CQZ_VFrameContext_S_Drawing::kLineDashDot, 0);
    }
    EXPECT_EQ(RGB(0, 0, 255), device.At(10, 5));
    EXPECT_EQ(RGB(1, 1, 1), device.At(1, 10)) << "other styles without a colour draw in RGB(1, 1, 1)";
    SelectObject(device.GetDC(), old);
    DeleteObject(blue);
}

TEST(DrawingContextTest, AlignmentCodesPlaceAnItemInTheRectangle)
{
    struct Case
    {
        int32_t horizontal, vertical;
        float x, y;
    };
    const CQZ_Rect rect(10, 20, 100, 40);
    const CQZ_Point item(20, 10);
    const Case cases[] = {
        {0, 7, 10, 20}, {1, 9, 10, 35}, {3, 0, 90, 35}, {2, 7, 50, 20},
        {4, 7, 50, 20}, {5, 7, 50, 20}, {6, 8, 0, 0},   {-1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "codes " << c.horizontal << ", " << c.vertical);
        const auto horizontal = static_cast<CQZ_CSSTextAlignValue::Kind>(c.horizontal);
        const auto vertical = static_cast<CQZ_CSSVerticalAlignValue::Kind>(c.vertical);
        CQZ_Point place = CQZ_VFrameContext_S_Drawing::AlignInRect(horizontal, vertical, rect, item);
        EXPECT_FLOAT_EQ(c.x, place.GetX());
        EXPECT_FLOAT_EQ(c.y, place.GetY());
    }
}

TEST(DrawingContextTest, StringIsShortenedToTheRectangleAndDrawnFromItsTopLeft)
{
    CQZ_VFont font(L"Arial", 12, false, false);
    CQZ_TestMetafileDevice device;
    UINT alignBefore = GetTextAlign(device.GetDC());
    {
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.PushFont(&font);
        context.DrawString(L"A long heading that does not fit", CQZ_CSSTextAlignValue::kNotGiven,
                           CQZ_CSSVerticalAlignValue::kTop, CQZ_Rect(5, 6, 40, 20), &kRed);
        context.DrawString(L"Nothing", CQZ_CSSTextAlignValue::kNotGiven, CQZ_CSSVerticalAlignValue::kTop,
                           CQZ_Rect(5, 6, 0, 20), &kRed);
        context.PopFont();
        EXPECT_EQ(alignBefore, GetTextAlign(device.GetDC())) << "the text alignment is put back";
    }
    std::vector<SQZ_TestRecordedText> texts = CQZ_TestMetafileDevice::Texts(device.Finish());
    ASSERT_EQ(1u, texts.size()) << "no room, no text";
    EXPECT_EQ(L"...", texts[0].mText.substr(texts[0].mText.size() - 3));
    EXPECT_LT(texts[0].mText.size(), 30u);
    EXPECT_EQ(5, texts[0].mAt.x);
    EXPECT_EQ(6, texts[0].mAt.y);
}

TEST(DrawingContextTest, BorderSidesPaintEachStyleInItsColours)
{
    struct Case
    {
        int32_t style;
        bool colored; // the sides carry red
        const wchar_t* nearOuter;
        const wchar_t* nearInner;
        const wchar_t* farOuter;
        const wchar_t* farInner;
    };
    const Case cases[] = {
        {QZ_CSS_BORDER_SOLID, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_DOUBLE, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_THIN_THICK, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_THICK_THIN, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_BEVELED, true, L"3DDarkShadow", L"3DShadow", L"3DLight", L"3DHighlight"},
        {QZ_CSS_BORDER_RAISED, false, L"3DLight", L"3DHighlight", L"3DShadow", L"3DDarkShadow"},
        {QZ_CSS_BORDER_RIDGE, false, L"3DShadow", L"3DHighlight", L"3DHighlight", L"3DShadow"},
        {QZ_CSS_BORDER_GROOVE, false, L"3DHighlight", L"3DShadow", L"3DShadow", L"3DHighlight"},
        {QZ_CSS_BORDER_INSET, false, L"3DShadow", L"3DShadow", L"3DLight", L"3DLight"},
        {QZ_CSS_BORDER_INSET, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_OUTSET, false, L"3DLight", L"3DLight", L"3DShadow", L"3DShadow"},
        {QZ_CSS_BORDER_TABLE, false, L"3DLight", L"3DLight", L"3DShadow", L"3DShadow"},
        {QZ_CSS_BORDER_TABLE, true, L"red", L"red", L"red", L"red"},
        {QZ_CSS_BORDER_CELL, false, L"3DShadow", L"3DShadow", L"3DLight", L"3DLight"},
    };
    const COLORREF shadows[] = {NamedRef(L"3DShadow"), NamedRef(L"3DDarkShadow"), NamedRef(L"3DHighlight"),
                                NamedRef(L"3DLight")};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            ASSERT_NE(shadows[i], shadows[j]) << "the test tells the system colours apart";
    // Sides 6 points wide around the padding rectangle (10, 10, 20, 20): each lies from 4 to 10 or 30
    // to 36; the outer part begins at the far edge from the content, the inner part at the content.
    struct Probe
    {
        const char* name;
        bool vertical;
        int32_t side;
        int outerX, outerY, innerX, innerY;
    };
    const Probe probes[] = {
        {"top", false, 0, 20, 4, 20, 9},
        {"bottom", false, 1, 20, 35, 20, 30},
        {"left", true, 0, 4, 20, 9, 20},
        {"right", true, 1, 35, 20, 30, 20},
    };
    const CQZ_Color background = kNavy;
    for (const Case& c : cases) {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << (c.colored ? " in red, " : ", ") << probe.name);
            CQZ_TestBitmapDevice device;
            CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
            context.FillRect(CQZ_Rect(0, 0, 40, 40), &background);
            CQZ_CSSBorderBox box = MakeBox(c.style, 6, c.colored ? &kRed : nullptr);
            if (probe.vertical)
                context.DrawBorder3DVertical(box, probe.side, CQZ_Rect(10, 10, 20, 20), 0);
            else
                context.DrawBorder3D(box, probe.side, CQZ_Rect(10, 10, 20, 20), 0);
            const bool nearSide = probe.side == 0;
            EXPECT_EQ(NamedRef(nearSide ? c.nearOuter : c.farOuter), device.At(probe.outerX, probe.outerY)) << "outer";
            EXPECT_EQ(NamedRef(nearSide ? c.nearInner : c.farInner), device.At(probe.innerX, probe.innerY)) << "inner";
            EXPECT_EQ(background.ToColorRef(), device.At(20, 20)) << "the content stays";
        }
    }
}

TEST(DrawingContextTest, SideWithoutAColourTakesTheBoxColourAndOtherSideNumbersDrawNothing)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    CQZ_CSSBorderBox box = MakeBox(QZ_CSS_BORDER_SOLID, 6, nullptr);
    box.mColor = kNavy.Clone();
    context.DrawBorder3D(box, 2, CQZ_Rect(10, 10, 20, 20), 0);
    context.DrawBorder3DVertical(box, -1, CQZ_Rect(10, 10, 20, 20), 0);
    EXPECT_EQ(std::vector<COLORREF>(40 * 40, RGB(255, 255, 255)), device.Area(0, 0, 40, 40));
    context.DrawBorder3D(box, 0, CQZ_Rect(10, 10, 20, 20), CQZ_VFrameContext_S_Drawing::kBorderRectAsGiven);
    EXPECT_EQ(kNavy.ToColorRef(), device.At(20, 10)) << "as given, the side lies inside the rectangle";
    EXPECT_EQ(RGB(255, 255, 255), device.At(20, 9));
}

TEST(DrawingContextTest, DottedAndDashedSidesAreOneLineAlongTheMiddleAsWideAsTheSide)
{
    struct Case
    {
        int32_t style;
        std::vector<int> runs; // along the middle of the top side, from x 4 to 36
    };
    for (const Case& c : {Case{QZ_CSS_BORDER_DOTTED, {12, 12, 8}}, Case{QZ_CSS_BORDER_DASHED, {24}}}) {
        SCOPED_TRACE(c.style);
        CQZ_TestBitmapDevice device;
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.DrawBorder3D(MakeBox(c.style, 6, &kRed), 0, CQZ_Rect(10, 10, 20, 20), 0);
        EXPECT_EQ(c.runs, RedRuns(device, 7, 37));
        EXPECT_EQ(RGB(255, 0, 0), device.At(4, 7)) << "the line starts at the outer corner";
        EXPECT_EQ((std::vector<COLORREF>{RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0),
                                         RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)}),
                  device.Area(5, 3, 1, 8))
            << "as wide as the side";
    }
}

TEST(DrawingContextTest, BevelIsMitredOnlyTowardsVisibleSides)
{
    struct Case
    {
        const char* name;
        bool leftVisible;
        int32_t side;
        std::vector<POINTS> points;
    };
    const Case cases[] = {
        {"top", true, 0, {{0, 0}, {100, 0}, {96, 4}, {4, 4}}},
        {"top, left side invisible", false, 0, {{0, 0}, {100, 0}, {96, 4}, {0, 4}}},
        {"bottom", true, 1, {{0, 50}, {100, 50}, {96, 46}, {4, 46}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_CSSBorderBox box = MakeBox(QZ_CSS_BORDER_INSET, 4, &kRed);
        if (!c.leftVisible)
            box.mLeft.mStyle = QZ_CSS_BORDER_NONE;
        CQZ_TestMetafileDevice device;
        {
            CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
            context.DrawBevel(CQZ_Rect(0, 0, 100, 50), &kRed, c.side, box);
        }
        std::vector<POINTS> points = PolygonPoints(device.Finish());
        ASSERT_EQ(c.points.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(c.points[i].x, points[i].x) << "point " << i;
            EXPECT_EQ(c.points[i].y, points[i].y) << "point " << i;
        }
    }
}

TEST(DrawingContextTest, BackgroundTilesStartInsideTheRectangleAndAreCutAtItsFarEdges)
{
    struct Case
    {
        const char* name;
        int32_t repeat;
        bool clip;
        size_t count;
        CQZ_Rect first, last;
    };
    const Case cases[] = {
        {"repeat", 0, true, 9, CQZ_Rect(0, 0, 10, 10), CQZ_Rect(20, 20, 5, 5)},
        {"repeat, unclipped", 1, false, 9, CQZ_Rect(0, 0, 10, 10), CQZ_Rect(20, 20, 10, 10)},
        {"repeat-x", 2, true, 3, CQZ_Rect(0, 0, 10, 10), CQZ_Rect(20, 0, 5, 10)},
        {"repeat-y", 3, true, 3, CQZ_Rect(0, 0, 10, 10), CQZ_Rect(0, 20, 10, 5)},
        {"no-repeat", 4, true, 1, CQZ_Rect(0, 0, 10, 10), CQZ_Rect(0, 0, 10, 10)},
        {"stretch", 5, true, 1, CQZ_Rect(0, 0, 25, 25), CQZ_Rect(0, 0, 25, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VFrameContext_S_Drawing context(nullptr);
        CQZ_CSSBackgroundValue background;
        background.mRepeat = c.repeat;
        std::vector<CQZ_Rect> tiles;
        context.GetBackgroundTiles(CQZ_Rect(0, 0, 25, 25), CQZ_Point(10, 10), background, c.clip, tiles);
        ASSERT_EQ(c.count, tiles.size());
        EXPECT_TRUE(tiles.front().Equals(c.first));
        EXPECT_TRUE(tiles.back().Equals(c.last));
    }
}

TEST(DrawingContextTest, BackgroundPositionAndClipChooseTheTiles)
{
    CQZ_VFrameContext_S_Drawing context(nullptr);
    CQZ_CSSBackgroundValue background;
    background.mRepeat = 4;
    background.mPositionX = CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT);
    background.mPositionY = CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT);
    std::vector<CQZ_Rect> tiles;
    context.GetBackgroundTiles(CQZ_Rect(0, 0, 25, 25), CQZ_Point(10, 10), background, true, tiles);
    ASSERT_EQ(1u, tiles.size());
    EXPECT_TRUE(tiles[0].Equals(CQZ_Rect(7.5f, 7.5f, 10, 10))) << "the middles of image and box coincide";

    context.GetBackgroundTiles(CQZ_Rect(0, 0, 25, 25), CQZ_Point(0, 10), background, true, tiles);
    EXPECT_TRUE(tiles.empty()) << "an image without width has no tiles";

    background = CQZ_CSSBackgroundValue();
    background.mRepeat = 2;
    context.SetOrigin(CQZ_Point(100, 0));
    context.SetClipRect(CQZ_Rect(132, 0, 10, 10));
    context.GetBackgroundTiles(CQZ_Rect(0, 0, 1e6f, 10), CQZ_Point(10, 10), background, true, tiles);
    ASSERT_EQ(2u, tiles.size()) << "only the tiles that meet the clip";
    EXPECT_FLOAT_EQ(30, tiles[0].GetX());
    EXPECT_FLOAT_EQ(40, tiles[1].GetX());
}

TEST(DrawingContextTest, BackgroundFillsItsColourThenTilesTheCachedImage)
{
    const CQZ_URL url(L"http://tiles.test/stripe.gif", false);
    auto* document = new CQZ_ImageDocument;
    CQZ_VImageBitmap& picture = document->GetImage().GetPicture();
    ASSERT_TRUE(picture.Create(2, 2, 8));
    picture.GetPalette()[1] = {0, 0, 255, 0}; // red, stored blue first
    for (int32_t line = 0; line < 2; ++line)
        picture.GetRow(line)[0] = picture.GetRow(line)[1] = 1;
    QZ_AddDocument(document, url);
    {
        CQZ_DocumentContext documentContext;
        CQZ_TestBitmapDevice device(20, 24);
        CQZ_VFrameContext_S_Drawing context(&documentContext, device.GetDC());
        CQZ_CSSBackgroundValue background;
        background.SetColor(kNavy.Clone());
        background.SetImageURL(new CQZ_URL(url));
        background.mRepeat = 2;
        context.SetScale(kScreenScale, kScreenScale);
        // The 2-pixel picture is 1.5 points; repeat-x across 6 points gives 8 red pixels in a row.
        context.FillBackground(CQZ_Rect(1.5f, 1.5f, 6, 6), background, nullptr, true);
        const COLORREF red = RGB(255, 0, 0);
        const COLORREF navy = kNavy.ToColorRef();
        EXPECT_EQ(std::vector<COLORREF>(8, red), device.Area(2, 2, 8, 1));
        EXPECT_EQ(std::vector<COLORREF>(8, navy), device.Area(2, 4, 8, 1)) << "below the row of tiles";
        EXPECT_EQ(RGB(255, 255, 255), device.At(10, 2)) << "nothing past the rectangle";
    }
    QZ_ForgetDocument(url);
}

TEST(DrawingContextTest, ClipRegionFollowsTheClipRectangleAndTheDeviceClipComesBack)
{
    CQZ_TestBitmapDevice device;
    HRGN own = CreateRectRgn(0, 0, 30, 30);
    SelectClipRgn(device.GetDC(), own);
    {
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.SetScale(2, 2);
        context.SetClipRect(CQZ_Rect(5, 5, 5, 5));
        context.FillRect(CQZ_Rect(0, 0, 20, 20), &kRed);
        EXPECT_EQ(RGB(255, 0, 0), device.At(10, 10));
        EXPECT_EQ(RGB(255, 255, 255), device.At(9, 10)) << "clipped at the scaled clip rectangle";
        EXPECT_EQ(RGB(255, 255, 255), device.At(20, 20));
    }
    HRGN after = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(1, GetClipRgn(device.GetDC(), after)) << "the device's own clip is back";
    EXPECT_TRUE(EqualRgn(own, after));
    DeleteObject(after);
    DeleteObject(own);
}

TEST(DrawingContextTest, ClipPushedBesideTheClipLetsNoPixelThrough)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    CQZ_Rect outer;
    context.PushClipRect(CQZ_Rect(0, 0, 10, 10), outer);
    CQZ_Rect beside;
    context.PushClipRect(CQZ_Rect(20, 20, 10, 10), beside);
    context.FillRect(CQZ_Rect(0, 0, 40, 40), &kRed);
    const std::vector<COLORREF> area = device.Area(0, 0, 40, 40);
    EXPECT_EQ(0, std::count(area.begin(), area.end(), RGB(255, 0, 0)));
    context.SetClipRect(beside);
    context.FillRect(CQZ_Rect(0, 0, 40, 40), &kRed);
    EXPECT_EQ(RGB(255, 0, 0), device.At(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), device.At(25, 25)) << "the outer clip holds again";
}

TEST(DrawingContextTest, PrintingMapsTenUnitsAPointToThePrinterResolution)
{
    struct Case
    {
        int32_t dotsPerInch, viewport;
    };
    for (const Case& c : {Case{600, 833}, Case{300, 417}, Case{72, 100}, Case{96, 133}}) {
        SCOPED_TRACE(c.dotsPerInch);
        EXPECT_EQ(c.viewport, CQZ_VFrameContext_S_Drawing::GetPrintViewportExtent(c.dotsPerInch));
    }

    HDC memory = CreateCompatibleDC(nullptr);
    CQZ_VPrintSettings settings;
    settings.SetPrinterDC(memory);
    settings.SetDocumentName(L"Report");
    CQZ_VFrameContext_S_Drawing context(nullptr);
    context.BeginPrinting(settings);
    EXPECT_EQ(nullptr, settings.GetPrinterDC()) << "the context took the device";
    EXPECT_EQ(memory, context.GetDC());
    EXPECT_TRUE(context.IsPrinting());
    EXPECT_FLOAT_EQ(10, context.GetScaleX());
    EXPECT_EQ(L"Report", std::wstring(context.GetPrintSettings().GetDocumentName().GetText()));
    SIZE window = {}, viewport = {};
    GetWindowExtEx(memory, &window);
    GetViewportExtEx(memory, &viewport);
    EXPECT_EQ(1000, window.cx);
    EXPECT_EQ(CQZ_VFrameContext_S_Drawing::GetPrintViewportExtent(GetDeviceCaps(memory, LOGPIXELSX)), viewport.cx);
    EXPECT_EQ(MM_ANISOTROPIC, GetMapMode(memory));

    EXPECT_FALSE(context.StartDocument()) << "a memory device is no printer";
    EXPECT_TRUE(context.GetPrintSettings().HasResult(CQZ_VPrintSettings::kPrinterFailed));
}

TEST(DrawingContextTest, PreparedDeviceDrawsTextTransparentlyOnItsBaselineAndInversionsCancel)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.SetDrawingFlag(CQZ_VFrameContext_S_Drawing::kPaletteDevice, true);
    context.PrepareDevice();
    EXPECT_EQ(TRANSPARENT, GetBkMode(device.GetDC()));
    EXPECT_EQ(static_cast<UINT>(TA_LEFT | TA_BASELINE), GetTextAlign(device.GetDC()));
    EXPECT_FALSE(context.HasDrawingFlag(CQZ_VFrameContext_S_Drawing::kPaletteDevice)) << "a DIB has no palette";
    EXPECT_EQ(RGB(255, 0, 0), context.ToDeviceColor(&kRed));

    context.FillRect(CQZ_Rect(0, 0, 10, 10), &kRed);
    const std::vector<COLORREF> before = device.Area(0, 0, 20, 20);
    context.InvertRect(CQZ_Rect(5.4f, 5.4f, 9.2f, 9.2f));
    EXPECT_EQ(RGB(0, 255, 255), device.At(5, 5)) << "red inverted";
    EXPECT_EQ(RGB(0, 0, 0), device.At(14, 14)) << "white inverted, to the rounded far edge";
    EXPECT_EQ(RGB(255, 255, 255), device.At(15, 15));
    context.InvertRect(CQZ_Rect(5.4f, 5.4f, 9.2f, 9.2f));
    EXPECT_EQ(before, device.Area(0, 0, 20, 20));
}

TEST(DrawingContextTest, ColoursOnAPaletteDeviceArePaletteRelativeAndNoColourIsNotBlack)
{
    CQZ_VFrameContext_S_Drawing context(nullptr);
    EXPECT_EQ(RGB(1, 1, 1), context.ToDeviceColor(nullptr));
    context.SetDrawingFlag(CQZ_VFrameContext_S_Drawing::kPaletteDevice, true);
    EXPECT_EQ(PALETTERGB(255, 0, 0), context.ToDeviceColor(&kRed));
}

namespace {

// The test program's bitmap resource (tests/data/Bitmaps): 4 x 2 pixels, red, green, blue and
// white over a black row.
constexpr int32_t kStripes = 32001;
const std::vector<COLORREF> kStripePixels = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255),
                                             RGB(0, 0, 0),   RGB(0, 0, 0),   RGB(0, 0, 0),   RGB(0, 0, 0)};

} // namespace

TEST(DrawingContextTest, ProgramBitmapsAreDrawnSnappedToDevicePixelsAtTheContextScale)
{
    struct Case
    {
        const char* name;
        float scale;
        CQZ_Point secondFactors;
        int x, y, width, height; // where the stripes land
    };
    const Case cases[] = {
        {"screen, no icon of the number", kScreenScale, CQZ_Point(1, 1), 2, 3, 4, 2},
        {"zoomed: the cached bitmap", 2 * kScreenScale, CQZ_Point(2, 2), 4, 6, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(20, 24);
        CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
        context.SetScale(c.scale, c.scale);
        context.SetSecondFactors(c.secondFactors);
        // (1.4, 2.1) snaps to the screen pixel at (1.5, 2.25) points.
    context.DrawIconResource(1.4f, 2.1f, kStripes);
        std::vector<COLORREF> expected;
        for (int line = 0; line < c.height; ++line)
            for (int column = 0; column < c.width; ++column)
                expected.push_back(kStripePixels[(line * 2 / c.height) * 4 + column * 4 / c.width]);
        EXPECT_EQ(expected, device.Area(c.x, c.y, c.width, c.height));
        EXPECT_EQ(RGB(255, 255, 255), device.At(c.x - 1, c.y));
    }
}

TEST(DrawingContextTest, BitmapResourcesAreAlignedInTheirRectangleAndMissingOnesDrawNothing)
{
    CQZ_TestBitmapDevice device(20, 24);
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    context.SetScale(kScreenScale, kScreenScale);
    // The 3 x 1.5 point bitmap centred in (0, 0, 9, 6) lies at (3, 2.25): device pixels (4, 3).
    context.DrawBitmapResource(kStripes, CQZ_CSSTextAlignValue::kCenter, CQZ_CSSVerticalAlignValue::kCenter,
                               CQZ_Rect(0, 0, 9, 6));
    EXPECT_EQ(kStripePixels, device.Area(4, 3, 4, 2));
    EXPECT_EQ(CQP_BitmapCache::GetNormal(kStripes), CQP_BitmapCache::GetNormal(kStripes)) << "loaded once";
    EXPECT_EQ(nullptr, CQP_BitmapCache::GetNormal(31999));
    const std::vector<COLORREF> before = device.Area(0, 0, 20, 20);
    context.DrawBitmapResource(31999, CQZ_CSSTextAlignValue::kCenter, CQZ_CSSVerticalAlignValue::kCenter,
                               CQZ_Rect(0, 0, 9, 6));
    context.DrawCachedBitmap(0, 0, 31999);
    EXPECT_EQ(before, device.Area(0, 0, 20, 20));
}
