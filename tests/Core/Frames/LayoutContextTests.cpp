// Tests of the layout context: the walk through the content, the frames it makes, breaks before elements, stops and hidden text.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"
#include "TestSupport.h"

namespace {

// A body of the given children walked by a layout context into a block frame on the body.
class CQZ_TestWalk : public CQZ_TestLayoutContext
{
public:
    // The pass and the cursor stack are both started at the body, so the first Next takes the
    // body's child 0. No frame is laid out or attached to mParent by the walk itself; a test that
    // needs an earlier frame in the parent appends one.
    explicit CQZ_TestWalk(std::initializer_list<CQZ_Content*> children)
        : mBody(QZ_TestBlock(kTypeBody, children)), mParent(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mBody.get()))
    {
        mPass.mLayoutContext = &mContext;
        mPass.mElement = mBody.get();
        mContext.PushRoot(mBody.get());
    }

    // The next frame, kept until the walk ends.
    CQZ_VFrame* Next(CQZ_VFrame* parent = nullptr)
    {
        CQZ_VFrame* frame = mContext.CreateFrame(parent ? parent : mParent.get(), mPass);
        // A null result is a valid answer, given at the end of the content or when a break is
        // asked for, so just real frames are kept. mMade owns them: a test that hands one to a
        // parent frame has to release it here first, or it would be deleted twice.
        if (frame)
            mMade.emplace_back(frame);
        return frame;
    }

    // The walk stands at the body's child.
    void MoveTo(int32_t child)
    {
        // SetCursorIndex works on the current cursor, and a Next may have left a child's cursor on
        // top. Popping down to depth 0 brings back the body's cursor, so the index counts the
        // body's children.
        while (mContext.GetCursorDepth() > 0)
            mContext.PopElement();
        mContext.SetCursorIndex(child);
    }

    // Paged, in the main flow, where breaks are made.
    void Paginate()
    {
        mContext.SetFlag(CQZ_VFrameContext::kPaged, true);
        mContext.SetFlowLevel(1);
    }

    // The order of these members matters. The constructor builds mParent on mBody, so mBody comes
    // first, and destruction runs backwards, so the frames in mMade and mParent go before the
    // content they stand on.
    std::unique_ptr<CQZ_Content> mBody;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Block> mParent;
    std::vector<std::unique_ptr<CQZ_VFrame>> mMade;
    CQZ_VLayoutPass mPass;
};

} // namespace

// Each round enters one div, finds it empty, and advances past it. The second advance has no
// sibling left to go to, which is what ends the content.
TEST(LayoutContext, WalkMakesOneFrameAnElementAndEndsTheContent)
{
    CQZ_TestWalk walk({QZ_TestBlock(kTypeDiv), QZ_TestBlock(kTypeDiv)});
    for (int32_t child = 0; child < 2; ++child) {
        SCOPED_TRACE(child);
        CQZ_VFrame* frame = walk.Next();
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(kFrameKindBlockBox, frame->GetKind());
        EXPECT_EQ(walk.mBody->GetChildAt(child), frame->GetContent());
        EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kStyled));
        // The frame itself is the parent here, so this call looks for content inside the div. It
        // gives null and leaves the div's cursor exhausted, the state in which the walk may move
        // on.
        EXPECT_EQ(nullptr, walk.Next(frame)) << "a block without children, entered again, gives nothing";
        EXPECT_TRUE(walk.mContext.GetCurrentCursor()->IsExhausted());
        // No layout runs in this test, so the frame is marked valid by hand before
        // AdvanceAfterFrame gets it.
        frame->SetFlag(CQZ_VFrame::kValid, true);
        walk.mContext.AdvanceAfterFrame(frame, walk.mPass, true);
    }
    // The end is told in three ways: the state flag for the whole content, the flow flag for the
    // pass element, and an exhausted cursor. A further Next must then give null instead of
    // starting over.
    EXPECT_TRUE(walk.mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent));
    EXPECT_TRUE(walk.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPassElementDone));
    EXPECT_TRUE(walk.mContext.GetCurrentCursor()->IsExhausted());
    EXPECT_EQ(nullptr, walk.Next());
}

