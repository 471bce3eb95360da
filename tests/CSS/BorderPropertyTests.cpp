// The border properties: value kinds, widths, the shorthand's side, longhands, validation, queries and HTML.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_Border.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSValueQuery.h"
#include "QZ_Color.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

namespace {

struct SideCase
{
    std::initializer_list<const wchar_t*> mValues;
    int32_t mStyle;
    const wchar_t* mWidth;
    const wchar_t* mSecondWidth;
    const wchar_t* mColor;
};

void ExpectSide(const SideCase& testCase, const CQZ_CSSBorderSide& side)
{
    EXPECT_EQ(testCase.mStyle, side.mStyle);
    EXPECT_EQ(CQZ_String(testCase.mWidth), side.mWidth.GetText());
    EXPECT_EQ(CQZ_String(testCase.mSecondWidth), side.mSecondWidth.GetText());
    EXPECT_EQ(CQZ_String(testCase.mColor), QZ_TestColorText(side.mColor));
}

} // namespace

class BorderPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(BorderPropertyTests, ValueKindsAndWidths)
{
    struct Case
    {
        const wchar_t* mText;
        QZ_CSSBorderValueKind mKind;
        int32_t mWidthCode;
        const wchar_t* mLength;
    };
    const Case cases[] = {
        {L"thin", QZ_CSS_BORDER_VALUE_WIDTH, 1, L"2px"},   {L"MEDIUM", QZ_CSS_BORDER_VALUE_WIDTH, 2, L"4px"},
        {L"thick", QZ_CSS_BORDER_VALUE_WIDTH, 3, L"6px"},  {L"1.5pt", QZ_CSS_BORDER_VALUE_WIDTH, 4, L"1.5pt"},
        {L"3", QZ_CSS_BORDER_VALUE_WIDTH, 4, L"3"},        {L"dashed", QZ_CSS_BORDER_VALUE_STYLE, 0, L"0pt"},
        {L"single", QZ_CSS_BORDER_VALUE_STYLE, 0, L"0pt"}, {L"#123456", QZ_CSS_BORDER_VALUE_COLOR, 0, L"0pt"},
        {L"fuzzy", QZ_CSS_BORDER_VALUE_OTHER, 0, L"0pt"},  {L"", QZ_CSS_BORDER_VALUE_OTHER, 0, L"0pt"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(testCase.mText));
        EXPECT_EQ(testCase.mKind, QZ_ClassifyBorderValue(*value));
        EXPECT_EQ(testCase.mWidthCode, QZ_ParseBorderWidth(*value));
        EXPECT_EQ(CQZ_String(testCase.mLength), QZ_BorderWidthToLength(*value).GetText());
    }
    EXPECT_EQ(CQZ_String(L"4px"), QZ_BorderWidthLength(2).GetText());
    EXPECT_EQ(CQZ_String(L""), QZ_BorderWidthLength(4).GetText());
}

TEST_F(BorderPropertyTests, ShorthandSides)
{
    const SideCase cases[] = {
        {{L"2px"}, QZ_CSS_BORDER_SOLID, L"2px", L"", L""},
        {{L"dashed"}, QZ_CSS_BORDER_DASHED, L"4px", L"", L""},
        {{L"thin", L"thick", L"dotted"}, QZ_CSS_BORDER_DOTTED, L"2px", L"6px", L""},
        {{L"red", L"double", L"3pt"}, QZ_CSS_BORDER_DOUBLE, L"3pt", L"", L"#ff0000"},
        {{L"navy"}, QZ_CSS_BORDER_NOT_SET, L"4px", L"", L"#000080"},
        {{}, QZ_CSS_BORDER_NOT_SET, L"4px", L"", L""},
    };
    for (const SideCase& testCase : cases) {
        auto border = QZ_TestDecoration(L"border", testCase.mValues);
        SCOPED_TRACE(testCase.mValues.size() ? QZ_TestNarrow(*testCase.mValues.begin()) : "no values");
        CQZ_CSSComputedBox record;
        border->ApplyToBox(record);
        for (int32_t side = 0; side < CQZ_CSSBorderBox::kSideCount; ++side)
            ExpectSide(testCase, record.GetBorder().GetSide(side));
    }
}

