// Tests of the frame context: pixel rounding, snapping, flags, clipping, the font stack, text fitting and border splits.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext.h"
#include "TestFixedGlyphs.h"
#include "TestRect.h"
#include "TestSupport.h"

namespace {

// The width is in CSS pixels, while the border tests below expect points. At 4/3 pixels to a point
// a result is 0.75 times the argument, so a side of 8 pixels comes out as 6 points.
CQZ_CSSBorderSide Side(int32_t style, float pixels)
{
    CQZ_CSSBorderSide side;
    side.mStyle = style;
    side.mWidth = CQZ_CSSLength(pixels, QZ_CSS_VALUE_PX);
    return side;
}

void ExpectSameRect(const CQZ_Rect& actual, const CQZ_Rect& expected)
{
    ExpectRect(actual, expected.GetX(), expected.GetY(), expected.GetWidth(), expected.GetHeight());
}

} // namespace

TEST(PixelUnits, LengthsRoundToWholePixelsOfTheFactor)
{
    // At 4/3 pixels to a point, 10 points are 13.33 pixels; they round to 13, and 13 * 0.75 gives
    // 9.75 points. 0.3 points are 0.4 pixels and round to nothing, so a very thin length can
    // vanish here.
    EXPECT_FLOAT_EQ(9.75f, QZ_RoundToPixel(10)) << "13 pixels";
    EXPECT_EQ(0.0f, QZ_RoundToPixel(0.3f));
    float length = 10;
    QZ_RoundToPixelInPlace(&length);
    EXPECT_FLOAT_EQ(9.75f, length);
    EXPECT_FLOAT_EQ(0.75f, QZ_GetPixelSize());
}

TEST(PixelUnits, OnlyAFactorAboveZeroReplacesFourThirds)
{
    QZ_GetPixel2PointFactor(); // the process keeps the factor it read first
    // The loop below empties the main settings, so this object has to live until the test ends.
    CQZ_TestMainSettings keep;
    struct Case
    {
        const wchar_t* mSetting; // null: absent
        double mFactor;
    } cases[] = {{nullptr, 4.0 / 3.0}, {L"0", 4.0 / 3.0}, {L"-1", 4.0 / 3.0}, {L"2", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFactor);
        QZ_GetSettingsStore().RemoveAll();
        if (c.mSetting)
            QZ_SetStringSetting(kQZ_KeyPixel2PointFactor, c.mSetting);
        // This function reads the setting afresh, whereas QZ_GetPixel2PointFactor sticks to its
        // first result and would give one value for all four cases.
        EXPECT_DOUBLE_EQ(c.mFactor, QZ_ReadPixel2PointFactor());
    }
}

TEST(FrameContext, SnappingMovesEdgesToScreenPixelsOnlyOnAScaledScreen)
{
    CQZ_VFrameContext context(nullptr, false);
    const CQZ_Rect given(0.3f, 0.3f, 10, 10);
    // These numbers match neither the input nor a snapped result, so a call that writes nothing
    // can be told from one that copies its input.
    const CQZ_Rect untouched(1, 2, 3, 4);
    CQZ_Rect out = untouched;
    // Without a scale the call does not write to the output at all, so a caller must not count on
    // finding the input there.
    context.SnapRectToPixels(given, out);
    ExpectSameRect(out, untouched);

    context.SetScale(4.0f / 3.0f, 4.0f / 3.0f);
    // The edges are snapped, not the size: 0.3 is 0.4 pixels and goes to 0, while 10.3 is 13.73
    // pixels and goes to 14, which is 10.5 points. The rectangle therefore grows from 10 to 10.5.
    context.SnapRectToPixels(given, out);
    ExpectRect(out, 0, 0, 10.5f, 10.5f);
    // The origin is added before rounding and taken off afterwards. The left edge is at 0.9, or
    // 1.2 pixels, and snaps to 1 pixel, 0.75 points; less 0.6 that leaves 0.15. The right edge at
    // 10.9 snaps to 15 pixels, so the width stays 10.5.
    context.SetOrigin(CQZ_Point(0.6f, 0));
    context.SnapRectToPixels(given, out);
    ExpectRect(out, 0.15f, 0, 10.5f, 10.5f); // edges snap where the walk puts them

    // Printing overrides the scale and origin still set, and here the input is copied unrounded,
    // unlike the unscaled case, which leaves the output alone.
    context.SetPrinting(true);
    context.SnapRectToPixels(given, out);
    ExpectSameRect(out, given);
}