// The same display: none paragraph is walked twice, and the show switch alone decides between a
// text frame and a placeholder.
TEST(LayoutContext, HiddenElementsGetAPlaceholderUnlessHiddenTextIsShown)
{
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        CQZ_TestWalk walk({QZ_Styled(QZ_TestParagraph(L"gone"), {{L"display", L"none"}})});
        walk.mContext.SetShowFlag(CQZ_VFrameContext_S_Layout::kShowHiddenOnScreen, shown);
        CQZ_VFrame* frame = walk.Next();
        ASSERT_NE(nullptr, frame);
        if (shown) {
            EXPECT_EQ(kFrameKindText, frame->GetKind());
            continue;
        }
        EXPECT_EQ(kFrameKindPlaceholder, frame->GetKind());
        // The placeholder covers no characters, hence -1 for both ends. It is born valid and is
        // both first and last fragment, so nothing is left to lay out or to continue, and the
        // exhausted cursor lets the walk go past the hidden text.
        EXPECT_EQ(-1, frame->GetFirstIndex());
        EXPECT_EQ(-1, frame->GetLastIndex());
        EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kValid));
        EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kFirstFragment));
        EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kLastFragment));
        EXPECT_TRUE(walk.mContext.GetCurrentCursor()->IsExhausted());
    }
}

// Turning kPositioning on must not by itself take content out of the flow: the element's style has
// to ask for it.
TEST(LayoutContext, WithPositioningOnAPlainParagraphStaysInTheFlow)
{
    CQZ_TestWalk walk({QZ_TestParagraph(L"text"), QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"position", L"relative"}})});
    walk.mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
    CQZ_VFrame* text = walk.Next();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(kFrameKindText, text->GetKind());
    EXPECT_FALSE(text->HasFlag(CQZ_VFrame::kFloating));
    EXPECT_FALSE(text->HasFlag(CQZ_VFrame::kWhole));
    EXPECT_FALSE(text->IsPositioned());

    // The text frame was never advanced past, so the walk is set on the second child directly. A
    // relative frame gets its own flag but does not count as absolute.
    walk.MoveTo(1);
    CQZ_VFrame* relative = walk.Next();
    ASSERT_NE(nullptr, relative);
    EXPECT_TRUE(relative->HasFlag(CQZ_VFrame::kRelative));
    EXPECT_FALSE(relative->IsAbsolute());
}

// mWhole stands for three flags that go together in these cases: kWhole, kFloating and
// kBesideText. A float, a block display and an absolute position set them; a relative position
// sets none of them, as such a run keeps its place in the text. Only the block display adds
// kFloatFlag, and only the absolute position makes the frame movable.
TEST(LayoutContext, AFloatingOrPositionedRunGetsAWholeTextFrameBesideTheText)
{
    struct Case
    {
        const wchar_t* mProperty;
        const wchar_t* mValue;
        bool mWhole, mFloatFlag, mAbsolute, mRelative;
    } cases[] = {
        {L"float", L"left", true, false, false, false},
        {L"display", L"block", true, true, false, false},
        {L"position", L"absolute", true, false, true, false},
        {L"position", L"relative", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mProperty) + ": " + QZ_TestNarrow(c.mValue));
        CQZ_TestWalk walk({QZ_Styled(QZ_TestParagraph(L"aside"), {{c.mProperty, c.mValue}})});
        walk.mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
        CQZ_VFrame* frame = walk.Next();
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.mWhole, frame->HasFlag(CQZ_VFrame::kWhole));
        EXPECT_EQ(c.mWhole, frame->HasFlag(CQZ_VFrame::kFloating));
        EXPECT_EQ(c.mWhole, frame->HasFlag(CQZ_VFrame::kBesideText));
        EXPECT_EQ(c.mFloatFlag, frame->HasFlag(CQZ_VFrame::kFloatFlag));
        EXPECT_EQ(c.mAbsolute, frame->IsAbsolute());
        EXPECT_EQ(c.mAbsolute, frame->HasFlag(CQZ_VFrame::kMovable));
        EXPECT_EQ(c.mRelative, frame->HasFlag(CQZ_VFrame::kRelative));
        // Beside the text or in it, the frame starts at the paragraph's first character.
        EXPECT_EQ(0, frame->GetFirstIndex());
    }
}

