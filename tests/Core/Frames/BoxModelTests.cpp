// Tests of the frame box model: length resolution, container sizes, the fragment rule, collapsed margins, line spacing and clip.
#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayoutPass.h"
#include "TestRect.h"
#include "TestSupport.h"

namespace {

// Gives each test a layout context and a parent frame with one child to measure. No layout runs
// here, so the tests set by hand the sizes and flags that the box model reads.
class BoxModelTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    // A block in a parent box whose content width is 200.
    CQZ_VFrame_S_Box_S_Block* BlockIn200(CQZ_TestDeclarations declarations)
    {
        // Each call replaces the parent element and the parent frame, so a frame returned by an
        // earlier call must not be used afterwards.
        mParentElement.reset(QZ_TestBlock(kTypeDiv, {QZ_Styled(QZ_TestBlock(kTypeDiv), declarations)}));
        mParent.reset(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement.get()));
        mParent->SetPreferredContentSize(CQZ_Point(200, 0));
        auto* frame = QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement->GetChildAt(0));
        // The child is linked to its parent because percentages are resolved against the
        // containing frame.
        mParent->AppendChild(frame);
        return frame;
    }

    // The element is declared before the frame, so at the end of a test the frame goes first and
    // never outlives its element.
    std::unique_ptr<CQZ_Content> mParentElement;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Block> mParent;
};

} // namespace

// Percent and relative lengths use the reference: 10% of 200 is 20, and 1.5 x 200 is 300. Em
// lengths use the em size: 0.5 x 12 is 6. The others are fixed: 2 inches x 72 is 144, 12 pixels x
// 0.75 is 9, and 3 picas x 12 is 36.
TEST_F(BoxModelTest, LengthsResolveByTheirUnits)
{
    struct Case
    {
        float mNumber;
        int32_t mUnit;
        float mReference, mEm, mPoints;
    } cases[] = {
        {10, QZ_CSS_VALUE_PERCENT, 200, 9, 20}, {0.5f, QZ_CSS_VALUE_EM, 200, 12, 6},
        {2, QZ_CSS_VALUE_IN, 200, 9, 144},      {1.5f, QZ_CSS_VALUE_RELATIVE, 200, 9, 300},
        {12, QZ_CSS_VALUE_PX, 200, 9, 9},       {3, QZ_CSS_VALUE_PC, 200, 9, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_GetCSSUnitSuffix(c.mUnit));
        EXPECT_FLOAT_EQ(c.mPoints, CQZ_VFrame::ResolveLength(CQZ_CSSLength(c.mNumber, c.mUnit), c.mReference, c.mEm));
    }
}

// The parent is 200 wide and 0 high, so 20 on the top and bottom sides can only come from the
// width. The lengths come back already converted to points, so a caller needs no reference to use
// them.
TEST_F(BoxModelTest, MarginPercentagesTakeTheContainerWidthOnEverySide)
{
    CQZ_VFrame* frame = BlockIn200({{L"margin", L"10%"}, {L"font-size", L"12pt"}});
    CQZ_CSSLengthBox margins;
    frame->GetMargins(mContext, margins);
    for (const CQZ_CSSLength* side : {&margins.mLeft, &margins.mRight, &margins.mTop, &margins.mBottom}) {
        EXPECT_FLOAT_EQ(20, side->mNumber);
        EXPECT_EQ(QZ_CSS_VALUE_PT, side->mUnit);
    }
    // An em is therefore 9 points at this font size and not 12, which the line spacing numbers
    // further down also depend on.
    EXPECT_FLOAT_EQ(9, frame->GetEmSize(mContext)) << "ascent' plus descent' of a 12-point font";
}

// The four sizes differ so that the result tells its source: half of the preferred width 300 is
// 150, and half of the available height 500 is 250. Half of the available width would be 200.
TEST_F(BoxModelTest, PercentHeightsUseTheWidthUnlessTheContainerIsPositioned)
{
    CQZ_VFrame* frame = BlockIn200({{L"width", L"100pt"}, {L"height", L"50%"}});
    mParent->SetPreferredContentSize(CQZ_Point(300, 0));
    mParent->SetAvailableContentSize(CQZ_Point(400, 500));
    CQZ_Point size;
    frame->ComputeContentSize(mContext, size, 0);
    EXPECT_FLOAT_EQ(150, size.GetY());

    // Only this flag changes between the two calls, so it alone switches the base from width to
    // height.
    mParent->SetFlag(CQZ_VFrame::kRelative, true);
    frame->ComputeContentSize(mContext, size, 0);
    EXPECT_FLOAT_EQ(250, size.GetY());
}