TEST(FrameContext, ConstructionSetsTheLayoutBitsAndReadsTheViewSettings)
{
    CQZ_TestMainSettings keep;
    // Both settings must be stored before the context is built, because the constructor reads
    // them. The capitals show that the case of the value does not matter.
    QZ_SetStringSetting(kQZ_KeyUseOuterResizeRectsForColumns, L"TRUE");
    QZ_SetStringSetting(kQZ_KeyUseOuterResizeRectsForRows, L"false");
    // The second argument is what adds kPaged to the flags. There is no document context to ask
    // about spelling, so kSpellingMarks stays off.
    CQZ_VFrameContext context(nullptr, true);
    EXPECT_EQ(CQZ_VFrameContext::kConstructionFlag | CQZ_VFrameContext::kPositioning |
                  CQZ_VFrameContext::kMarginCollapsing | CQZ_VFrameContext::kPaged,
              context.GetContextFlags());
    EXPECT_TRUE(context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns));
    EXPECT_FALSE(context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows));
    EXPECT_FALSE(context.HasViewFlag(CQZ_VFrameContext::kSpellingMarks));
    EXPECT_EQ(kFrameContextMeasuring, context.GetKind());
    EXPECT_EQ(400, context.GetDefaultWidth());

    // The call replaces the layout bits rather than adding to them: kPositioning,
    // kMarginCollapsing and kPaged go because the argument lacks them. kPrinting is passed but
    // lies outside the accepted bits, and kConstructionFlag survives.
    context.SetLayoutOptionFlags(CQZ_VFrameContext::kShowGlyphs | CQZ_VFrameContext::kPrinting);
    EXPECT_EQ(CQZ_VFrameContext::kConstructionFlag | CQZ_VFrameContext::kShowGlyphs, context.GetContextFlags())
        << "only bits 4 to 7 come from the layout options";
}

TEST(FrameContext, SpellingMarksShowWhenTheEditorSpellsAndHasItsFirstView)
{
    // The order of these locals matters: each later one is given a pointer into an earlier one,
    // and destruction runs in reverse, so no pointer outlives its target.
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    CQZ_DocumentContext documentContext(&editor.GetThread(), &delegate);
    // Bit 0 of the counter is the spelling flag and bit 1 the first-view flag, so 0 to 3 covers
    // all four combinations and 3 is the one with both set.
    for (int32_t flags = 0; flags < 4; ++flags) {
        SCOPED_TRACE(flags);
        editor.SetSpellingFlag(flags & 1);
        editor.SetFirstViewFlag(flags & 2);
        // A new context is built in each pass, after both editor flags have their values, so no
        // state carries over from the combination before.
        CQZ_VFrameContext context(&documentContext, false);
        EXPECT_EQ(flags == 3, context.HasViewFlag(CQZ_VFrameContext::kSpellingMarks));
    }
}

TEST(FrameContext, ClipRectanglesFollowTheOriginAndNarrow)
{
    CQZ_VFrameContext context(nullptr, false);
    EXPECT_TRUE(context.IsRectVisible(CQZ_Rect(1000, 1000, 1, 1))) << "no clip, everything is visible";
    context.SetOrigin(CQZ_Point(10, 10));
    CQZ_Rect previous;
    // The pushed rectangle is relative to the origin, but the clip is stored with the origin
    // added: (0, 0) becomes (10, 10). The empty rectangle handed back stands for "no clip".
    context.PushClipRect(CQZ_Rect(0, 0, 100, 100), previous);
    EXPECT_TRUE(previous.IsEmpty());
    ExpectRect(context.GetClipRect(), 10, 10, 100, 100);
    // With the origin added the new rectangle starts at 60 and would end at 160; the present clip
    // ends at 110, so 50 remain each way. A push can narrow the clip but not widen it.
    context.PushClipRect(CQZ_Rect(50, 50, 100, 100), previous);
    ExpectRect(context.GetClipRect(), 60, 60, 50, 50);
    ExpectRect(previous, 10, 10, 100, 100);
    // The question is also put relative to the origin: 90 means 100, inside 60 to 110, while the
    // next rectangle covers 10 to 50 and misses the clip.
    EXPECT_TRUE(context.IsRectVisible(CQZ_Rect(90, 90, 5, 5)));
    EXPECT_FALSE(context.IsRectVisible(CQZ_Rect(0, 0, 40, 40)));
    // Unlike a push, this takes the rectangle as it was stored and adds no origin; adding it again
    // would move the clip to (20, 20).
    context.SetClipRect(previous);
    ExpectSameRect(context.GetClipRect(), previous);
}

