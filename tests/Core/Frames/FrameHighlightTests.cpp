// Tests of the walks that collect from frames through the layout controller: selection highlight, blinking updates, extents, a selection over 2,000 pages.
#include <gtest/gtest.h>

#include <vector>

#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSUnits.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VHighlight.h"
#include "PagedWalkFixture.h"
#include "TableLayoutSupport.h"

namespace {

constexpr uint8_t kPaged = CQZ_VEditor_S_Document::kPageLayout;

CQZ_Content* Div(CQZ_TestDeclarations style, std::initializer_list<CQZ_Content*> children = {})
{
    return QZ_Styled(QZ_TestBlock(kTypeDiv, children), style);
}

CQZ_IntArray PathOf(CQZ_Content* element, std::initializer_list<int32_t> more = {}, int32_t add = 0)
{
    CQZ_IntArray path;
    element->GetPath(path);
    path[path.GetSize() - 1] += add;
    for (int32_t index : more)
        path.Append(index);
    return path;
}

CQZ_IntArray PathAfter(CQZ_Content* element)
{
    return PathOf(element, {}, 1);
}

// Every frame that shows the element, in document order.
void FindFramesOf(CQZ_VFrame* frame, const CQZ_Content* element, std::vector<CQZ_VFrame*>& found)
{
    if (frame->GetContent() == element)
        found.push_back(frame);
    if (!frame->IsBox())
        return;
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        FindFramesOf(box->GetChild(i), element, found);
}

CQZ_VFrame& FrameOf(CQZ_TestParsedLayout& test, const CQZ_Content* element, int32_t page = 0)
{
    std::vector<CQZ_VFrame*> found;
    FindFramesOf(test.Layout().GetPage(page), element, found);
    EXPECT_FALSE(found.empty());
    return *found.front();
}

// A rectangle in the frame's parent's content coordinates, where the controller's walk adds it.
CQZ_Rect InDocument(const CQZ_VFrame& frame, const CQZ_Rect& rect)
{
    CQZ_Rect result = rect;
    if (const CQZ_VFrame* parent = frame.GetParent())
        parent->ContentToDocument(result);
    return result;
}

CQZ_Rect BoundsInDocument(CQZ_VFrame& frame)
{
    CQZ_Rect bounds;
    frame.GetBounds(bounds);
    return InDocument(frame, bounds);
}

// The controller's highlight walk over the selection, unclipped.
class CQZ_TestHighlightWalk
{
public:
    CQZ_TestHighlightWalk(CQZ_TestParsedLayout& test, const CQZ_IntArray& start, const CQZ_IntArray& end)
        : mSelection(CQZ_ContentRange::ConstructFromPaths(start, end)), mContext(&test.mDocumentContext)
    {
        mContext.SetFlag(CQZ_VFrameContext::kPaged, test.Layout().HasOption(CQZ_VLayout::kPaged));
        mContext.SetSelection(&mSelection);
        mContext.SetTarget(&mHighlight);
        mContext.SetClipRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
        mContext.SetAreaRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
    }
    void Run(CQZ_VLayout& layout) { layout.CollectHighlight(mContext); }
    bool IsDone() const { return mSelection.HasFlag(CQZ_ContentSelection::kDone); }

    CQZ_ContentSelection mSelection;
    CQZ_VHighlight mHighlight;
    CQZ_VFrameContext_S_Highlight mContext;
};

void ExpectRects(const CQZ_VHighlight& highlight, std::initializer_list<CQZ_Rect> rects)
{
    ASSERT_EQ(static_cast<int32_t>(rects.size()), highlight.GetRectCount());
    int32_t i = 0;
    for (const CQZ_Rect& r : rects) {
        SCOPED_TRACE(i);
        const CQZ_Rect& got = highlight.GetRect(i++);
        EXPECT_FLOAT_EQ(r.GetX(), got.GetX());
        EXPECT_FLOAT_EQ(r.GetY(), got.GetY());
        EXPECT_FLOAT_EQ(r.GetWidth(), got.GetWidth());
        EXPECT_FLOAT_EQ(r.GetHeight(), got.GetHeight());
    }
}

} // namespace

