// Colour parsing and the stand-alone properties: color, clear, clip, columns, begin, alignment, rule attributes.
#include <gtest/gtest.h>

#include <string>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_BasedOn.h"
#include "QZ_CSSProperty_S_Begin.h"
#include "QZ_CSSProperty_S_Clear.h"
#include "QZ_CSSProperty_S_Clip.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSProperty_S_Columns.h"
#include "QZ_CSSProperty_S_ContentAlign.h"
#include "QZ_Color.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "TestExport.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

namespace {

// Runs CSS texts through the colour parser and through single declarations, and checks what comes
// out. QZ_TestValue turns a text into a value, and QZ_TestDecoration has the factory make a
// declaration holding such values. The declaration is then applied to a fresh computed record,
// written to an HTML tag or an export context, or validated against an exact message text. Most
// tests walk a table of rows, with SCOPED_TRACE naming the row that failed. The fixture holds no
// state, so each test stands alone and a new case usually means a new row.
struct ColorCase
{
    const wchar_t* mText;
    QZ_CSSColorKind mKind;
    // When false, the channel figures of the row are never compared, because the loop moves on
    // after the null check.
    bool mParses;
    float mRed, mGreen, mBlue;
};

// Channels are fractions of 255: in #f80 the digit 8 is doubled to 88, and 136/255 gives 0.533.
// Numbers outside the range are clamped, so 300 reads as 1.0 and -10 as 0.0. A channel missing
// from rgb() counts as full, so rgb(10) gives 10/255 = 0.039 and then 1.0 twice. The length alone
// makes #xyz a short hex colour, its bad digits reading as zero, while the five digits of #ff880
// fit neither hex form.
const ColorCase kColorCases[] = {
    {L"#f80", QZ_CSS_COLOR_SHORT_HEX, true, 1.0f, 0.533f, 0.0f},
    {L"#ff8800", QZ_CSS_COLOR_LONG_HEX, true, 1.0f, 0.533f, 0.0f},
    {L"rgb(100%, 50%, 0)", QZ_CSS_COLOR_RGB, true, 1.0f, 0.5f, 0.0f},
    {L"rgb(300, 0, 0)", QZ_CSS_COLOR_RGB, true, 1.0f, 0.0f, 0.0f},
    {L"rgb(-10, 0, 0)", QZ_CSS_COLOR_RGB, true, 0.0f, 0.0f, 0.0f},
    {L"rgb(10)", QZ_CSS_COLOR_RGB, true, 0.039f, 1.0f, 1.0f},
    {L"#xyz", QZ_CSS_COLOR_SHORT_HEX, true, 0.0f, 0.0f, 0.0f},
    {L"Red", QZ_CSS_COLOR_NAMED, true, 1.0f, 0.0f, 0.0f},
    {L"#ff880", QZ_CSS_COLOR_NONE, false, 0, 0, 0},
    {L"url(a.gif)", QZ_CSS_COLOR_NONE, false, 0, 0, 0},
    {L"bold", QZ_CSS_COLOR_NONE, false, 0, 0, 0},
    {L"", QZ_CSS_COLOR_NONE, false, 0, 0, 0},
};

} // namespace

class ColorPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(ColorPropertyTests, ColourValuesParseByTheirKind)
{
    for (const ColorCase& testCase : kColorCases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        // The helper returns a newly allocated value that the caller must own.
        std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(testCase.mText));
        EXPECT_EQ(testCase.mKind, QZ_GetColorKind(*value));
        std::unique_ptr<CQZ_Color> color(QZ_ParseColorValue(*value));
        // A mismatch here ends the whole test, not just the row, so later rows stay unchecked
        // until it is mended.
        ASSERT_EQ(testCase.mParses, color != nullptr);
        // Rejected texts give a null colour, which the channel checks below would dereference.
        if (!color)
            continue;
        // The tolerance lets the table hold three decimals, such as 0.533 for 0.5333.
        EXPECT_NEAR(testCase.mRed, color->GetRed(), 0.001f);
        EXPECT_NEAR(testCase.mGreen, color->GetGreen(), 0.001f);
        EXPECT_NEAR(testCase.mBlue, color->GetBlue(), 0.001f);
    }
}