TEST(FrameContext, ClipPushedBesideTheClipHidesEverythingUntilRestored)
{
    CQZ_VFrameContext context(nullptr, false);
    CQZ_Rect outer;
    context.PushClipRect(CQZ_Rect(0, 0, 100, 100), outer);
    CQZ_Rect beside;
    // The two rectangles do not overlap, so their intersection is empty. An empty clip already
    // means "no clip", so the context has to keep "everything hidden" as a state of its own.
    context.PushClipRect(CQZ_Rect(200, 0, 50, 50), beside);
    EXPECT_TRUE(context.IsClipHidingAll());
    EXPECT_FALSE(context.IsRectVisible(CQZ_Rect(0, 0, 1000, 1000))) << "nothing is visible, not everything";
    CQZ_Rect inside;
    EXPECT_FALSE(context.CutToClip(CQZ_Rect(0, 0, 10, 10), inside));
    CQZ_Rect nested;
    context.PushClipRect(CQZ_Rect(0, 0, 10, 10), nested);
    EXPECT_FALSE(context.IsRectVisible(CQZ_Rect(0, 0, 10, 10))) << "a push inside a hidden clip stays hidden";
    // Restores run in the reverse order of the pushes, each with the rectangle its own push handed
    // back. That rectangle also has to carry the hidden state, or this step would make everything
    // visible.
    context.SetClipRect(nested);
    EXPECT_TRUE(context.IsClipHidingAll()) << "restoring the nested push gives the hidden clip back";
    context.SetClipRect(beside);
    EXPECT_FALSE(context.IsClipHidingAll());
    EXPECT_TRUE(context.IsRectVisible(CQZ_Rect(10, 10, 5, 5)));
    EXPECT_FALSE(context.IsRectVisible(CQZ_Rect(150, 10, 5, 5)));
    // The outermost push found no clip, so restoring its rectangle lifts clipping altogether, and
    // the area beyond 100 shows again.
    context.SetClipRect(outer);
    EXPECT_TRUE(context.IsRectVisible(CQZ_Rect(150, 10, 5, 5)));
}

TEST(FrameContext, DeviceConversionsRoundScaledLengthsThroughTheScreenMapping)
{
    CQZ_VFrameContext context(nullptr, false);
    context.CreateDisplayDC();
    ASSERT_NE(nullptr, context.GetDC());
    // 10 points are 13.33 pixels and round to 13. The unscaled conversions below round without the
    // 4/3 factor, and a half goes up: 10.5 gives 11.
    EXPECT_EQ(13, context.LogicalToDeviceX(10));
    EXPECT_EQ(13, context.LogicalToDeviceY(10));
    EXPECT_EQ(10, context.LogicalToDeviceUnscaledX(10.4f));
    EXPECT_EQ(11, context.DeviceToLogicalX(10.5f));
    context.SetOrigin(CQZ_Point(3, 0));
    CQZ_Rect device;
    // The origin is scaled along with the rectangle: 3 points become 4 pixels on the left, and the
    // width of 10 points becomes 13.
    context.ToDeviceRect(CQZ_Rect(0, 0, 10, 10), device);
    ExpectRect(device, 4, 0, 13, 13);
    context.LogicalToDeviceRect(CQZ_Rect(0, 0, 3, 3), device);
    ExpectRect(device, 4, 0, 4, 4);
    context.DeleteDisplayDC();
    EXPECT_EQ(nullptr, context.GetDC());

    CQZ_Point size(1, 2);
    context.GetBitmapSize(31999, size);
    EXPECT_EQ(1, size.GetX()) << "a missing bitmap leaves the size";
}