// Both divs ask for a break before themselves. The first meets an empty parent and gets its frame,
// since a break there would leave an empty page behind; the second finds a frame already placed
// and gets a page break instead of a frame.
TEST(LayoutContext, PageBreakBeforeWaitsForTheFirstFrameOfThePage)
{
    CQZ_TestWalk walk({QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"page-break-before", L"always"}}),
                       QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"page-break-before", L"always"}, {L"begin", L"page(cover)"}})});
    walk.Paginate();
    CQZ_VFrame* first = walk.Next();
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(walk.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested));
    // AppendChild takes the frame over, so mMade gives it up first. The parent now has a child,
    // and that is what lets the next break through.
    walk.mMade.back().release();
    walk.mParent->AppendChild(first);

    walk.MoveTo(1);
    EXPECT_EQ(nullptr, walk.Next());
    EXPECT_TRUE(walk.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested));
    // The name in the parentheses of page(cover) travels in the pass, ready for the page that
    // follows the break.
    EXPECT_EQ(CQZ_String(L"cover"), walk.mPass.mNextPageName);
    EXPECT_EQ(walk.mBody.get(), walk.mContext.GetCurrentCursor()->GetElement()) << "the child's cursor is popped again";
}

// A page or frame break is asked for by a flag in the context and a null result; a value that asks
// for neither yields a frame. The side of the current page matters for right-page: from a left
// page a page break is requested, while on a right page the request is for a frame break.
TEST(LayoutContext, BeginAsksForAPageOrAFrameBreak)
{
    struct Case
    {
        const wchar_t* mBegin;
        bool mLeftPage;
        bool mPageBreak, mFrameBreak;
    } cases[] = {
        {L"page", false, true, false},       {L"frame", false, false, true},     {L"left-page", false, true, false},
        {L"right-page", true, true, false},  {L"right-page", false, false, true}, {L"anywhere", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mBegin) + (c.mLeftPage ? " on a left page" : ""));
        CQZ_TestWalk walk({QZ_TestBlock(kTypeDiv), QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"begin", c.mBegin}})});
        walk.Paginate();
        walk.mContext.SetFlowFlag(CQZ_VFrameContext_S_Layout::kLeftPage, c.mLeftPage);
        // An empty block stands in for earlier content, because a break before the parent's first
        // frame would not be made.
        walk.mParent->AppendChild(new CQZ_VFrame_S_Box_S_Block);
        walk.MoveTo(1);
        EXPECT_EQ(!c.mPageBreak && !c.mFrameBreak, walk.Next() != nullptr);
        EXPECT_EQ(c.mPageBreak, walk.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested));
        EXPECT_EQ(c.mFrameBreak, walk.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested));
        // The child's cursor stays on top in each of these cases, with or without a break, unlike
        // the test above, where the body's cursor is current again after the break.
        EXPECT_EQ(walk.mBody->GetChildAt(1), walk.mContext.GetCurrentCursor()->GetElement());
    }
}