// A body of a 20-point block, a box of two 10-point blocks, a box of one, and a table of one cell
// 50 points in from the page's left, so that the bar left of the cell stays on the page.
class FrameHighlightTest : public testing::Test
{
protected:
    FrameHighlightTest()
        : mFirst(Div({{L"height", L"20pt"}})),
          mTwo(Div({{L"width", L"300pt"}}, {Div({{L"height", L"10pt"}}), Div({{L"height", L"10pt"}})})),
          mOne(Div({{L"width", L"300pt"}}, {Div({{L"height", L"10pt"}})})),
          mTable(QZ_Styled(QZ_TestEmptyTable(1, 1), {{L"margin-left", L"50pt"}})),
          mTest(QZ_TestBlock(kTypeBody, {mFirst, mTwo, mOne, mTable}))
    {
        QZ_TestFillCell(*mTable, 0, 0, L"20pt");
        mTest.Run();
    }
    CQZ_Content* Cell() { return mTable->GetCell(0, 0); }

    CQZ_Content* mFirst;
    CQZ_Content* mTwo;
    CQZ_Content* mOne;
    CQZ_Content_S_Block_S_Table* mTable;
    CQZ_TestParsedLayout mTest;
};

TEST_F(FrameHighlightTest, AWholeElementAddsItsBoundsAndEndsTheWalk)
{
    CQZ_TestHighlightWalk walk(mTest, PathOf(mFirst), PathAfter(mFirst));
    walk.Run(mTest.Layout());
    ExpectRects(walk.mHighlight, {BoundsInDocument(FrameOf(mTest, mFirst))});
    EXPECT_TRUE(walk.IsDone());
}

TEST_F(FrameHighlightTest, FramesInsideTheSelectionAddTheirBoundsUntilTheLastOneEndsIt)
{
    CQZ_TestHighlightWalk walk(mTest, PathOf(mFirst), PathAfter(mTwo));
    walk.Run(mTest.Layout());
    ExpectRects(walk.mHighlight, {BoundsInDocument(FrameOf(mTest, mFirst)), BoundsInDocument(FrameOf(mTest, mTwo))});
    EXPECT_TRUE(walk.IsDone());

    CQZ_TestHighlightWalk children(mTest, PathOf(mTwo, {0}), PathOf(mTwo, {2}));
    children.Run(mTest.Layout());
    SCOPED_TRACE("from the first child past the last");
    ExpectRects(children.mHighlight, {BoundsInDocument(FrameOf(mTest, mTwo))});
}

TEST_F(FrameHighlightTest, ARangeOverABoxsOnlyIndexAddsTheBox)
{
    CQZ_TestHighlightWalk walk(mTest, PathOf(mOne, {0}), PathOf(mOne, {1}));
    walk.Run(mTest.Layout());
    ExpectRects(walk.mHighlight, {BoundsInDocument(FrameOf(mTest, mOne))});
    EXPECT_TRUE(walk.IsDone());
}

// Bars are two pixels: 1.5 points at 96 dots per inch.
TEST_F(FrameHighlightTest, ACaretAtAnElementIsABarAboveItAsWideAsItsParent)
{
    const float bar = 2.0f * QZ_GetPixelSize();
    ASSERT_FLOAT_EQ(1.5f, bar);
    CQZ_VFrame& two = FrameOf(mTest, mTwo);
    const CQZ_Rect body = InDocument(*two.GetParent(), two.GetParent()->GetRect());
    const float bodyLeft = body.GetX() + two.GetParent()->GetContentRect().GetX();
    const float bodyWidth = two.GetParent()->GetContentRect().GetWidth();
    CQZ_TestHighlightWalk walk(mTest, PathOf(mTwo), PathOf(mTwo));
    walk.Run(mTest.Layout());
    ExpectRects(walk.mHighlight, {CQZ_Rect(bodyLeft, BoundsInDocument(two).GetY() - bar, bodyWidth, bar)});
    EXPECT_TRUE(walk.IsDone());

    CQZ_VFrame& cell = FrameOf(mTest, Cell());
    const CQZ_Rect bounds = BoundsInDocument(cell);
    CQZ_TestHighlightWalk atCell(mTest, PathOf(Cell()), PathOf(Cell()));
    atCell.Run(mTest.Layout());
    SCOPED_TRACE("a cell's bar stands at its left");
    ExpectRects(atCell.mHighlight, {CQZ_Rect(bounds.GetX() - bar, bounds.GetY(), bar, bounds.GetHeight())});
}