// Layout measures on a memory device rather than the display: it must see the screen's resolution and
// give each character the width the display gives it, or the view would draw text at other widths than
// the lines were broken at.
TEST(FrameContext, TheMeasuringDeviceMeasuresAsTheDisplayDoes)
{
    HDC measuring = QZ_CreateScreenDC();
    HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, measuring);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), GetDeviceCaps(measuring, LOGPIXELSX));
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSY), GetDeviceCaps(measuring, LOGPIXELSY));
    for (const wchar_t* face : {L"Times New Roman", L"Arial", L"Courier New"}) {
        for (int32_t height : {-13, -16, -29}) {
            SCOPED_TRACE(std::string(face, face + std::wcslen(face)) + " " + std::to_string(height));
            // A negative height asks GDI for the character height without the internal leading,
            // where a positive one would mean the whole cell.
            HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
            HGDIOBJ oldMeasuring = SelectObject(measuring, font);
            HGDIOBJ oldDisplay = SelectObject(display, font);
            // Characters 32 to 127 inclusive make 96 widths, and GetCharWidth32W fills the array
            // without knowing its size, so both must change together.
            INT onMeasuring[96] = {};
            INT onDisplay[96] = {};
            EXPECT_TRUE(GetCharWidth32W(measuring, 32, 127, onMeasuring));
            EXPECT_TRUE(GetCharWidth32W(display, 32, 127, onDisplay));
            for (int32_t i = 0; i < 96; ++i)
                EXPECT_EQ(onDisplay[i], onMeasuring[i]) << "character " << i + 32;
            TEXTMETRICW measuringMetrics = {};
            TEXTMETRICW displayMetrics = {};
            GetTextMetricsW(measuring, &measuringMetrics);
            GetTextMetricsW(display, &displayMetrics);
            EXPECT_EQ(displayMetrics.tmHeight, measuringMetrics.tmHeight);
            EXPECT_EQ(displayMetrics.tmAscent, measuringMetrics.tmAscent);
            // The old fonts go back first, because a font must not be deleted while it is selected
            // into a device context.
            SelectObject(measuring, oldMeasuring);
            SelectObject(display, oldDisplay);
            DeleteObject(font);
        }
    }
    DeleteDC(display);
    DeleteDC(measuring);
}

TEST(FrameContext, TheFontStackKeepsNoEmptyEntries)
{
    // The context is handed the addresses of these fonts, so they are declared before it and
    // outlive it.
    CQZ_VFont a(L"Arial", 12, false, false);
    CQZ_VFont b(L"Arial", 14, false, false);
    CQZ_VFrameContext context(nullptr, false);
    EXPECT_EQ(0.0f, context.GetFontHeight());
    context.PushFont(&a);
    EXPECT_EQ(0, context.GetFontStackDepth()) << "no current font, nothing stacked";
    // The stack holds the fonts waiting beneath the current one, not the current one itself, so
    // the second push is the first to stack anything.
    context.PushFont(&b);
    EXPECT_EQ(&b, context.GetCurrentFont());
    EXPECT_EQ(1, context.GetFontStackDepth());
    context.PopFont();
    EXPECT_EQ(&a, context.GetCurrentFont());
    context.PopFont();
    EXPECT_EQ(nullptr, context.GetCurrentFont());
    // A pop with no font left changes nothing.
    context.PopFont();
    EXPECT_EQ(nullptr, context.GetCurrentFont());
}

