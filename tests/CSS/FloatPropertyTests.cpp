// Display, elevation, empty-cells, float and flow: keyword codes, the records they write, float validation and HTML.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_Display.h"
#include "QZ_CSSProperty_S_Elevation.h"
#include "QZ_CSSProperty_S_EmptyCells.h"
#include "QZ_CSSProperty_S_Float.h"
#include "QZ_CSSProperty_S_Flow.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

// Adds nothing to its base; it gives these tests a suite name of their own.
class FloatPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(FloatPropertyTests, DisplayAndFlowTakeTheLastKnownKeyword)
{
    // The braces in the table initialise mValues directly, so the values live as long as the
    // array. A Case copied out to outlive the table would point to values that are gone.
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mDisplay;
        int32_t mFlow;
    };
    // The same words go to both properties, and each skips what it doesn't know. For "inline",
    // "header" display gives 2 and flow gives 2, from different words; for "footer", "body"
    // display finds nothing and flow takes the last, 1.
    const Case cases[] = {
        {{L"block", L"none"}, 4, 0},
        {{L"List-Item", L"sideways"}, 3, 0},
        {{L"sideways"}, 0, 0},
        {{L"inline", L"header"}, 2, 2},
        {{L"footer", L"body"}, 0, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(*testCase.mValues.begin()));
        CQZ_CSSComputedBox box;
        // Starts from block, so that the 0 expected when no keyword is known shows the field is
        // overwritten and not left alone.
        box.mDisplay = CQZ_CSSComputedBox::kDisplayBlock;
        QZ_TestDecoration(L"display", testCase.mValues)->ApplyToBox(box);
        EXPECT_EQ(testCase.mDisplay, box.mDisplay);
        CQZ_CSSComputedLayout layout;
        QZ_TestDecoration(L"flow", testCase.mValues)->ApplyToLayout(layout);
        EXPECT_EQ(testCase.mFlow, layout.mFlow);
    }
    EXPECT_EQ(0, CQZ_CSSProperty_S_Display::ParseKeyword(L""));
    EXPECT_EQ(3, CQZ_CSSProperty_S_Flow::ParseKeyword(L"FOOTER"));
}

TEST_F(FloatPropertyTests, DisplayRefreshesItsCodeWhenTheValuesChange)
{
    auto display = QZ_TestDecoration(L"display", {L"block"});
    CQZ_CSSComputedBox box;
    // The first call works out the code for block. If it were kept past SetValueText, the second
    // call would write it again instead of 2.
    display->ApplyToBox(box);
    display->SetValueText(L"inline");
    display->ApplyToBox(box);
    EXPECT_EQ(2, box.mDisplay);
}

TEST_F(FloatPropertyTests, ElevationComputesNothing)
{
    auto elevation = QZ_TestDecoration<CQZ_CSSProperty_S_Elevation>(L"elevation", {L"3"});
    CQZ_CSSComputedBox box;
    // A value other than the default, so that a change by ApplyToBox would show.
    box.mDisplay = CQZ_CSSComputedBox::kDisplayInline;
    elevation->ApplyToBox(box);
    EXPECT_EQ(3.0f, elevation->GetNumber());
    EXPECT_EQ(QZ_CSS_VALUE_NUMBER, elevation->GetUnit());
    EXPECT_EQ(2, box.mDisplay);
    EXPECT_FALSE(box.GetBorder().HasVisibleSide());
    // A word gives neither number nor unit, and the 3 read before must not linger.
    elevation->SetValueText(L"above");
    elevation->ApplyToBox(box);
    EXPECT_EQ(0.0f, elevation->GetNumber());
    EXPECT_EQ(0, elevation->GetUnit());
}

TEST_F(FloatPropertyTests, EmptyCellsSetsOnlyItsFlag)
{
    CQZ_CSSComputedTable table;
    // Set beforehand to show that empty-cells leaves the neighbouring flag alone.
    table.mTableFlags = CQZ_CSSComputedTable::kCollapse;
    QZ_TestDecoration(L"empty-cells", {L"no-borders", L"borders"})->ApplyToTable(table);
    EXPECT_EQ(CQZ_CSSComputedTable::kCollapse | CQZ_CSSComputedTable::kEmptyCellsShown, table.mTableFlags);
    // Works on the same table, where the first call has switched the flag on; "no-borders" as the
    // last value has to clear it again.
    QZ_TestDecoration(L"empty-cells", {L"borders", L"no-borders"})->ApplyToTable(table);
    EXPECT_EQ(CQZ_CSSComputedTable::kCollapse, table.mTableFlags);
    EXPECT_EQ(2, CQZ_CSSProperty_S_EmptyCells::ParseKeyword(L"No-Borders"));
}