TEST_F(FrameHighlightTest, ACaretAfterABoxsLastChildIsABarBelowItAsWideAsTheBox)
{
    const float bar = 2.0f * QZ_GetPixelSize();
    CQZ_VFrame& two = FrameOf(mTest, mTwo);
    const CQZ_Rect box = InDocument(two, two.GetRect());
    const CQZ_Rect last = BoundsInDocument(*static_cast<CQZ_VFrame_S_Box&>(two).GetChild(1));
    CQZ_TestHighlightWalk walk(mTest, PathOf(mTwo, {2}), PathOf(mTwo, {2}));
    walk.Run(mTest.Layout());
    ExpectRects(walk.mHighlight, {CQZ_Rect(box.GetX(), last.GetBottom(), box.GetWidth(), bar)});
    EXPECT_TRUE(walk.IsDone());
}

TEST(FrameHighlight, ASelectionInsideAParagraphGoesToItsLines)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abcdef");
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {paragraph}));
    test.Run();
    const CQZ_Rect frame = BoundsInDocument(FrameOf(test, paragraph));
    CQZ_TestHighlightWalk walk(test, PathOf(paragraph, {1}), PathOf(paragraph, {3}));
    walk.Run(test.Layout());
    ASSERT_EQ(1, walk.mHighlight.GetRectCount());
    const CQZ_Rect& got = walk.mHighlight.GetRect(0);
    EXPECT_GT(got.GetX(), frame.GetX());
    EXPECT_LT(got.GetWidth(), frame.GetWidth());
    EXPECT_GE(got.GetY(), frame.GetY());
    EXPECT_LE(got.GetBottom(), frame.GetBottom());
    EXPECT_TRUE(walk.IsDone());
}

// A box of 60 blocks of 20 points runs over two pages.
TEST(FrameHighlight, AContinuedFrameLeavesTheWalkOpenAndItsLastFragmentEndsIt)
{
    CQZ_Content_S_Block* box = QZ_TestBlock(kTypeDiv);
    for (int32_t i = 0; i < 60; ++i)
        box->AppendChild(Div({{L"height", L"20pt"}}));
    box->RenumberChildren();
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {box}), kPaged);
    test.Run();
    ASSERT_EQ(2, test.Layout().GetPageCount());
    CQZ_VFrame& first = FrameOf(test, box, 0);
    CQZ_VFrame& last = FrameOf(test, box, 1);
    ASSERT_FALSE(first.HasFlag(CQZ_VFrame::kLastFragment));

    CQZ_TestHighlightWalk firstPage(test, PathOf(box), PathAfter(box));
    test.Layout().GetPage(0)->CollectHighlight(firstPage.mContext);
    ExpectRects(firstPage.mHighlight, {BoundsInDocument(first)});
    EXPECT_FALSE(firstPage.IsDone());

    CQZ_TestHighlightWalk walk(test, PathOf(box), PathAfter(box));
    walk.Run(test.Layout());
    ExpectRects(walk.mHighlight, {BoundsInDocument(first), BoundsInDocument(last)});
    EXPECT_TRUE(walk.IsDone());

    // What the last fragment shows, from its first child to the box's end, is the whole fragment.
    CQZ_TestHighlightWalk shown(test, PathOf(box, {last.GetFirstIndex()}), PathOf(box, {60}));
    shown.Run(test.Layout());
    ExpectRects(shown.mHighlight, {BoundsInDocument(last)});
    EXPECT_TRUE(shown.IsDone());
}