TEST(FrameContext, FitTextShortensWithDotsFromTheEnd)
{
    // The expected numbers rest on these fixed widths: at 12 points a letter or a dot is 6 wide
    // and a space 3, so "a b" measures 6 + 3 + 6 = 15.
    CQZ_TestFixedGlyphs glyphs;
    CQZ_VFrameContext context(nullptr, false);
    context.PushFont(context.GetFontTable().FindOrCreate(L"Arial", 12, false, false));
    EXPECT_FLOAT_EQ(36, context.MeasureText(CQZ_String(L"abcdef")));
    CQZ_Point size;
    context.MeasureTextSize(CQZ_String(L"a b"), size);
    EXPECT_FLOAT_EQ(15, size.GetX());
    EXPECT_FLOAT_EQ(12, size.GetY());
    // At 35 three dots follow two letters; that text measures 30, yet the result is the 35
    // offered. With fewer dots the result is the measured width, as in 6 + 2 * 6 = 18 for "a..".
    // At 5 not even one glyph fits, so the text is emptied.
    struct Case
    {
        float mAvailable;
        const wchar_t* mResult;
        float mWidth;
    } cases[] = {
        {36, L"abcdef", 36}, {35, L"ab...", 35}, {20, L"a..", 18}, {13, L"a.", 12}, {5, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAvailable);
        // The preset text tells an output that was set to empty, as at width 5, from one never
        // written, as for the empty input below.
        CQZ_String result(L"unchanged");
        EXPECT_FLOAT_EQ(c.mWidth, context.FitText(CQZ_String(L"abcdef"), result, c.mAvailable));
        EXPECT_EQ(CQZ_String(c.mResult), result);
    }
    CQZ_String result(L"unchanged");
    EXPECT_EQ(0.0f, context.FitText(CQZ_String(), result, 10));
    EXPECT_EQ(CQZ_String(L"unchanged"), result);
    context.PopFont();
}

// A font whose "." has no width once made fitting add dots for ever.
TEST(FrameContext, FitTextEndsWhenTheDotHasNoWidth)
{
    class CQZ_NoDotGlyphs : public CQZ_TestFixedGlyphMeasurer
    {
    public:
        bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, CQZ_VGlyphWidths& widths) override
        {
            CQZ_TestFixedGlyphMeasurer::MeasureWidths(dc, font, scale, code, widths);
            // The dot is measured like the other glyphs first and then loses its width, so letters
            // keep their 6 points and dots cost nothing.
            if (code == L'.')
                widths.mB = 0;
            return true;
        }
    } noDots;
    CQZ_VGlyphMeasurer* previous = QZ_SetGlyphMeasurer(&noDots);
    {
        // The inner block ends the context before the previous measurer returns, so the context is
        // gone by the time the measurer it used is replaced.
        CQZ_VFrameContext context(nullptr, false);
        context.PushFont(context.GetFontTable().FindOrCreate(L"Arial", 12, false, false));
        CQZ_String result;
        EXPECT_EQ(0.0f, context.FitText(CQZ_String(L"abcdef"), result, 5));
        EXPECT_EQ(CQZ_String(), result);
        // Three letters take 18 of the 20 points and a fourth would need 24. The dots add no
        // width, yet their number still stops at three.
        EXPECT_FLOAT_EQ(20, context.FitText(CQZ_String(L"abcdef"), result, 20));
        EXPECT_EQ(CQZ_String(L"abc..."), result);
        context.PopFont();
    }
    // The installed measurer is a local of this test, so it must be taken out before the test
    // returns.
    QZ_SetGlyphMeasurer(previous);
}

