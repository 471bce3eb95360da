// Tests of the small computed-value records: borders, backgrounds, floats, lists and alignment.
#include <gtest/gtest.h>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_URL.h"
#include "TestSupport.h"

namespace {

// Checks the records that hold computed border, background, float, list, clip and alignment
// values, with no parser involved. The record tests start from a default record, set its public
// fields or pass new objects to its setters, then ask the predicates, Equals, Reset or copies for
// their answer. The border tests go from one side, through the style codes and their mirrors, to a
// whole box. Tests share no state.
CQZ_CSSBorderSide MakeSide(int32_t style, float width)
{
    CQZ_CSSBorderSide side;
    side.mStyle = style;
    side.mWidth = CQZ_CSSLength(width, QZ_CSS_VALUE_PT);
    return side;
}

} // namespace

TEST(CSSBorderSide, VisibilityNeedsAStyleAndAWidth)
{
    struct Case
    {
        int32_t mStyle;
        float mWidth;
        bool mVisible;
    };
    // Style and width are both needed: solid at width 0 and none at width 3 are invisible. The 0.5
    // row would fail if the width were cut to a whole number first.
    const Case cases[] = {
        {QZ_CSS_BORDER_SOLID, 1, true}, {QZ_CSS_BORDER_SOLID, 0, false}, {QZ_CSS_BORDER_NOT_SET, 3, false},
        {QZ_CSS_BORDER_NONE, 3, false}, {QZ_CSS_BORDER_INSET, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStyle);
        EXPECT_EQ(c.mVisible, MakeSide(c.mStyle, c.mWidth).IsVisible());
    }
    CQZ_CSSBorderSide fresh;
    // A fresh side already has a width of 4px, so it is the default style that keeps it invisible.
    EXPECT_TRUE(fresh.mWidth.Equals(CQZ_CSSLength(4, QZ_CSS_VALUE_PX)));
    EXPECT_FALSE(fresh.IsVisible());
}

TEST(CSSBorderStyle, KeywordsAndMirrorsOfEveryCode)
{
    struct Row
    {
        const wchar_t* mKeyword;
        int32_t mMirror;
    };
    // The row index is the style code, so rows must stay in code order. Mirroring swaps pairs such
    // as 6 and 7 or 12 and 13, but it does not always undo itself: dashed, code 3, gives 4, and 4
    // gives 2.
    const Row rows[kCSSBorderStyleCount] = {
        {L"", 1},         {L"none", 1},        {L"dotted", 4},  {L"dashed", 4},  {L"solid", 2},   {L"double", 4},
        {L"thin-thick", 7}, {L"thick-thin", 6}, {L"beveled", 9}, {L"raised", 8},  {L"ridge", 11},  {L"groove", 10},
        {L"inset", 13},   {L"outset", 12},     {L"table", 12},  {L"cell", 13},
    };
    for (int32_t style = 0; style < kCSSBorderStyleCount; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(CQZ_String(rows[style].mKeyword), QZ_GetCSSBorderStyleKeyword(style));
        EXPECT_EQ(rows[style].mMirror, QZ_GetMirroredCSSBorderStyle(style));
        if (style > 0) {
            EXPECT_EQ(style, QZ_ParseCSSBorderStyle(rows[style].mKeyword));
            CQZ_String upper(rows[style].mKeyword);
            upper.MakeUpper();
            EXPECT_EQ(style, QZ_ParseCSSBorderStyle(upper));
        }
    }
    // These two words are read but never written, since the keyword table above holds neither.
    EXPECT_EQ(QZ_CSS_BORDER_SOLID, QZ_ParseCSSBorderStyle(L"SINGLE"));
    EXPECT_EQ(QZ_CSS_BORDER_INSET, QZ_ParseCSSBorderStyle(L"shaded"));
    EXPECT_EQ(QZ_CSS_BORDER_INSET, QZ_ParseCSSBorderStyle(L"Shaded"));
    // The whole word must match: a cut-off, lengthened or prefixed keyword counts as not set.
    for (const wchar_t* other : {L"wavy", L"dot", L"solids", L"-solid", L"Ssolid", L""})
        EXPECT_EQ(QZ_CSS_BORDER_NOT_SET, QZ_ParseCSSBorderStyle(other)) << QZ_TestNarrow(other);
}