// The built-in page classes give each page a header frame over the body's first block; the block
// names a header that shows text (an empty one keeps no frame to walk).
TEST(FrameHighlight, HeaderFramesTakeNoPartInABodyWalk)
{
    CQZ_Content* block = Div({{L"height", L"20pt"}, {L"header", L"center-header"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {block}), kPaged);
    CQZ_CSSDefinitionSet& definitions = test.mDocument.GetEffectiveStyleSheet()->GetDefinitions();
    definitions.AddBuiltInDefinitions();
    definitions.MarkDirty();
    test.Run();
    auto& pageFrame = static_cast<CQZ_VFrame_S_Box&>(*test.Layout().GetPage(0)->GetChild(0));
    CQZ_VFrame& header = *pageFrame.GetChild(0);
    ASSERT_EQ(2, header.GetLayer());
    CQZ_TestHighlightWalk walk(test, PathOf(block), PathAfter(block));
    header.SetContentPath(PathOf(block));
    EXPECT_EQ(0, header.CollectHighlight(walk.mContext));
    EXPECT_EQ(0, walk.mHighlight.GetRectCount());
    walk.mContext.SetFlowLevel(2);
    header.CollectHighlight(walk.mContext);
    EXPECT_EQ(1, walk.mHighlight.GetRectCount()) << "in its own flow's walk the header takes part";
}

TEST(FrameUpdate, BlinkingTextReportsItsLinesInBlinkMode)
{
    CQZ_Content_S_Paragraph* blinking = QZ_Styled(QZ_TestParagraph(L"abc"), {{L"text-decoration", L"blink"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {QZ_TestParagraph(L"still"), blinking}));
    test.Run();
    for (int32_t mode : {CQZ_VFrameContext_S_Update::kBlink, CQZ_VFrameContext_S_Update::kAnimation}) {
        SCOPED_TRACE(mode);
        CQZ_VHighlight target;
        CQZ_VFrameContext_S_Update update(&test.mDocumentContext, mode);
        update.SetTarget(&target);
        update.SetClipRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
        test.Layout().VisitPages(update);
        if (mode != CQZ_VFrameContext_S_Update::kBlink) {
            EXPECT_EQ(0, target.GetRectCount());
            continue;
        }
        ASSERT_GT(target.GetRectCount(), 0);
        const CQZ_Rect frame = BoundsInDocument(FrameOf(test, blinking));
        for (int32_t i = 0; i < target.GetRectCount(); ++i)
            EXPECT_FLOAT_EQ(frame.GetY(), target.GetRect(i).GetY()) << "only the blinking paragraph's line";
    }
}

TEST(FrameExtent, AFrameNarrowerThanAPointOnEachSideIsRoundedOutward)
{
    CQZ_TestLayoutContext test;
    CQZ_VFrame_S_Box_S_Block block;
    block.SetFlag(CQZ_VFrame::kHasBorder, true);
    block.SetRect(CQZ_Rect(0.3f, 0.4f, 10.2f, 5));
    CQZ_Rect extent;
    block.GetExtent(test.mContext, extent);
    EXPECT_GE(extent.GetWidth(), 13.0f);
    EXPECT_TRUE(extent.IsIntegral());
    EXPECT_LE(extent.GetX(), -0.7f);
    EXPECT_GE(extent.GetRight(), 11.5f);
}

// A list item's marker stands outside the item's bounds: a whole item's highlight takes it in, a
// caret after the item's last child has a bar below it as well, and the extent a change redraws
// covers it. The marker is a frame (a number) or the record that stands for one (a symbol).
TEST(FrameHighlight, AListItemsMarkerIsHighlightedAndRedrawnWithTheItem)
{
    const float bar = 2.0f * QZ_GetPixelSize();
    for (const wchar_t* type : {L"decimal", L"disc"}) {
        SCOPED_TRACE(std::wstring(type));
        CQZ_Content* item = Div({{L"display", L"list-item"}, {L"list-style-type", type}, {L"margin-left", L"40pt"}},
                                {Div({{L"height", L"8pt"}})});
        CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {item}));
        test.Run();
        CQZ_VFrame& frame = FrameOf(test, item);
        CQZ_Rect local;
        ASSERT_TRUE(frame.GetPrefixRect(local));
        CQZ_Rect marker = local;
        frame.ContentToDocument(marker);
        const CQZ_Rect bounds = BoundsInDocument(frame);
        ASSERT_GT(marker.GetWidth(), 0.0f);
        EXPECT_LE(marker.GetRight(), bounds.GetX() + 40.0f) << "left of the item's content";
        EXPECT_GT(marker.GetBottom(), bounds.GetY() + 8.0f) << "a line of text, below the 8-point child";

        CQZ_TestHighlightWalk whole(test, PathOf(item), PathAfter(item));
        whole.Run(test.Layout());
        ExpectRects(whole.mHighlight, {bounds, marker});

        const CQZ_Rect box = InDocument(frame, frame.GetRect());
        const CQZ_Rect last = BoundsInDocument(*static_cast<CQZ_VFrame_S_Box&>(frame).GetChild(0));
        CQZ_TestHighlightWalk caret(test, PathOf(item, {1}), PathOf(item, {1}));
        caret.Run(test.Layout());
        ExpectRects(caret.mHighlight, {CQZ_Rect(box.GetX(), marker.GetBottom(), box.GetWidth(), bar),
                                       CQZ_Rect(box.GetX(), last.GetBottom(), box.GetWidth(), bar)});

        CQZ_Rect extent;
        frame.GetExtent(whole.mContext, extent);
        EXPECT_LE(extent.GetX(), frame.GetRect().GetX() + frame.GetContentRect().GetX() + local.GetX());
    }
}