TEST_F(FloatPropertyTests, FloatKeywordGroups)
{
    // Side, reference, extent and flags are set by separate groups of keywords, and mAlign is the
    // HTML attribute that follows from the side, null where none is written.
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mSide, mReference, mExtent;
        uint8_t mFlags;
        const wchar_t* mAlign;
    };
    constexpr uint8_t kAround = CQZ_CSSFloatValue::kFlowAround;
    // Within a group the last keyword wins: "outside" then "inside" leaves the flag off, and
    // "none" takes back "right". The words "of" and "page" together act as "of-page", reference 2.
    // "local-flow" after "noflow" switches flowing around on again, and a length such as 12pt
    // changes nothing.
    const Case cases[] = {
        {{}, 0, 0, 0, kAround, nullptr},
        {{L"bleedleft"}, 1, 1, 0, kAround, L"left"},
        {{L"bleedleft", L"of", L"page"}, 1, 2, 0, kAround, L"left"},
        {{L"justified"}, 3, 1, 0, kAround, L"center"},
        {{L"left", L"of-page", L"outside", L"noflow"}, 1, 2, 0, CQZ_CSSFloatValue::kOutside, L"left"},
        {{L"noflow", L"local-flow"}, 0, 0, 0, kAround | CQZ_CSSFloatValue::kFlowLocal, nullptr},
        {{L"localflow", L"flow"}, 0, 0, 0, kAround, nullptr},
        {{L"bleedright", L"contour", L"frame"}, 2, 1, 1, kAround | CQZ_CSSFloatValue::kContour, L"right"},
        {{L"contour", L"box", L"outside", L"inside"}, 0, 0, 0, kAround, nullptr},
        {{L"right", L"none", L"12pt"}, 0, 0, 0, kAround, nullptr},
        {{L"Center", L"column", L"bounds", L"No-Flow"}, 3, 1, 0, 0, L"center"},
    };
    for (const Case& testCase : cases) {
        auto property = QZ_TestDecoration(L"float", testCase.mValues);
        SCOPED_TRACE(property->GetValueCount() ? QZ_TestNarrow(property->GetValueAt(0)->GetText()) : "no values");
        CQZ_CSSComputedBox box;
        property->ApplyToBox(box);
        EXPECT_EQ(testCase.mSide, box.mFloat.mSide);
        EXPECT_EQ(testCase.mReference, box.mFloat.mReference);
        EXPECT_EQ(testCase.mExtent, box.mFloat.mExtent);
        EXPECT_EQ(testCase.mFlags, box.mFloat.mFlags);
        // A fresh tag for each row, so that a null mAlign means the property wrote no align. The
        // bleeding sides map to plain left and right, and justified maps to center.
        CQZ_HTMLTag tag(L"img");
        property->SetHTMLAttributes(0, tag);
        EXPECT_STREQ(testCase.mAlign, tag.GetAttributeText(L"align"));
    }
}

TEST_F(FloatPropertyTests, FloatKeywordCodes)
{
    // The position gives the code: the entry at index 0 must parse to 1, the last to 20. Moving an
    // entry changes the code it is tested against.
    const wchar_t* const keywords[] = {
        L"left",      L"right",     L"center",   L"none",    L"bleedleft", L"bleedright", L"justified",
        L"of-block",  L"of-column", L"of-page",  L"bounds",  L"frame",     L"outside",    L"inside",
        L"of",        L"flow",      L"noflow",   L"local-flow", L"contour", L"box",
    };
    for (int32_t code = 1; code <= 20; ++code)
        EXPECT_EQ(code, CQZ_CSSProperty_S_Float::ParseKeyword(keywords[code - 1])) << code;
    // Other spellings share a code: "block" is "of-block", and "NO-FLOW" is "noflow" whatever its
    // case. A length is no keyword and gives 0.
    EXPECT_EQ(8, CQZ_CSSProperty_S_Float::ParseKeyword(L"block"));
    EXPECT_EQ(17, CQZ_CSSProperty_S_Float::ParseKeyword(L"NO-FLOW"));
    EXPECT_EQ(0, CQZ_CSSProperty_S_Float::ParseKeyword(L"12pt"));
    EXPECT_EQ(0, CQZ_CSSProperty_S_Float::ParseKeyword(L""));
}

TEST_F(FloatPropertyTests, FloatValidationMessages)
{
    // The first flag turns on the notes about overridden and missing values; the second is the
    // expected result. Two sides, or two lengths, override each other, while a side, a reference,
    // a length and a contour stand together without a message. An invalid word is reported even
    // with the notes off, and checking stops there: "sideways" is named, "wrong" is not.
    const QZ_TestValidationCase cases[] = {
        {L"float", {L"left", L"right"}, true, true,
         L"*** At or near line 1:\nFound 'float' with value 'right': overriding previous value.\n"},
        {L"float", {L"left", L"right"}, false, true, L""},
        {L"float", {L"left", L"of", L"of", L"page", L"12pt", L"contour"}, true, true, L""},
        {L"float", {L"12pt", L"1in"}, true, true,
         L"*** At or near line 1:\nFound 'float' with value '1in': overriding previous value.\n"},
        {L"float", {L"left", L"sideways", L"wrong"}, false, false,
         L"*** At or near line 1:\nInvalid value for 'float': 'sideways'.\n"},
        {L"float", {}, true, true, L"Note. At or near line 1:\nFound 'float' property with no values.\n"},
        {L"float", {}, false, true, L""},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}