TEST(FrameContext, BorderWidthsSplitIntoLinesAndGapByStyle)
{
    struct Case
    {
        const char* mName;
        CQZ_CSSBorderSide mSide;
        bool mPrinting;
        // In each row the first line, the gap and the second line add up to the width. Thin-thick
        // at 6 points splits into 3, 1.5 and 1.5, and thick-thin mirrors it; ridge and inset have
        // two parts but no gap, and solid puts everything in the first.
        float mWidth, mFirst, mGap, mSecond;
    } cases[] = {
        {"double 1px on screen widens to 3px", Side(QZ_CSS_BORDER_DOUBLE, 1), false, 2.25f, 0.75f, 0.75f, 0.75f},
        {"double 1px printing stays", Side(QZ_CSS_BORDER_DOUBLE, 1), true, 0.75f, 0.75f, 0, 0},
        {"double 12px", Side(QZ_CSS_BORDER_DOUBLE, 12), false, 9, 3, 3, 3},
        {"thin-thick 8px", Side(QZ_CSS_BORDER_THIN_THICK, 8), false, 6, 3, 1.5f, 1.5f},
        {"thick-thin 8px", Side(QZ_CSS_BORDER_THICK_THIN, 8), false, 6, 1.5f, 1.5f, 3},
        {"ridge 3px", Side(QZ_CSS_BORDER_RIDGE, 3), false, 2.25f, 0.75f, 0, 1.5f},
        {"inset 8px", Side(QZ_CSS_BORDER_INSET, 8), false, 6, 3, 0, 3},
        {"solid 2px", Side(QZ_CSS_BORDER_SOLID, 2), false, 1.5f, 1.5f, 0, 0},
        {"hidden side", Side(QZ_CSS_BORDER_NONE, 4), false, 0, 0, 0, 0},
        {"no width", Side(QZ_CSS_BORDER_DOUBLE, 0), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrameContext context(nullptr, false);
        // Must come before the split: a double border of 1 pixel has no room for two lines and a
        // gap, so it is widened to 3 on the screen but stays one line in print.
        context.SetPrinting(c.mPrinting);
        CQZ_VBorderParts parts = context.SplitBorderWidth(c.mSide);
        EXPECT_FLOAT_EQ(c.mWidth, parts.mWidth);
        EXPECT_FLOAT_EQ(c.mFirst, parts.mFirst);
        EXPECT_FLOAT_EQ(c.mGap, parts.mGap);
        EXPECT_FLOAT_EQ(c.mSecond, parts.mSecond);
    }
}

TEST(FrameContext, BorderLinesLieOutsideTheRectangleAndMeetAtTheCorners)
{
    CQZ_CSSBorderBox solid;
    solid.mTop = Side(QZ_CSS_BORDER_SOLID, 3);
    solid.mLeft = solid.mRight = solid.mBottom = Side(QZ_CSS_BORDER_SOLID, 1);
    CQZ_CSSBorderBox doubled;
    doubled.mTop = doubled.mBottom = doubled.mLeft = doubled.mRight = Side(QZ_CSS_BORDER_DOUBLE, 3);
    const CQZ_Rect rect(10, 10, 100, 50);
    struct Case
    {
        const char* mName;
        const CQZ_CSSBorderBox& mBox;
        bool mHorizontal;
        // 0 picks the top or left side and 1 the bottom or right one.
        int32_t mSelector;
        bool mAsGiven;
        // The first rectangle is the outer line. The double bottom is 2.25 thick below an edge at
        // 60: its outer line lies at 61.5 and its inner one at 60. The outer line reaches 2.25
        // past each side, giving 104.5, and the inner one 0.75, giving 101.5.
        CQZ_Rect mFirst, mSecond;
    } cases[] = {
        {"solid top", solid, true, 0, false, {9.25f, 7.75f, 101.5f, 2.25f}, {}},
        {"solid top as given", solid, true, 0, true, {10, 10, 100, 2.25f}, {}},
        {"solid bottom", solid, true, 1, false, {9.25f, 60, 101.5f, 0.75f}, {}},
        {"solid left", solid, false, 0, false, {9.25f, 7.75f, 0.75f, 53}, {}},
        {"double bottom", doubled, true, 1, false, {7.75f, 61.5f, 104.5f, 0.75f}, {9.25f, 60, 101.5f, 0.75f}},
        {"double right", doubled, false, 1, false, {111.5f, 7.75f, 0.75f, 54.5f}, {110, 9.25f, 0.75f, 51.5f}},
    };
    CQZ_VFrameContext context(nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VBorderLines lines;
        // As given, the line starts at the rectangle's own corner and keeps its length of 100,
        // taking just the thickness from the border. Otherwise it moves outside and is lengthened
        // by the neighbouring sides: 0.75 + 100 + 0.75 = 101.5.
        if (c.mHorizontal)
            context.GetHorizontalBorderRects(c.mBox, c.mSelector, rect, lines, c.mAsGiven);
        else
            context.GetVerticalBorderRects(c.mBox, c.mSelector, rect, lines, c.mAsGiven);
        ExpectSameRect(lines.mFirst, c.mFirst);
        ExpectSameRect(lines.mSecond, c.mSecond);
        CQZ_Rect both = c.mFirst;
        both.Union(c.mSecond);
        ExpectSameRect(lines.mUnion, both);
    }
}