// 2,000 blocks of 500 points, one a page: the highlight, a hit test on the last page and the
// blink walk each go over every page without running out of stack.
TEST(FrameHighlight, ASelectionAcrossTwoThousandPages)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody);
    for (int32_t i = 0; i < 2000; ++i)
        body->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"x")}), {{L"height", L"500pt"}}));
    body->RenumberChildren();
    CQZ_TestParsedLayout test(body, kPaged);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e8f));
    test.Run();
    ASSERT_EQ(2000, test.Layout().GetPageCount());
    CQZ_TestHighlightWalk walk(test, PathOf(body->GetChildAt(0)), PathAfter(body->GetChildAt(1999)));
    walk.Run(test.Layout());
    EXPECT_EQ(2000, walk.mHighlight.GetRectCount());
    EXPECT_TRUE(walk.IsDone());

    const CQZ_Rect text = BoundsInDocument(FrameOf(test, body->GetChildAt(1999)->GetChildAt(0), 1999));
    CQZ_VFrameContext_S_Pick pick(&test.mDocumentContext);
    pick.mPickPoint = CQZ_Point(text.GetX() + 2, text.GetY() + 2);
    EXPECT_EQ(1, test.Layout().HitTest(pick));
    EXPECT_EQ(test.Layout().GetPage(1999), pick.mPage);
}

namespace {

// What a plain walk found, which it must have, against what the walk under test found.
void ExpectSameHighlight(const CQZ_TestHighlightWalk& plain, const CQZ_TestHighlightWalk& fast)
{
    EXPECT_EQ(plain.IsDone(), fast.IsDone());
    ASSERT_GT(plain.mHighlight.GetRectCount(), 0);
    ASSERT_EQ(plain.mHighlight.GetRectCount(), fast.mHighlight.GetRectCount());
    for (int32_t i = 0; i < plain.mHighlight.GetRectCount(); ++i)
        EXPECT_TRUE(plain.mHighlight.GetRect(i).Equals(fast.mHighlight.GetRect(i))) << "rectangle " << i;
}

} // namespace