TEST_F(BorderPropertyTests, EachClassWritesItsOwnSideOrRule)
{
    struct Case
    {
        const wchar_t* mName;
        int32_t mBoxSide; // -1: every side; -2: the class writes no border box of its group
        int32_t mRule;    // 1 column rule, 2 row rule
    };
    const Case boxCases[] = {
        {L"border-left", QZ_CSS_BORDER_LEFT, 0},   {L"border-right", QZ_CSS_BORDER_RIGHT, 0},
        {L"border-top", QZ_CSS_BORDER_TOP, 0},     {L"border-bottom", QZ_CSS_BORDER_BOTTOM, 0},
    };
    const Case cellCases[] = {
        {L"cell-border", -1, 0},
        {L"cell-border-left", QZ_CSS_BORDER_LEFT, 0},
        {L"cell-border-right", QZ_CSS_BORDER_RIGHT, 0},
        {L"cell-border-top", QZ_CSS_BORDER_TOP, 0},
        {L"cell-border-bottom", QZ_CSS_BORDER_BOTTOM, 0},
    };
    const Case ruleCases[] = {{L"column-rule", -2, 1}, {L"row-rule", -2, 2}};
    auto expectSides = [](const Case& testCase, const CQZ_CSSBorderBox& box) {
        for (int32_t side = 0; side < CQZ_CSSBorderBox::kSideCount; ++side) {
            bool written = testCase.mBoxSide == side || testCase.mBoxSide == -1;
            EXPECT_EQ(written ? QZ_CSS_BORDER_GROOVE : QZ_CSS_BORDER_NOT_SET, box.GetSide(side).mStyle);
        }
    };
    for (const Case& testCase : boxCases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        CQZ_CSSComputedBox box;
        QZ_TestDecoration(testCase.mName, {L"groove", L"1pt"})->ApplyToBox(box);
        expectSides(testCase, box.GetBorder());
    }
    for (const Case& testCase : cellCases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        CQZ_CSSComputedTable table;
        QZ_TestDecoration(testCase.mName, {L"groove", L"1pt"})->ApplyToTable(table);
        expectSides(testCase, table.mCellBorder);
    }
    for (const Case& testCase : ruleCases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        CQZ_CSSComputedLayout layout;
        QZ_TestDecoration(testCase.mName, {L"groove", L"1pt"})->ApplyToLayout(layout);
        EXPECT_EQ(testCase.mRule == 1 ? QZ_CSS_BORDER_GROOVE : QZ_CSS_BORDER_NOT_SET, layout.mColumnRule.mStyle);
        EXPECT_EQ(testCase.mRule == 2 ? QZ_CSS_BORDER_GROOVE : QZ_CSS_BORDER_NOT_SET, layout.mRowRule.mStyle);
        EXPECT_EQ(CQZ_String(L"1pt"), (testCase.mRule == 1 ? layout.mColumnRule : layout.mRowRule).mWidth.GetText());
    }
}

