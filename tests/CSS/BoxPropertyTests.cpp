// Tests of the box geometry properties: the four-value rules, single lengths, moving, icf margins, HTML sizes and length rectangles.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "PropertyClassTestSupport.h"
#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSLengthRect.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

namespace {

// The lengths' texts separated by blanks; a length that was not given is an empty text.
CQZ_String TextOf(std::initializer_list<CQZ_CSSLength> lengths)
{
    CQZ_String text;
    bool first = true;
    for (const CQZ_CSSLength& length : lengths) {
        // The blank goes in front of every length but the first, so an empty length still leaves
        // its gap: 50%, auto and 3pt read "50%  3pt" with two blanks.
        if (!first)
            text += L" ";
        first = false;
        text += length.GetText();
    }
    return text;
}

// Left, right, top, bottom.
CQZ_String SidesOf(const CQZ_CSSLengthBox& box)
{
    return TextOf({box.mLeft, box.mRight, box.mTop, box.mBottom});
}

} // namespace

// Values come in the CSS order top, right, bottom, left and are read back as left, right, top,
// bottom. So 1pt 2pt 3pt 4pt reads "4pt 2pt 1pt 3pt", and with three values left falls back to the
// second.
TEST(BoxPropertyTests, FourValueRules)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mSides; // left right top bottom, as the box or table record receives them
    };
    // A fifth margin value changes nothing in the record. Auto arrives as an empty length, so auto
    // for top and bottom leaves a text ending in two blanks.
    const Case cases[] = {
        {L"margin", {L"1pt"}, L"1pt 1pt 1pt 1pt"},
        {L"margin", {L"1pt", L"2pt"}, L"2pt 2pt 1pt 1pt"},
        {L"margin", {L"1pt", L"2pt", L"3pt"}, L"2pt 2pt 1pt 3pt"},
        {L"margin", {L"1pt", L"2pt", L"3pt", L"4pt", L"5pt"}, L"4pt 2pt 1pt 3pt"},
        {L"margin", {L"auto", L"2pt"}, L"2pt 2pt  "},
        {L"padding", {L"1pt", L"2pt", L"3pt", L"4pt"}, L"4pt 2pt 1pt 3pt"},
        {L"cell-padding", {L"1pt", L"2pt"}, L"2pt 2pt 1pt 1pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        auto property = QZ_TestDecoration(c.mName, c.mValues);
        CQZ_CSSComputedBox box;
        CQZ_CSSComputedTable table;
        property->ApplyToBox(box);
        property->ApplyToTable(table);
        // Both records were offered the property; this picks the one to check. The first letter
        // tells margin from padding, so a new case with another kind of name would be read from
        // the padding.
        const CQZ_CSSLengthBox& sides = property->IsInTableGroup() ? table.mCellPadding : c.mName[0] == L'm' ? box.mMargins : box.mPadding;
        EXPECT_EQ(CQZ_String(c.mSides), SidesOf(sides));
    }
}

TEST(BoxPropertyTests, SidesOfPaddingAndCellPaddingReadDifferentValues)
{
    CQZ_CSSComputedBox box;
    // A single padding side reads the first value whichever side it is, so left gets 1pt and
    // bottom 3pt. The right side is not set and shows as the gap.
    QZ_TestDecoration(L"padding-left", {L"1pt", L"2pt"})->ApplyToBox(box);
    QZ_TestDecoration(L"padding-bottom", {L"3pt", L"4pt"})->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"1pt  3pt"), TextOf({box.mPadding.mLeft, box.mPadding.mRight, box.mPadding.mBottom}));

    // Cell-padding sides take their own side of the four-value rule.
    CQZ_CSSComputedTable table;
    // With two values left falls back to the second, 2pt; with three, bottom is the third, 7pt.
    QZ_TestDecoration(L"cell-padding-left", {L"1pt", L"2pt"})->ApplyToTable(table);
    QZ_TestDecoration(L"cell-padding-bottom", {L"5pt", L"6pt", L"7pt"})->ApplyToTable(table);
    EXPECT_EQ(CQZ_String(L"2pt 7pt"), TextOf({table.mCellPadding.mLeft, table.mCellPadding.mBottom}));

    // The first value decides: 0pt counts as none although 2pt follows it.
    EXPECT_TRUE(QZ_TestDecoration(L"padding-top", {L"0pt", L"2pt"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"margin-left", {L"auto"})->IsNoneValue());
}

TEST(BoxPropertyTests, SingleLengthsAndCellSpacing)
{
    CQZ_CSSComputedBox box;
    CQZ_CSSComputedLayout layout;
    QZ_TestDecoration(L"width", {L"50%"})->ApplyToBox(box);
    QZ_TestDecoration(L"height", {L"auto"})->ApplyToBox(box);
    QZ_TestDecoration(L"left", {L"3pt"})->ApplyToBox(box);
    QZ_TestDecoration(L"top", {L"1in"})->ApplyToBox(box);
    QZ_TestDecoration(L"margin-top", {L"2pt"})->ApplyToBox(box);
    QZ_TestDecoration(L"binding-margin", {L"1cm"})->ApplyToLayout(layout);
    QZ_TestDecoration(L"cell-spacing", {L"2pt"})->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"50%  3pt 1in 2pt 1cm"),
              TextOf({box.mWidth, box.mHeight, box.mLeft, box.mTop, box.mMargins.mTop, layout.mBindingMargin}));
    EXPECT_EQ(CQZ_String(L"2pt 2pt"), TextOf({box.mCellSpacing.mHorizontal, box.mCellSpacing.mVertical}));
    // The box still holds 2pt in both directions, so the empty vertical text shows that auto
    // replaces an earlier value instead of leaving it.
    QZ_TestDecoration(L"cell-spacing", {L"2pt", L"auto"})->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"2pt "), TextOf({box.mCellSpacing.mHorizontal, box.mCellSpacing.mVertical}));
}