// The insets are 1 left, 2 right, 3 top and 4 bottom, so the sum of any two or more sides shows
// which were taken. The left and right always apply, giving x 1 and width 100 - 1 - 2 = 97. The
// top needs the first fragment and the bottom the last: a first one is 100 - 3 = 97 high, a last
// one 96, a middle one 100 and a single one 93.
TEST_F(BoxModelTest, FragmentsTakeTheirVerticalInsetsByTheRule)
{
    enum Frame { kFirst, kMiddle, kLast, kFirstAndLast, kWholeContinued, kPage };
    struct Row
    {
        const char* mInset;
        CQZ_TestDeclarations mStyle;
        int mKind; // 0 margins, 1 padding, 2 border
    } insets[] = {
        {"margins", {{L"margin-left", L"1pt"}, {L"margin-right", L"2pt"}, {L"margin-top", L"3pt"}, {L"margin-bottom", L"4pt"}}, 0},
        {"padding", {{L"padding-left", L"1pt"}, {L"padding-right", L"2pt"}, {L"padding-top", L"3pt"}, {L"padding-bottom", L"4pt"}}, 1},
        {"border", {{L"border-left", L"1pt solid"}, {L"border-right", L"2pt solid"}, {L"border-top", L"3pt solid"}, {L"border-bottom", L"4pt solid"}}, 2},
    };
    // Each rectangle is x, y, width and height, and the row's kind is the index into the array, so
    // the three must stay in the order margins, padding, border.
    struct Case
    {
        Frame mFrame;
        CQZ_Rect mShrunk[3]; // margins, padding, border
    } cases[] = {
        {kFirst, {{1, 3, 97, 97}, {1, 3, 97, 97}, {1, 3, 97, 97}}},
        {kMiddle, {{1, 0, 97, 100}, {1, 0, 97, 100}, {1, 0, 97, 100}}},
        {kLast, {{1, 0, 97, 96}, {1, 0, 97, 96}, {1, 0, 97, 96}}},
        {kFirstAndLast, {{1, 3, 97, 93}, {1, 3, 97, 93}, {1, 3, 97, 93}}},
        // A whole frame keeps its y unless a top border strip is drawn, which the border takes.
        {kWholeContinued, {{1, 0, 97, 93}, {1, 0, 97, 93}, {1, 3, 97, 93}}},
        // A page takes every side; only the padding moves y by its top side for first fragments alone.
        {kPage, {{1, 3, 97, 93}, {1, 0, 97, 93}, {1, 3, 97, 93}}},
    };
    for (const Row& inset : insets) {
        SCOPED_TRACE(inset.mInset);
        // One element serves all frames of the row. It is declared outside the inner loop so that
        // it outlives each of them.
        std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_TestBlock(kTypeDiv), inset.mStyle));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mFrame);
            // The two branches have different types, so one is cast to the common base to let the
            // conditional expression compile.
            std::unique_ptr<CQZ_VFrame> frame(c.mFrame == kPage ? static_cast<CQZ_VFrame*>(new CQZ_VFrame_S_Box_S_Page)
                                                                : new CQZ_VFrame_S_Box_S_Block);
            QZ_FrameOn(frame.get(), element.get());
            // A page takes its own declarations, not its element's.
            if (c.mFrame == kPage)
                QZ_AddDeclarations(static_cast<CQZ_VFrame_S_Box_S_Page&>(*frame).GetElementStyle(), inset.mStyle);
            // All three flags are set for each frame, so nothing depends on their defaults. A
            // whole continued frame has neither the first nor the last flag, and a page has none
            // of the three.
            frame->SetFlag(CQZ_VFrame::kFirstFragment, c.mFrame == kFirst || c.mFrame == kFirstAndLast);
            frame->SetFlag(CQZ_VFrame::kLastFragment, c.mFrame == kLast || c.mFrame == kFirstAndLast);
            frame->SetFlag(CQZ_VFrame::kWhole, c.mFrame == kWholeContinued);
            const CQZ_Rect start(0, 0, 100, 100);
            CQZ_Rect rect = start;
            if (inset.mKind == 0)
                frame->ShrinkByMargins(mContext, rect, CQZ_VFrame::kSidesAll);
            else if (inset.mKind == 1)
                frame->ShrinkByPadding(mContext, rect);
            else
                frame->ShrinkByBorder(mContext, rect);
            const CQZ_Rect& expected = c.mShrunk[inset.mKind];
            ExpectRect(rect, expected.GetX(), expected.GetY(), expected.GetWidth(), expected.GetHeight());
            // Pages are checked for shrinking only.
            if (c.mFrame == kPage)
                continue;
            // Expanding must undo shrinking exactly for the same flags: a first fragment goes from
            // 1, 3, 97, 97 back to 0, 0, 100, 100. If the two sides followed different rules, a
            // frame would drift each time its rectangle was converted.
            if (inset.mKind == 0)
                frame->ExpandByMargins(mContext, rect, CQZ_VFrame::kSidesAll);
            else if (inset.mKind == 1)
                frame->ExpandByPadding(mContext, rect);
            else
                frame->ExpandByBorder(mContext, rect);
            ExpectRect(rect, 0, 0, 100, 100);
        }
    }
}

