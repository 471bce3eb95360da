// Tests of the frame layout protocol: sizes, positions, inline metrics, incremental relayout and what passes up to the parent level.
#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "QZ_CSSUnits.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFontDescription.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "TestRect.h"
#include "TestSupport.h"

namespace {

// A block laid out in a parent box whose available content size is 300 by 500.
class LayoutPassTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    // The pass refers to the fixture's own context, so flags and updates set on mContext reach the
    // frames through mPass. What a test sets there has to be undone if it points to a local.
    LayoutPassTest() { mPass.mLayoutContext = &mContext; }

    // Each call replaces the parent and its element, so a child from an earlier call must not be
    // used again. The parent owns the child; the test just borrows it. Flags such as kAbsolute or
    // kRelative are not taken from the style here, as no walk makes the frame, so the tests set
    // them by hand.
    CQZ_VFrame_S_Box_S_Block* Child(CQZ_TestDeclarations declarations)
    {
        mParentElement.reset(QZ_TestBlock(kTypeDiv, {QZ_Styled(QZ_TestBlock(kTypeDiv), declarations)}));
        mParent.reset(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement.get()));
        mParent->SetAvailableContentSize(CQZ_Point(300, 500));
        auto* child = QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mParentElement->GetChildAt(0));
        mParent->AppendChild(child);
        return child;
    }

    std::unique_ptr<CQZ_Content> mParentElement;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Block> mParent;
    CQZ_VLayoutPass mPass;
};

} // namespace

// With a container 300 wide, 50% is 150, and the two side margins of 10 leave 130. An absolute
// frame keeps the full 150. Auto width gives 300 - 20 = 280. A width of 0.1% would be 0.3 and is
// raised to 1. Landscape turns 200 by 100 into 100 by 200. Without a set height the result is 0.
TEST_F(LayoutPassTest, ContentSizeFollowsTheStyleAndTheContainer)
{
    struct Case
    {
        const char* mName;
        CQZ_TestDeclarations mStyle;
        bool mAbsolute;
        float mWidth, mHeight;
    } cases[] = {
        {"half the width less the side margins", {{L"width", L"50%"}, {L"margin", L"0 10pt"}}, false, 130, 0},
        {"an absolute frame keeps its margins out", {{L"width", L"50%"}, {L"margin", L"0 10pt"}}, true, 150, 0},
        {"auto width fills the container less its margins", {{L"margin", L"0 10pt"}}, false, 280, 0},
        {"a relative width below a point is a point", {{L"width", L"0.1%"}}, false, 1, 0},
        {"orientation swaps width and height", {{L"width", L"200pt"}, {L"height", L"100pt"}, {L"orientation", L"landscape"}}, false, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame* child = Child(c.mStyle);
        // The preferred size gives the container a width of 300 with no height yet.
        mParent->SetPreferredContentSize(CQZ_Point(300, 0));
        child->SetFlag(CQZ_VFrame::kAbsolute, c.mAbsolute);
        CQZ_Point size;
        child->ComputeContentSize(mContext, size, 0);
        EXPECT_FLOAT_EQ(c.mWidth, size.GetX());
        EXPECT_FLOAT_EQ(c.mHeight, size.GetY());
    }
}

TEST_F(LayoutPassTest, AvailableSizesComeFromThePenOrAreUnboundedForAbsoluteFrames)
{
    CQZ_VFrame* child = Child({{L"width", L"50%"}, {L"margin", L"0 10pt"}});
    mParent->SetPreferredContentSize(CQZ_Point(300, 0));
    // The pen has already used 40 of the 500 in height, so 460 is left for the child; the width is
    // untouched because the pen's x is 0.
    mPass.mPen = CQZ_Point(0, 40);
    mParent->SetAvailableSizeFor(child, mPass);
    EXPECT_FLOAT_EQ(300, child->GetAvailableSize().GetX());
    EXPECT_FLOAT_EQ(460, child->GetAvailableSize().GetY());
    // ComputeSize works from the available size just set, so SetAvailableSizeFor comes first.
    child->ComputeSize(mContext);
    EXPECT_FLOAT_EQ(130, child->GetContentRect().GetWidth());
    EXPECT_FLOAT_EQ(150, child->GetRect().GetWidth()) << "the border box adds the margins back";

    // Once the frame is absolute, neither the pen nor the container limits it: 10000 takes the
    // place of a bound in both directions.
    child->SetFlag(CQZ_VFrame::kAbsolute, true);
    mParent->SetAvailableSizeFor(child, mPass);
    EXPECT_FLOAT_EQ(10000, child->GetAvailableSize().GetX());
    EXPECT_FLOAT_EQ(10000, child->GetAvailableSize().GetY());
}

// With hidden overflow the content can't pass the set 100, so that is the limit. With visible
// overflow the content may run on, and the container's full 500 stays available.
TEST_F(LayoutPassTest, ASetHeightLimitsTheAvailableHeightOnlyWhenOverflowIsHidden)
{
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        CQZ_VFrame* child = Child({{L"height", L"100pt"}, {L"overflow", hidden ? L"hidden" : L"visible"}});
        mParent->SetAvailableSizeFor(child, mPass);
        child->ComputeSizes(mContext);
        EXPECT_FLOAT_EQ(hidden ? 100 : 500, child->GetAvailableContentSize().GetY());
    }
}