TEST_F(ColorPropertyTests, TypedColoursAreReadAsAColorDeclaration)
{
    struct Case
    {
        const wchar_t* mText;
        bool mParses;
        float mRed, mGreen, mBlue;
    };
    // The whole text must be one colour. A second word fails even when both words are colour
    // names, and a semicolon cannot bring in a further declaration.
    const Case cases[] = {
        {L"#ff0000", true, 1.0f, 0.0f, 0.0f},
        {L"Blue", true, 0.0f, 0.0f, 1.0f},
        {L"rgb(0, 50%, 255)", true, 0.0f, 0.5f, 1.0f},
        {L"light blue", false, 0, 0, 0},
        {L"red; background: blue", false, 0, 0, 0},
        {L"red blue", false, 0, 0, 0},
        {L"bold", false, 0, 0, 0},
        {L"", false, 0, 0, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        // The start value of 0.25 appears in none of the accepted rows, so a channel the parser
        // failed to write would show up, and a rejected text can be seen to have left the red
        // channel as it was.
        CQZ_Color color = CQZ_Color::ConstructRaw(0.25f, 0.25f, 0.25f);
        ASSERT_EQ(testCase.mParses, QZ_ParseCSSColor(testCase.mText, color, nullptr, false));
        if (!testCase.mParses) {
            EXPECT_NEAR(0.25f, color.GetRed(), 0.001f) << "a failed parse leaves the colour alone";
            continue;
        }
        EXPECT_NEAR(testCase.mRed, color.GetRed(), 0.001f);
        EXPECT_NEAR(testCase.mGreen, color.GetGreen(), 0.001f);
        EXPECT_NEAR(testCase.mBlue, color.GetBlue(), 0.001f);
    }
    CQZ_Color color;
    // Null text is answered with false, just like empty text.
    EXPECT_FALSE(QZ_ParseCSSColor(nullptr, color, nullptr, false));
}

TEST_F(ColorPropertyTests, TypedColoursWithBlanksAreOneQuotedValueReportedOnlyOnRequest)
{
    CQZ_TestMessageDelegate delegate;
    // The delegate is declared before the owner that points to it, so it is destroyed after it.
    CQZ_DocumentContext owner(nullptr, &delegate);
    CQZ_Color color;
    EXPECT_FALSE(QZ_ParseCSSColor(L"light blue", color, &owner, false));
    EXPECT_TRUE(delegate.mMessages.empty());

    // Same text and owner as above; the last argument alone decides whether the failure is
    // reported.
    EXPECT_FALSE(QZ_ParseCSSColor(L"light blue", color, &owner, true));
    // The messages are joined and searched for one phrase, so this test does not fix how many
    // there are or what surrounds the phrase. Both words inside one pair of quotes show that the
    // text was taken as a single value.
    std::wstring all;
    for (const CQZ_String& message : delegate.mMessages)
        all += static_cast<const wchar_t*>(message);
    EXPECT_NE(std::wstring::npos, all.find(L"Invalid value for 'color': 'light blue'"));
}

// The channel -10 must be clamped before it is written: it becomes 00, while 128 becomes 80 and
// 255 becomes FF. A negative number written straight as hexadecimal would take more than two
// digits and spoil the #rrggbb form.
TEST_F(ColorPropertyTests, NegativeChannelsWriteTwoHexadecimalDigits)
{
    std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(L"rgb(-10, 128, 255)"));
    std::unique_ptr<CQZ_Color> color(QZ_ParseColorValue(*value));
    ASSERT_TRUE(color);
    CQZ_String upper;
    QZ_FormatColorUpper(upper, *color);
    EXPECT_EQ(CQZ_String(L"#0080FF"), upper);
    CQZ_String lower;
    QZ_FormatColorLower(lower, *color);
    EXPECT_EQ(CQZ_String(L"#0080ff"), lower);
}