TEST_F(BorderPropertyTests, LonghandsWriteOneFieldOfTheirSides)
{
    CQZ_CSSComputedBox record;
    QZ_TestDecoration(L"border-style", {L"dotted", L"ridge"})->ApplyToBox(record);
    QZ_TestDecoration(L"border-top-style", {L"inset"})->ApplyToBox(record);
    QZ_TestDecoration(L"border-width", {L"thick"})->ApplyToBox(record);
    QZ_TestDecoration(L"border-left-width", {L"1cm"})->ApplyToBox(record);
    QZ_TestDecoration(L"border-color", {L"#00ff00"})->ApplyToBox(record);
    QZ_TestDecoration(L"border-bottom-color", {L"blue"})->ApplyToBox(record);
    const CQZ_CSSBorderBox& box = record.GetBorder();
    EXPECT_EQ(QZ_CSS_BORDER_RIDGE, box.mLeft.mStyle);
    EXPECT_EQ(QZ_CSS_BORDER_INSET, box.mTop.mStyle);
    EXPECT_EQ(CQZ_String(L"1cm"), box.mLeft.mWidth.GetText());
    EXPECT_EQ(CQZ_String(L"6px"), box.mRight.mWidth.GetText());
    EXPECT_EQ(CQZ_String(L"#00ff00"), QZ_TestColorText(box.mTop.mColor));
    EXPECT_EQ(CQZ_String(L"#0000ff"), QZ_TestColorText(box.mBottom.mColor));
    EXPECT_TRUE(QZ_TestDecoration(L"border-left-style", {L"none"})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"border-left-style", {L"solid"})->IsNoneValue());
}

TEST_F(BorderPropertyTests, SpacingAndCollapse)
{
    CQZ_CSSComputedTable record;
    QZ_TestDecoration(L"border-spacing", {L"2px", L"5px"})->ApplyToTable(record);
    EXPECT_EQ(CQZ_String(L"2px"), record.mBorderSpacing.mHorizontal.GetText());
    EXPECT_EQ(CQZ_String(L"5px"), record.mBorderSpacing.mVertical.GetText());
    QZ_TestDecoration(L"border-spacing", {L"3pt"})->ApplyToTable(record);
    EXPECT_EQ(CQZ_String(L"3pt"), record.mBorderSpacing.mHorizontal.GetText());
    EXPECT_EQ(CQZ_String(L"3pt"), record.mBorderSpacing.mVertical.GetText());
    record.mTableFlags = CQZ_CSSComputedTable::kEmptyCellsShown;
    QZ_TestDecoration(L"border-collapse", {L"separate", L"collapse"})->ApplyToTable(record);
    EXPECT_EQ(CQZ_CSSComputedTable::kCollapse | CQZ_CSSComputedTable::kEmptyCellsShown, record.mTableFlags);
    QZ_TestDecoration(L"border-collapse", {L"collapse", L"separate"})->ApplyToTable(record);
    EXPECT_EQ(CQZ_CSSComputedTable::kEmptyCellsShown, record.mTableFlags);
}