TEST_F(LayoutPassTest, AMinimumSizeWinsOverTheContentButTheInsetsPlaceIt)
{
    CQZ_VFrame* child = Child({{L"height", L"100pt"}, {L"padding", L"5pt"}});
    // The block is marked as first and last fragment at once, which means that the element stands
    // in one piece, with its top and bottom edges both in this frame.
    child->SetFlag(CQZ_VFrame::kFirstFragment, true);
    child->SetFlag(CQZ_VFrame::kLastFragment, true);
    mParent->SetAvailableSizeFor(child, mPass);
    // The style alone would give 100 + 5 + 5 = 110, and the minimum of 300 wins. The extra height
    // does not shift the content, which still starts 5 in from the left and the top.
    child->SetMinimumSize(CQZ_Point(0, 300));
    child->ComputeSize(mContext);
    EXPECT_FLOAT_EQ(300, child->GetRect().GetHeight());
    EXPECT_FLOAT_EQ(5, child->GetContentRect().GetX());
    EXPECT_FLOAT_EQ(5, child->GetContentRect().GetY());
}

// The offsets count from the padding edge, but the resulting position is relative to the content
// box, so the container's left padding of 5 and top padding of 7 come off: 20 - 5 = 15 and 30 - 7
// = 23.
TEST_F(LayoutPassTest, PositionsMeasureFromThePaddingEdgeOfTheContainingBlock)
{
    CQZ_VFrame* container = Child({{L"position", L"relative"}, {L"padding", L"7pt 0 0 5pt"}});
    // The flag makes this block the containing block that the absolute frame looks for among its
    // ancestors.
    container->SetFlag(CQZ_VFrame::kRelative, true);
    std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"position", L"absolute"}, {L"left", L"20pt"}, {L"top", L"30pt"}}));
    auto* frame = QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, element.get());
    static_cast<CQZ_VFrame_S_Box*>(container)->AppendChild(frame);
    frame->SetFlag(CQZ_VFrame::kAbsolute, true);
    CQZ_Point position;
    frame->ComputePosition(mContext, position);
    EXPECT_FLOAT_EQ(15, position.GetX());
    EXPECT_FLOAT_EQ(23, position.GetY());
}