TEST(CSSBorderBox, InvertStylesMirrorsEverySide)
{
    CQZ_CSSBorderBox box;
    box.mLeft.mStyle = QZ_CSS_BORDER_INSET;
    box.mRight.mStyle = QZ_CSS_BORDER_TABLE;
    box.mTop.mStyle = QZ_CSS_BORDER_NOT_SET;
    box.mBottom.mStyle = QZ_CSS_BORDER_NONE;
    // An unset side does not stay unset: it comes out as none, just like a side that was none
    // before.
    box.InvertStyles();
    EXPECT_EQ(QZ_CSS_BORDER_OUTSET, box.mLeft.mStyle);
    EXPECT_EQ(QZ_CSS_BORDER_INSET, box.mRight.mStyle);
    EXPECT_EQ(QZ_CSS_BORDER_NONE, box.mTop.mStyle);
    EXPECT_EQ(QZ_CSS_BORDER_NONE, box.mBottom.mStyle);
}

TEST(CSSBorderBox, MergeTakesVisibleSidesAndGivenColours)
{
    CQZ_CSSBorderBox here;
    here.mLeft = MakeSide(QZ_CSS_BORDER_DOTTED, 1);
    here.mTop = MakeSide(QZ_CSS_BORDER_DASHED, 1);
    CQZ_CSSBorderBox other;
    other.mTop = MakeSide(QZ_CSS_BORDER_DOUBLE, 3);
    other.mTop.mSecondWidth = CQZ_CSSLength(1, QZ_CSS_VALUE_PT);
    other.mTop.SetColor(new CQZ_Color(CQZ_Color::ConstructFromBytes(255, 0, 0)));
    // Only the colour is set on this side, which shows that a colour is merged even from a side
    // that is not visible.
    other.mLeft.SetColor(new CQZ_Color(CQZ_Color::ConstructFromBytes(0, 0, 255)));
    here.MergeFrom(other);

    EXPECT_TRUE(here.mTop.Equals(other.mTop));
    // Equal colours in different objects: the merge copied the colour, so resetting one box leaves
    // the other's alone.
    EXPECT_NE(here.mTop.mColor, other.mTop.mColor);
    EXPECT_EQ(QZ_CSS_BORDER_DOTTED, here.mLeft.mStyle);
    ASSERT_NE(nullptr, here.mLeft.mColor);
    EXPECT_TRUE(here.mLeft.mColor->Equals(CQZ_Color::ConstructFromBytes(0, 0, 255)));
    EXPECT_TRUE(here.mRight.Equals(CQZ_CSSBorderSide()));
    EXPECT_TRUE(here.HasVisibleSide());

    CQZ_CSSBorderBox copy(here);
    EXPECT_TRUE(copy.mTop.Equals(here.mTop));
    here.Reset();
    EXPECT_FALSE(here.HasVisibleSide());
    EXPECT_EQ(nullptr, here.mLeft.mColor);
    EXPECT_TRUE(copy.mTop.IsVisible());
}

TEST(CSSBackgroundValue, DefaultsDeepCopiesAndEquality)
{
    CQZ_CSSBackgroundValue background;
    EXPECT_TRUE(background.mPositionX.Equals(CQZ_CSSLength(0, QZ_CSS_VALUE_PERCENT)));
    EXPECT_EQ(nullptr, background.mColor);
    background.SetColor(new CQZ_Color(CQZ_Color::ConstructFromBytes(1, 2, 3)));
    background.SetImageURL(new CQZ_URL(L"http://example.org/a.gif", false));
    background.SetWrittenImageURL(new CQZ_URL(L"a.gif", false));
    background.mRepeat = 2;
    CQZ_CSSBackgroundValue copy(background);
    EXPECT_TRUE(copy.Equals(background));
    EXPECT_NE(copy.mImageURL, background.mImageURL);
    // Equals leaves the written URL out: the copy stays equal without it, but differs once the
    // image URL is gone.
    copy.SetWrittenImageURL(nullptr);
    EXPECT_TRUE(copy.Equals(background));
    copy.SetImageURL(nullptr);
    EXPECT_FALSE(copy.Equals(background));
    copy = background;
    copy.Clear();
    EXPECT_EQ(nullptr, copy.mColor);
    EXPECT_EQ(0, copy.mRepeat);
    EXPECT_TRUE(copy.mPositionX.Equals(background.mPositionX));
}