TEST_F(BoxModelTest, SiblingMarginsCollapseIntoTheEarlierBottomMargin)
{
    mContext.SetFlag(CQZ_VFrameContext::kMarginCollapsing, true);
    // Builds one frame for each child element in the same order, so an index means the same child
    // in both trees. As with BlockIn200, the frames of the previous call are replaced.
    auto build = [this](CQZ_TestDeclarations parent, std::initializer_list<CQZ_Content*> children) {
        mParentElement.reset(QZ_Styled(QZ_TestBlock(kTypeDiv, children), parent));
        mParent.reset(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement.get()));
        mParent->SetPreferredContentSize(CQZ_Point(200, 0));
        for (int32_t i = 0; i < mParentElement->GetChildCount(); ++i)
            mParent->AppendChild(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement->GetChildAt(i)));
    };
    auto block = [](CQZ_TestDeclarations declarations, std::initializer_list<CQZ_Content*> children = {}) {
        return QZ_Styled(QZ_TestBlock(kTypeDiv, children), declarations);
    };
    // The margins are asked for anew on each call, which lets the last checks change the context
    // flag and use the same frames again.
    auto collapsed = [this](int32_t child) {
        CQZ_CSSLengthBox margins;
        mParent->GetChild(child)->GetCollapsedMargins(mContext, margins, CQZ_VFrame::kSidesAll);
        return margins;
    };

    // The larger of 10 and 20 becomes the first block's bottom margin and the second block's top
    // margin drops to 0, so the gap is counted once.
    build({}, {block({{L"margin", L"5pt 0 10pt 0"}}), block({{L"margin", L"20pt 0 0 0"}})});
    EXPECT_FLOAT_EQ(20, collapsed(0).mBottom.mNumber);
    EXPECT_FLOAT_EQ(0, collapsed(1).mTop.mNumber);
    EXPECT_FLOAT_EQ(0, collapsed(0).mTop.mNumber) << "a first child's top margin joins its parent's";
    EXPECT_FLOAT_EQ(0, collapsed(1).mBottom.mNumber) << "so does a last child's bottom margin";

    build({{L"width", L"150pt"}}, {block({{L"margin", L"5pt 0 10pt 0"}}), block({{L"margin", L"20pt 0 0 0"}})});
    EXPECT_FLOAT_EQ(5, collapsed(0).mTop.mNumber) << "a parent with a width keeps it apart";

    // Three margins meet here: 10, 20 and the nested block's 30. The largest wins, and it still
    // lands on the earlier sibling.
    build({}, {block({{L"margin", L"0 0 10pt 0"}}),
               block({{L"margin", L"20pt 0 0 0"}}, {block({{L"margin", L"30pt 0 0 0"}})})});
    EXPECT_FLOAT_EQ(30, collapsed(0).mBottom.mNumber) << "the next block's first child collapses into it too";

    // If the float or the absolute block took part, the result would be 50 or 60. With both
    // skipped it is the larger of 10 and 20.
    build({}, {block({{L"margin", L"0 0 10pt 0"}}), block({{L"margin", L"50pt 0 0 0"}, {L"float", L"left"}}),
               block({{L"margin", L"60pt 0 0 0"}, {L"position", L"absolute"}}), block({{L"margin", L"20pt 0 0 0"}})});
    EXPECT_FLOAT_EQ(20, collapsed(0).mBottom.mNumber) << "floats and absolute siblings are skipped";
    EXPECT_FLOAT_EQ(0, collapsed(3).mTop.mNumber);

    // Nothing is rebuilt, so the same frames now give back their declared 10 and 20.
    mContext.SetFlag(CQZ_VFrameContext::kMarginCollapsing, false);
    EXPECT_FLOAT_EQ(10, collapsed(0).mBottom.mNumber);
    EXPECT_FLOAT_EQ(20, collapsed(3).mTop.mNumber);
}