TEST_F(BorderPropertyTests, ValidationMessages)
{
    const QZ_TestValidationCase cases[] = {
        {L"border", {L"1px", L"solid", L"red"}, true, true, L""},
        {L"border", {L"1px", L"solid", L"red", L"blue"}, true, false,
         L"*** At or near line 1:\nFound 'border' property with too many values.\n"},
        {L"border", {L"1px", L"2px"}, true, true,
         L"*** At or near line 1:\nFound 'border' with value '2px' overriding previous value\n"},
        {L"border", {L"1px", L"2px"}, false, true, L""},
        {L"border-top", {L"fuzzy"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'border-top': 'fuzzy':\nExpected: <border-width> || "
         L"<border-style> || <color>\n"},
        {L"cell-border", {}, true, true, L"Note. At or near line 1:\nFound 'cell-border' property with no values.\n"},
        {L"border-style", {L"fuzzy", L"dotted"}, true, true, L""},
        {L"border-width", {L"1px", L"2px"}, true, false,
         L"*** At or near line 1:\nFound 'border-width:' property with too many values.\n"},
        {L"border-left-width", {L"fat"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'border-left-width': 'fat'\nExpected: <length> | thin | medium "
         L"| thick\n"},
        {L"border-width", {}, true, true, L""},
        {L"border-color", {L"red", L"blue"}, false, false,
         L"Note. At or near line 1:\nFound 'border-color' property with too many values.\n"},
        {L"border-top-color", {L"12px"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'border-top-color': '12px'\nExpected: <color>\n"},
        {L"border-spacing", {L"1px", L"2px", L"3px"}, true, false,
         L"*** At or near line 1:\nFound 'border-spacing:' property with too many values.\n"},
        {L"border-spacing", {L"1px", L"wide"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'border-spacing': 'wide'\nExpected: <length> <length>?\n"},
        {L"border-spacing", {}, true, true, L""},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

TEST_F(BorderPropertyTests, ShorthandQueries)
{
    struct Case
    {
        const wchar_t* mName;
        int32_t mID;
        bool mAnswered;
        bool mRecorded;
        const wchar_t* mText;
    };
    const Case cases[] = {
        {L"border", QZ_CSS_PROPERTY_BORDER, true, true, L"1px solid"},
        {L"border", QZ_CSS_PROPERTY_BORDER_LEFT, true, true, L"1px solid"},
        {L"border", QZ_CSS_PROPERTY_BORDER_STYLE, true, false, L""},
        {L"border", QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, true, false, L""},
        {L"border", QZ_CSS_PROPERTY_BORDER_TOP_COLOR, false, false, L""},
        {L"border-left", QZ_CSS_PROPERTY_BORDER_TOP, false, false, L""},
        {L"border-left", QZ_CSS_PROPERTY_BORDER_STYLE, false, false, L""},
        {L"cell-border", QZ_CSS_PROPERTY_CELL_BORDER_TOP, true, true, L"1px solid"},
        {L"cell-border-top", QZ_CSS_PROPERTY_CELL_BORDER_LEFT, false, false, L""},
        {L"border-width", QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, true, true, L"1px solid"},
        {L"border-top-width", QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, false, false, L""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        auto property = QZ_TestDecoration(testCase.mName, {L"1px", L"solid"});
        CQZ_CSSValueQuery query(nullptr, testCase.mID);
        EXPECT_EQ(testCase.mAnswered, property->ExportValueByID(query));
        EXPECT_EQ(testCase.mRecorded, query.mAnswer == property.get());
        EXPECT_EQ(CQZ_String(testCase.mText), query.mText);
    }
}

TEST_F(BorderPropertyTests, HTMLAttributesNeverReplaceOnes)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mBorder;
        const wchar_t* mColor;
    };
    const Case cases[] = {
        {L"border", {L"3px", L"red"}, L"3", L"#FF0000"},
        {L"border-top", {L"solid", L"1.5pt", L"#00f"}, L"2", L"#0000FF"},
        {L"cell-border", {L"groove", L"50%"}, L"1", nullptr},
        {L"border", {L"none", L"3px"}, nullptr, nullptr},
        {L"border", {L"red"}, nullptr, nullptr},
        {L"border-style", {L"dotted"}, L"1", nullptr},
        {L"border-style", {L"none"}, nullptr, nullptr},
        {L"border-width", {L"thin"}, L"2", nullptr},
        {L"border-width", {L"2*"}, L"1", nullptr},
        {L"border-color", {L"lime"}, nullptr, L"#00FF00"},
        {L"border-spacing", {L"6pt", L"1px"}, nullptr, nullptr},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        auto property = QZ_TestDecoration(testCase.mName, testCase.mValues);
        CQZ_HTMLTag tag(L"table");
        property->SetHTMLAttributes(0, tag);
        EXPECT_STREQ(testCase.mBorder, tag.GetAttributeText(L"border"));
        EXPECT_STREQ(testCase.mColor, tag.GetAttributeText(L"bordercolor"));
        CQZ_HTMLTag given(L"table");
        given.SetAttributeText(L"border", L"9");
        given.SetAttributeText(L"bordercolor", L"#123456");
        property->SetHTMLAttributes(0, given);
        EXPECT_STREQ(L"9", given.GetAttributeText(L"border"));
        EXPECT_STREQ(L"#123456", given.GetAttributeText(L"bordercolor"));
    }
    CQZ_HTMLTag table(L"table");
    QZ_TestDecoration(L"border-spacing", {L"6pt", L"1px"})->SetHTMLAttributes(0, table);
    EXPECT_STREQ(L"8", table.GetAttributeText(L"cellspacing"));
}