TEST(BoxPropertyTests, Validation)
{
    // A message does not imply refusal: height without values has one and still expects true.
    // Padding-top takes a second value silently where width refuses it.
    const CQZ_TestValidationCase cases[] = {
        {L"margin", {L"1pt", L"2pt", L"3pt", L"4pt", L"5pt"}, false, L"Found 'margin:' property with too many values.\n"},
        {L"padding-top", {L"1pt", L"2pt"}, true, L""},
        {L"padding", {L"auto"}, false, L"Invalid value for 'padding': 'auto'\nExpected: <length> | <percentage>\n"},
        {L"width", {L"1pt", L"2pt"}, false, L"Found 'width' property with too many values.\n"},
        {L"top", {L"red"}, false, L"Invalid value for 'top': 'red'\nExpected: <length> | <percentage> | auto\n"},
        {L"height", {}, true, L"Found 'height' property with no values.\n"},
        {L"margin-left", {L"auto"}, true, L""},
    };
    QZ_ExpectValidation(cases);
}

TEST(BoxPropertyTests, MoveBy)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mAfter;
    };
    // Moving by 1in adds 72pt to 10pt, giving 82pt, and keeps the value's own unit, so 1in becomes
    // 2in. A percentage, auto and a property with two values stay as they were.
    const Case cases[] = {
        {L"left", {L"10pt"}, L"82pt"},
        {L"top", {L"1in"}, L"2in"},
        {L"left", {L"10%"}, L"10%"},
        {L"left", {L"auto"}, L"auto"},
        {L"top", {L"10pt", L"20pt"}, L"10pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        auto position = QZ_TestDecoration<CQZ_CSSMovablePositionProperty>(c.mName, c.mValues);
        position->MoveBy(CQZ_CSSLength(1, QZ_CSS_VALUE_IN));
        EXPECT_EQ(CQZ_String(c.mAfter), position->GetValueAt(0)->GetText());
    }
}

TEST(BoxPropertyTests, PendingICFMargins)
{
    auto left = QZ_TestDecoration(L"margin-left", {L"2.9pt"});
    auto right = QZ_TestDecoration(L"margin-right", {L"1in", L"10%"});
    auto percent = QZ_TestDecoration(L"margin-left", {L"10%"});
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ICFWriter writer(stream);
    // The -1 stands for an untouched margin. The percentage is exported before the other two,
    // while a write by it would still show.
    writer.SetPendingLeftMargin(-1);
    percent->ExportICFBegin(writer);
    EXPECT_EQ(-1, writer.GetPendingLeftMargin());
    left->ExportICFBegin(writer);
    right->ExportICFBegin(writer);
    // 2.9pt is cut to 2, not rounded to 3. The right margin takes its first value, 1in, as 72 and
    // ignores the 10% behind it.
    EXPECT_EQ(2, writer.GetPendingLeftMargin());
    EXPECT_EQ(72, writer.GetPendingRightMargin());
    EXPECT_EQ(2, left->GetICFPass());
}

TEST(BoxPropertyTests, WidthAndHeightAttributes)
{
    struct Case
    {
        const wchar_t* mName;
        const wchar_t* mValue;
        const wchar_t* mTag;
        const wchar_t* mAttribute;
        const wchar_t* mText; // null: not written
    };
    // Lengths are written in pixels, 96 to 72 points: 72pt gives 96 and 15pt gives 20. A
    // percentage is written for a table's width but not for p or for the height of img, and an HR
    // puts its height into size.
    const Case cases[] = {
        {L"width", L"50%", L"table", L"width", L"50%"},
        {L"width", L"50%", L"p", L"width", nullptr},
        {L"width", L"72pt", L"p", L"width", L"96"},
        {L"width", L"2*", L"table", L"width", nullptr},
        {L"width", L"auto", L"table", L"width", nullptr},
        {L"height", L"20px", L"HR", L"size", L"20"},
        {L"height", L"15pt", L"img", L"height", L"20"},
        {L"height", L"50%", L"img", L"height", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mValue));
        CQZ_HTMLTag tag(c.mTag);
        QZ_TestDecoration(c.mName, {c.mValue})->SetHTMLAttributes(0, tag);
        // Without an expected text the tag must have no attribute at all, which also catches a
        // value written under another name.
        if (c.mText)
            EXPECT_STREQ(c.mText, tag.GetAttributeText(c.mAttribute));
        else
            EXPECT_EQ(0, tag.GetAttributeCount());
    }
}

TEST(CSSLengthRect, ResolvesAgainstTheReferenceSize)
{
    CQZ_CSSLengthRect rect;
    rect.mX = CQZ_CSSLength(10, QZ_CSS_VALUE_PERCENT);
    rect.mY = CQZ_CSSLength(10, QZ_CSS_VALUE_PERCENT);
    rect.mWidth = CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT);
    rect.mHeight = CQZ_CSSLength(1, QZ_CSS_VALUE_IN);
    CQZ_Rect out;
    // Percentages of x and width are taken from 200, those of y from 100, so 10% gives 20 and 10,
    // and 50% gives 100. The inch is 72 points whatever the reference size.
    rect.ToPoints(200, 100, out);
    EXPECT_FLOAT_EQ(20, out.GetX());
    EXPECT_FLOAT_EQ(10, out.GetY());
    EXPECT_FLOAT_EQ(100, out.GetWidth());
    EXPECT_FLOAT_EQ(72, out.GetHeight());
}
