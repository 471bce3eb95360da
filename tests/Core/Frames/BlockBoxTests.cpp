// Tests of the block box and the placeholder frame: what a division and a hidden element are laid out as.
#include <gtest/gtest.h>

#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Placeholder.h"
#include "TableLayoutSupport.h"
#include "TestBitmapDevice.h"

namespace {

TEST(BlockBox, ADivIsAMovableBlockBoxLaidOutAsABox)
{
    CQZ_Content_S_Block* div = QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"ab")});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {div, QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"30pt"}})}));
    test.Run();
    auto& box = test.Get<CQZ_VFrame_S_Box_S_Block>();
    EXPECT_EQ(4, box.GetKind());
    EXPECT_TRUE(box.HasFlag(CQZ_VFrame::kMovable));
    ASSERT_EQ(1, box.GetChildCount());
    EXPECT_TRUE(box.GetChild(0)->IsText());
    EXPECT_FLOAT_EQ(box.GetChild(0)->GetRect().GetHeight(), box.GetRect().GetHeight());
    auto& sized = test.Get<CQZ_VFrame_S_Box_S_Block>(1);
    EXPECT_FLOAT_EQ(30, sized.GetRect().GetHeight());
    EXPECT_FLOAT_EQ(box.GetRect().GetBottom(), sized.GetRect().GetY());
}

TEST(BlockBox, AnElementWithoutDisplayIsAPlaceholderThatDrawsAndPicksNothing)
{
    CQZ_Content_S_Block* hidden = QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"hidden")}),
                                            {{L"display", L"none"}, {L"background-color", L"red"}, {L"height", L"40pt"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {hidden, QZ_TestParagraph(L"shown")}));
    test.Run();
    auto& placeholder = test.Get<CQZ_VFrame_S_Placeholder>();
    EXPECT_EQ(40, placeholder.GetKind());
    EXPECT_EQ(-1, placeholder.GetFirstIndex());
    EXPECT_EQ(-1, placeholder.GetLastIndex());
    EXPECT_FALSE(placeholder.HasFlag(CQZ_VFrame::kMovable));
    EXPECT_EQ(hidden, placeholder.GetContent());
    EXPECT_TRUE(placeholder.GetRect().IsEmpty());

    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext, device.GetDC());
    test.Layout().GetPage(0)->Draw(drawing);
    for (COLORREF color : device.Area(0, 0, 40, 40))
        ASSERT_NE(RGB(255, 0, 0), color);
    CQZ_VFrameContext_S_Pick pick(&test.mDocumentContext);
    pick.mPickPoint = CQZ_Point(1, 1);
    EXPECT_EQ(0, placeholder.HitTest(pick));
}

} // namespace
