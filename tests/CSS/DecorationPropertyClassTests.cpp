// The background, border, colour, decoration, placement and list classes against the property table.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "PropertyClassTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSProperty_S_BasedOn.h"
#include "QZ_CSSProperty_S_Begin.h"
#include "QZ_CSSProperty_S_Border.h"
#include "QZ_CSSProperty_S_Clear.h"
#include "QZ_CSSProperty_S_Clip.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSProperty_S_Columns.h"
#include "QZ_CSSProperty_S_ContentAlign.h"
#include "QZ_CSSProperty_S_Display.h"
#include "QZ_CSSProperty_S_Elevation.h"
#include "QZ_CSSProperty_S_EmptyCells.h"
#include "QZ_CSSProperty_S_Float.h"
#include "QZ_CSSProperty_S_Flow.h"
#include "QZ_CSSProperty_S_ListStyle.h"
#include "QZ_CSSProperty_S_TextDecoration.h"
#include "TestSupport.h"

namespace {

const CQZ_TestClassCase kClassCases[] = {
    {L"text-decoration-underline", L"CQZ_CSSProperty_S_TextDecorationUnderline", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecorationUnderline, CQZ_CSSProperty>},
    {L"text-decoration-overline", L"CQZ_CSSProperty_S_TextDecorationOverline", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecorationOverline, CQZ_CSSProperty>},
    {L"text-decoration-line-through", L"CQZ_CSSProperty_S_TextDecorationLineThrough", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecorationLineThrough, CQZ_CSSProperty>},
    {L"text-decoration-box", L"CQZ_CSSProperty_S_TextDecorationBox", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecorationBox, CQZ_CSSProperty>},
    {L"text-decoration-blink", L"CQZ_CSSProperty_S_TextDecorationBlink", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecorationBlink, CQZ_CSSProperty>},
    {L"text-decoration", L"CQZ_CSSProperty_S_TextDecoration", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_TextDecoration, CQZ_CSSProperty>},
    {L"color", L"CQZ_CSSProperty_S_Color", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Color, CQZ_CSSProperty>},
    {L"background", L"CQZ_CSSProperty_S_Background", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Background, CQZ_CSSProperty>},
    {L"background-color", L"CQZ_CSSProperty_S_BackgroundColor", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundColor, CQZ_CSSProperty>},
    {L"background-image", L"CQZ_CSSProperty_S_BackgroundImage", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundImage, CQZ_CSSProperty>},
    {L"background-attachment", L"CQZ_CSSProperty_S_BackgroundAttachment", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundAttachment, CQZ_CSSProperty>},
    {L"background-repeat", L"CQZ_CSSProperty_S_BackgroundRepeat", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundRepeat, CQZ_CSSProperty>},
    {L"background-position", L"CQZ_CSSProperty_S_BackgroundPosition", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundPosition, CQZ_CSSProperty>},
    {L"display", L"CQZ_CSSProperty_S_Display", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Display, CQZ_CSSProperty>},
    {L"float", L"CQZ_CSSProperty_S_Float", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Float, CQZ_CSSProperty>},
    {L"clear", L"CQZ_CSSProperty_S_Clear", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Clear, CQZ_CSSProperty>},
    {L"clip", L"CQZ_CSSProperty_S_Clip", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Clip, CQZ_CSSProperty>},
    {L"border-style", L"CQZ_CSSProperty_S_BorderStyle", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BorderStyle, CQZ_CSSProperty>},
    {L"border-width", L"CQZ_CSSProperty_S_BorderWidth", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BorderWidth, CQZ_CSSProperty>},
    {L"border-color", L"CQZ_CSSProperty_S_BorderColor", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BorderColor, CQZ_CSSProperty>},
    {L"border-top-color", L"CQZ_CSSProperty_S_BorderTopColor", L"CQZ_CSSProperty_S_BorderColor", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderTopColor, CQZ_CSSProperty_S_BorderColor>},
    {L"border-left-color", L"CQZ_CSSProperty_S_BorderLeftColor", L"CQZ_CSSProperty_S_BorderColor", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderLeftColor, CQZ_CSSProperty_S_BorderColor>},
    {L"border-right-color", L"CQZ_CSSProperty_S_BorderRightColor", L"CQZ_CSSProperty_S_BorderColor", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderRightColor, CQZ_CSSProperty_S_BorderColor>},
    {L"border-bottom-color", L"CQZ_CSSProperty_S_BorderBottomColor", L"CQZ_CSSProperty_S_BorderColor", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderBottomColor, CQZ_CSSProperty_S_BorderColor>},
    {L"border-top-width", L"CQZ_CSSProperty_S_BorderTopWidth", L"CQZ_CSSProperty_S_BorderWidth", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderTopWidth, CQZ_CSSProperty_S_BorderWidth>},
    {L"border-left-width", L"CQZ_CSSProperty_S_BorderLeftWidth", L"CQZ_CSSProperty_S_BorderWidth", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderLeftWidth, CQZ_CSSProperty_S_BorderWidth>},
    {L"border-right-width", L"CQZ_CSSProperty_S_BorderRightWidth", L"CQZ_CSSProperty_S_BorderWidth", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderRightWidth, CQZ_CSSProperty_S_BorderWidth>},
    {L"border-bottom-width", L"CQZ_CSSProperty_S_BorderBottomWidth", L"CQZ_CSSProperty_S_BorderWidth", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderBottomWidth, CQZ_CSSProperty_S_BorderWidth>},
    {L"border-top-style", L"CQZ_CSSProperty_S_BorderTopStyle", L"CQZ_CSSProperty_S_BorderStyle", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderTopStyle, CQZ_CSSProperty_S_BorderStyle>},
    {L"border-left-style", L"CQZ_CSSProperty_S_BorderLeftStyle", L"CQZ_CSSProperty_S_BorderStyle", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderLeftStyle, CQZ_CSSProperty_S_BorderStyle>},
    {L"border-right-style", L"CQZ_CSSProperty_S_BorderRightStyle", L"CQZ_CSSProperty_S_BorderStyle", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderRightStyle, CQZ_CSSProperty_S_BorderStyle>},
    {L"border-bottom-style", L"CQZ_CSSProperty_S_BorderBottomStyle", L"CQZ_CSSProperty_S_BorderStyle", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderBottomStyle, CQZ_CSSProperty_S_BorderStyle>},
    {L"border-top", L"CQZ_CSSProperty_S_BorderTop", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderTop, CQZ_CSSProperty_S_Border>},
    {L"border-left", L"CQZ_CSSProperty_S_BorderLeft", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderLeft, CQZ_CSSProperty_S_Border>},
    {L"border-right", L"CQZ_CSSProperty_S_BorderRight", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderRight, CQZ_CSSProperty_S_Border>},
    {L"border-bottom", L"CQZ_CSSProperty_S_BorderBottom", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_BorderBottom, CQZ_CSSProperty_S_Border>},
    {L"border-spacing", L"CQZ_CSSProperty_S_BorderSpacing", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BorderSpacing, CQZ_CSSProperty>},
    {L"border-collapse", L"CQZ_CSSProperty_S_BorderCollapse", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BorderCollapse, CQZ_CSSProperty>},
    {L"empty-cells", L"CQZ_CSSProperty_S_EmptyCells", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_EmptyCells, CQZ_CSSProperty>},
    {L"list-style", L"CQZ_CSSProperty_S_ListStyle", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_ListStyle, CQZ_CSSProperty>},
    {L"list-style-type", L"CQZ_CSSProperty_S_ListStyleType", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_ListStyleType, CQZ_CSSProperty>},
    {L"list-style-image", L"CQZ_CSSProperty_S_ListStyleImage", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_ListStyleImage, CQZ_CSSProperty>},
    {L"list-style-position", L"CQZ_CSSProperty_S_ListStylePosition", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_ListStylePosition, CQZ_CSSProperty>},
    {L"background-internal", L"CQZ_CSSProperty_S_BackgroundInternal", L"CQZ_CSSProperty_S_Background", &QZ_TestIsClass<CQZ_CSSProperty_S_BackgroundInternal, CQZ_CSSProperty_S_Background>},
    {L"based-on", L"CQZ_CSSProperty_S_BasedOn", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_BasedOn, CQZ_CSSProperty>},
    {L"content-align", L"CQZ_CSSProperty_S_ContentAlign", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_ContentAlign, CQZ_CSSProperty>},
    {L"cell-content-align", L"CQZ_CSSProperty_S_CellContentAlign", L"CQZ_CSSProperty_S_ContentAlign", &QZ_TestIsClass<CQZ_CSSProperty_S_CellContentAlign, CQZ_CSSProperty_S_ContentAlign>},
    {L"border", L"CQZ_CSSProperty_S_Border", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Border, CQZ_CSSProperty>},
    {L"elevation", L"CQZ_CSSProperty_S_Elevation", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Elevation, CQZ_CSSProperty>},
    {L"caption", L"CQZ_CSSProperty_S_Caption", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Caption, CQZ_CSSProperty>},
    {L"category", L"CQZ_CSSProperty_S_Category", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Category, CQZ_CSSProperty>},
    {L"flow", L"CQZ_CSSProperty_S_Flow", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Flow, CQZ_CSSProperty>},
    {L"begin", L"CQZ_CSSProperty_S_Begin", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Begin, CQZ_CSSProperty>},
    {L"columns", L"CQZ_CSSProperty_S_Columns", nullptr, &QZ_TestIsClass<CQZ_CSSProperty_S_Columns, CQZ_CSSProperty>},
    {L"column-rule", L"CQZ_CSSProperty_S_ColumnRule", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_ColumnRule, CQZ_CSSProperty_S_Border>},
    {L"row-rule", L"CQZ_CSSProperty_S_RowRule", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_RowRule, CQZ_CSSProperty_S_Border>},
    {L"cell-border", L"CQZ_CSSProperty_S_CellBorder", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_CellBorder, CQZ_CSSProperty_S_Border>},
    {L"cell-border-left", L"CQZ_CSSProperty_S_CellBorderLeft", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_CellBorderLeft, CQZ_CSSProperty_S_Border>},
    {L"cell-border-right", L"CQZ_CSSProperty_S_CellBorderRight", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_CellBorderRight, CQZ_CSSProperty_S_Border>},
    {L"cell-border-top", L"CQZ_CSSProperty_S_CellBorderTop", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_CellBorderTop, CQZ_CSSProperty_S_Border>},
    {L"cell-border-bottom", L"CQZ_CSSProperty_S_CellBorderBottom", L"CQZ_CSSProperty_S_Border", &QZ_TestIsClass<CQZ_CSSProperty_S_CellBorderBottom, CQZ_CSSProperty_S_Border>},
};

} // namespace