// An absolute frame directly in a page frame has the page as its reference. In a paged view left
// and top are used as they are; in a view without pages the editor's margins are subtracted, so
// the position can become negative.
TEST_F(LayoutPassTest, UnderAPageOnlyAViewWithoutPagesTakesOffTheEditorsPageMargins)
{
    CQZ_VEditor_S_Document editor(&mDelegate);
    // Two units are mixed on purpose: 36pt stays 36, and 24px is 18pt at 96 pixels to the inch.
    // That gives 20 - 36 = -16 and 30 - 18 = 12.
    editor.SetPageMargins(CQZ_CSSLength(36, QZ_CSS_VALUE_PT), CQZ_CSSLength(24, QZ_CSS_VALUE_PX));
    // The fixture's context doesn't know this editor, so the test builds its own document context
    // and layout context on the editor's thread.
    CQZ_DocumentContext documentContext(&editor.GetThread(), &mDelegate);
    CQZ_VFrameContext_S_Layout context(&documentContext);
    context.SetLayoutOptionFlags(0);
    std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"position", L"absolute"}, {L"left", L"20pt"}, {L"top", L"30pt"}}));
    CQZ_VFrame_S_Box_S_Page page;
    auto* pageFrame = new CQZ_VFrame_S_Box_S_PageFrame;
    page.AppendChild(pageFrame);
    auto* frame = QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, element.get());
    pageFrame->AppendChild(frame);
    frame->SetFlag(CQZ_VFrame::kAbsolute, true);
    struct Case
    {
        bool mPaged;
        float mX, mY;
    } cases[] = {{true, 20, 30}, {false, -16, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPaged);
        context.SetFlag(CQZ_VFrameContext::kPaged, c.mPaged);
        CQZ_Point position;
        frame->ComputePosition(context, position);
        EXPECT_FLOAT_EQ(c.mX, position.GetX());
        EXPECT_FLOAT_EQ(c.mY, position.GetY());
    }
}

// A frame in a line acts like one large character. Its width becomes the advance, its height the
// line height, and the descent passed in is kept, which leaves 20 - 4 = 16 for the ascent.
TEST_F(LayoutPassTest, InlineMetricsStandTheFrameOnTheBaseline)
{
    CQZ_VFrame* frame = Child({});
    frame->SetRect(CQZ_Rect(0, 0, 30, 20));
    CQZ_VCharMetrics widths;
    CQZ_VFontMetrics metrics;
    metrics.mDescent = 4;
    frame->GetInlineMetrics(widths, metrics, mContext);
    EXPECT_FLOAT_EQ(30, widths.mAdvance);
    EXPECT_FLOAT_EQ(30, widths.mBreakAdvance);
    EXPECT_FLOAT_EQ(30, widths.mB);
    EXPECT_FLOAT_EQ(20, metrics.mHeight);
    EXPECT_FLOAT_EQ(16, metrics.mAscent);
    EXPECT_FLOAT_EQ(16, metrics.mAscent2);
    EXPECT_FLOAT_EQ(4, metrics.mDescent2);
    // The stale mark is cleared when the metrics have been filled in, which tells measured values
    // from untouched ones.
    EXPECT_FALSE(metrics.mFlags & CQZ_VFontMetrics::kStale);

    // For a floating frame the call returns without writing: the advance stays 0 and the new
    // metrics are still stale, so the line reserves no room for it.
    frame->SetFlag(CQZ_VFrame::kFloating, true);
    CQZ_VCharMetrics untouched;
    CQZ_VFontMetrics unmeasured;
    frame->GetInlineMetrics(untouched, unmeasured, mContext);
    EXPECT_EQ(0, untouched.mAdvance) << "a float without glyphs shown stands nowhere in the line";
    EXPECT_TRUE(unmeasured.mFlags & CQZ_VFontMetrics::kStale);
}

// A frame whose finishing step moves it, as a relayout that changes its place does.
class CQZ_TestMovingFrame : public CQZ_VFrame_S_Box_S_Block
{
public:
    // A fixed shift of 10 down gives the relayout a known effect that the test can trace in the
    // dirty area.
    void FinishLayout(CQZ_VLayoutPass&) override { MoveBy(0, 10); }
    // Keeps its hand-set size: it has no children to shrink to.
    void EndLayout(CQZ_VLayoutPass&) override {}
};