// The controller's walk starts at the page before the first one that reaches the selection; from
// the first page on, every page goes through the same walk, and it must find the same rectangles,
// also when one block wraps the body's content and so stops inside on every page.
TEST(FrameHighlight, TheWalkFromTheSelectionsPageAnswersAsTheWalkOfEveryPage)
{
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "flat");
        CQZ_Content_S_Block* body = QZ_TestPagedWalkBody(wrapped);
        CQZ_TestParsedLayout test(body, kPaged);
        CQZ_VLayout& layout = QZ_TestLayOutWhole(test);
        ASSERT_GE(layout.GetPageCount(), 6);
        for (const SQZ_TestWalkRange& c : QZ_TestPagedWalkRanges(QZ_TestPagedWalkHolder(*body, wrapped))) {
            SCOPED_TRACE(c.mName);
            CQZ_TestHighlightWalk fast(test, c.mRange.GetStart(), c.mRange.GetEnd());
            fast.Run(layout);
            CQZ_TestHighlightWalk plain(test, c.mRange.GetStart(), c.mRange.GetEnd());
            for (int32_t i = 0; i < layout.GetPageCount() && !plain.IsDone(); ++i)
                layout.GetPage(i)->CollectHighlight(plain.mContext);
            ExpectSameHighlight(plain, fast);
        }
    }
}

// Children in their elements' order are passed by halving up to the selection's start; with the
// marks cleared every child goes through its own test. Both must find the same rectangles, on pages
// and in the one page frame that holds every element.
TEST(FrameHighlight, ChildrenPassedByHalvingGiveWhatTheWalkOfEveryChildGives)
{
    for (const uint8_t settings : {kPaged, uint8_t(0)}) {
        SCOPED_TRACE(settings ? "pages" : "no pages");
        CQZ_Content_S_Block* body = QZ_TestPagedWalkBody();
        CQZ_TestParsedLayout test(body, settings);
        CQZ_VLayout& layout = QZ_TestLayOutWhole(test);
        for (const SQZ_TestWalkRange& c : QZ_TestPagedWalkRanges(*body)) {
            SCOPED_TRACE(c.mName);
            CQZ_TestHighlightWalk fast(test, c.mRange.GetStart(), c.mRange.GetEnd());
            fast.Run(layout);
            CQZ_TestHighlightWalk plain(test, c.mRange.GetStart(), c.mRange.GetEnd());
            {
                const CQZ_TestPlainChildWalks unmarked(layout);
                ASSERT_GE(unmarked.GetMostMarkedChildren(), settings ? 5 : body->GetChildCount());
                plain.Run(layout);
            }
            ExpectSameHighlight(plain, fast);
        }
    }
}

// A positioned box selected whole shows grip handles around its bounds when the view asks for them.
TEST(FrameHighlight, AWholeMovableFrameShowsItsGripHandles)
{
    CQZ_Content* positioned = Div({{L"position", L"absolute"}, {L"left", L"100pt"}, {L"top", L"100pt"},
                                   {L"width", L"100pt"}, {L"height", L"50pt"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {Div({{L"height", L"20pt"}}), positioned}),
                              CQZ_VEditor_S_Document::kEnableElementPositioning);
    test.Run();
    CQZ_VFrame& frame = FrameOf(test, positioned);
    ASSERT_TRUE(frame.IsMovable());
    for (bool grips : {false, true}) {
        SCOPED_TRACE(grips ? "grips" : "no grips");
        CQZ_TestHighlightWalk walk(test, PathOf(positioned), PathAfter(positioned));
        walk.mContext.SetShowGrips(grips);
        walk.Run(test.Layout());
        EXPECT_TRUE(walk.IsDone());
        if (!grips) {
            ExpectRects(walk.mHighlight, {BoundsInDocument(frame)});
            continue;
        }
        ASSERT_EQ(CQZ_Rect::kGripCount, walk.mHighlight.GetRectCount());
        const CQZ_Rect bounds = BoundsInDocument(frame);
        for (int32_t i = 0; i < walk.mHighlight.GetRectCount(); ++i) {
            const CQZ_Rect& grip = walk.mHighlight.GetRect(i);
            EXPECT_TRUE(grip.GetRight() >= bounds.GetX() && grip.GetX() <= bounds.GetRight() &&
                        grip.GetBottom() >= bounds.GetY() && grip.GetY() <= bounds.GetBottom())
                << "grip " << i << " touches the frame";
        }
    }
}