// The same div with a forced break is tried in row 0 and row 1. In row 0 the break is passed over
// and a frame is made; in row 1 the break is taken and the result is null.
TEST(LayoutContext, NoBreakIsMadeInATablesFirstRow)
{
    for (int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        CQZ_TestWalk walk({QZ_TestBlock(kTypeDiv), QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"page-break-before", L"always"}})});
        walk.Paginate();
        CQZ_VFrame_S_Box_S_Table table;
        table.AppendChild(new CQZ_VFrame_S_Box_S_TableRow);
        table.AppendChild(new CQZ_VFrame_S_Box_S_TableRow);
        auto* parent = static_cast<CQZ_VFrame_S_Box*>(table.GetChild(row));
        // Each row already holds a block, so it is the row's place in the table that holds back
        // the break in row 0, not the lack of an earlier frame.
        parent->AppendChild(new CQZ_VFrame_S_Box_S_Block);
        walk.MoveTo(1);
        EXPECT_EQ(row == 0, walk.Next(parent) != nullptr);
    }
}

// Neither the named template nor the built-in one for columns is defined here. The walk must
// report this and go on with a plain block box, so that the content still shows. The message is
// compared whole, with its line end.
TEST(LayoutContext, AMissingFrameDefinitionIsReportedAndTheElementGetsItsOwnFrame)
{
    struct Case
    {
        const wchar_t* mProperty;
        const wchar_t* mValue;
        const wchar_t* mMessage;
    } cases[] = {
        {L"frame", L"sidebar", L"CSS: Undefined @frame: 'sidebar'.\n"},
        {L"columns", L"2", L"CSS: Missing built-in @frame: 'columns-frame'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mProperty));
        CQZ_TestWalk walk({QZ_Styled(QZ_TestBlock(kTypeDiv), {{c.mProperty, c.mValue}})});
        walk.mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
        CQZ_VFrame* frame = walk.Next();
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(kFrameKindBlockBox, frame->GetKind());
        EXPECT_EQ(CQZ_String(c.mMessage), walk.mDelegate.GetLastMessage());
    }
}

// The cursors are set by hand to the second paragraph of the second div. The resume path is the
// path of the element the cursor is in, followed by the cursor's index, so here the div's path
// with 1 appended.
TEST(LayoutContext, StopHereRecordsTheElementPathAndTheCursorIndex)
{
    CQZ_TestWalk walk({QZ_TestBlock(kTypeDiv), QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")})});
    walk.MoveTo(1);
    walk.mContext.PushCurrentChild();
    walk.mContext.SetCursorIndex(1);
    walk.mContext.StopHere(walk.mPass);
    EXPECT_TRUE(walk.mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped));
    CQZ_IntArray expected;
    walk.mBody->GetChildAt(1)->GetPath(expected);
    expected.Append(1);
    EXPECT_EQ(QZ_TestPathText(expected), QZ_TestPathText(walk.mContext.GetResumePath()));
}

// Kind 1 is shown on screen unless mHidePrinterText is set, and not in the printing case. Kind 2
// is shown in print, and on screen just when mShowScreenText is set. Kind 0 is shown in both of
// its cases, even with the hiding switch on.
TEST(LayoutContext, HiddenKindsShowByDeviceAndSwitches)
{
    struct Case
    {
        int32_t mKind;
        bool mPrinting, mHidePrinterText, mShowScreenText;
        bool mShown;
    } cases[] = {
        {1, true, false, false, false}, {1, false, false, false, true}, {1, false, true, false, false},
        {2, true, false, false, true},  {2, false, false, false, false}, {2, false, false, true, true},
        {0, false, true, false, true},  {0, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << (c.mPrinting ? " printing" : " on screen")
                                        << (c.mHidePrinterText ? " hide-1" : "") << (c.mShowScreenText ? " show-2" : ""));
        // A fresh context for each case keeps the switches of one from leaking into the next.
        CQZ_TestLayoutContext layout;
        layout.mContext.SetPrinting(c.mPrinting);
        layout.mContext.SetShowFlag(CQZ_VFrameContext_S_Layout::kHideHiddenOnPrinter, c.mHidePrinterText);
        layout.mContext.SetShowFlag(CQZ_VFrameContext_S_Layout::kShowHiddenOnScreen, c.mShowScreenText);
        EXPECT_EQ(c.mShown, layout.mContext.IsKindShown(c.mKind));
    }
}