// The frame stands on the body's child 3, and the place of the edit decides. An edit that starts
// later, at 5, leaves the frame as it is. One at 3 hits its element, so the answer is false and
// the frame is no longer valid. One earlier, at 1, keeps the frame and ends the update there,
// unless the frame is a last fragment, stopped inside or whole.
TEST_F(LayoutPassTest, AnEditDecidesWhetherAFrameIsKeptRemadeOrEndsTheUpdate)
{
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestBlock(kTypeDiv), QZ_TestBlock(kTypeDiv),
                                                              QZ_TestBlock(kTypeDiv), QZ_TestBlock(kTypeDiv),
                                                              QZ_TestBlock(kTypeDiv), QZ_TestBlock(kTypeDiv)}));
    CQZ_IntArray framePath;
    body->GetChildAt(3)->GetPath(framePath);
    struct Case
    {
        int32_t mStart; // the edit's start: the body's child
        // 0 sets no flag, and 0xFF means kWhole, which is set by its own branch below and not
        // through the cast.
        uint8_t mFragmentFlag;
        bool mAnswer, mValid, mEndsHere;
    } cases[] = {
        {5, 0, true, true, false},
        {3, 0, false, false, false},
        {1, 0, true, true, true},
        {1, CQZ_VFrame::kLastFragment, true, true, false},
        {1, CQZ_VFrame::kStoppedInside, true, true, false},
        {1, 0xFF, true, true, false}, // whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start at child " << c.mStart << ", flag " << int(c.mFragmentFlag));
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kPasted);
        CQZ_IntArray start;
        body->GetChildAt(c.mStart)->GetPath(start);
        CQZ_ContentRange range;
        // The edit is a single point, so its start alone is compared with the frame's element.
        range.SetCollapsed(start);
        update.GetStartPosition().Reset(range);
        mContext.SetLayoutUpdate(&update);
        CQZ_VFrame_S_Box_S_Block frame;
        QZ_FrameOn(&frame, body->GetChildAt(3), CQZ_Rect(0, 40, 100, 20));
        frame.SetFlag(CQZ_VFrame::kValid, true);
        if (c.mFragmentFlag == 0xFF)
            frame.SetFlag(CQZ_VFrame::kWhole, true);
        else if (c.mFragmentFlag)
            frame.SetFlag(static_cast<CQZ_VFrame::LayoutFlag>(c.mFragmentFlag), true);
        EXPECT_EQ(c.mAnswer, frame.PlaceAfterLayout(mPass));
        EXPECT_EQ(c.mValid, frame.HasFlag(CQZ_VFrame::kValid));
        EXPECT_EQ(c.mEndsHere, update.HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere));
        // None of these answers lays the frame out again, so it keeps its place and nothing has to
        // be repainted.
        ExpectRect(frame.GetRect(), 0, 40, 100, 20);
        EXPECT_TRUE(update.GetDirtyRect().IsEmpty());
    }
    // The updates were locals of the loop, while the context lives on in the fixture, so the
    // pointer is cleared.
    mContext.SetLayoutUpdate(nullptr);
}

// The edit starts in a div inside the frame's element, not at the element itself as in the case
// above that answers false. So the frame is laid out again in place, stays valid for use, and
// reports both where it was and where it is now.
TEST_F(LayoutPassTest, AFrameMovedByItsRelayoutDirtiesItsOldAndNewPlace)
{
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestBlock(kTypeDiv, {QZ_TestBlock(kTypeDiv)})}));
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kPasted);
    CQZ_IntArray inside;
    body->GetChildAt(0)->GetChildAt(0)->GetPath(inside);
    CQZ_ContentRange range;
    range.SetCollapsed(inside);
    update.GetStartPosition().Reset(range);
    mContext.SetLayoutUpdate(&update);
    // This time the frame really is laid out again, so the walk needs a root cursor and the pass
    // needs its element, both on the body that holds the frame's div.
    mContext.PushRoot(body.get());
    mPass.mElement = body.get();
    CQZ_TestMovingFrame frame;
    QZ_FrameOn(&frame, body->GetChildAt(0), CQZ_Rect(0, 40, 100, 20));
    // The available width of 200, twice the frame's own 100, shows up in the dirty area of the new
    // place.
    frame.SetAvailableSize(CQZ_Point(200, 0));
    frame.SetFlag(CQZ_VFrame::kValid, true);

    EXPECT_TRUE(frame.PlaceAfterLayout(mPass));
    EXPECT_TRUE(update.HasFlag(CQZ_LayoutUpdate::kRelaid));
    // FinishLayout moved the top from 40 to 50. The size is unchanged because EndLayout does
    // nothing.
    ExpectRect(frame.GetRect(), 0, 50, 100, 20);
    // (−1, 39, 102, 22) before, (−1, 49, 202, 22) after, the new one as wide as the available width.
    ExpectRect(update.GetDirtyRect(), -1, 39, 202, 32);
    mContext.SetLayoutUpdate(nullptr);
}