// With an em of 9 points, single adds 0.2 x 9 = 1.8, double 0.8 x 9 = 7.2 and triple 1.4 x 9 =
// 12.6, so each step adds 0.6 em. The 50% case gives 6, half of 12 and not of the em, while 1em
// gives the 9 itself.
TEST_F(BoxModelTest, LineSpacingGrowsWithTheEmSize)
{
    struct Case
    {
        const wchar_t* mSpacing;
        float mExtra;
    } cases[] = {
        {L"single", 1.8f}, {L"double", 7.2f}, {L"triple", 12.6f}, {L"50%", 6}, {L"1em", 9}, {L"auto", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mSpacing));
        CQZ_VFrame* frame = BlockIn200({{L"font-size", L"12pt"}, {L"line-spacing", c.mSpacing}});
        CQZ_VLayoutPass pass;
        pass.mLayoutContext = &mContext;
        // The factors have no exact float value, so a small tolerance is used.
        EXPECT_NEAR(c.mExtra, frame->GetLineSpacing(pass, 12), 1e-4f);
    }
}

TEST_F(BoxModelTest, AnAbsoluteFrameClipsToItsClipRectangleOnly)
{
    mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
    mContext.SetClipRect(CQZ_Rect(0, 0, 500, 500));
    CQZ_VFrame* plain = BlockIn200({{L"position", L"absolute"}});
    // No layout has run, so the frame's flag is set by hand beside the declaration.
    plain->SetFlag(CQZ_VFrame::kAbsolute, true);
    CQZ_Rect saved;
    EXPECT_FALSE(plain->ApplyClip(mContext, saved)) << "four zero lengths do not clip";

    // The values are top, right, bottom and left edges, not sizes. So x is 10, y is 5, the width
    // is 60 - 10 = 50 and the height is 40 - 5 = 35.
    CQZ_VFrame* clipped = BlockIn200({{L"position", L"absolute"}, {L"clip", L"rect(5pt, 60pt, 40pt, 10pt)"}});
    clipped->SetFlag(CQZ_VFrame::kAbsolute, true);
    ASSERT_TRUE(clipped->ApplyClip(mContext, saved));
    ExpectRect(mContext.GetClipRect(), 10, 5, 50, 35);
    // ApplyClip stores the old rectangle in its second argument when it returns true, and the
    // caller has to put it back.
    mContext.SetClipRect(saved);
    ExpectRect(mContext.GetClipRect(), 0, 0, 500, 500);

    mContext.SetFlag(CQZ_VFrameContext::kPositioning, false);
    EXPECT_FALSE(clipped->ApplyClip(mContext, saved)) << "without positioning nothing is clipped";
}

TEST_F(BoxModelTest, BorderAndBackgroundFlagsFollowTheStyleOfStyledFramesOnly)
{
    CQZ_VFrame* frame = BlockIn200({{L"border-left", L"3pt solid"}, {L"border-top", L"6pt solid"}, {L"background-color", L"red"}});
    frame->UpdateHasBorder(mContext);
    frame->UpdateHasBackground(mContext);
    EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kHasBorder));
    EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kHasBackground));

    CQZ_Point offsets;
    frame->GetBorderOffsets(mContext, offsets);
    EXPECT_FLOAT_EQ(3, offsets.GetX());
    // The left strip counts in every fragment, so x is already 3 while y stays 0 until the first
    // fragment flag is set.
    EXPECT_FLOAT_EQ(0, offsets.GetY()) << "the top strip belongs to the first fragment";
    frame->SetFlag(CQZ_VFrame::kFirstFragment, true);
    frame->GetBorderOffsets(mContext, offsets);
    EXPECT_FLOAT_EQ(6, offsets.GetY());

    // Both flags are on at this point, so the updates must be able to clear them, not only set
    // them.
    frame->SetFlag(CQZ_VFrame::kStyled, false);
    frame->UpdateHasBorder(mContext);
    frame->UpdateHasBackground(mContext);
    EXPECT_FALSE(frame->HasFlag(CQZ_VFrame::kHasBorder));
    EXPECT_FALSE(frame->HasFlag(CQZ_VFrame::kHasBackground));

    // A styled frame without declarations is the counterpart: being styled alone must not turn
    // either flag on.
    CQZ_VFrame* plain = BlockIn200({});
    plain->UpdateHasBorder(mContext);
    plain->UpdateHasBackground(mContext);
    EXPECT_FALSE(plain->HasFlag(CQZ_VFrame::kHasBorder));
    EXPECT_FALSE(plain->HasFlag(CQZ_VFrame::kHasBackground));
}