TEST_F(ColorPropertyTests, NamedColoursAreKnownByTheTable)
{
    EXPECT_TRUE(QZ_IsNamedColor(L"navy"));
    EXPECT_FALSE(QZ_IsNamedColor(L"light blue"));
    EXPECT_FALSE(QZ_IsNamedColor(L""));
    // Null is a permitted argument and simply names no colour.
    EXPECT_FALSE(QZ_IsNamedColor(nullptr));
}

TEST_F(ColorPropertyTests, ColorValidationMessages)
{
    // The columns are name, values, whether notes are on, expected result and full message text.
    // The complaint about too many values appears with notes on and off alike, and it makes the
    // declaration invalid although its text starts with "Note".
    const QZ_TestValidationCase cases[] = {
        {L"color", {L"red"}, true, true, L""},
        {L"color", {L"red", L"blue"}, true, false,
         L"Note. At or near line 1:\nFound 'color' property with too many values.\n"},
        {L"color", {L"red", L"blue"}, false, false,
         L"Note. At or near line 1:\nFound 'color' property with too many values.\n"},
        {L"color", {L"bold"}, false, false,
         L"*** At or near line 1:\nInvalid value for 'color': 'bold'\nExpected: <color>\n"},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

// The parsed colour decides, not the spelling: black and #000 both count as none. So does a
// declaration without values.
TEST_F(ColorPropertyTests, BlackTransparentAndNothingAreNoneValues)
{
    EXPECT_TRUE(QZ_TestDecoration(L"color", {L"black"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"color", {L"#000"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"color", {L"transparent"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"color", {})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"color", {L"red"})->IsNoneValue());
}

TEST_F(ColorPropertyTests, ColorGivesTheTextColourAndItsCopyParsesAgain)
{
    auto color = QZ_TestDecoration<CQZ_CSSProperty_S_Color>(L"color", {L"#ff8800"});
    CQZ_CSSComputedColor record;
    color->ApplyToColor(record);
    ASSERT_TRUE(record.mTextColor);
    EXPECT_NEAR(0.533f, record.mTextColor->GetGreen(), 0.001f);
    std::unique_ptr<CQZ_CSSProperty> copy(color->Clone());
    // The cast gives null if the clone is of another class, which the next check catches before
    // typed is used.
    auto* typed = dynamic_cast<CQZ_CSSProperty_S_Color*>(copy.get());
    ASSERT_TRUE(typed && typed->GetColor());
    // The clone must hold a colour object of its own, so the pointers differ while the colours
    // compare equal.
    EXPECT_NE(color->GetColor(), typed->GetColor());
    EXPECT_TRUE(typed->GetColor()->Equals(*color->GetColor()));
}

TEST_F(ColorPropertyTests, RGBColoursWriteBCLAndECLRecords)
{
    auto color = QZ_TestDecoration(L"color", {L"rgb(10, 20, 300)"});
    // The record carries the arguments as written: 300 stays 300 here, although parsing the same
    // colour clamps it to 255.
    EXPECT_EQ(CQZ_String(L"<BCL0|10|20|300|>"), QZ_TestICFText([&](CQZ_ICFWriter& w) { color->ExportICFBegin(w); }));
    EXPECT_EQ(CQZ_String(L"<ECL>"), QZ_TestICFText([&](CQZ_ICFWriter& w) { color->ExportICFEnd(w); }));
    auto named = QZ_TestDecoration(L"color", {L"red"});
    // A named colour opens no record, and below, an rgb() with two arguments closes none. Begin
    // and end have to agree on this, or the output would hold an unpaired record.
    EXPECT_EQ(CQZ_String(L""), QZ_TestICFText([&](CQZ_ICFWriter& w) { named->ExportICFBegin(w); }));
    auto shortRGB = QZ_TestDecoration(L"color", {L"rgb(10, 20)"});
    EXPECT_EQ(CQZ_String(L""), QZ_TestICFText([&](CQZ_ICFWriter& w) { shortRGB->ExportICFEnd(w); }));
}

TEST_F(ColorPropertyTests, ColorAttributes)
{
    auto color = QZ_TestDecoration<CQZ_CSSProperty_S_Color>(L"color", {L"#f80"});
    CQZ_TestExportContext context;
    color->Export(0, context);
    // Export keeps the text as declared, whereas SetColorAttribute below writes the parsed colour
    // in six upper-case digits, so #f80 becomes #FF8800.
    EXPECT_EQ(CQZ_String(L"color=\"#f80\""), context.GetText());
    CQZ_HTMLTag tag(L"font");
    color->SetColorAttribute(tag, L"color");
    EXPECT_STREQ(L"#FF8800", tag.GetAttributeText(L"color"));
    // An empty attribute name adds nothing, so the tag still has the one attribute set above.
    color->SetColorAttribute(tag, L"");
    EXPECT_EQ(1, tag.GetAttributeCount());
}

TEST_F(ColorPropertyTests, ClearSidesReferencesAndDistances)
{
    struct Case
    {
        // An initializer_list does not own its elements. They live as long as the local table
        // here, so a row must not be copied to anything that outlives it.
        std::initializer_list<const wchar_t*> mValues;
        int32_t mSide, mReference, mExtent, mFlags;
        float mDistance;
        const wchar_t* mAttribute;
    };
    // Sides are 0 for none, 1 for left, 2 for right and 3 for both or all. A distance by itself
    // implies the left side, as 12pt shows, but it leaves a named side alone, as with right and
    // 6pt. When outside is followed by inside, the later word wins and the flags end at 0.
    const Case cases[] = {
        {{L"12pt"}, 1, 0, 0, 0, 12.0f, L"left"},
        {{L"both", L"of-page"}, 3, 2, 0, 0, 0.0f, L"all"},
        {{L"right", L"of", L"column", L"frame", L"outside"}, 2, 1, 1, 1, 0.0f, L"right"},
        {{L"all", L"outside", L"inside"}, 3, 0, 0, 0, 0.0f, L"all"},
        {{L"right", L"6pt"}, 2, 0, 0, 0, 6.0f, L"right"},
        {{L"none"}, 0, 0, 0, 0, 0.0f, nullptr},
    };
    for (const Case& testCase : cases) {
        auto clear = QZ_TestDecoration<CQZ_CSSProperty_S_Clear>(L"clear", testCase.mValues);
        // The trace reads the first value, so every row needs at least one.
        SCOPED_TRACE(QZ_TestNarrow(clear->GetValueAt(0)->GetText()));
        CQZ_CSSComputedBox record;
        clear->ApplyToBox(record);
        EXPECT_EQ(testCase.mSide, record.mClear.mSide);
        EXPECT_EQ(testCase.mReference, record.mClear.mReference);
        EXPECT_EQ(testCase.mExtent, record.mClear.mExtent);
        EXPECT_EQ(testCase.mFlags, record.mClear.mFlags);
        EXPECT_EQ(testCase.mDistance, record.mClear.mDistance.mNumber);
        CQZ_HTMLTag tag(L"br");
        clear->SetHTMLAttributes(0, tag);
        // Side 0 writes no attribute, and EXPECT_STREQ accepts a null text as equal to the
        // expected nullptr. HTML has no "both", so that value comes out as "all".
        EXPECT_STREQ(testCase.mAttribute, tag.GetAttributeText(L"clear"));
    }
}

TEST_F(ColorPropertyTests, ClearValidationMessages)
{
    // An overridden side is reported only when notes are on and leaves the declaration valid,
    // while the repeated "of" draws no message. Checking stops at the first bad value: 'sideways'
    // is named and 'bold' is not. A declaration with no values is still valid.
    const QZ_TestValidationCase cases[] = {
        {L"clear", {L"left", L"right", L"of", L"of"}, true, true,
         L"*** At or near line 1:\nFound 'clear' with value 'right' overriding previous value.\n"},
        {L"clear", {L"left", L"right", L"of", L"of"}, false, true, L""},
        {L"clear", {L"left", L"sideways", L"bold"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'clear': 'sideways'.\n"},
        {L"clear", {}, true, true, L"Note. At or near line 1:\nFound 'clear' property with no values.\n"},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

TEST_F(ColorPropertyTests, ClipRectangles)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        float mTop, mRight, mBottom, mLeft;
    };
    // The arguments run top, right, bottom, left, and both auto and a missing side give 0. A
    // second value or a fifth argument discards the whole rectangle rather than the surplus, so
    // all four sides stay 0.
    const Case cases[] = {
        {{L"rect(1pt, 2pt, 3pt, 4pt)"}, 1, 2, 3, 4},
        {{L"rect(auto, 2pt)"}, 0, 2, 0, 0},
        {{L"rect(1pt, 2pt, 3pt, 4pt)", L"auto"}, 0, 0, 0, 0},
        {{L"rect(1pt, 2pt, 3pt, 4pt, 5pt)"}, 0, 0, 0, 0},
    };
    for (const Case& testCase : cases) {
        auto clip = QZ_TestDecoration(L"clip", testCase.mValues);
        SCOPED_TRACE(QZ_TestNarrow(clip->GetValueAt(0)->GetText()));
        CQZ_CSSComputedLayout record;
        clip->ApplyToLayout(record);
        EXPECT_EQ(testCase.mTop, record.mClip.mTop.mNumber);
        EXPECT_EQ(testCase.mRight, record.mClip.mRight.mNumber);
        EXPECT_EQ(testCase.mBottom, record.mClip.mBottom.mNumber);
        EXPECT_EQ(testCase.mLeft, record.mClip.mLeft.mNumber);
    }
    // The loop compares numbers alone, so this checks that a side also keeps its own unit: 2cm
    // stays in centimetres between sides given in points.
    auto clip = QZ_TestDecoration(L"clip", {L"rect(1pt, 2cm, 3pt, 4pt)"});
    CQZ_CSSComputedLayout record;
    clip->ApplyToLayout(record);
    EXPECT_EQ(QZ_CSS_VALUE_CM, record.mClip.mRight.mUnit);
}

TEST_F(ColorPropertyTests, ColumnsCountWidthAndGap)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mCount;
        const wchar_t* mWidth;
        const wchar_t* mGap;
    };
    // A bare number is the column count; a length or percentage is the column width and leaves the
    // count at 0. The second value is the gap in either case and is kept as written, unit
    // included.
    const Case cases[] = {
        {{L"3"}, 3, L"", L""},
        {{L"3", L"0.5in"}, 3, L"", L"0.5in"},
        {{L"2in"}, 0, L"2in", L""},
        {{L"40%", L"1em"}, 0, L"40%", L"1em"},
    };
    for (const Case& testCase : cases) {
        auto columns = QZ_TestDecoration(L"columns", testCase.mValues);
        CQZ_CSSComputedLayout record;
        columns->ApplyToLayout(record);
        SCOPED_TRACE(QZ_TestNarrow(columns->GetValueAt(0)->GetText()));
        EXPECT_EQ(testCase.mCount, record.mColumns.mCount);
        EXPECT_EQ(CQZ_String(testCase.mWidth), record.mColumns.mWidth.GetText());
        EXPECT_EQ(CQZ_String(testCase.mGap), record.mColumns.mGap.GetText());
    }
}

TEST_F(ColorPropertyTests, ColumnsValidationMessages)
{
    // A gutter needs a unit, so the 4 that would do as a count is refused in second place. The
    // wording depends on the position: 'wide' is an invalid value when first and an invalid gutter
    // value when second.
    const QZ_TestValidationCase cases[] = {
        {L"columns", {L"3", L"0.5in"}, true, true, L""},
        {L"columns", {L"3", L"4"}, true, false, L"*** At or near line 1:\nInvalid gutter value for 'columns': '4'.\n"},
        {L"columns", {L"3", L"wide"}, true, false,
         L"*** At or near line 1:\nInvalid gutter value for 'columns': 'wide'.\n"},
        {L"columns", {L"wide"}, true, false, L"*** At or near line 1:\nInvalid value for 'columns': 'wide'.\n"},
        {L"columns", {L"3", L"1in", L"2in"}, true, false,
         L"*** At or near line 1:\nFound 'columns' property with too many values.\n"},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

TEST_F(ColorPropertyTests, BeginKindsAndPageNames)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mKind;
        const wchar_t* mPageName;
    };
    // The codes are 1 for page, 2 for frame, 3 for left-page, 4 for right-page and 0 for an
    // unknown word. The last value wins as a whole: frame after left-page(even) gives 2 and also
    // drops the name "even". Keywords match in either case.
    const Case cases[] = {
        {{L"page(cover)"}, 1, L"cover"},
        {{L"anywhere", L"right-page(odd)"}, 4, L"odd"},
        {{L"left-page(even)", L"frame"}, 2, L""},
        {{L"Left-Page"}, 3, L""},
        {{L"sideways"}, 0, L""},
    };
    for (const Case& testCase : cases) {
        auto begin = QZ_TestDecoration(L"begin", testCase.mValues);
        SCOPED_TRACE(QZ_TestNarrow(begin->GetValueAt(0)->GetText()));
        CQZ_CSSComputedLayout record;
        begin->ApplyToLayout(record);
        EXPECT_EQ(testCase.mKind, record.mBegin);
        EXPECT_EQ(CQZ_String(testCase.mPageName), record.mPageName);
        // A declaration counts as none exactly when its kind is 0.
        EXPECT_EQ(testCase.mKind == 0, begin->IsNoneValue());
    }
}

TEST_F(ColorPropertyTests, ContentAlignmentCodesAndValign)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mCode;
        const wchar_t* mValign;
    };
    // The codes are 1 for baseline, 2 for top, 3 for bottom and 4 for center. An unknown word
    // after a good one changes nothing, so top followed by bogus stays 2. HTML says "middle" for
    // center, and baseline or an unknown word writes no valign at all.
    const Case cases[] = {
        {{L"center"}, 4, L"middle"},
        {{L"top", L"bogus"}, 2, L"top"},
        {{L"BOTTOM"}, 3, L"bottom"},
        {{L"baseline"}, 1, nullptr},
        {{L"bogus"}, 0, nullptr},
    };
    for (const Case& testCase : cases) {
        auto align = QZ_TestDecoration(L"content-align", testCase.mValues);
        auto cellAlign = QZ_TestDecoration(L"cell-content-align", testCase.mValues);
        SCOPED_TRACE(QZ_TestNarrow(align->GetValueAt(0)->GetText()));
        // Both declarations are applied to the same record, which shows that they fill separate
        // fields.
        CQZ_CSSComputedTable record;
        align->ApplyToTable(record);
        cellAlign->ApplyToTable(record);
        EXPECT_EQ(testCase.mCode, record.mContentAlign);
        EXPECT_EQ(testCase.mCode, record.mCellContentAlign);
        CQZ_HTMLTag tag(L"td");
        cellAlign->SetHTMLAttributes(0, tag);
        EXPECT_STREQ(testCase.mValign, tag.GetAttributeText(L"valign"));
    }
}

TEST_F(ColorPropertyTests, RuleAttributesKeepTheTextOfTheirLastValue)
{
    auto basedOn = QZ_TestDecoration<CQZ_CSSProperty_S_BasedOn>(L"based-on", {L"Heading", L"Body"});
    EXPECT_STREQ(L"Body", basedOn->GetBasedOn());
    // Without values the answer is a null pointer, not an empty text, so callers must check it
    // before use.
    EXPECT_EQ(nullptr, QZ_TestDecoration<CQZ_CSSProperty_S_BasedOn>(L"based-on", {})->GetBasedOn());
    auto caption = QZ_TestDecoration<CQZ_CSSProperty_S_Caption>(L"caption", {L"Quote"});
    EXPECT_EQ(CQZ_String(L"Quote"), caption->GetCaption());
    // Setting the text replaces the value made by the factory, and the caption read afterwards
    // follows it.
    caption->SetValueText(L"Aside");
    EXPECT_EQ(CQZ_String(L"Aside"), caption->GetCaption());
    auto category = QZ_TestDecoration<CQZ_CSSProperty_S_Category>(L"category", {L"Lists"});
    EXPECT_EQ(CQZ_String(L"Lists"), category->GetCategory());
}