// The side of the page picks the template names from the style: left names on a left page, right
// names on a right one. They are set on the level, then go up where the parent has none, so the
// parent's header "kept" survives and its empty footer is filled.
TEST_F(LayoutPassTest, TemplateNamesPassUpToEmptyNamesOfTheParentLevel)
{
    std::unique_ptr<CQZ_Content> element(QZ_Styled(
        QZ_TestBlock(kTypeDiv), {{L"header-left", L"hl"}, {L"header-right", L"hr"}, {L"footer-left", L"fl"}, {L"footer-right", L"fr"}}));
    CQZ_VFrame_S_Box_S_Block frame;
    QZ_FrameOn(&frame, element.get());
    mContext.SetFlowLevel(1);
    struct Case
    {
        bool mLeftPage;
        const wchar_t* mHeader;
        const wchar_t* mFooter;
    } cases[] = {{true, L"hl", L"fl"}, {false, L"hr", L"fr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLeftPage);
        mContext.SetFlowFlag(CQZ_VFrameContext_S_Layout::kLeftPage, c.mLeftPage);
        CQZ_VLayoutPass parent;
        parent.mPlacedCount = 2;
        parent.mHeaderName = L"kept";
        CQZ_VLayoutPass level;
        // InitFromParent comes before the fields of the level are set, so the context and the
        // count given here are the ones in force.
        level.InitFromParent(parent);
        level.mLayoutContext = &mContext;
        level.mPlacedCount = 3;
        frame.PassTemplateNamesUp(level, parent);
        // The count of placed items is added to the parent's, 2 + 3 = 5, and does not replace it.
        EXPECT_EQ(5, parent.mPlacedCount);
        EXPECT_EQ(CQZ_String(L"kept"), parent.mHeaderName);
        EXPECT_EQ(CQZ_String(c.mHeader), level.mHeaderName);
        EXPECT_EQ(CQZ_String(c.mFooter), parent.mFooterName);
    }
}

// The answer climbs from frame to parent and needs a first child at each step up to the page. The
// text passes through nested, first and the page frame; second fails at its first step.
TEST_F(LayoutPassTest, OnlyAChainOfFirstChildrenStandsAtTheStartOfAPage)
{
    CQZ_VFrame_S_Box_S_Page page;
    auto* pageFrame = new CQZ_VFrame_S_Box_S_PageFrame;
    page.AppendChild(pageFrame);
    auto* first = new CQZ_VFrame_S_Box_S_Block;
    auto* second = new CQZ_VFrame_S_Box_S_Block;
    pageFrame->AppendChild(first);
    pageFrame->AppendChild(second);
    auto* nested = new CQZ_VFrame_S_Box_S_Block;
    first->AppendChild(nested);
    auto* text = new CQZ_VFrame_S_Text;
    nested->AppendChild(text);
    CQZ_VLine* line = new CQZ_VLine(text);
    text->GetLines().Add(line);
    CQZ_VFrame_S_Box_S_Block inLine;
    // This block is tied to the line by its inline owner and is not a child of the text frame. It
    // doesn't count as the start of the page, even though the text it sits in does.
    inLine.SetInlineOwner(line);

    EXPECT_TRUE(first->IsAtStartOfPage());
    EXPECT_TRUE(text->IsAtStartOfPage());
    EXPECT_FALSE(second->IsAtStartOfPage());
    EXPECT_FALSE(inLine.IsAtStartOfPage());
    // Without a parent there is no page to be at the start of, so the answer is false.
    CQZ_VFrame_S_Box_S_Block orphan;
    EXPECT_FALSE(orphan.IsAtStartOfPage());
}
