// The background, border, colour, decoration, placement and list declarations reaching their computed records.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "TestSupport.h"

// Adds a dozen declarations to one computed style and checks that each lands in the right group:
// colour, box, table, layout or text. Order matters, since a later declaration overrides what an
// earlier one set for the same detail and leaves the rest standing.
class DecorationPropertyClassTests : public CQZ_DecorationTest
{
};

TEST_F(DecorationPropertyClassTests, DeclarationsReachTheirRecordsThroughTheComputedStyle)
{
    const CQZ_URL base(L"http://example.com/site/", false);
    // The shorthands come before their single properties on purpose: blue must replace red as the
    // background colour while the image from the shorthand stays, and lime must reach the left
    // border alone.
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
    // The array keeps ownership and the style is handed plain pointers. Being declared later, the
    // style is destroyed first.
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
    // The relative a.gif is resolved against the base URL given to the factory.
    EXPECT_EQ(CQZ_String(L"http://example.com/site/a.gif"), color.mBackground.mImageURL->GetText());
    EXPECT_EQ(CQZ_String(L"#ff8800"), QZ_TestColorText(color.mTextColor));
    const CQZ_CSSComputedBox& box = block.GetBox();
    EXPECT_EQ(CQZ_String(L"#00ff00"), QZ_TestColorText(box.GetBorder().mLeft.mColor));
    // The border shorthand named no colour, so the top side has a style but no colour.
    EXPECT_EQ(CQZ_String(L""), QZ_TestColorText(box.GetBorder().mTop.mColor));
    EXPECT_EQ(QZ_CSS_BORDER_SOLID, box.GetBorder().mTop.mStyle);
    EXPECT_EQ(3, box.GetListStyle().mType);
    EXPECT_EQ(1, box.GetListStyle().mPosition);
    EXPECT_EQ(2, box.mFloat.mSide);
    EXPECT_EQ(2, box.mFloat.mReference);
    EXPECT_EQ(CQZ_CSSComputedTable::kEmptyCellsShown, block.GetTable().mTableFlags);
    EXPECT_EQ(2, block.GetLayout().mColumns.mCount);
    const CQZ_CSSComputedText& text = block.GetText();
    // Underline and overline are held separately, so the second decoration does not cancel the
    // first.
    EXPECT_EQ(1, text.mUnderlineStyle);
    EXPECT_EQ(3, text.mOverlineStyle);
}