class DecorationPropertyClassTests : public CQZ_DecorationTest
{
};

TEST_F(DecorationPropertyClassTests, EveryClassMatchesItsRowOfThePropertyTable)
{
    ASSERT_EQ(61u, sizeof kClassCases / sizeof kClassCases[0]);
    QZ_ExpectClassesOfTheirRows(kClassCases);
}

TEST_F(DecorationPropertyClassTests, DeclarationsReachTheirRecordsThroughTheComputedStyle)
{
    const CQZ_URL base(L"http://example.com/site/", false);
    std::unique_ptr<CQZ_CSSProperty> declarations[] = {
        QZ_TestDecoration(L"background", {L"red", L"url(a.gif)"}, base),
        QZ_TestDecoration(L"background-color", {L"blue"}),
        QZ_TestDecoration(L"color", {L"#f80"}),
        QZ_TestDecoration(L"border", {L"1px", L"solid"}),
        QZ_TestDecoration(L"border-left-color", {L"lime"}),
        QZ_TestDecoration(L"text-decoration", {L"underline"}),
        QZ_TestDecoration(L"text-decoration-overline", {L"double"}),
        QZ_TestDecoration(L"list-style", {L"square", L"inside"}),
        QZ_TestDecoration(L"float", {L"right", L"of-page"}),
        QZ_TestDecoration(L"empty-cells", {L"borders"}),
        QZ_TestDecoration(L"columns", {L"2"}),
        QZ_TestDecoration(L"based-on", {L"Body"}),
    };
    CQZ_CSSComputedStyle block;
    for (auto& declaration : declarations)
        block.AddProperty(declaration.get());

    EXPECT_TRUE(block.HasColorProperties());
    EXPECT_TRUE(block.HasBoxProperties());
    EXPECT_TRUE(block.HasTableProperties());
    EXPECT_TRUE(block.HasLayoutProperties());
    const CQZ_CSSComputedColor& color = block.GetColor();
    EXPECT_EQ(CQZ_String(L"#0000ff"), QZ_TestColorText(color.mBackground.mColor));
    ASSERT_TRUE(color.mBackground.mImageURL);
    EXPECT_EQ(CQZ_String(L"http://example.com/site/a.gif"), color.mBackground.mImageURL->GetText());
    EXPECT_EQ(CQZ_String(L"#ff8800"), QZ_TestColorText(color.mTextColor));
    const CQZ_CSSComputedBox& box = block.GetBox();
    EXPECT_EQ(CQZ_String(L"#00ff00"), QZ_TestColorText(box.mBorder.mLeft.mColor));
    EXPECT_EQ(CQZ_String(L""), QZ_TestColorText(box.mBorder.mTop.mColor));
    EXPECT_EQ(QZ_CSS_BORDER_SOLID, box.mBorder.mTop.mStyle);
    EXPECT_EQ(3, box.mListStyle.mType);
    EXPECT_EQ(1, box.mListStyle.mPosition);
    EXPECT_EQ(2, box.mFloat.mSide);
    EXPECT_EQ(2, box.mFloat.mReference);
    EXPECT_EQ(CQZ_CSSComputedTable::kEmptyCellsShown, block.GetTable().mTableFlags);
    EXPECT_EQ(2, block.GetLayout().mColumns.mCount);
    const CQZ_CSSComputedText& text = block.GetText();
    EXPECT_EQ(1, text.mUnderlineStyle);
    EXPECT_EQ(3, text.mOverlineStyle);
}