TEST(CSSFloatValue, ResetLeavesFlowAroundSetButNotFloating)
{
    CQZ_CSSFloatValue value;
    value.mSide = 1;
    value.mFlags = CQZ_CSSFloatValue::kOutside;
    EXPECT_TRUE(value.IsOutOfFlowAnchored());
    EXPECT_FALSE(value.FlowsAround());
    // Reset sets the flow-around flag but also side 0, and without a side FlowsAround stays false.
    value.Reset();
    EXPECT_EQ(0, value.mSide);
    EXPECT_EQ(CQZ_CSSFloatValue::kFlowAround, value.mFlags);
    EXPECT_FALSE(value.FlowsAround());
    value.mSide = 2;
    value.mFlags |= CQZ_CSSFloatValue::kFlowLocal;
    EXPECT_TRUE(value.FlowsLocally());
    value.mSide = 3;
    EXPECT_FALSE(value.FlowsAround());
    CQZ_CSSFloatValue other = value;
    // Bit 0x40 takes no part in the comparison.
    other.mFlags |= 0x40;
    EXPECT_TRUE(other.Equals(value));
}

TEST(CSSListStyleValue, MarkersAndComparison)
{
    CQZ_CSSListStyleValue list;
    EXPECT_FALSE(list.HasMarker());
    // The image type alone is no marker; it needs an image URL too.
    list.mType = CQZ_CSSListStyleValue::kImageMarker;
    EXPECT_FALSE(list.HasMarker());
    list.SetImageURL(new CQZ_URL(L"http://example.org/dot.gif", false));
    EXPECT_TRUE(list.HasMarker());
    CQZ_CSSListStyleValue copy(list);
    EXPECT_TRUE(copy.Equals(list));
    copy.Reset();
    EXPECT_FALSE(copy.Equals(list));
    copy.mType = 3;
    EXPECT_TRUE(copy.HasMarker());
}

TEST(CSSClipValue, RectangleFromTheNumbers)
{
    CQZ_CSSClipValue clip;
    clip.mLeft = CQZ_CSSLength(10, QZ_CSS_VALUE_PT);
    clip.mRight = CQZ_CSSLength(50, QZ_CSS_VALUE_PX);
    clip.mTop = CQZ_CSSLength(5, QZ_CSS_VALUE_PT);
    clip.mBottom = CQZ_CSSLength(25, QZ_CSS_VALUE_PT);
    // The lengths are used as bare numbers whatever their unit: width is 50 - 10 = 40 and height
    // 25 - 5 = 20. Converting 50px to 37.5pt first would give a width of 27.5.
    EXPECT_TRUE(CQZ_Rect(10, 5, 40, 20).Equals(clip.GetRect()));
    EXPECT_FALSE(clip.Equals(CQZ_CSSClipValue()));
}

TEST(CSSAlignValues, DefaultsAndEquality)
{
    CQZ_CSSTextAlignValue text;
    EXPECT_EQ(1, text.mKind);
    EXPECT_EQ(L'.', text.mCharacter);
    CQZ_CSSVerticalAlignValue vertical;
    // Flag 0x02 is ignored by Equals, whereas a depth of 1 makes the values differ.
    vertical.mFlags = 0x02;
    EXPECT_TRUE(vertical.Equals(CQZ_CSSVerticalAlignValue()));
    vertical.mDepth = 1;
    EXPECT_FALSE(vertical.Equals(CQZ_CSSVerticalAlignValue()));
    CQZ_CSSClearValue clear;
    clear.mDistance = CQZ_CSSLength(1, QZ_CSS_VALUE_PT);
    EXPECT_FALSE(clear.Equals(CQZ_CSSClearValue()));
    clear.Reset();
    EXPECT_TRUE(clear.Equals(CQZ_CSSClearValue()));
}
