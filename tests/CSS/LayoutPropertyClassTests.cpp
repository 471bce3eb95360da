// The font, page-flow, box, text-layout, tab-stop and vertical-align classes against the property table.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "CSSTestSupport.h"
#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSFontProperties.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_CSSTextLayoutProperties.h"
#include "TestSupport.h"

namespace {

template <typename Class, typename Base>
bool IsClass(const CQZ_CSSProperty& property)
{
    return typeid(property) == typeid(Class) && std::is_base_of<Base, Class>::value;
}

struct ClassCase
{
    const wchar_t* mName;
    const wchar_t* mClassName;
    const wchar_t* mBaseClassName;
    bool (*mIsClass)(const CQZ_CSSProperty& property);
};

// The parser's names; the page-break base (id 0) has a row of its own below.
const ClassCase kClassCases[] = {
    {L"font", L"CQZ_CSSProperty_S_Font", nullptr, &IsClass<CQZ_CSSProperty_S_Font, CQZ_CSSProperty>},
    {L"font-weight", L"CQZ_CSSProperty_S_FontWeight", nullptr, &IsClass<CQZ_CSSProperty_S_FontWeight, CQZ_CSSProperty>},
    {L"font-size", L"CQZ_CSSProperty_S_FontSize", nullptr, &IsClass<CQZ_CSSProperty_S_FontSize, CQZ_CSSProperty>},
    {L"font-family", L"CQZ_CSSProperty_S_FontFamily", nullptr, &IsClass<CQZ_CSSProperty_S_FontFamily, CQZ_CSSProperty>},
    {L"font-style", L"CQZ_CSSProperty_S_FontStyle", nullptr, &IsClass<CQZ_CSSProperty_S_FontStyle, CQZ_CSSProperty>},
    {L"font-variant", L"CQZ_CSSProperty_S_FontVariant", nullptr, &IsClass<CQZ_CSSProperty_S_FontVariant, CQZ_CSSProperty>},
    {L"line-height", L"CQZ_CSSProperty_S_LineHeight", nullptr, &IsClass<CQZ_CSSProperty_S_LineHeight, CQZ_CSSProperty>},
    {L"line-spacing", L"CQZ_CSSProperty_S_LineSpacing", nullptr, &IsClass<CQZ_CSSProperty_S_LineSpacing, CQZ_CSSProperty>},
    {L"word-spacing", L"CQZ_CSSProperty_S_WordSpacing", nullptr, &IsClass<CQZ_CSSProperty_S_WordSpacing, CQZ_CSSProperty>},
    {L"letter-spacing", L"CQZ_CSSProperty_S_LetterSpacing", nullptr, &IsClass<CQZ_CSSProperty_S_LetterSpacing, CQZ_CSSProperty>},
    {L"vertical-align", L"CQZ_CSSProperty_S_VerticalAlign", nullptr, &IsClass<CQZ_CSSProperty_S_VerticalAlign, CQZ_CSSProperty>},
    {L"text-transform", L"CQZ_CSSProperty_S_TextTransform", nullptr, &IsClass<CQZ_CSSProperty_S_TextTransform, CQZ_CSSProperty>},
    {L"text-align", L"CQZ_CSSProperty_S_TextAlign", nullptr, &IsClass<CQZ_CSSProperty_S_TextAlign, CQZ_CSSProperty>},
    {L"text-indent", L"CQZ_CSSProperty_S_TextIndent", nullptr, &IsClass<CQZ_CSSProperty_S_TextIndent, CQZ_CSSProperty>},
    {L"text-hidden", L"CQZ_CSSProperty_S_TextHidden", nullptr, &IsClass<CQZ_CSSProperty_S_TextHidden, CQZ_CSSProperty>},
    {L"text-tab-stops", L"CQZ_CSSProperty_S_TextTabStops", nullptr, &IsClass<CQZ_CSSProperty_S_TextTabStops, CQZ_CSSProperty>},
    {L"padding", L"CQZ_CSSProperty_S_Padding", nullptr, &IsClass<CQZ_CSSProperty_S_Padding, CQZ_CSSProperty>},
    {L"padding-left", L"CQZ_CSSProperty_S_PaddingLeft", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_PaddingLeft, CQZ_CSSProperty_S_Padding>},
    {L"padding-right", L"CQZ_CSSProperty_S_PaddingRight", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_PaddingRight, CQZ_CSSProperty_S_Padding>},
    {L"padding-top", L"CQZ_CSSProperty_S_PaddingTop", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_PaddingTop, CQZ_CSSProperty_S_Padding>},
    {L"padding-bottom", L"CQZ_CSSProperty_S_PaddingBottom", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_PaddingBottom, CQZ_CSSProperty_S_Padding>},
    {L"margin", L"CQZ_CSSProperty_S_Margin", nullptr, &IsClass<CQZ_CSSProperty_S_Margin, CQZ_CSSProperty>},
    {L"margin-left", L"CQZ_CSSProperty_S_MarginLeft", nullptr, &IsClass<CQZ_CSSProperty_S_MarginLeft, CQZ_CSSProperty>},
    {L"margin-right", L"CQZ_CSSProperty_S_MarginRight", nullptr, &IsClass<CQZ_CSSProperty_S_MarginRight, CQZ_CSSProperty>},
    {L"margin-top", L"CQZ_CSSProperty_S_MarginTop", nullptr, &IsClass<CQZ_CSSProperty_S_MarginTop, CQZ_CSSProperty>},
    {L"margin-bottom", L"CQZ_CSSProperty_S_MarginBottom", nullptr, &IsClass<CQZ_CSSProperty_S_MarginBottom, CQZ_CSSProperty>},
    {L"width", L"CQZ_CSSProperty_S_Width", nullptr, &IsClass<CQZ_CSSProperty_S_Width, CQZ_CSSProperty>},
    {L"height", L"CQZ_CSSProperty_S_Height", nullptr, &IsClass<CQZ_CSSProperty_S_Height, CQZ_CSSProperty>},
    {L"white-space", L"CQZ_CSSProperty_S_WhiteSpace", nullptr, &IsClass<CQZ_CSSProperty_S_WhiteSpace, CQZ_CSSProperty>},
    {L"page-break-after", L"CQZ_CSSProperty_S_PageBreakAfter", L"CQZ_CSSProperty_S_PageBreak", &IsClass<CQZ_CSSProperty_S_PageBreakAfter, CQZ_CSSProperty_S_PageBreak>},
    {L"page-break-before", L"CQZ_CSSProperty_S_PageBreakBefore", L"CQZ_CSSProperty_S_PageBreak", &IsClass<CQZ_CSSProperty_S_PageBreakBefore, CQZ_CSSProperty_S_PageBreak>},
    {L"page-break-inside", L"CQZ_CSSProperty_S_PageBreakInside", nullptr, &IsClass<CQZ_CSSProperty_S_PageBreakInside, CQZ_CSSProperty>},
    {L"prefix", L"CQZ_CSSProperty_S_Prefix", nullptr, &IsClass<CQZ_CSSProperty_S_Prefix, CQZ_CSSProperty>},
    {L"format", L"CQZ_CSSProperty_S_Format", nullptr, &IsClass<CQZ_CSSProperty_S_Format, CQZ_CSSProperty>},
    {L"cell-spacing", L"CQZ_CSSProperty_S_CellSpacing", nullptr, &IsClass<CQZ_CSSProperty_S_CellSpacing, CQZ_CSSProperty>},
    {L"cell-padding", L"CQZ_CSSProperty_S_CellPadding", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_CellPadding, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-left", L"CQZ_CSSProperty_S_CellPaddingLeft", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_CellPaddingLeft, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-right", L"CQZ_CSSProperty_S_CellPaddingRight", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_CellPaddingRight, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-top", L"CQZ_CSSProperty_S_CellPaddingTop", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_CellPaddingTop, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-bottom", L"CQZ_CSSProperty_S_CellPaddingBottom", L"CQZ_CSSProperty_S_Padding", &IsClass<CQZ_CSSProperty_S_CellPaddingBottom, CQZ_CSSProperty_S_Padding>},
    {L"orientation", L"CQZ_CSSProperty_S_Orientation", nullptr, &IsClass<CQZ_CSSProperty_S_Orientation, CQZ_CSSProperty>},
    {L"frames", L"CQZ_CSSProperty_S_Frames", nullptr, &IsClass<CQZ_CSSProperty_S_Frames, CQZ_CSSProperty>},
    {L"layout", L"CQZ_CSSProperty_S_Layout", nullptr, &IsClass<CQZ_CSSProperty_S_Layout, CQZ_CSSProperty>},
    {L"size", L"CQZ_CSSProperty_S_Size", nullptr, &IsClass<CQZ_CSSProperty_S_Size, CQZ_CSSProperty>},
    {L"left", L"CQZ_CSSProperty_S_Left", nullptr, &IsClass<CQZ_CSSProperty_S_Left, CQZ_CSSProperty>},
    {L"top", L"CQZ_CSSProperty_S_Top", nullptr, &IsClass<CQZ_CSSProperty_S_Top, CQZ_CSSProperty>},
    {L"header", L"CQZ_CSSProperty_S_Header", nullptr, &IsClass<CQZ_CSSProperty_S_Header, CQZ_CSSProperty>},
    {L"header-left", L"CQZ_CSSProperty_S_HeaderLeft", L"CQZ_CSSProperty_S_Header", &IsClass<CQZ_CSSProperty_S_HeaderLeft, CQZ_CSSProperty_S_Header>},
    {L"header-right", L"CQZ_CSSProperty_S_HeaderRight", L"CQZ_CSSProperty_S_Header", &IsClass<CQZ_CSSProperty_S_HeaderRight, CQZ_CSSProperty_S_Header>},
    {L"footer", L"CQZ_CSSProperty_S_Footer", nullptr, &IsClass<CQZ_CSSProperty_S_Footer, CQZ_CSSProperty>},
    {L"footer-left", L"CQZ_CSSProperty_S_FooterLeft", L"CQZ_CSSProperty_S_Footer", &IsClass<CQZ_CSSProperty_S_FooterLeft, CQZ_CSSProperty_S_Footer>},
    {L"footer-right", L"CQZ_CSSProperty_S_FooterRight", L"CQZ_CSSProperty_S_Footer", &IsClass<CQZ_CSSProperty_S_FooterRight, CQZ_CSSProperty_S_Footer>},
    {L"next-page", L"CQZ_CSSProperty_S_NextPage", nullptr, &IsClass<CQZ_CSSProperty_S_NextPage, CQZ_CSSProperty>},
    {L"keep", L"CQZ_CSSProperty_S_Keep", nullptr, &IsClass<CQZ_CSSProperty_S_Keep, CQZ_CSSProperty>},
    {L"frame", L"CQZ_CSSProperty_S_Frame", nullptr, &IsClass<CQZ_CSSProperty_S_Frame, CQZ_CSSProperty>},
    {L"binding-margin", L"CQZ_CSSProperty_S_BindingMargin", nullptr, &IsClass<CQZ_CSSProperty_S_BindingMargin, CQZ_CSSProperty>},
};

QZ_CSSPropertyGroup GroupOf(const CQZ_CSSProperty& property)
{
    int32_t groups = 0;
    QZ_CSSPropertyGroup group = kCSSGroupNone;
    if (property.IsInColorGroup()) { ++groups; group = kCSSGroupColor; }
    if (property.IsInBoxGroup()) { ++groups; group = kCSSGroupBox; }
    if (property.IsInTableGroup()) { ++groups; group = kCSSGroupTable; }
    if (property.IsInTextGroup()) { ++groups; group = kCSSGroupText; }
    if (property.IsInLayoutGroup()) { ++groups; group = kCSSGroupLayout; }
    return groups > 1 ? static_cast<QZ_CSSPropertyGroup>(-1) : group;
}

void ExpectRow(const QZ_CSSPropertyRow& row, CQZ_CSSProperty& property)
{
    EXPECT_EQ(row.mID, property.GetID());
    EXPECT_STREQ(row.mName, property.GetName());
    EXPECT_EQ(row.mGroup, GroupOf(property));
    EXPECT_EQ(row.mInherited, property.IsInherited());
    EXPECT_EQ(row.Has(kCSSTraitRuleAttribute), property.IsRuleAttribute());
    EXPECT_EQ(row.Has(kCSSTraitExtension), property.IsExtension());
    EXPECT_EQ(row.Has(kCSSTraitPageFlow), property.IsPageFlowProperty());
    EXPECT_EQ(row.Has(kCSSTraitFrameProperty), property.IsFrameProperty());
    EXPECT_EQ(row.Has(kCSSTraitInheritedByCells), property.IsInheritedByCells());
    EXPECT_EQ(row.mInherited && !row.Has(kCSSTraitNotInheritedByInline), property.IsInheritedByInline());
    EXPECT_EQ(!row.Has(kCSSTraitNotInheritedFromColumn), property.IsInheritedFromColumn());
    EXPECT_EQ(!row.Has(kCSSTraitNotKeptOnSplit), property.IsKeptOnSplit());
    EXPECT_EQ(!row.Has(kCSSTraitNotApplicable), property.IsApplicable());
    EXPECT_EQ(!row.Has(kCSSTraitNoLayoutEffect), property.AffectsLayout());
    EXPECT_EQ(row.Has(kCSSTraitICFPassTwo) ? 2 : 1, property.GetICFPass());
    EXPECT_FALSE(property.IsReservedTrait());
}

} // namespace

TEST(LayoutPropertyClasses, EveryClassMatchesItsRowOfThePropertyTable)
{
    ASSERT_EQ(56u, sizeof kClassCases / sizeof kClassCases[0]);
    for (const ClassCase& testCase : kClassCases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByName(testCase.mName);
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(row->mClassName, testCase.mClassName);
        EXPECT_STREQ(row->mBaseClassName, testCase.mBaseClassName);
        std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(testCase.mName, CQZ_URL()));
        ASSERT_NE(nullptr, property);
        EXPECT_TRUE(testCase.mIsClass(*property));
        ExpectRow(*row, *property);
        std::unique_ptr<CQZ_CSSProperty> copy(property->Clone());
        EXPECT_TRUE(testCase.mIsClass(*copy));
    }
}

TEST(LayoutPropertyClasses, ThePageBreakBaseIsRowZeroAndNeverMadeByName)
{
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByID(QZ_CSS_PROPERTY_NULL);
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ(L"CQZ_CSSProperty_S_PageBreak", row->mClassName);
    CQZ_CSSProperty_S_PageBreak base;
    ExpectRow(*row, base);
    EXPECT_EQ(nullptr, QZ_CreateCSSProperty(L"<null>", CQZ_URL()));
}
