// The font, page-flow, box, text-layout, tab-stop and vertical-align classes against the property table.
#include <gtest/gtest.h>

#include <memory>

#include "PropertyClassTestSupport.h"
#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSFontProperties.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_CSSTextLayoutProperties.h"
#include "TestSupport.h"

namespace {

// The parser's names; the page-break base (id 0) has a row of its own below.
const CQZ_TestClassCase kClassCases[] = {
    {L"font", L"CQZ_CSSProperty_S_Font", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Font, CQZ_CSSProperty>},
    {L"font-weight", L"CQZ_CSSProperty_S_FontWeight", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_FontWeight, CQZ_CSSProperty>},
    {L"font-size", L"CQZ_CSSProperty_S_FontSize", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_FontSize, CQZ_CSSProperty>},
    {L"font-family", L"CQZ_CSSProperty_S_FontFamily", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_FontFamily, CQZ_CSSProperty>},
    {L"font-style", L"CQZ_CSSProperty_S_FontStyle", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_FontStyle, CQZ_CSSProperty>},
    {L"font-variant", L"CQZ_CSSProperty_S_FontVariant", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_FontVariant, CQZ_CSSProperty>},
    {L"line-height", L"CQZ_CSSProperty_S_LineHeight", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_LineHeight, CQZ_CSSProperty>},
    {L"line-spacing", L"CQZ_CSSProperty_S_LineSpacing", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_LineSpacing, CQZ_CSSProperty>},
    {L"word-spacing", L"CQZ_CSSProperty_S_WordSpacing", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_WordSpacing, CQZ_CSSProperty>},
    {L"letter-spacing", L"CQZ_CSSProperty_S_LetterSpacing", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_LetterSpacing, CQZ_CSSProperty>},
    {L"vertical-align", L"CQZ_CSSProperty_S_VerticalAlign", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_VerticalAlign, CQZ_CSSProperty>},
    {L"text-transform", L"CQZ_CSSProperty_S_TextTransform", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextTransform, CQZ_CSSProperty>},
    {L"text-align", L"CQZ_CSSProperty_S_TextAlign", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextAlign, CQZ_CSSProperty>},
    {L"text-indent", L"CQZ_CSSProperty_S_TextIndent", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextIndent, CQZ_CSSProperty>},
    {L"text-hidden", L"CQZ_CSSProperty_S_TextHidden", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextHidden, CQZ_CSSProperty>},
    {L"text-tab-stops", L"CQZ_CSSProperty_S_TextTabStops", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextTabStops, CQZ_CSSProperty>},
    {L"padding", L"CQZ_CSSProperty_S_Padding", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Padding, CQZ_CSSProperty>},
    {L"padding-left", L"CQZ_CSSProperty_S_PaddingLeft", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_PaddingLeft, CQZ_CSSProperty_S_Padding>},
    {L"padding-right", L"CQZ_CSSProperty_S_PaddingRight", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_PaddingRight, CQZ_CSSProperty_S_Padding>},
    {L"padding-top", L"CQZ_CSSProperty_S_PaddingTop", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_PaddingTop, CQZ_CSSProperty_S_Padding>},
    {L"padding-bottom", L"CQZ_CSSProperty_S_PaddingBottom", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_PaddingBottom, CQZ_CSSProperty_S_Padding>},
    {L"margin", L"CQZ_CSSProperty_S_Margin", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Margin, CQZ_CSSProperty>},
    {L"margin-left", L"CQZ_CSSProperty_S_MarginLeft", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_MarginLeft, CQZ_CSSProperty>},
    {L"margin-right", L"CQZ_CSSProperty_S_MarginRight", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_MarginRight, CQZ_CSSProperty>},
    {L"margin-top", L"CQZ_CSSProperty_S_MarginTop", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_MarginTop, CQZ_CSSProperty>},
    {L"margin-bottom", L"CQZ_CSSProperty_S_MarginBottom", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_MarginBottom, CQZ_CSSProperty>},
    {L"width", L"CQZ_CSSProperty_S_Width", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Width, CQZ_CSSProperty>},
    {L"height", L"CQZ_CSSProperty_S_Height", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Height, CQZ_CSSProperty>},
    {L"white-space", L"CQZ_CSSProperty_S_WhiteSpace", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_WhiteSpace, CQZ_CSSProperty>},
    {L"page-break-after", L"CQZ_CSSProperty_S_PageBreakAfter", L"CQZ_CSSProperty_S_PageBreak", &QZ_TestIsClass<CQZ_CSSProperty_S_PageBreakAfter, CQZ_CSSProperty_S_PageBreak>},
    {L"page-break-before", L"CQZ_CSSProperty_S_PageBreakBefore", L"CQZ_CSSProperty_S_PageBreak", &QZ_TestIsClass<CQZ_CSSProperty_S_PageBreakBefore, CQZ_CSSProperty_S_PageBreak>},
    {L"page-break-inside", L"CQZ_CSSProperty_S_PageBreakInside", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_PageBreakInside, CQZ_CSSProperty>},
    {L"prefix", L"CQZ_CSSProperty_S_Prefix", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Prefix, CQZ_CSSProperty>},
    {L"format", L"CQZ_CSSProperty_S_Format", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Format, CQZ_CSSProperty>},
    {L"cell-spacing", L"CQZ_CSSProperty_S_CellSpacing", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_CellSpacing, CQZ_CSSProperty>},
    {L"cell-padding", L"CQZ_CSSProperty_S_CellPadding", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_CellPadding, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-left", L"CQZ_CSSProperty_S_CellPaddingLeft", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_CellPaddingLeft, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-right", L"CQZ_CSSProperty_S_CellPaddingRight", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_CellPaddingRight, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-top", L"CQZ_CSSProperty_S_CellPaddingTop", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_CellPaddingTop, CQZ_CSSProperty_S_Padding>},
    {L"cell-padding-bottom", L"CQZ_CSSProperty_S_CellPaddingBottom", L"CQZ_CSSProperty_S_Padding", &QZ_TestIsClass<CQZ_CSSProperty_S_CellPaddingBottom, CQZ_CSSProperty_S_Padding>},
    {L"orientation", L"CQZ_CSSProperty_S_Orientation", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Orientation, CQZ_CSSProperty>},
    {L"frames", L"CQZ_CSSProperty_S_Frames", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Frames, CQZ_CSSProperty>},
    {L"layout", L"CQZ_CSSProperty_S_Layout", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Layout, CQZ_CSSProperty>},
    {L"size", L"CQZ_CSSProperty_S_Size", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Size, CQZ_CSSProperty>},
    {L"left", L"CQZ_CSSProperty_S_Left", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Left, CQZ_CSSProperty>},
    {L"top", L"CQZ_CSSProperty_S_Top", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Top, CQZ_CSSProperty>},
    {L"header", L"CQZ_CSSProperty_S_Header", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Header, CQZ_CSSProperty>},
    {L"header-left", L"CQZ_CSSProperty_S_HeaderLeft", L"CQZ_CSSProperty_S_Header", &QZ_TestIsClass<CQZ_CSSProperty_S_HeaderLeft, CQZ_CSSProperty_S_Header>},
    {L"header-right", L"CQZ_CSSProperty_S_HeaderRight", L"CQZ_CSSProperty_S_Header", &QZ_TestIsClass<CQZ_CSSProperty_S_HeaderRight, CQZ_CSSProperty_S_Header>},
    {L"footer", L"CQZ_CSSProperty_S_Footer", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Footer, CQZ_CSSProperty>},
    {L"footer-left", L"CQZ_CSSProperty_S_FooterLeft", L"CQZ_CSSProperty_S_Footer", &QZ_TestIsClass<CQZ_CSSProperty_S_FooterLeft, CQZ_CSSProperty_S_Footer>},
    {L"footer-right", L"CQZ_CSSProperty_S_FooterRight", L"CQZ_CSSProperty_S_Footer", &QZ_TestIsClass<CQZ_CSSProperty_S_FooterRight, CQZ_CSSProperty_S_Footer>},
    {L"next-page", L"CQZ_CSSProperty_S_NextPage", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_NextPage, CQZ_CSSProperty>},
    {L"keep", L"CQZ_CSSProperty_S_Keep", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Keep, CQZ_CSSProperty>},
    {L"frame", L"CQZ_CSSProperty_S_Frame", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Frame, CQZ_CSSProperty>},
    {L"binding-margin", L"CQZ_CSSProperty_S_BindingMargin", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BindingMargin, CQZ_CSSProperty>},
};

} // namespace

TEST(LayoutPropertyClasses, EveryClassMatchesItsRowOfThePropertyTable)
{
    ASSERT_EQ(56u, sizeof kClassCases / sizeof kClassCases[0]);
    QZ_ExpectClassesOfTheirRows(kClassCases);
}

TEST(LayoutPropertyClasses, ThePageBreakBaseIsRowZeroAndNeverMadeByName)
{
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByID(QZ_CSS_PROPERTY_NULL);
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ(L"CQZ_CSSProperty_S_PageBreak", row->mClassName);
    CQZ_CSSProperty_S_PageBreak base;
    QZ_ExpectTraitsOfRow(base, *row);
    EXPECT_EQ(nullptr, QZ_CreateCSSProperty(L"<null>", CQZ_URL()));
}
